#include "settings/ini_document.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <utility>

#include "common/text.h"
#include "format/utf8.h"

namespace vantari {

namespace {

// The section a header line opens, or nothing when the line is not a whole header.
std::optional<std::string_view> sectionOf(std::string_view line) {
    const std::string_view text = trim(line);
    if (text.size() < 2 || text.front() != '[') return std::nullopt;
    const auto close = text.rfind(']');
    if (close == std::string_view::npos || close == 0) return std::nullopt;
    const std::string_view name = trim(text.substr(1, close - 1));
    return name == "General" ? IniDocument::kGeneral : name;
}

bool isComment(std::string_view line) {
    const std::string_view text = trim(line);
    return text.empty() || text.front() == ';' || text.front() == '#';
}

// The key of a "key=value" line, or nothing.
std::optional<std::string_view> keyOf(std::string_view line) {
    if (isComment(line) || sectionOf(line)) return std::nullopt;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view key = trim(line.substr(0, equals));
    if (key.empty()) return std::nullopt;
    return key;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int octalDigit(char c) {
    return c >= '0' && c <= '7' ? c - '0' : -1;
}

// Text built the way QSettings builds a value: raw bytes as they are, and each numeric escape
// as one UTF-16 code unit (QSettings truncates the value to 16 bits), so that an escaped
// surrogate pair becomes the one character it encodes.
class DecodedText {
public:
    void append(char c) {
        flushSurrogate();
        text_ += c;
    }
    void append(std::string_view raw) {
        flushSurrogate();
        text_ += raw;
    }
    void appendCodeUnit(std::uint32_t value) {
        const auto unit = static_cast<char16_t>(value & 0xFFFF);
        if (highSurrogate_ && unit >= 0xDC00 && unit <= 0xDFFF) {
            const char32_t code =
                0x10000 + ((char32_t{*highSurrogate_} - 0xD800) << 10) + (char32_t{unit} - 0xDC00);
            highSurrogate_.reset();
            appendUtf8(text_, code);
            return;
        }
        flushSurrogate();
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            highSurrogate_ = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            appendUtf8(text_, kLoneSurrogate);
        } else {
            appendUtf8(text_, unit);
        }
    }
    // Drops the spaces and tabs at the end that came after position `limit`.
    void chopTrailingBlanks(std::size_t limit) {
        flushSurrogate();
        while (text_.size() > limit && (text_.back() == ' ' || text_.back() == '\t'))
            text_.pop_back();
    }
    // At least the bytes so far; a pending half of a surrogate pair may still join the next.
    std::size_t size() const { return text_.size() + (highSurrogate_ ? 1 : 0); }
    std::string take() {
        flushSurrogate();
        return std::move(text_);
    }

private:
    // What QString::toStdString makes of half a surrogate pair.
    static constexpr char32_t kLoneSurrogate = U'?';

    void flushSurrogate() {
        if (!highSurrogate_) return;
        highSurrogate_.reset();
        appendUtf8(text_, kLoneSurrogate);
    }

    std::string text_;
    std::optional<char16_t> highSurrogate_;
};

// QSettings' reading of a value, which this file shares with every program that reads it
// through QSettings: parts separated by unquoted commas, blanks around unquoted text dropped,
// "..." quoting, an unquoted ';' ending the value, and C-style escapes. An escape QSettings
// does not know stands for nothing (the character after the backslash is dropped too).
std::string decodeValue(std::string_view text) {
    static constexpr std::pair<char, char> kEscapes[] = {
        {'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'},  {'t', '\t'},
        {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'},
    };
    std::vector<std::string> parts;
    DecodedText part;
    bool inQuotes = false;
    bool quotedPart = false;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    skipBlanks();
    std::size_t chopLimit = 0;  // blanks before this (an escape's or a quote's) are kept
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\\') {
            if (++i >= text.size()) break;
            const char name = text[i++];
            const auto known = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                            [&](const auto& e) { return e.first == name; });
            if (known != std::end(kEscapes)) {
                part.append(known->second);
            } else if (name == 'x' && i < text.size() && hexDigit(text[i]) >= 0) {
                std::uint32_t value = 0;
                for (; i < text.size() && hexDigit(text[i]) >= 0; ++i)
                    value = (value << 4) + static_cast<std::uint32_t>(hexDigit(text[i]));
                part.appendCodeUnit(value);
            } else if (octalDigit(name) >= 0) {
                std::uint32_t value = static_cast<std::uint32_t>(octalDigit(name));
                for (; i < text.size() && octalDigit(text[i]) >= 0; ++i)
                    value = (value << 3) + static_cast<std::uint32_t>(octalDigit(text[i]));
                part.appendCodeUnit(value);
            }
            chopLimit = part.size();
        } else if (c == '"') {
            ++i;
            quotedPart = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = part.size();
            }
        } else if (c == '\r' || (!inQuotes && c == ';')) {
            break;
        } else if (!inQuotes && c == ',') {
            if (!quotedPart) part.chopTrailingBlanks(chopLimit);
            parts.push_back(part.take());
            part = DecodedText();
            quotedPart = false;
            chopLimit = 0;
            ++i;
            skipBlanks();
        } else {
            const std::size_t end = text.find_first_of("\\\",;\r", i + 1);
            part.append(text.substr(i, end == std::string_view::npos ? text.npos : end - i));
            i = end == std::string_view::npos ? text.size() : end;
        }
    }
    if (!quotedPart) part.chopTrailingBlanks(chopLimit);
    std::string joined;
    for (const std::string& earlier : parts) joined += earlier + ", ";
    return joined + part.take();
}

}  // namespace

IniDocument::IniDocument(std::string_view text) {
    finalNewline_ = text.empty() || text.back() == '\n';
    while (!text.empty()) {
        const auto newline = text.find('\n');
        lines_.emplace_back(text.substr(0, newline));
        if (newline == std::string_view::npos) break;
        text.remove_prefix(newline + 1);
    }
}

IniDocument::Located IniDocument::locate(std::string_view section, std::string_view key) const {
    Located found;
    std::string_view current = kGeneral;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (const auto opened = sectionOf(lines_[i])) {
            current = *opened;
            if (current == section) found.sectionEnd = i + 1;
            continue;
        }
        if (current != section) continue;
        const auto lineKey = keyOf(lines_[i]);
        if (!lineKey) continue;
        found.sectionEnd = i + 1;
        if (*lineKey == key) found.keyLine = i;
    }
    return found;
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
    const Located found = locate(section, key);
    if (!found.keyLine) return std::nullopt;
    const std::string& line = lines_[*found.keyLine];
    return decodeValue(std::string_view(line).substr(line.find('=') + 1));
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    const Located found = locate(section, key);
    const std::string encoded = encodeIniValue(value);
    if (found.keyLine) {
        std::string& line = lines_[*found.keyLine];
        // Keep the key as spelled, with whatever spacing the person used around '='.
        const auto equals = line.find('=');
        const auto valueStart = line.find_first_not_of(" \t", equals + 1);
        line = line.substr(0, valueStart == std::string::npos ? line.size() : valueStart) + encoded;
        return;
    }
    const std::string newLine = std::string(key) + "=" + encoded;
    if (found.sectionEnd) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*found.sectionEnd), newLine);
        return;
    }
    if (!lines_.empty() && !trim(lines_.back()).empty()) lines_.emplace_back();
    std::string header = "[";  // appended: see -Wrestrict in atomic_file.cpp
    header += section;
    header += ']';
    lines_.push_back(std::move(header));
    lines_.push_back(newLine);
    finalNewline_ = true;
}

std::string IniDocument::text() const {
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i];
        if (i + 1 < lines_.size() || finalNewline_) out += '\n';
    }
    return out;
}

std::string encodeIniValue(std::string_view value) {
    bool plain = !value.empty();
    for (const char c : value) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == '_';
        plain = plain && safe;
    }
    if (plain) return std::string(value);
    std::string out = "\"";
    bool afterHexEscape = false;
    for (const char c : value) {
        // A hex escape takes every hex digit that follows it, so a digit after one is
        // escaped too.
        const bool hexEscape = static_cast<unsigned char>(c) < 0x20 || c == 0x7F ||
                               (afterHexEscape && hexDigit(c) >= 0);
        afterHexEscape = hexEscape;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (hexEscape) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

}  // namespace vantari
