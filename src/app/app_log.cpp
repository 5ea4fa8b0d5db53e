#include "app/app_log.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include <string>

#include "common/file_descriptor.h"
#include "common/xdg_dirs.h"

namespace vantari {

Expected<std::string> logFilePath() {
    auto stateHome = xdg::stateHome();
    if (!stateHome) return stateHome;
    return *stateHome + "/Vantari.log";
}

void appLog(std::string_view message) {
    const auto path = logFilePath();
    if (!path) return;
    std::string line = systemVersionText();
    line += ": ";
    line += message;
    line += '\n';

    // O_NONBLOCK: a FIFO without a reader fails at once instead of holding up the launch.
    // O_NOFOLLOW: a symbolic link is not followed to a file elsewhere.
    constexpr int kFlags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
    // Append to the file when it exists; otherwise create it, but only if it is still absent,
    // so an existing log is never truncated. The folder is never created.
    FileDescriptor file(::open(path->c_str(), kFlags));
    if (!file.valid() && errno == ENOENT) {
        FileDescriptor created(::open(path->c_str(), kFlags | O_CREAT | O_EXCL, 0666));
        if (created.valid()) (void)writeAll(created.get(), line);
        return;
    }
    struct stat info {};
    if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    (void)writeAll(file.get(), line);
}

}  // namespace vantari
