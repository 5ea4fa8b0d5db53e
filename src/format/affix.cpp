/*
 * Checks that a text to be typed before or after the number is short, well-formed UTF-8 and free
 * of control characters. The checks run in that order, and the message is for the first one that
 * fails.
 */
#include "format/affix.h"

#include <cstdio>
#include <string>
#include <vector>

#include "format/utf8.h"

namespace vantari {

namespace {
std::string codePoint(char32_t scalar) {
    char text[16];
    // %04X fills to at least four digits: 0x1B gives "U+001B" and 0x85 gives "U+0085".
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(scalar));
    return text;
}
}  // namespace

Outcome checkAffix(std::string_view text) {
    // A text that does not survive decoding unchanged held ill-formed bytes.
    if (decodeUtf8Lossy(text) != text) return Outcome::failure("it is not valid UTF-8 text");
    const std::vector<char32_t> scalars = decodeUtf8(text);
    // Counts scalars, not bytes: "é" is 2 bytes but 1 character.
    if (scalars.size() > kMaxAffixCharacters) {
        return Outcome::failure("it has " + std::to_string(scalars.size()) +
                                " characters; at most " + std::to_string(kMaxAffixCharacters) +
                                " can be typed");
    }
    for (const char32_t scalar : scalars) {
        if (scalar < 0x20 || (scalar >= 0x7F && scalar <= 0x9F)) {
            return Outcome::failure("it holds the control character " + codePoint(scalar) +
                                    ", which cannot be typed as text");
        }
    }
    return Outcome::success();
}

}  // namespace vantari
