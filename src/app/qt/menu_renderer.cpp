/*
 * Turns a flat list of menu items into QActions on a QMenu, after discarding whatever the menu
 * held. Each item's optional fields are applied only when set. Its command and tag are captured by
 * value, so the handler runs through a queued call even after the triggering action is gone.
 */
#include "app/qt/menu_renderer.h"

#include <QAction>
#include <QKeySequence>
#include <QMetaObject>

namespace vantari {

namespace {

// For example, key "q" becomes Ctrl+Q: the key is upper-cased so a lowercase equivalent still
// makes a standard shortcut.
QKeySequence commandKey(const std::string& key) {
    // The platform's command modifier is Control here, as in every Linux desktop's menus.
    return QKeySequence(QStringLiteral("Ctrl+") + QString::fromStdString(key).toUpper());
}

}  // namespace

void renderMenu(QMenu& menu, const MenuModel& items, const MenuActionHandler& handler) {
    menu.clear();
    for (const MenuItem& item : items) {
        if (item.separator) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromStdString(item.title));
        // An unset `enabled` or `checked` leaves Qt's defaults: the action is enabled and not
        // checkable.
        if (item.enabled) action->setEnabled(*item.enabled);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(*item.checked);
        }
        if (!item.keyEquivalent.empty()) {
            action->setShortcut(commandKey(item.keyEquivalent));
            action->setShortcutVisibleInContextMenu(true);
        }
        if (!item.toolTip.empty()) {
            action->setToolTip(QString::fromStdString(item.toolTip));
            menu.setToolTipsVisible(true);
        }
        if (item.tag) action->setData(QVariant::fromValue<qlonglong>(*item.tag));
        // Rows without a command, such as status text, stay as actions that do nothing when
        // chosen.
        if (item.action == MenuAction::none) continue;
        const MenuAction command = item.action;
        // Items without a tag report 0 to the handler.
        const std::int64_t tag = item.tag.value_or(0);
        QObject::connect(action, &QAction::triggered, &menu, [&menu, handler, command, tag] {
            // The action dies when the command rebuilds the menu, so run it afterwards.
            QMetaObject::invokeMethod(
                &menu, [handler, command, tag] { handler(command, tag); }, Qt::QueuedConnection);
        });
    }
}

}  // namespace vantari
