// The status menu as data: buildMenuModel produces it, the toolkit shell only draws it.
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
    // The number format submenu; each reads the item's tag (the choice's index).
    setNumberFormat,
    setFacilitySeparator,
    setHexCase,
    setHexSeparator,
    toggleSkipRandomUids,
    setSameCardPause,  // reads the item's tag (the pause in seconds)
    toggleReader,      // reads the item's tag (readerRowTag of the reader's stable name)
    toggleReaderBeep,
    openReaderBeepHelp,  // the help page's section on a driver that refuses reader commands
    editAffixes,
    copyLast,
    typeLast,
    grantAccessibility,
    openServiceHelp,  // the help page's section on a card service that refuses the session
    toggleLogin,
    showAbout,
    quit,
};

struct MenuItem {
    // Names the row for the life of the process: the shell keeps one row per id and updates
    // it in place, so an open menu stays open and a panel's cached row ids stay valid. A row
    // left out of a model is hidden, not removed; a new id is inserted where the model puts it.
    std::string id;
    bool separator = false;
    std::string title;
    MenuAction action = MenuAction::none;
    // Unset: the toolkit's default (enabled).
    std::optional<bool> enabled;
    // Unset: the item carries no check state at all.
    std::optional<bool> checked;
    // Rows with the same non-empty group are one exclusive choice (drawn as radio items).
    std::string radioGroup;
    std::optional<std::int64_t> tag;
    // Shown when the pointer rests on the row (e.g. why it is disabled); empty for none.
    std::string toolTip;
    // This row opens a submenu: the rows whose `parent` is this row's id.
    bool submenu = false;
    // The id of the submenu row this row belongs to; empty for the top level. The rows of a
    // submenu keep their order among themselves.
    std::string parent;

    static MenuItem separatorItem(std::string id) {
        MenuItem item;
        item.id = std::move(id);
        item.separator = true;
        return item;
    }

    friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

using MenuModel = std::vector<MenuItem>;

}  // namespace vantari
