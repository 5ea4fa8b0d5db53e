#include "app/app_log.h"

#include <fcntl.h>

#include <cstdlib>
#include <string>

#include "common/file_descriptor.h"

namespace vantari {

std::string logFilePath() {
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    if (stateHome != nullptr && stateHome[0] == '/') return std::string(stateHome) + "/Vantari.log";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.local/state/Vantari.log";
}

void appLog(std::string_view message) {
    const std::string path = logFilePath();
    std::string line = systemVersionText();
    line += ": ";
    line += message;
    line += '\n';

    // Append to the file when it exists; otherwise create it, but only if it is still absent,
    // so an existing log is never truncated. The folder is never created.
    FileDescriptor existing(::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY));
    if (existing.valid()) {
        (void)writeAll(existing.get(), line);
        return;
    }
    FileDescriptor created(
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644));
    if (created.valid()) (void)writeAll(created.get(), line);
}

}  // namespace vantari
