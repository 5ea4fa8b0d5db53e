#include "format/number_format.h"

#include <algorithm>
#include <vector>

namespace vantari {

namespace {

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
    if (order == ByteOrder::reversed) return {bytes.rbegin(), bytes.rend()};
    return {bytes.begin(), bytes.end()};
}

// The `count` least significant bytes, most significant first, zero bytes in front when the
// UID is shorter.
std::vector<std::uint8_t> lowestBytes(std::span<const std::uint8_t> bytes, ByteOrder order,
                                      std::size_t count) {
    const std::vector<std::uint8_t> ordered = mostSignificantFirst(bytes, order);
    std::vector<std::uint8_t> lowest(count, 0);
    const std::size_t taken = std::min(count, ordered.size());
    std::copy(ordered.end() - static_cast<std::ptrdiff_t>(taken), ordered.end(),
              lowest.end() - static_cast<std::ptrdiff_t>(taken));
    return lowest;
}

std::string zeroFilled(std::string digits, std::size_t width) {
    if (digits.size() >= width) return digits;
    return std::string(width - digits.size(), '0') + digits;
}

}  // namespace

std::string_view rawValue(NumberFormat format) {
    switch (format) {
        case NumberFormat::decimal:
            return "decimal";
        case NumberFormat::lowest3:
            return "lowest3";
        case NumberFormat::lowest4:
            return "lowest4";
        case NumberFormat::facilityCard:
            return "facilityCard";
        case NumberFormat::hexadecimal:
            return "hex";
        case NumberFormat::odooBadge:
            return "odooBadge";
    }
    return "decimal";
}

std::optional<NumberFormat> numberFormatFromRawValue(std::string_view text) {
    return fromRawValue(text, kNumberFormats);
}

std::string_view rawValue(HexCase hexCase) {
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
    const unsigned facility = lowest[0];
    const unsigned card = lowest[1] * 256u + lowest[2];
    std::string text = zeroFilled(std::to_string(facility), 3);
    if (separator == FacilitySeparator::comma) text += ',';
    if (separator == FacilitySeparator::colon) text += ':';
    return text + zeroFilled(std::to_string(card), 5);
}

std::string hexText(std::span<const std::uint8_t> bytes, ByteOrder order, HexCase hexCase,
                    HexSeparator separator) {
    const char* digits = hexCase == HexCase::lower ? "0123456789abcdef" : "0123456789ABCDEF";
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
        if (!first) text.append(joint);
        first = false;
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

Expected<std::string> formatNumber(std::span<const std::uint8_t> bytes, const NumberStyle& style) {
    switch (style.format) {
        case NumberFormat::decimal:
            break;
        case NumberFormat::lowest3:
            return lowestBytesDecimal(bytes, style.order, 3, style.padWidth);
        case NumberFormat::lowest4:
            return lowestBytesDecimal(bytes, style.order, 4, style.padWidth);
        case NumberFormat::facilityCard:
            return facilityCardText(bytes, style.order, style.facilitySeparator);
        case NumberFormat::hexadecimal:
            return hexText(bytes, style.order, style.hexCase, style.hexSeparator);
        case NumberFormat::odooBadge:
            if (bytes.size() > kOdooBadgeMaxUidBytes) {
                return Expected<std::string>::failure(
                    "a UID of " + std::to_string(bytes.size()) +
                    " bytes is too long for an Odoo badge (at most " +
                    std::to_string(kOdooBadgeMaxUidBytes) + ")");
            }
            return std::string(kOdooBadgePrefix) +
                   hexText(bytes, ByteOrder::normal, HexCase::upper, HexSeparator::none);
    }
    return formatUID(bytes, style.order, style.padWidth);
}

bool isRandomUid(std::span<const std::uint8_t> bytes) {
    return bytes.size() == 4 && bytes[0] == 0x08;
}

}  // namespace vantari
