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

// Every format in the order the menu offers them.
inline constexpr NumberFormat kNumberFormats[] = {
    NumberFormat::decimal,      NumberFormat::lowest3,     NumberFormat::lowest4,
    NumberFormat::facilityCard, NumberFormat::hexadecimal, NumberFormat::odooBadge,
};

// The text values the settings file keeps; anything else, compared whole and
// case-sensitively, gives no value.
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
