#include "settings/ini_document.h"

#include <cstdio>
#include <utility>

#include "common/text.h"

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

// One escape after a backslash at text[i]; appends what it stands for and returns the index
// after it.
std::size_t unescape(std::string_view text, std::size_t i, std::string& out) {
    if (i + 1 >= text.size()) return text.size();
    const char c = text[i + 1];
    static constexpr std::pair<char, char> kEscapes[] = {
        {'n', '\n'}, {'t', '\t'}, {'r', '\r'}, {'a', '\a'},
        {'b', '\b'}, {'f', '\f'}, {'v', '\v'}, {'0', '\0'},
    };
    for (const auto& [name, character] : kEscapes) {
        if (c == name) {
            out += character;
            return i + 2;
        }
    }
    if (c != 'x') {
        out += c;
        return i + 2;
    }
    std::size_t j = i + 2;
    int code = 0;
    for (; j < text.size() && j < i + 4 && hexDigit(text[j]) >= 0; ++j)
        code = code * 16 + hexDigit(text[j]);
    if (j == i + 2) return j;
    out += static_cast<char>(code);
    return j;
}

// QSettings' reading of a value: parts separated by unquoted commas, each trimmed unless
// quoted, an unquoted ';' ending the value.
std::string decodeValue(std::string_view raw) {
    std::vector<std::string> parts(1);
    bool quotedPart = false;
    std::size_t i = 0;
    const std::string_view text = trim(raw);
    std::string pending;  // unquoted characters, trimmed when the part ends
    auto flush = [&] {
        parts.back() += quotedPart ? pending : std::string(trim(pending));
        pending.clear();
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            flush();
            quotedPart = true;
            for (++i; i < text.size() && text[i] != '"';) {
                if (text[i] == '\\') {
                    i = unescape(text, i, parts.back());
                } else {
                    parts.back() += text[i++];
                }
            }
            ++i;
        } else if (c == ',') {
            flush();
            parts.emplace_back();
            quotedPart = false;
            ++i;
        } else if (c == ';') {
            break;
        } else if (c == '\\') {
            i = unescape(text, i, pending);
        } else {
            pending += c;
            ++i;
        }
    }
    flush();
    std::string joined;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        if (p > 0) joined += ", ";
        joined += parts[p];
    }
    return joined;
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
    for (const char c : value) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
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
