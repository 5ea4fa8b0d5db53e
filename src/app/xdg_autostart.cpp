/*
 * Writes, reads and removes the per-user autostart desktop entry that starts the program.
 * autostartFilePath finds the file under the XDG config home, autostartEntry builds its text with
 * quoteExecArgument escaping the executable path, and autostartEntryEnabled decides from a file's
 * text whether the desktop would start it. XdgAutostart ties these to one file: isEnabled reads
 * it, registerItem replaces it through a temporary file and a rename, and unregisterItem deletes
 * it.
 */
#include "app/xdg_autostart.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "common/file_descriptor.h"

namespace vantari {

namespace {

std::string errnoText(std::string_view what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// Strips spaces, tabs and carriage returns from both ends; text that is all blank gives an empty
// string.
std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// Creates `directory` and its missing parents, like mkdir -p.
bool makeDirectories(const std::string& directory) {
    if (directory.empty()) return true;
    struct stat info {};
    // An existing path that is not a folder fails with ENOTDIR, so the caller's message says why.
    if (::stat(directory.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return true;
        errno = ENOTDIR;
        return false;
    }
    const auto slash = directory.find_last_of('/');
    // The part before the last slash is made first, so "/a/b/c" makes /a, then /a/b, then /a/b/c;
    // slash > 0 stops at the leading slash of the root. EEXIST is accepted because the folder may
    // appear between the stat and the mkdir.
    if (slash != std::string::npos && slash > 0 && !makeDirectories(directory.substr(0, slash)))
        return false;
    return ::mkdir(directory.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // A path without a slash gets the working folder "." as its parent.
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

// Two layers of escaping: the path /a b$/x becomes "/a b\$/x" as an Exec argument, then the string
// escaping doubles that backslash, giving "/a b\\$/x". A % is doubled, so /a%b becomes "/a%%b".
std::string quoteExecArgument(std::string_view argument) {
    // Inside a quoted argument, " ` $ and \ take a backslash; % is doubled (field codes).
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    // The key's value is a string, whose own escapes come on top of the argument quoting.
    std::string value;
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
    // The Exec line holds only the quoted path, with no further arguments or field codes.
    entry += quoteExecArgument(executablePath);
    entry +=
        "\n"
        "Icon=vantari\n"
        "Terminal=false\n"
        "X-GNOME-Autostart-enabled=true\n";
    return entry;
}

// Only keys inside the [Desktop Entry] group count, and blank and # lines are skipped. Hidden=true
// or X-GNOME-Autostart-enabled=false gives false; anything else, empty text included, gives true.
bool autostartEntryEnabled(std::string_view entryText) {
    std::istringstream lines{std::string(entryText)};
    std::string line;
    bool inMainGroup = false;
    while (std::getline(lines, line)) {
        const std::string text = trim(line);
        if (text.empty() || text.front() == '#') continue;
        if (text.front() == '[') {
            // Any other group header stops the check until [Desktop Entry] appears again.
            inMainGroup = text == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup) continue;
        const auto equals = text.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = trim(std::string_view(text).substr(0, equals));
        const std::string value = trim(std::string_view(text).substr(equals + 1));
        if (key == "Hidden" && value == "true") return false;
        if (key == "X-GNOME-Autostart-enabled" && value == "false") return false;
    }
    return true;
}

std::string autostartFilePath() {
    std::string base;
    // An empty variable counts as unset; with neither variable set, the fallback is a .config
    // relative to the working folder.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
        base = config;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.config";
    } else {
        base = ".config";
    }
    return base + "/autostart/vantari.desktop";
}

XdgAutostart::XdgAutostart(std::string executablePath, std::string filePath)
    : executablePath_(std::move(executablePath)), filePath_(std::move(filePath)) {}

std::string XdgAutostart::path() const {
    // An empty filePath_ means the default location, looked up again on each call from the
    // environment at that moment.
    return filePath_.empty() ? autostartFilePath() : filePath_;
}

bool XdgAutostart::isEnabled() {
    std::ifstream file(path(), std::ios::binary);
    // A missing or unreadable file counts as not enabled.
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    return autostartEntryEnabled(text.str());
}

std::optional<std::string> XdgAutostart::registerItem() {
    const std::string target = path();
    const std::string folder = parentOf(target);
    if (!makeDirectories(folder)) return errnoText("Cannot create", folder);

    // mkstemp replaces the six X characters in place with a unique suffix and creates the file in
    // the same folder, so the rename below stays within one file system.
    std::string temporary = target + ".XXXXXX";
    FileDescriptor file{::mkstemp(temporary.data())};
    if (!file.valid()) return errnoText("Cannot write", folder);
    // The content and the mode 0644 are set and synced before the rename; on any failure the
    // temporary is unlinked and the target is left as it was.
    if (!writeAll(file.get(), autostartEntry(executablePath_)) || ::fchmod(file.get(), 0644) != 0 ||
        ::fsync(file.get()) != 0) {
        auto error = errnoText("Cannot write", temporary);
        ::unlink(temporary.c_str());
        return error;
    }
    // rename replaces the target in one step, so a reader sees either the old entry or the new
    // one, never a partial file.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        auto error = errnoText("Cannot replace", target);
        ::unlink(temporary.c_str());
        return error;
    }
    return std::nullopt;
}

std::optional<std::string> XdgAutostart::unregisterItem() {
    const std::string target = path();
    // A file that is already gone counts as success, so unregistering twice returns no error.
    if (::unlink(target.c_str()) != 0 && errno != ENOENT) return errnoText("Cannot remove", target);
    return std::nullopt;
}

}  // namespace vantari
