/*
 * Starts a headless cage in a private temporary folder, running a copy of the Wayland receiver as
 * the session user when we are root, and waits until the receiver prints "ready" on cage's
 * standard output. It then finds cage's Wayland socket in the runtime folder and XWayland's
 * DISPLAY by walking the process tree from cage downward. readSome turns the output into whole
 * lines, lines() reads whatever has arrived, and focusLosses counts the focus-out lines among
 * them. The destructor releases the process before removing the folder.
 */
#include "cage_session.h"

#include <poll.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#ifndef VANTARI_TEST_WAYLAND_RECEIVER_PATH
#error "VANTARI_TEST_WAYLAND_RECEIVER_PATH must name the Wayland receiver program"
#endif

namespace vantari::testing {
namespace {

namespace fs = std::filesystem;

// Used both for setpriv in asSessionUser and for chown in giveToSessionUser.
constexpr uid_t kSessionUid = 65534;  // nobody
constexpr gid_t kSessionGid = 65534;

// The value of `name` in the environment of process `pid`; empty when unset or unreadable.
std::string environmentOf(pid_t pid, const std::string& name) {
    // environ is NUL-separated. Matching "NAME=" at the start keeps DISPLAY from matching a longer
    // name. A process that is gone or unreadable yields empty.
    std::ifstream file("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
    std::string entry;
    while (std::getline(file, entry, '\0')) {
        if (entry.rfind(name + "=", 0) == 0) return entry.substr(name.size() + 1);
    }
    return {};
}

// The children of process `pid` (its main thread's).
std::vector<pid_t> childrenOf(pid_t pid) {
    // The file lists child PIDs separated by spaces; a missing file gives an empty vector.
    std::ifstream file("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                       "/children");
    std::vector<pid_t> children;
    for (pid_t child = 0; file >> child;) children.push_back(child);
    return children;
}

}  // namespace

std::unique_ptr<CageSession> CageSession::start(std::string& whyNot) {
    if (::access("/usr/bin/cage", X_OK) != 0) {
        whyNot = "cage is not installed";
        return nullptr;
    }
    std::unique_ptr<CageSession> session(new CageSession);
    std::string pattern = (fs::temp_directory_path() / "vantari-cage-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern becomes the folder's name.
    if (!::mkdtemp(pattern.data())) {
        whyNot = "cannot make a temporary folder";
        return nullptr;
    }
    session->root_ = pattern;
    // 0755 so the session user can reach the receiver copy placed here.
    fs::permissions(session->root_, fs::perms::owner_all | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
    const std::string runtime = session->root_ + "/runtime";
    fs::create_directory(runtime);
    // Owner-only, as Wayland expects of XDG_RUNTIME_DIR; giveToSessionUser makes the session user
    // that owner when we are root.
    fs::permissions(runtime, fs::perms::owner_all);
    const std::string receiver = session->shareProgram(VANTARI_TEST_WAYLAND_RECEIVER_PATH);
    if (receiver.empty()) {
        whyNot = "cannot copy the receiver where the session's user can run it";
        return nullptr;
    }
    session->giveToSessionUser(runtime);
    const std::vector<std::string> argv = session->asSessionUser({"cage", "--", receiver});
    SpawnOptions options;
    options.captureStdout = true;
    options.discardStderr = true;
    // The empty WAYLAND_DISPLAY and DISPLAY keep the test's own displays from reaching cage.
    options.environment = {{"XDG_RUNTIME_DIR", runtime},
                           {"WLR_BACKENDS", "headless"},
                           {"WLR_LIBINPUT_NO_DEVICES", "1"},
                           {"WLR_RENDERER", "pixman"},
                           {"WAYLAND_DISPLAY", ""},
                           {"DISPLAY", ""},
                           {"HOME", session->root_},
                           {"QT_QPA_PLATFORM", "wayland"},
                           {"QT_WAYLAND_DISABLE_WINDOWDECORATION", "1"}};
    session->process_ = ChildProcess::spawn(argv, options, whyNot);
    if (!session->process_) return nullptr;
    std::error_code error;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Only a first line of exactly "ready" ends the wait; the receiver prints it once it holds the
    // keyboard.
    while (session->lines_.empty() || session->lines_.front() != "ready") {
        if (std::chrono::steady_clock::now() > deadline) {
            whyNot = "the receiver in cage did not report the keyboard focus within 20 s";
            return nullptr;
        }
        // False when cage has exited or its output reached end of file.
        if (!session->readSome(std::chrono::milliseconds(100))) {
            whyNot = "cage ended at start-up";
            return nullptr;
        }
    }
    // Looked for only after "ready", when cage has made its socket; with several matches the last
    // one listed wins.
    for (const auto& entry : fs::directory_iterator(runtime, error)) {
        if (entry.path().filename().string().rfind("wayland-", 0) == 0 && entry.is_socket())
            session->socketPath_ = entry.path().string();
    }
    // cage (through setpriv) runs the receiver, which has cage's DISPLAY.
    std::vector<pid_t> pending = {session->process_->pid()};
    // Depth-first walk from cage, stopping at the first process with a non-empty DISPLAY; it stays
    // empty when none has one.
    while (!pending.empty() && session->xDisplay_.empty()) {
        const pid_t pid = pending.back();
        pending.pop_back();
        session->xDisplay_ = environmentOf(pid, "DISPLAY");
        for (const pid_t child : childrenOf(pid)) pending.push_back(child);
    }
    if (session->socketPath_.empty()) {
        whyNot = "cage made no Wayland socket";
        return nullptr;
    }
    return session;
}

// The process is released before the folder it runs in is removed.
CageSession::~CageSession() {
    process_.reset();
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
}

std::vector<std::string> CageSession::asSessionUser(std::vector<std::string> argv) const {
    // Not root: the command is returned unchanged and runs as ourselves.
    if (::geteuid() != 0) return argv;
    std::vector<std::string> wrapped = {"setpriv", "--reuid=" + std::to_string(kSessionUid),
                                        "--regid=" + std::to_string(kSessionGid), "--clear-groups"};
    wrapped.insert(wrapped.end(), argv.begin(), argv.end());
    return wrapped;
}

std::string CageSession::shareProgram(const std::string& path) const {
    const std::string shared = root_ + "/" + fs::path(path).filename().string();
    std::error_code error;
    // overwrite_existing lets a second call replace an earlier copy; a failed copy returns empty.
    fs::copy_file(path, shared, fs::copy_options::overwrite_existing, error);
    if (error) return {};
    fs::permissions(shared, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    return shared;
}

void CageSession::giveToSessionUser(const std::string& path) const {
    if (::geteuid() != 0) return;
    // Stops silently at the first failure; lchown changes symlinks themselves, not what they point
    // to.
    if (::chown(path.c_str(), kSessionUid, kSessionGid) != 0) return;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(path, error)) {
        if (::lchown(entry.path().c_str(), kSessionUid, kSessionGid) != 0) return;
    }
}

bool CageSession::readSome(std::chrono::milliseconds wait) {
    pollfd ready{process_->stdoutFd(), POLLIN, 0};
    // A timeout or poll error is not an end: it returns true while cage still runs.
    if (::poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return !process_->hasExited();
    char buffer[4096];
    const ssize_t got = ::read(process_->stdoutFd(), buffer, sizeof buffer);
    if (got <= 0) return false;
    partial_.append(buffer, static_cast<std::size_t>(got));
    // Only complete lines are kept; a tail without '\n' waits in partial_. Example: "rea" then
    // "dy\nfoc" yields "ready" and leaves "foc".
    for (std::size_t end; (end = partial_.find('\n')) != std::string::npos;) {
        lines_.push_back(partial_.substr(0, end));
        partial_.erase(0, end + 1);
    }
    return true;
}

const std::vector<std::string>& CageSession::lines() {
    // readSome(0) returns true on a mere timeout, so the extra zero-wait poll is what ends the
    // loop once nothing more is waiting.
    while (readSome(std::chrono::milliseconds(0))) {
        pollfd more{process_->stdoutFd(), POLLIN, 0};
        if (::poll(&more, 1, 0) <= 0) break;
    }
    return lines_;
}

int CageSession::focusLosses() {
    int losses = 0;
    // Counts over every line since start, not just new ones.
    for (const std::string& line : lines())
        if (line.rfind("focus\tout\t", 0) == 0) ++losses;
    return losses;
}

}  // namespace vantari::testing
