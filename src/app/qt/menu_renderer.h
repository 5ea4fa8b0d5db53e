// Draws the menu model into a QMenu.
#pragma once

#include <QMenu>

#include <cstdint>
#include <functional>

#include "app/menu_item.h"

namespace vantari {

using MenuActionHandler = std::function<void(MenuAction action, std::int64_t tag)>;

// Replaces everything in `menu` by `items`. Choosing an item calls `handler` from the event
// loop, after the menu has closed, so a command may rebuild the menu or open a modal alert.
void renderMenu(QMenu& menu, const MenuModel& items, const MenuActionHandler& handler);

}  // namespace vantari
