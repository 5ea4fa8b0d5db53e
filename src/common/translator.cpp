/*
 * Returns the English source texts unchanged and provides the placeholder helpers used around any
 * Translator: fillIn for %1 to %9, withCount for %n, and isolated for bidirectional isolation.
 */
#include "common/translator.h"

namespace vantari {

std::string SourceLanguage::translate(const SourceText& text) const {
    return text.text;
}

std::string SourceLanguage::translate(const SourceText& text, int count) const {
    return withCount(text.text, count);
}

std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    std::string filled;
    filled.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Only one digit is read: with ten arguments, "%10" becomes the first argument followed by
        // "0"; %0 never matches.
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < arguments.size()) {
                // Substituted text is never scanned again: "%1 %2" with {"%2", "x"} gives "%2 x".
                filled += *(arguments.begin() + index);
                ++i;
                continue;
            }
        }
        filled += c;
    }
    return filled;
}

std::string isolated(std::string_view text) {
    std::string wrapped = "\u2068";
    wrapped += text;
    wrapped += "\u2069";
    return wrapped;
}

std::string withCount(std::string_view text, int count) {
    const std::string digits = std::to_string(count);
    std::string filled;
    filled.reserve(text.size() + digits.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "%n readers" with 3 gives "3 readers"; a lone % or % before another character is copied
        // as is.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'n') {
            filled += digits;
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

}  // namespace vantari
