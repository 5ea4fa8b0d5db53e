/*
 * Starts test programs with posix_spawnp and stops them again. Each child gets the test's
 * environment plus the given overrides, stdin from /dev/null, and stdout either piped back to the
 * test or sent to /dev/null. hasExited polls with WNOHANG and caches the decoded status once the
 * child is reaped. The destructor ends and reaps any child still running. runOnDisplay combines
 * spawn and hasExited to run a program to its end under a deadline.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <thread>

extern char** environ;

namespace vantari::testing {
namespace {

// A std::map makes an override replace an inherited variable of the same name instead of adding a
// second entry, and it sorts the result by name. Inherited entries without '=' are dropped.
std::vector<std::string> mergedEnvironment(
    const std::vector<std::pair<std::string, std::string>>& overrides) {
    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        const auto equals = text.find('=');
        if (equals != std::string::npos) merged[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : overrides) merged[name] = value;
    std::vector<std::string> result;
    for (const auto& [name, value] : merged) result.push_back(name + "=" + value);
    return result;
}

// The pointers point into `texts`, which must outlive them and must not grow. The trailing null
// ends argv or envp as exec expects.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (auto& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// Follows the shell convention: a child killed by SIGTERM (15) gives 128 + 15 = 143.
int decodeStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::spawn(const std::vector<std::string>& argv,
                                                  const SpawnOptions& options,
                                                  std::string& whyNot) {
    if (argv.empty()) {
        whyNot = "no program given";
        return nullptr;
    }
    int outPipe[2] = {-1, -1};
    // With O_CLOEXEC neither end stays open across exec in this child or in later ones. The dup2
    // below gives the child its stdout without that flag.
    if (options.captureStdout && pipe2(outPipe, O_CLOEXEC) != 0) {
        whyNot = std::string("pipe: ") + std::strerror(errno);
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options.captureStdout) {
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (options.discardStderr) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (options.passFdAs3 >= 0) posix_spawn_file_actions_adddup2(&actions, options.passFdAs3, 3);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::vector<std::string> args = argv;
    std::vector<std::string> env = mergedEnvironment(options.environment);
    auto argPointers = pointers(args);
    auto envPointers = pointers(env);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argPointers.data(),
                                   envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write end so that reading stdoutFd() reaches end of file once the
    // child's stdout is closed.
    if (options.captureStdout) close(outPipe[1]);
    if (error != 0) {
        if (options.captureStdout) close(outPipe[0]);
        whyNot = "cannot start " + args[0] + ": " + std::strerror(error);
        return nullptr;
    }
    // Without capture outPipe[0] is still -1, so stdoutFd() returns -1.
    return std::unique_ptr<ChildProcess>(new ChildProcess(pid, outPipe[0]));
}

bool ChildProcess::hasExited(int* status) {
    // After a reap the pid may be reused by another process, so waitpid is called at most once
    // successfully, and later calls return the cached status.
    if (!reaped_) {
        int raw = 0;
        if (waitpid(pid_, &raw, WNOHANG) == pid_) {
            reaped_ = true;
            status_ = decodeStatus(raw);
        }
    }
    if (reaped_ && status) *status = status_;
    return reaped_;
}

ChildProcess::~ChildProcess() {
    if (!hasExited()) {
        kill(pid_, SIGTERM);
        // 100 polls of 10 ms give the child about one second to exit on SIGTERM.
        for (int i = 0; i < 100 && !hasExited(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!hasExited()) {
            kill(pid_, SIGKILL);
            int raw = 0;
            // A blocking wait after SIGKILL makes sure the child is reaped and leaves no zombie.
            waitpid(pid_, &raw, 0);
        }
    }
    if (stdoutFd_ >= 0) close(stdoutFd_);
}

int runOnDisplay(const std::string& display, const std::vector<std::string>& argv,
                 std::chrono::milliseconds timeout) {
    std::string whyNot;
    SpawnOptions options;
    options.environment = {{"DISPLAY", display}};
    auto child = ChildProcess::spawn(argv, options, whyNot);
    if (!child) return -1;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = -1;
    while (!child->hasExited(&status)) {
        // On timeout `child` goes out of scope, and its destructor stops the program.
        if (std::chrono::steady_clock::now() > deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status;
}

}  // namespace vantari::testing
