/*
 * Decodes UTF-8 into scalars by the maximal-subpart rule and encodes scalars back, so
 * decodeUtf8Lossy returns its input unchanged exactly when the input is well-formed. classify
 * gives each lead byte its number of continuation bytes and the narrower range its first
 * continuation byte must lie in. decodeUtf8 checks the following bytes against these and emits one
 * U+FFFD wherever a sequence stops early.
 */
#include "format/utf8.h"

#include <cstdint>

namespace vantari {
namespace {

struct LeadByte {
    int continuationBytes;  // -1: not a valid lead byte
    char32_t initialBits;
    std::uint8_t secondMin;  // the range the first continuation byte must lie in
    std::uint8_t secondMax;
};

// Table 3-7 of the Unicode standard: the second byte's range rules out overlong forms,
// surrogates and values above U+10FFFF.
LeadByte classify(std::uint8_t byte) {
    if (byte < 0x80) return {0, byte, 0, 0};
    // 0x80–0xBF are continuation bytes, and 0xC0–0xC1 could only start overlong two-byte forms.
    if (byte < 0xC2) return {-1, 0, 0, 0};
    if (byte < 0xE0) return {1, byte & 0x1Fu, 0x80, 0xBF};
    if (byte == 0xE0) return {2, byte & 0x0Fu, 0xA0, 0xBF};
    // After 0xED the second byte stays below 0xA0, which keeps the surrogates U+D800–U+DFFF out.
    if (byte == 0xED) return {2, byte & 0x0Fu, 0x80, 0x9F};
    if (byte < 0xF0) return {2, byte & 0x0Fu, 0x80, 0xBF};
    if (byte == 0xF0) return {3, byte & 0x07u, 0x90, 0xBF};
    if (byte < 0xF4) return {3, byte & 0x07u, 0x80, 0xBF};
    // Capping 0xF4's second byte at 0x8F keeps the value at or below U+10FFFF. 0xF5 and above fall
    // through as invalid.
    if (byte == 0xF4) return {3, byte & 0x07u, 0x80, 0x8F};
    return {-1, 0, 0, 0};
}

}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> scalars;
    // Each input byte yields at most one scalar, so the byte count bounds the result.
    scalars.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const LeadByte lead = classify(static_cast<std::uint8_t>(text[i]));
        ++i;
        if (lead.continuationBytes < 0) {
            scalars.push_back(kReplacementCharacter);
            continue;
        }
        char32_t scalar = lead.initialBits;
        bool wellFormed = true;
        for (int k = 0; k < lead.continuationBytes; ++k) {
            const std::uint8_t min = k == 0 ? lead.secondMin : 0x80;
            const std::uint8_t max = k == 0 ? lead.secondMax : 0xBF;
            if (i >= text.size()) {
                wellFormed = false;
                break;
            }
            const auto byte = static_cast<std::uint8_t>(text[i]);
            // E.g. E2 82 41: E2 wants two continuation bytes and 82 fits, but 41 does not. One
            // U+FFFD is pushed, and 41 is decoded next as 'A'.
            if (byte < min || byte > max) {
                // The offending byte starts the next sequence; it is not swallowed.
                wellFormed = false;
                break;
            }
            scalar = (scalar << 6) | (byte & 0x3Fu);
            ++i;
        }
        scalars.push_back(wellFormed ? scalar : kReplacementCharacter);
    }
    return scalars;
}

void appendUtf8(std::string& text, char32_t scalar) {
    const auto c = static_cast<std::uint32_t>(scalar);
    // The branch is chosen by magnitude: U+20AC takes the three-byte branch and comes out as E2 82
    // AC.
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string decodeUtf8Lossy(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char32_t scalar : decodeUtf8(bytes)) appendUtf8(text, scalar);
    return text;
}

}  // namespace vantari
