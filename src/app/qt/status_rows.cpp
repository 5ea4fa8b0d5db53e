/*
 * Derives plain text from the menu model: the top-level status titles above the first checkable
 * row, and the words naming the route by which keys are typed.
 */
#include "app/qt/status_rows.h"

#include "app/app_texts.h"

namespace vantari {

std::vector<std::string> leadingStatusRows(const MenuModel& menu) {
    std::vector<std::string> rows;
    for (const MenuItem& item : menu) {
        if (!item.parent.empty()) continue;
        // The first top-level row that carries a checkmark ends the list, so only the rows above
        // the toggles count. Separators and untitled rows are passed over.
        if (item.checked) break;
        if (item.separator || item.title.empty()) continue;
        rows.push_back(item.title);
    }
    return rows;
}

std::string typingRouteRow(KeyRoute route) {
    switch (route) {
        case KeyRoute::xtest:
            return std::string(texts::kRouteXtest);
        case KeyRoute::virtualKeyboard:
            return std::string(texts::kRouteVirtualKeyboard);
        case KeyRoute::portal:
            return std::string(texts::kRoutePortal);
        case KeyRoute::uinput:
            return std::string(texts::kRouteUinput);
        case KeyRoute::none:
            break;
    }
    // KeyRoute::none, or any value outside the cases above, gives an empty row.
    return {};
}

}  // namespace vantari
