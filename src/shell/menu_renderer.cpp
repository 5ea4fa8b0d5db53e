#include "shell/menu_renderer.h"

#include <QMetaObject>

#include <unordered_set>

namespace vantari {

namespace {
QString qstring(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

MenuRenderer::MenuRenderer(QMenu& menu, MenuActionHandler handler)
    : menu_(menu), handler_(std::move(handler)) {}

QAction* MenuRenderer::row(const std::string& id) const {
    const auto found = rows_.find(id);
    return found == rows_.end() ? nullptr : found->second.action;
}

void MenuRenderer::update(const MenuModel& items) {
    std::unordered_set<std::string> shown;
    // Walk backwards so a new row can be inserted in front of the row that follows it in its
    // own menu.
    std::unordered_map<std::string, QAction*> next;
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        // A repeated id would make two model rows fight over one action; the first one wins.
        if (!shown.insert(item->id).second) continue;
        QAction*& before = next[item->parent];
        Row& row = rowFor(*item, before);
        // The rows after this one already stand in the model's order from `before` on; a row
        // that was added for an earlier model stands wherever that model put it.
        QMenu& owner = menuFor(item->parent);
        const QList<QAction*> actions = owner.actions();
        if (before && actions.indexOf(row.action) > actions.indexOf(before)) {
            // A panel sees this as a layout change; the action and its command stay.
            owner.removeAction(row.action);
            owner.insertAction(before, row.action);
        }
        apply(row, *item);
        before = row.action;
    }
    for (auto& [id, row] : rows_) {
        if (!shown.contains(id)) row.action->setVisible(false);
    }
}

MenuRenderer::Row& MenuRenderer::rowFor(const MenuItem& item, QAction* before) {
    auto found = rows_.find(item.id);
    if (found != rows_.end()) return found->second;
    QMenu& owner = menuFor(item.parent);
    QAction* action = nullptr;
    if (item.submenu) {
        action = menuFor(item.id).menuAction();
    } else {
        action = new QAction(&owner);
        action->setSeparator(item.separator);
        const std::string id = item.id;
        QObject::connect(action, &QAction::triggered, &menu_, [this, id] { choose(id); });
    }
    owner.insertAction(before, action);
    return rows_.emplace(item.id, Row{action}).first->second;
}

QMenu& MenuRenderer::menuFor(const std::string& parent) {
    if (parent.empty()) return menu_;
    QMenu*& submenu = submenus_[parent];
    // Made on first use: a submenu's rows may arrive before the row that opens it.
    if (!submenu) submenu = new QMenu(&menu_);
    return *submenu;
}

void MenuRenderer::apply(Row& row, const MenuItem& item) {
    QAction* action = row.action;
    action->setVisible(true);
    if (item.separator) return;
    // Each setter below is a no-op when nothing changed, so an update sends a panel only the
    // properties that did.
    action->setText(qstring(item.title));
    action->setEnabled(item.enabled.value_or(true));
    if (item.checked) {
        action->setCheckable(true);
        if (!item.radioGroup.empty() && !action->actionGroup()) {
            QActionGroup*& group = groups_[item.radioGroup];
            if (!group) {
                group = new QActionGroup(&menu_);
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
            }
            group->addAction(action);
        }
        // An exclusive group lets a row go off in code: a stored width outside the list
        // leaves every width row off.
        action->setChecked(*item.checked);
    } else {
        action->setCheckable(false);
    }
    action->setToolTip(qstring(item.toolTip));
    if (!item.toolTip.empty()) menuFor(item.parent).setToolTipsVisible(true);
    row.command = item.action;
    row.tag = item.tag.value_or(0);
}

void MenuRenderer::choose(const std::string& id) {
    const auto found = rows_.find(id);
    if (found == rows_.end() || found->second.command == MenuAction::none) return;
    const MenuAction command = found->second.command;
    const std::int64_t tag = found->second.tag;
    // Run it once the menu has closed: a command may open a modal alert.
    QMetaObject::invokeMethod(
        &menu_, [handler = handler_, command, tag] { handler(command, tag); },
        Qt::QueuedConnection);
}

}  // namespace vantari
