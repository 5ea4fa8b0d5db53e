// The status menu as data: rebuildMenu produces it, the toolkit shell only draws it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantari {

// The command behind a menu item; the shell hands it back to AppDelegate::perform.
enum class MenuAction {
    none,
    toggleEnabled,
    toggleBeep,
    setOrderNormal,
    setOrderReversed,
    setTermEnter,
    setTermTab,
    setTermNone,
    setPad,  // reads the item's tag
    copyLast,
    typeLast,
    grantAccessibility,
    toggleLogin,
    showAbout,
    quit,
};

struct MenuItem {
    bool separator = false;
    std::string title;
    MenuAction action = MenuAction::none;
    // A single lower-case letter pressed with the platform's command modifier, or empty.
    std::string keyEquivalent;
    // Unset: the toolkit's default (enabled).
    std::optional<bool> enabled;
    // Unset: the item carries no check state at all.
    std::optional<bool> checked;
    std::optional<std::int64_t> tag;
    // Shown when the pointer rests on the row (e.g. why it is disabled); empty for none.
    std::string toolTip;

    static MenuItem separatorItem() {
        MenuItem item;
        item.separator = true;
        return item;
    }

    friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

using MenuModel = std::vector<MenuItem>;

}  // namespace vantari
