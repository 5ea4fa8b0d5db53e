#include "app/app_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace vantari {

namespace {

// Writes all of `data`, retrying short writes and interruptions. False on any failure.
bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

}  // namespace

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
