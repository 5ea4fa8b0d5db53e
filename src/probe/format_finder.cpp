/*
 * Works back from a number the user already has to the number format settings that produce it from
 * a card's UID. forEachRendering renders the UID in every format and each byte order that applies.
 * findFormats keeps the renderings whose comparable form equals the number's, copies the number's
 * own case, separator and zero fill into the style, and turns it into a settings line with
 * settingsOf. formatLines lists the same renderings for the probe.
 */
#include "probe/format_finder.h"

#include <cctype>

namespace vantari {

namespace {

constexpr ByteOrder kOrders[] = {ByteOrder::normal, ByteOrder::reversed};

bool isSeparator(char c) {
    return c == ':' || c == '-' || c == ',' || c == '.' || c == ' ';
}

// Upper case, no separators, no leading zeros ("0" stays).
std::string comparable(std::string_view text) {
    std::string out;
    // Separators are dropped before the zero test, so zeros are stripped up to the first other
    // character, whatever separators come between: "00:1a-2B" becomes "1A2B", and "0:0" becomes
    // "0".
    for (const char c : text) {
        if (isSeparator(c)) continue;
        if (out.empty() && c == '0') continue;
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out.empty() ? "0" : out;
}

bool allDigits(std::string_view text) {
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    // An empty text is not all digits, so findFormats never names a zero fill for it.
    return !text.empty();
}

// The case and separator `number` was written with, for the formats that have them.
void adoptWriting(NumberStyle& style, std::string_view number) {
    const auto has = [number](char c) { return number.find(c) != std::string_view::npos; };
    switch (numberFormatInfo(style.format).options) {
        case NumberFormatInfo::Options::none:
            break;
        case NumberFormatInfo::Options::facilitySeparator:
            // A comma wins when both a comma and a colon appear.
            style.facilitySeparator = has(',')   ? FacilitySeparator::comma
                                      : has(':') ? FacilitySeparator::colon
                                                 : FacilitySeparator::none;
            break;
        case NumberFormatInfo::Options::hexadecimal:
            for (const char c : number) {
                // One lower-case letter anywhere is enough for lower case; otherwise hexCase keeps
                // what the style already held.
                if (std::islower(static_cast<unsigned char>(c))) style.hexCase = HexCase::lower;
            }
            // Checked in this order, so a number with both colons and dashes takes colon.
            style.hexSeparator = has(':')   ? HexSeparator::colon
                                 : has('-') ? HexSeparator::dash
                                 : has(' ') ? HexSeparator::space
                                            : HexSeparator::none;
            break;
    }
}

std::string settingsOf(const NumberStyle& style) {
    const NumberFormatInfo& format = numberFormatInfo(style.format);
    std::string text = "numberFormat=" + std::string(format.key);
    if (format.followsByteOrder) text += " byteOrder=" + std::string(rawValue(style.order));
    // A padWidth of zero means no fill and writes no setting.
    if (format.zeroFilled && style.padWidth > 0)
        text += " padWidth=" + std::to_string(style.padWidth);
    switch (format.options) {
        case NumberFormatInfo::Options::none:
            break;
        case NumberFormatInfo::Options::facilitySeparator:
            text += " facilitySeparator=" + std::string(rawValue(style.facilitySeparator));
            break;
        case NumberFormatInfo::Options::hexadecimal:
            text += " hexCase=" + std::string(rawValue(style.hexCase)) +
                    " hexSeparator=" + std::string(rawValue(style.hexSeparator));
            break;
    }
    return text;
}

// Calls `visit` with each format in each byte order that changes it (once for a format the
// order does not change) and the text it makes of `uid`; formats that cannot carry `uid` are
// passed over.
template <class Visit>
void forEachRendering(std::span<const std::uint8_t> uid, Visit visit) {
    for (const NumberFormatInfo& format : numberFormats()) {
        for (const ByteOrder order : kOrders) {
            // A format that ignores byte order would give the same text twice, so it is rendered
            // in the normal order only.
            if (!format.followsByteOrder && order == ByteOrder::reversed) continue;
            NumberStyle style;
            style.format = format.format;
            style.order = order;
            const Expected<std::string> text = format.render(uid, style);
            // A failed render means the format cannot carry this UID; it is skipped without a line
            // or a match.
            if (text) visit(style, *text);
        }
    }
}

}  // namespace

std::vector<FormatMatch> findFormats(std::span<const std::uint8_t> uid, std::string_view number) {
    std::vector<FormatMatch> matches;
    const std::string wanted = comparable(number);
    // The style arrives by value, so each match adopts the number's writing into its own copy.
    forEachRendering(uid, [&](NumberStyle style, const std::string& text) {
        if (comparable(text) != wanted) return;
        adoptWriting(style, number);
        // Zero fill is named only for an all-digit number longer than the rendered text: a
        // rendering of "1234" matched by "001234" gives padWidth 6.
        if (numberFormatInfo(style.format).zeroFilled && allDigits(number) &&
            number.size() > text.size())
            style.padWidth = static_cast<std::int64_t>(number.size());
        matches.push_back({style, settingsOf(style)});
    });
    return matches;
}

std::string formatLines(std::span<const std::uint8_t> uid) {
    std::string lines;
    forEachRendering(uid, [&](const NumberStyle& style, const std::string& text) {
        lines += "format\t" + std::string(rawValue(style.format)) + "\t" +
                 std::string(rawValue(style.order)) + "\t" + text + "\n";
    });
    return lines;
}

}  // namespace vantari
