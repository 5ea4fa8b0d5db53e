// A child program started for a test and stopped when the object goes away.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vantari::testing {

struct SpawnOptions {
    std::vector<std::pair<std::string, std::string>> environment;  // added or replaced
    bool captureStdout = false;  // readable through stdoutFd(); otherwise /dev/null
    bool discardStderr = false;  // otherwise shared with the test
    int passFdAs3 = -1;          // this descriptor becomes the child's descriptor 3
};

class ChildProcess {
public:
    // Starts argv[0] (looked up in PATH). Null with `whyNot` set when it cannot be started.
    static std::unique_ptr<ChildProcess> spawn(const std::vector<std::string>& argv,
                                               const SpawnOptions& options, std::string& whyNot);
    ~ChildProcess();  // SIGTERM, then SIGKILL after a second; always reaped
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    int stdoutFd() const { return stdoutFd_; }
    // True when it has ended; its exit status (or 128 + signal) goes to `status`.
    bool hasExited(int* status = nullptr);

private:
    ChildProcess(pid_t pid, int stdoutFd) : pid_(pid), stdoutFd_(stdoutFd) {}
    pid_t pid_;
    int stdoutFd_;
    bool reaped_ = false;
    int status_ = 0;
};

// Runs a program to its end with DISPLAY=display; its exit status, or -1 when it could not run
// or took longer than `timeout`.
int runOnDisplay(const std::string& display, const std::vector<std::string>& argv,
                 std::chrono::milliseconds timeout = std::chrono::seconds(20));

}  // namespace vantari::testing
