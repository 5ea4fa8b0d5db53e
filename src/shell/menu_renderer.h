// Keeps a QMenu showing the menu model, updating its rows in place.
#pragma once

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "desktop/menu_item.h"

namespace vantari {

using MenuActionHandler = std::function<void(MenuAction action, std::int64_t tag)>;

// One QAction per row id for the life of the renderer: a StatusNotifierItem panel exports
// each action under a number of its own, and an open menu keeps its rows, so rows are never
// re-created, only changed, hidden, shown and, when the model puts them elsewhere, moved (a
// panel reads a move as a layout update).
class MenuRenderer {
public:
    // Choosing a row calls `handler` from the event loop, after the menu has closed, so a
    // command may update the menu or open a modal alert.
    MenuRenderer(QMenu& menu, MenuActionHandler handler);
    MenuRenderer(const MenuRenderer&) = delete;
    MenuRenderer& operator=(const MenuRenderer&) = delete;

    void update(const MenuModel& items);

    // The row's action, visible or not; null for an id never shown. A submenu row's action
    // is its menu's menuAction().
    QAction* row(const std::string& id) const;

private:
    struct Row {
        QAction* action = nullptr;
        MenuAction command = MenuAction::none;
        std::int64_t tag = 0;
    };

    Row& rowFor(const MenuItem& item, QAction* before);
    void apply(Row& row, const MenuItem& item);
    void choose(const std::string& id);
    // The menu that holds the rows whose parent is `parent`: the top level for none.
    QMenu& menuFor(const std::string& parent);

    QMenu& menu_;
    std::unordered_map<std::string, QMenu*> submenus_;
    MenuActionHandler handler_;
    std::unordered_map<std::string, Row> rows_;
    std::unordered_map<std::string, QActionGroup*> groups_;
};

}  // namespace vantari
