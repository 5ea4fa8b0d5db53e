// What reaches the system log is the message as it was given: percent signs in it are text,
// never a format. The log is a /dev/log of the test's own, in a mount namespace of a child.
#include "platform/syslog/syslog_system_log.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "common/file_descriptor.h"

namespace vantari {
namespace {

constexpr int kNoNamespace = 77;

// Runs in a child: a fresh /dev holds a datagram socket at /dev/log, where syslog(3) sends; what
// arrives is written to `out`.
int receiveOneLogLine(std::string_view message, int out) {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", "/dev", "tmpfs", 0, "mode=0755") != 0)
        return kNoNamespace;
    const FileDescriptor log(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "/dev/log");
    if (!log.valid() ||
        ::bind(log.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return 1;
    const timeval timeout{5, 0};
    ::setsockopt(log.get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    SyslogSystemLog().write(message);
    char line[2048];
    const ssize_t length = ::recv(log.get(), line, sizeof line, 0);
    if (length <= 0) return 2;
    return writeAll(out, std::string_view(line, static_cast<std::size_t>(length))) ? 0 : 3;
}

TEST(SyslogSystemLogTest, PercentSignsArriveAsText) {
    const std::string message = "Login item toggle failed: /home/u/100%/%s%n%x%%";
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const FileDescriptor readEnd(ends[0]);
    std::optional<FileDescriptor> writeEnd(std::in_place, ends[1]);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(receiveOneLogLine(message, writeEnd->get()));
    writeEnd.reset();  // the child's copy is the last: reading ends when it exits
    std::string line;
    char chunk[512];
    for (ssize_t n; (n = ::read(readEnd.get(), chunk, sizeof chunk)) > 0;) line.append(chunk, n);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoNamespace) GTEST_SKIP() << "no mount namespace here (not root)";
    ASSERT_EQ(WEXITSTATUS(status), 0) << "no line reached /dev/log";
    while (!line.empty() && (line.back() == '\0' || line.back() == '\n')) line.pop_back();
    // LOG_USER | LOG_WARNING, then the time stamp and the program's name.
    EXPECT_EQ(line.rfind("<12>", 0), 0u) << line;
    ASSERT_GE(line.size(), message.size() + 2) << line;
    EXPECT_EQ(line.substr(line.size() - message.size() - 2), ": " + message) << line;
}

}  // namespace
}  // namespace vantari
