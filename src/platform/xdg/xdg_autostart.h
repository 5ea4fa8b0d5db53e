// "Open at login" through XDG Autostart: $XDG_CONFIG_HOME/autostart/vantari.desktop.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "desktop/desktop.h"

namespace vantari {

// One argument of an Exec= key, quoted by the Desktop Entry rules and then escaped as a
// string value, so that any path (blanks, quotes, backslashes, $, `, %) reaches the launcher
// unchanged.
std::string quoteExecArgument(std::string_view argument);

// The whole autostart entry that starts `executablePath`.
std::string autostartEntry(std::string_view executablePath);

// True when `entryText` is an autostart entry that a session would start: not Hidden=true and
// not X-GNOME-Autostart-enabled=false in its [Desktop Entry] group.
bool autostartEntryEnabled(std::string_view entryText);

// $XDG_CONFIG_HOME (else ~/.config) + "/autostart/vantari.desktop", worked out on every call;
// fails when there is no such folder (neither variable is an absolute path).
Expected<std::string> autostartFilePath();

class XdgAutostart final : public LoginItems {
public:
    // The entry starts `executablePath`; the file is `filePath` (autostartFilePath() if empty).
    explicit XdgAutostart(std::string executablePath, std::string filePath = {});

    bool isEnabled() override;
    // Writes the entry atomically (temporary file in the same folder, then rename), creating
    // the autostart folder when it is missing.
    Outcome registerItem() override;
    // Removes the entry; one that is already gone counts as success.
    Outcome unregisterItem() override;

private:
    Expected<std::string> path() const;

    std::string executablePath_;
    std::string filePath_;
};

}  // namespace vantari
