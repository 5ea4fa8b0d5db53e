// The diagnostic log: one line at launch, one per uncaught exception and one when the display
// went away, nothing else.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/outcome.h"

namespace vantari {

inline constexpr std::string_view kLaunchMessage = "launching (arch built for current process)";

// $XDG_STATE_HOME/Vantari.log, with ~/.local/state when XDG_STATE_HOME is unset or not an
// absolute path. Worked out afresh on every call; fails when neither gives a folder.
Expected<std::string> logFilePath();

// A human-readable name of the running system, e.g. "Debian GNU/Linux 12
// (bookworm) 6.1.0-18-amd64".
std::string systemVersionText();

// Appends "<system version>: <message>\n". Creates the file when missing but never its folder;
// a line that cannot be written is dropped silently. Writes only to a regular file: a symbolic
// link, FIFO, device or folder at the path is left alone, and opening never blocks.
void appLog(std::string_view message);

struct UncaughtException {
    std::string name;                   // the exception's type
    std::optional<std::string> reason;  // what(); absent for a non-standard exception
    std::vector<std::string> callStackSymbols;
};

// "UNCAUGHT: <name>: <reason> [\"frame\", ...]" with frames escaped to stay on one line.
std::string uncaughtExceptionMessage(const UncaughtException& exception);

// Writes the message above through appLog.
void logUncaughtException(const UncaughtException& exception);

// Installs a std::terminate handler that logs the exception in flight (if any) and then
// aborts, as the default handler does.
void installUncaughtExceptionHandler();

}  // namespace vantari
