// The last card read, as the menu shows it and "Copy"/"Type last number now" use it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantari {

struct LastCard {
    // What a scan of it types before the terminator (prefix, number, suffix), formatted with
    // the settings of its scan; absent before the first card and after one whose number the
    // chosen format cannot carry. Never recomputed when a setting changes.
    std::optional<std::string> value;
    // Its UID in hex ("04:A1:B2:C3").
    std::optional<std::string> hex;
    // Its UID, for the previews of the format menu and the text dialog; empty before any card.
    std::vector<std::uint8_t> uid;

    // Why the last card was not typed, or was typed but cannot serve; shown as a row.
    enum class Note { none, randomUid, randomUidSkipped, tooLongForOdoo };
    Note note = Note::none;
};

}  // namespace vantari
