/*
 * Writes, reads and removes the login entry that starts the program under XDG Autostart.
 * quoteExecArgument and autostartEntry build the file's text, and autostartEntryEnabled judges a
 * file already there. XdgAutostart ties them to one path: the one given at construction, else the
 * one autostartFilePath works out on each call. Registering replaces the whole file, so any edits
 * made to an existing entry are overwritten; unregistering deletes it.
 */
#include "platform/xdg/xdg_autostart.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "common/atomic_file.h"
#include "common/text.h"
#include "common/xdg_dirs.h"

namespace vantari {

namespace {}  // namespace

std::string quoteExecArgument(std::string_view argument) {
    // Inside a quoted argument, " ` $ and \ take a backslash; % is doubled (field codes).
    std::string quoted = "\"";
    // Two passes: first the Exec argument quoting, then string escaping of the result. For the
    // path /x$y the first pass gives "/x\$y" with the quotes, and the second doubles that
    // backslash to "/x\\$y"; a 50% in the path becomes 50%%.
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    // The key's value is a string, whose own escapes come on top of the argument quoting.
    std::string value;
    // The first pass leaves control characters alone, so a newline in the path leaves this pass as
    // the two characters \n.
    for (const char c : quoted) {
        switch (c) {
            case '\\':
                value += "\\\\";
                break;
            case '\n':
                value += "\\n";
                break;
            case '\t':
                value += "\\t";
                break;
            case '\r':
                value += "\\r";
                break;
            default:
                value += c;
        }
    }
    return value;
}

std::string autostartEntry(std::string_view executablePath) {
    std::string entry =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Vantari\n"
        "Comment=Types the number of a contactless card into the focused application\n"
        "Exec=";
    entry += quoteExecArgument(executablePath);
    entry +=
        "\n"
        "Icon=vantari\n"
        "Terminal=false\n"
        "X-GNOME-Autostart-enabled=true\n";
    return entry;
}

bool autostartEntryEnabled(std::string_view entryText) {
    std::istringstream lines{std::string(entryText)};
    std::string line;
    bool inMainGroup = false;
    // Only keys inside [Desktop Entry] count: any other group header turns matching off until that
    // header comes again. The first disabling key returns false at once. Text with no such key,
    // even empty text, counts as enabled, and values compare exactly, so Hidden=True does not
    // disable.
    while (std::getline(lines, line)) {
        const std::string text(trim(line));
        if (text.empty() || text.front() == '#') continue;
        if (text.front() == '[') {
            inMainGroup = text == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup) continue;
        const auto equals = text.find('=');
        if (equals == std::string::npos) continue;
        const std::string key(trim(std::string_view(text).substr(0, equals)));
        const std::string value(trim(std::string_view(text).substr(equals + 1)));
        if (key == "Hidden" && value == "true") return false;
        if (key == "X-GNOME-Autostart-enabled" && value == "false") return false;
    }
    return true;
}

Expected<std::string> autostartFilePath() {
    auto configHome = xdg::configHome();
    if (!configHome) return configHome;
    return *configHome + "/autostart/vantari.desktop";
}

XdgAutostart::XdgAutostart(std::string executablePath, std::string filePath)
    : executablePath_(std::move(executablePath)), filePath_(std::move(filePath)) {}

Expected<std::string> XdgAutostart::path() const {
    // A path given at construction wins; otherwise the XDG folder is looked up again on each call.
    if (filePath_.empty()) return autostartFilePath();
    return filePath_;
}

bool XdgAutostart::isEnabled() {
    const auto target = path();
    if (!target) return false;
    std::ifstream file(*target, std::ios::binary);
    // A path that cannot be worked out and a file that cannot be read both count as not enabled.
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    return autostartEntryEnabled(text.str());
}

Outcome XdgAutostart::registerItem() {
    const auto target = path();
    if (!target) return Outcome::failure("Cannot write the autostart entry: " + target.reason());
    const Outcome written = replaceFileAtomically(*target, autostartEntry(executablePath_));
    if (!written) return Outcome::failure("Cannot write " + written.reason());
    return Outcome::success();
}

Outcome XdgAutostart::unregisterItem() {
    const auto target = path();
    if (!target) return Outcome::success();  // no folder, so no entry
    // A file already gone (ENOENT) is the wanted end state, so only other errors fail.
    if (::unlink(target->c_str()) != 0 && errno != ENOENT)
        return Outcome::failure("Cannot remove " + errnoText(*target));
    return Outcome::success();
}

}  // namespace vantari
