// The renderings of a UID that other systems already store: the whole number, the number
// printed on many cards, a facility/card pair, hexadecimal text and Odoo's cashier badge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/outcome.h"
#include "common/translator.h"
#include "format/uid_format.h"

namespace vantari {

enum class NumberFormat {
    decimal,       // the whole UID as one decimal number
    lowest3,       // decimal of the lowest 3 bytes
    lowest4,       // decimal of the lowest 4 bytes
    facilityCard,  // lowest 3 bytes: facility (1 byte) and card number (2 bytes)
    hexadecimal,
    odooBadge,  // "041" and the UID in upper-case hex as read: Odoo's default cashier badge
};

enum class HexCase { upper, lower };
enum class HexSeparator { none, colon, dash, space };
enum class FacilitySeparator { comma, colon, none };

// The text values the settings file keeps; anything else, compared whole and
// case-sensitively, gives no value. A format's is its NumberFormatInfo::key.
std::string_view rawValue(NumberFormat format);
std::optional<NumberFormat> numberFormatFromRawValue(std::string_view text);
std::string_view rawValue(HexCase hexCase);
std::optional<HexCase> hexCaseFromRawValue(std::string_view text);
std::string_view rawValue(HexSeparator separator);
std::optional<HexSeparator> hexSeparatorFromRawValue(std::string_view text);
std::string_view rawValue(FacilitySeparator separator);
std::optional<FacilitySeparator> facilitySeparatorFromRawValue(std::string_view text);

// How a UID becomes the text that is typed. Byte order applies to every format but the Odoo
// badge (which is stable per card as read); the zero fill applies to the decimal formats.
struct NumberStyle {
    NumberFormat format = NumberFormat::decimal;
    ByteOrder order = ByteOrder::normal;
    std::int64_t padWidth = 0;
    HexCase hexCase = HexCase::upper;
    HexSeparator hexSeparator = HexSeparator::none;
    FacilitySeparator facilitySeparator = FacilitySeparator::comma;

    friend bool operator==(const NumberStyle&, const NumberStyle&) = default;
};

// Everything that sets a number format apart besides its formatting function: the menu, the
// settings, the probe and the programs' help all read it from here, so a new format is one
// entry in the table of number_format.cpp and the function that renders it.
struct NumberFormatInfo {
    NumberFormat format;
    // Its value of the "numberFormat" setting; also the name vantari-probe prints for it.
    std::string_view key;
    // Its row in the menu's number format submenu.
    SourceText label;
    // What that row previews in place of the last card's number when the format cannot carry
    // that card; nothing for a format that carries every card.
    std::optional<SourceText> cannotCarryPreview;
    // Its line in the programs' --help, after the key.
    std::string_view help;
    // Whether the byte order changes its text, and whether the zero fill applies to it.
    bool followsByteOrder;
    bool zeroFilled;
    // The settings that shape its text besides the byte order and the fill.
    enum class Options { none, facilitySeparator, hexadecimal };
    Options options;
    // The text `style` makes of `bytes` (style.format is this format), or why it cannot.
    Expected<std::string> (*render)(std::span<const std::uint8_t> bytes, const NumberStyle& style);
};

// Every format, in the order the menu offers them; the first is the default.
std::span<const NumberFormatInfo> numberFormats();
// The entry of `format` (the default's for a value that names none).
const NumberFormatInfo& numberFormatInfo(NumberFormat format);
// One line per format for --help: `indent` spaces, the key padded to a column, its help.
std::string numberFormatHelpLines(std::size_t indent);

// Odoo takes a Badge ID of at most 18 alphanumeric characters: "041" and 7 bytes in hex fill 17.
inline constexpr std::size_t kOdooBadgeMaxUidBytes = 7;
inline constexpr std::string_view kOdooBadgePrefix = "041";

// The decimal number of the `count` least significant bytes once `order` is applied; a
// shorter UID counts as left-filled with zero bytes. Zero fill as formatUID.
std::string lowestBytesDecimal(std::span<const std::uint8_t> bytes, ByteOrder order,
                               std::size_t count, std::int64_t padWidth);

// The lowest 3 bytes as "FFF" + separator + "CCCCC": facility and card number, zero-filled.
std::string facilityCardText(std::span<const std::uint8_t> bytes, ByteOrder order,
                             FacilitySeparator separator);

// Two hex digits per byte in `order`, joined by the separator.
std::string hexText(std::span<const std::uint8_t> bytes, ByteOrder order, HexCase hexCase,
                    HexSeparator separator);

// The number `style` makes of `bytes`. Fails only for a UID the format cannot carry (an Odoo
// badge of more than kOdooBadgeMaxUidBytes bytes), with the reason.
Expected<std::string> formatNumber(std::span<const std::uint8_t> bytes, const NumberStyle& style);

// A UID that ISO/IEC 14443-3 marks as random (4 bytes, first byte 08): phones and some bank
// cards answer a new one at every tap, so its number never matches again.
bool isRandomUid(std::span<const std::uint8_t> bytes);

}  // namespace vantari
