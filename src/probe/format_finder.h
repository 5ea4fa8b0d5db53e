// Which number format turns a card into a number the user already has: the one printed on the
// card, or the one another system keeps for it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/number_format.h"

namespace vantari {

// The settings that make `number` from the card: what a person writes into the settings file
// or chooses in the menu.
struct FormatMatch {
    NumberStyle style;
    // The settings lines that give this style, e.g. "numberFormat=lowest3 byteOrder=normal".
    std::string settings;
};

// Every format and byte order whose text for `uid` is `number`, comparing without case,
// separators (: - , . and spaces) and leading zeros. A decimal match on a `number` written with
// leading zeros also names the zero fill; a hexadecimal or facility match names the case and
// separator `number` was written with. Empty when none does.
std::vector<FormatMatch> findFormats(std::span<const std::uint8_t> uid, std::string_view number);

// The probe's lines for a card: "format\t<numberFormat>\t<byteOrder>\t<text>\n" for every
// format in both orders (once for a format the order does not change; left out where the
// format cannot carry the UID).
std::string formatLines(std::span<const std::uint8_t> uid);

}  // namespace vantari
