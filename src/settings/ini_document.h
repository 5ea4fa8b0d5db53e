// An INI file as text that keeps every line it was given. Reading looks at one line at a time,
// so a line that is neither a section, a key nor a comment is skipped without hiding the keys
// after it; writing changes only the line of the key written, so comments, blank lines, other
// sections and unknown keys stay as they were.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantari {

class IniDocument {
public:
    // The section of keys written before any section header, and of "[General]".
    static constexpr std::string_view kGeneral = "General";

    IniDocument() = default;
    explicit IniDocument(std::string_view text);

    // The value of the last line setting `key` in `section` (keys are case-sensitive), decoded
    // as QSettings reads it: spaces around it dropped, "..." unquoted, backslash escapes
    // resolved (one QSettings does not know stands for nothing), an unquoted ';' starting a
    // comment, and a list of unquoted comma-separated parts given back joined by ", ".
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Gives `key` in `section` the text `value`: in the key's last line when there is one,
    // else in a new line after the section's last key, else in a new section at the end.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    std::string text() const;

private:
    struct Located {
        std::optional<std::size_t> keyLine;     // the key's last line
        std::optional<std::size_t> sectionEnd;  // after the section's last key or header
    };
    Located locate(std::string_view section, std::string_view key) const;

    std::vector<std::string> lines_;
    bool finalNewline_ = true;
};

// The text of a value as it goes after "key=": plain when it is made of letters, digits and
// "-+._", else quoted with '"' and '\' escaped and control characters (and a hex digit right
// after one) as \xHH: only escapes that QSettings reads back as the same text.
std::string encodeIniValue(std::string_view value);

}  // namespace vantari
