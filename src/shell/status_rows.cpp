/*
 * Turns the menu model and the registered typing route into plain text rows for the status reply.
 */
#include "shell/status_rows.h"

#include <utility>

#include "app/app_texts.h"
#include "shell/qt_catalogue.h"

namespace vantari {

std::vector<std::string> leadingStatusRows(const MenuModel& menu) {
    std::vector<std::string> rows;
    for (const MenuItem& item : menu) {
        if (!item.parent.empty()) continue;
        // Only top-level items count, and the first checked one ends the list, so the rows stop
        // where the switches begin.
        if (item.checked) break;
        if (item.separator || item.title.empty()) continue;
        rows.push_back(item.title);
    }
    return rows;
}

std::string typingRouteRow(std::string_view routeName) {
    // By the names the route rooms register under.
    static constexpr std::pair<std::string_view, SourceText> kRows[] = {
        {"xtest", texts::kRouteXtest},
        {"wayland-virtual-keyboard", texts::kRouteVirtualKeyboard},
        {"remote-desktop-portal", texts::kRoutePortal},
        {"uinput", texts::kRouteUinput},
    };
    for (const auto& [name, row] : kRows)
        if (name == routeName) return translated(row).toStdString();
    // An unknown route name gives an empty row.
    return {};
}

}  // namespace vantari
