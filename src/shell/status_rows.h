// What the running Vantari answers when asked for its state over the session bus
// (vantari-probe --status): the rows at the top of its menu, for a kiosk without a tray where
// no one can open that menu.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "desktop/menu_item.h"

namespace vantari {

// The menu's leading rows: the top level up to the first row with a check mark (the switches),
// without separators.
std::vector<std::string> leadingStatusRows(const MenuModel& menu);

// The row that names the route registered as `routeName`, in the session's language; empty for
// none (the menu then says why typing is blocked) and for a route this program has no words for.
std::string typingRouteRow(std::string_view routeName);

}  // namespace vantari
