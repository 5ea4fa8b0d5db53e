// The status menu's rows as a function of a snapshot of everything they show: the delegate
// takes the snapshot when the menu is about to open or has changed, tests hand in any state.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_state.h"
#include "app/last_card.h"
#include "desktop/desktop.h"
#include "desktop/menu_item.h"
#include "format/number_format.h"
#include "format/terminator.h"
#include "settings/settings.h"

namespace vantari {

struct MenuState {
    AppState app;
    LastCard last;

    // The choices as the settings hold them.
    bool enabled = true;
    bool beepOnScan = true;
    bool skipRandomUids = false;
    std::chrono::seconds sameCardPause{0};
    // Stable reader names (see ReaderSlot::stableName) whose cards are not read.
    std::vector<std::string> ignoredReaders;
    // The reader's own beep; empty while never chosen (the readers are left as they are).
    std::optional<bool> readerBeep;
    Terminator terminator = Terminator::enter;
    NumberStyle style;  // also the byte order and the fill width
    Affixes affixes;
    // The administrator's file for each locked key.
    std::map<Settings::Key, std::string> locks;

    // Whether the application opens at login; absent where the desktop has no login items.
    std::optional<bool> openAtLogin;
};

// Every row has the same id in every model (see MenuItem::id), and the same in every language:
// `translator` gives the words, never the numbers.
MenuModel buildMenuModel(const MenuState& state, const Translator& translator);

// The tag of the Readers submenu's row for the reader named `stableName`: the same name gives
// the same tag, so a row chosen after the readers changed names its own reader or none.
std::int64_t readerRowTag(std::string_view stableName);

}  // namespace vantari
