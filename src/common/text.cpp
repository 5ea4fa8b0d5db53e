/*
 * trim and stripQuotes return views into their argument, which must outlive the result; oneLine
 * and errnoText build new strings.
 */
#include "common/text.h"

#include <cerrno>
#include <cstring>

namespace vantari {

std::string_view stripQuotes(std::string_view value) {
    // Only trailing blanks, \r included, are removed before the quote check, and leading ones
    // stay: `"a b" \r` gives `a b`, while a lone `"` or `"a'` is kept.
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
        value.remove_suffix(1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string oneLine(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are left alone, so multibyte UTF-8 text survives.
        if (byte < 0x20 || byte == 0x7F) c = ' ';
    }
    return out;
}

std::string_view trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\f\v";
    const auto first = text.find_first_not_of(kBlanks);
    // Empty or all-blank input gives an empty view.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string errnoText(std::string_view path) {
    const int error = errno;  // before anything below may change it
    return std::string(path) + ": " + std::strerror(error);
}

}  // namespace vantari
