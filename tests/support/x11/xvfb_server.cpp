/*
 * Starts Xvfb as a child process, learns the display number it chose through a pipe handed to it
 * as descriptor 3, then retries XOpenDisplay until the server accepts connections.
 * readDisplayNumber reads that pipe a byte at a time until a newline, and gives up on end of file,
 * on the child's exit or at the deadline. The returned object owns the child process.
 */
#include "xvfb_server.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "common/deleter.h"

namespace vantari::testing {
namespace {

// -noreset: without it the server resets whenever its last client leaves, dropping the layout
// a test set and refusing connections for a moment.
// Xvfb writes its display number and a newline to the -displayfd descriptor once it listens.
std::string readDisplayNumber(int fd, ChildProcess& process, std::chrono::milliseconds timeout) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd waiting{fd, POLLIN, 0};
        // Polls in 50 ms slices so that a child which has died is noticed between reads, not only
        // at the deadline.
        if (poll(&waiting, 1, 50) > 0) {
            char c = 0;
            const ssize_t got = read(fd, &c, 1);
            if (got == 1 && c == '\n') return number;
            if (got == 1) number += c;
            // End of file before a newline means Xvfb closed the pipe without reporting, so the
            // empty string tells start it failed.
            if (got == 0) return {};
        }
        if (process.hasExited()) return {};
    }
    return {};
}

bool answers(const std::string& display) {
    return CHandle<Display, XCloseDisplay>(XOpenDisplay(display.c_str())) != nullptr;
}

}  // namespace

std::unique_ptr<XvfbServer> XvfbServer::start(std::string& whyNot,
                                              const std::vector<std::string>& extraArguments) {
    int displayPipe[2];
    if (pipe2(displayPipe, O_CLOEXEC) != 0) {
        whyNot = "cannot make a pipe for Xvfb";
        return nullptr;
    }
    SpawnOptions options;
    options.passFdAs3 = displayPipe[1];
    options.discardStderr = true;  // its keymap compiler warns on every start
    std::vector<std::string> arguments = {"Xvfb",        "-displayfd", "3",   "-screen", "0",
                                          "1280x800x24", "-nolisten",  "tcp", "-noreset"};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    auto process = ChildProcess::spawn(arguments, options, whyNot);
    // The parent drops its write end so that only the child holds one; then the reader sees end of
    // file if Xvfb dies.
    close(displayPipe[1]);
    if (!process) {
        close(displayPipe[0]);
        return nullptr;
    }
    const std::string number =
        readDisplayNumber(displayPipe[0], *process, std::chrono::seconds(10));
    close(displayPipe[0]);
    if (number.empty()) {
        whyNot = "Xvfb did not report a display number";
        return nullptr;
    }
    // A reported "42" becomes ":42".
    const std::string display = ":" + number;
    // Up to 200 tries 50 ms apart, about ten seconds, each opening and closing a fresh connection.
    for (int attempt = 0; attempt < 200 && !answers(display); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!answers(display)) {
        whyNot = "Xvfb on " + display + " does not answer";
        return nullptr;
    }
    return std::unique_ptr<XvfbServer>(new XvfbServer(std::move(process), display));
}

pid_t XvfbServer::pid() const {
    return process_->pid();
}

}  // namespace vantari::testing
