/*
 * Renders card UID bytes as typed text in the formats of the kFormats table, and maps each setting
 * enum to and from its stored text. formatNumber finds the style's entry and calls its render
 * function, which forwards to formatUID, lowestBytesDecimal, facilityCardText or hexText with only
 * the style fields that format uses. mostSignificantFirst applies the byte order once, so every
 * later step treats the first byte as most significant. The same table answers key lookups, the
 * menu order and the help lines.
 */
#include "format/number_format.h"

#include <algorithm>
#include <vector>

namespace vantari {

namespace {

// Linear search of `all` for the enumerator whose rawValue equals `text` exactly. Each enum type
// needs a rawValue overload and an array listing its values.
template <class Enum, std::size_t N>
std::optional<Enum> fromRawValue(std::string_view text, const Enum (&all)[N]) {
    for (const Enum value : all) {
        if (rawValue(value) == text) return value;
    }
    return std::nullopt;
}

// The UID with its most significant byte first.
std::vector<std::uint8_t> mostSignificantFirst(std::span<const std::uint8_t> bytes,
                                               ByteOrder order) {
    // Reversed order reads the last byte as most significant, so the copy runs backwards: 04 A1 B2
    // becomes B2 A1 04.
    if (order == ByteOrder::reversed) return {bytes.rbegin(), bytes.rend()};
    return {bytes.begin(), bytes.end()};
}

// The `count` least significant bytes, most significant first, zero bytes in front when the
// UID is shorter.
std::vector<std::uint8_t> lowestBytes(std::span<const std::uint8_t> bytes, ByteOrder order,
                                      std::size_t count) {
    const std::vector<std::uint8_t> ordered = mostSignificantFirst(bytes, order);
    std::vector<std::uint8_t> lowest(count, 0);
    // E.g. 04 A1 B2 C3 D4 with count 3 gives B2 C3 D4, and AB CD gives 00 AB CD. Because taken is
    // the shorter length, a short UID fills only the tail of the zeroed vector and a long one
    // drops its high bytes.
    const std::size_t taken = std::min(count, ordered.size());
    std::copy(ordered.end() - static_cast<std::ptrdiff_t>(taken), ordered.end(),
              lowest.end() - static_cast<std::ptrdiff_t>(taken));
    return lowest;
}

std::string zeroFilled(std::string digits, std::size_t width) {
    // Never cuts: "123456" with width 5 stays as it is, and "42" with width 3 becomes "042".
    if (digits.size() >= width) return digits;
    return std::string(width - digits.size(), '0') + digits;
}

}  // namespace

std::string_view rawValue(NumberFormat format) {
    // Goes through numberFormatInfo, so a value naming no entry gives the default entry's key.
    return numberFormatInfo(format).key;
}

std::optional<NumberFormat> numberFormatFromRawValue(std::string_view text) {
    // The keys in the table are distinct, so the first match is the only one.
    for (const NumberFormatInfo& info : numberFormats()) {
        if (info.key == text) return info.format;
    }
    return std::nullopt;
}

std::string_view rawValue(HexCase hexCase) {
    // Anything but lower, including an out-of-range value, reads as "upper".
    return hexCase == HexCase::lower ? "lower" : "upper";
}

std::optional<HexCase> hexCaseFromRawValue(std::string_view text) {
    static constexpr HexCase kAll[] = {HexCase::upper, HexCase::lower};
    return fromRawValue(text, kAll);
}

std::string_view rawValue(HexSeparator separator) {
    switch (separator) {
        case HexSeparator::none:
            return "none";
        case HexSeparator::colon:
            return "colon";
        case HexSeparator::dash:
            return "dash";
        case HexSeparator::space:
            return "space";
    }
    // Reached only for a value outside the enumerators, which maps to "none".
    return "none";
}

std::optional<HexSeparator> hexSeparatorFromRawValue(std::string_view text) {
    static constexpr HexSeparator kAll[] = {HexSeparator::none, HexSeparator::colon,
                                            HexSeparator::dash, HexSeparator::space};
    return fromRawValue(text, kAll);
}

std::string_view rawValue(FacilitySeparator separator) {
    switch (separator) {
        case FacilitySeparator::comma:
            return "comma";
        case FacilitySeparator::colon:
            return "colon";
        case FacilitySeparator::none:
            return "none";
    }
    // Reached only for a value outside the enumerators, which maps to "comma".
    return "comma";
}

std::optional<FacilitySeparator> facilitySeparatorFromRawValue(std::string_view text) {
    static constexpr FacilitySeparator kAll[] = {FacilitySeparator::comma, FacilitySeparator::colon,
                                                 FacilitySeparator::none};
    return fromRawValue(text, kAll);
}

std::string lowestBytesDecimal(std::span<const std::uint8_t> bytes, ByteOrder order,
                               std::size_t count, std::int64_t padWidth) {
    // lowestBytes already put the most significant byte first.
    return formatUID(lowestBytes(bytes, order, count), ByteOrder::normal, padWidth);
}

std::string facilityCardText(std::span<const std::uint8_t> bytes, ByteOrder order,
                             FacilitySeparator separator) {
    const std::vector<std::uint8_t> lowest = lowestBytes(bytes, order, 3);
    // lowest[0] is the facility byte and the card number is the next two bytes, big-endian. B2 C3
    // D4 gives facility 178 and card 195 * 256 + 212 = 50132.
    const unsigned facility = lowest[0];
    const unsigned card = lowest[1] * 256u + lowest[2];
    // The facility is filled to 3 digits and the card number to 5, wide enough for 255 and 65535,
    // giving "178,50132". FacilitySeparator::none puts nothing between them.
    std::string text = zeroFilled(std::to_string(facility), 3);
    if (separator == FacilitySeparator::comma) text += ',';
    if (separator == FacilitySeparator::colon) text += ':';
    return text + zeroFilled(std::to_string(card), 5);
}

std::string hexText(std::span<const std::uint8_t> bytes, ByteOrder order, HexCase hexCase,
                    HexSeparator separator) {
    // Each 4-bit half of a byte indexes these 16 digits directly.
    const char* digits = hexCase == HexCase::lower ? "0123456789abcdef" : "0123456789ABCDEF";
    // Stays empty for HexSeparator::none, so appending it adds nothing.
    std::string_view joint;
    switch (separator) {
        case HexSeparator::none:
            break;
        case HexSeparator::colon:
            joint = ":";
            break;
        case HexSeparator::dash:
            joint = "-";
            break;
        case HexSeparator::space:
            joint = " ";
            break;
    }
    std::string text;
    bool first = true;
    for (const std::uint8_t byte : mostSignificantFirst(bytes, order)) {
        // The joint goes only between bytes, never before the first or after the last. An empty
        // UID gives an empty string.
        if (!first) text.append(joint);
        first = false;
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

Expected<std::string> formatNumber(std::span<const std::uint8_t> bytes, const NumberStyle& style) {
    // Dispatches through the table's render pointer. A format with no entry renders as the
    // default, decimal.
    return numberFormatInfo(style.format).render(bytes, style);
}

namespace {

Expected<std::string> wholeDecimal(std::span<const std::uint8_t> bytes, const NumberStyle& style) {
    return formatUID(bytes, style.order, style.padWidth);
}

Expected<std::string> lowest3Decimal(std::span<const std::uint8_t> bytes,
                                     const NumberStyle& style) {
    return lowestBytesDecimal(bytes, style.order, 3, style.padWidth);
}

Expected<std::string> lowest4Decimal(std::span<const std::uint8_t> bytes,
                                     const NumberStyle& style) {
    return lowestBytesDecimal(bytes, style.order, 4, style.padWidth);
}

Expected<std::string> facilityCard(std::span<const std::uint8_t> bytes, const NumberStyle& style) {
    return facilityCardText(bytes, style.order, style.facilitySeparator);
}

Expected<std::string> hexadecimal(std::span<const std::uint8_t> bytes, const NumberStyle& style) {
    return hexText(bytes, style.order, style.hexCase, style.hexSeparator);
}

Expected<std::string> odooBadge(std::span<const std::uint8_t> bytes, const NumberStyle&) {
    // A UID of more than kOdooBadgeMaxUidBytes bytes is refused, with its length in the message;
    // nothing is truncated.
    if (bytes.size() > kOdooBadgeMaxUidBytes) {
        return Expected<std::string>::failure("a UID of " + std::to_string(bytes.size()) +
                                              " bytes is too long for an Odoo badge (at most " +
                                              std::to_string(kOdooBadgeMaxUidBytes) + ")");
    }
    // Ignores the style entirely: bytes as read, upper case, no separator. 7 bytes give the prefix
    // plus 14 hex digits.
    return std::string(kOdooBadgePrefix) +
           hexText(bytes, ByteOrder::normal, HexCase::upper, HexSeparator::none);
}

using Options = NumberFormatInfo::Options;

// The keys are stored in settings files: never change one.
constexpr NumberFormatInfo kFormats[] = {
    {NumberFormat::decimal, "decimal", VANTARI_TR("NumberFormat", "Decimal"), std::nullopt,
     "the whole UID as one decimal number (the default)", true, true, Options::none, wholeDecimal},
    //: The number made of the card UID's lowest 3 bytes.
    {NumberFormat::lowest3, "lowest3", VANTARI_TR("NumberFormat", "Lowest 3 bytes"), std::nullopt,
     "the lowest 3 bytes in decimal, the number printed on many cards", true, true, Options::none,
     lowest3Decimal},
    {NumberFormat::lowest4, "lowest4", VANTARI_TR("NumberFormat", "Lowest 4 bytes"), std::nullopt,
     "the lowest 4 bytes in decimal", true, true, Options::none, lowest4Decimal},
    //: The facility code and the card number, as an access control system keeps them.
    {NumberFormat::facilityCard, "facilityCard", VANTARI_TR("NumberFormat", "Facility,card"),
     std::nullopt, "the lowest 3 bytes as facility and card number, e.g. 173,48879", true, false,
     Options::facilitySeparator, facilityCard},
    {NumberFormat::hexadecimal, "hex", VANTARI_TR("NumberFormat", "Hexadecimal"), std::nullopt,
     "the UID in hexadecimal, e.g. DEADBEEF or de:ad:be:ef", true, false, Options::hexadecimal,
     hexadecimal},
    //: Odoo is a product's name; a cashier badge is what Odoo's point of sale unlocks with.
    {NumberFormat::odooBadge, "odooBadge", VANTARI_TR("NumberFormat", "Odoo cashier badge"),
     //: Shown in place of the last card's number, after the format's name.
     VANTARI_TR("NumberFormat", "too long for an Odoo badge"),
     "an Odoo cashier badge, 041 + hex as read (UIDs of up to 7 bytes)", false, false,
     Options::none, odooBadge},
};

}  // namespace

std::span<const NumberFormatInfo> numberFormats() {
    return kFormats;
}

const NumberFormatInfo& numberFormatInfo(NumberFormat format) {
    for (const NumberFormatInfo& info : kFormats) {
        if (info.format == format) return info;
    }
    // Fallback for a value outside the enum: the first entry, decimal.
    return kFormats[0];
}

std::string numberFormatHelpLines(std::size_t indent) {
    std::size_t width = 0;
    // The column width is the longest key, "facilityCard" at 12 characters. Each key is followed
    // by width + 2 minus its length in spaces, so "hex" gets 11 and every help text starts in the
    // same column.
    for (const NumberFormatInfo& info : kFormats) width = std::max(width, info.key.size());
    std::string lines;
    for (const NumberFormatInfo& info : kFormats) {
        lines += std::string(indent, ' ') + std::string(info.key) +
                 std::string(width + 2 - info.key.size(), ' ') + std::string(info.help) + "\n";
    }
    return lines;
}

// Only the length and the first byte are checked, so a 7-byte UID starting with 08 does not count
// as random here.
bool isRandomUid(std::span<const std::uint8_t> bytes) {
    return bytes.size() == 4 && bytes[0] == 0x08;
}

}  // namespace vantari
