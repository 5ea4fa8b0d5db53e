/*
 * Starts a headless sway in a private temporary folder as the session user when we are root, with
 * a generated config. It waits until both the Wayland and IPC sockets exist and swaymsg gets an
 * answer. clientEnvironment gives the variables that programs run inside the session need. swaymsg
 * and startWaylandReceiver use them, running their programs through asSessionUser.
 * OpenSessionBusConfig writes a bus configuration open to every user, so processes of both users
 * can share one bus, and removes it on destruction.
 */
#include "sway_session.h"

#include <poll.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "test_receiver.h"

#ifndef VANTARI_TEST_WAYLAND_RECEIVER_PATH
#error "VANTARI_TEST_WAYLAND_RECEIVER_PATH must name the Wayland receiver program"
#endif

namespace vantari::testing {
namespace {

namespace fs = std::filesystem;

// nobody: exists on every Debian system and owns nothing.
constexpr uid_t kSessionUid = 65534;
// Used for setpriv in asSessionUser and for chown of the runtime folder.
constexpr gid_t kSessionGid = 65534;

std::string makeTemporaryDirectory(const char* name) {
    // Example: "vantari-sway" gives a pattern like <tmp>/vantari-sway-XXXXXX, whose X's mkdtemp
    // replaces; empty on failure.
    std::string pattern = (fs::temp_directory_path() / name).string() + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

// A socket sway made in the runtime folder ("wayland-1", "sway-ipc.UID.PID.sock"), once there.
std::string findSocket(const std::string& runtimeDir, const std::string& prefix) {
    std::error_code error;
    // Returns the first match in directory order, or empty while the socket is absent or the
    // folder is unreadable.
    for (const auto& entry : fs::directory_iterator(runtimeDir, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && entry.is_socket()) return entry.path().string();
    }
    return {};
}

bool executableFound(const std::string& program) {
    const char* path = std::getenv("PATH");
    // Unset PATH falls back to /usr/bin:/bin. Empty entries are skipped, so "/a::/b" checks
    // /a/sway then /b/sway, and `start <= size` lets the last entry be checked.
    std::string rest = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= rest.size();) {
        const auto colon = rest.find(':', start);
        const std::string dir = rest.substr(start, colon - start);
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return false;
}

}  // namespace

std::unique_ptr<SwaySession> SwaySession::start(const SwayOptions& options, std::string& whyNot) {
    if (!executableFound("sway")) {
        whyNot = "sway is not installed";
        return nullptr;
    }
    std::unique_ptr<SwaySession> session(new SwaySession);
    session->busAddress_ = options.busAddress;
    session->root_ = makeTemporaryDirectory("vantari-sway");
    if (session->root_.empty()) {
        whyNot = "cannot make a temporary folder";
        return nullptr;
    }
    // 0755 so the session user can read the config and run programs that shareProgram copies here.
    fs::permissions(session->root_, fs::perms::owner_all | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
    session->runtimeDir_ = session->root_ + "/runtime";
    fs::create_directory(session->runtimeDir_);
    // Owner-only; when root, the chown below makes the session user its owner, and failure ends
    // start-up.
    fs::permissions(session->runtimeDir_, fs::perms::owner_all);
    if (::geteuid() == 0 && ::chown(session->runtimeDir_.c_str(), kSessionUid, kSessionGid) != 0) {
        whyNot = "cannot give the runtime folder to the session user";
        return nullptr;
    }
    const std::string config = session->root_ + "/sway.conf";
    {
        std::ofstream file(config);
        file << "output HEADLESS-1 resolution 1024x768\n"
                "focus_follows_mouse no\n";
        // A bar with a tray on every output is added only when the options ask for a tray.
        if (options.tray) file << "bar {\n    position top\n    tray_output *\n}\n";
    }
    // 0644 so the session user can read a file owned by us.
    fs::permissions(config, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);

    SpawnOptions spawn;
    spawn.discardStderr = true;
    // XKB_DEFAULT_LAYOUT sets sway's keyboard layout; the bus address is passed through as given.
    spawn.environment = {{"XDG_RUNTIME_DIR", session->runtimeDir_},
                         {"WLR_BACKENDS", "headless"},
                         {"WLR_LIBINPUT_NO_DEVICES", "1"},
                         {"WLR_RENDERER", "pixman"},
                         {"XKB_DEFAULT_LAYOUT", options.layout},
                         {"WAYLAND_DISPLAY", ""},
                         {"DISPLAY", ""},
                         {"HOME", session->root_},
                         {"DBUS_SESSION_BUS_ADDRESS", options.busAddress}};
    session->process_ =
        ChildProcess::spawn(session->asSessionUser({"sway", "-c", config}), spawn, whyNot);
    if (!session->process_) return nullptr;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // Polls every 20 ms for up to 15 s, failing early if sway exits.
    while ((session->socketPath_.empty() || session->ipcPath_.empty()) &&
           std::chrono::steady_clock::now() < deadline) {
        if (session->process_->hasExited()) {
            whyNot = "sway exited at start-up";
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        session->socketPath_ = findSocket(session->runtimeDir_, "wayland-");
        session->ipcPath_ = findSocket(session->runtimeDir_, "sway-ipc.");
    }
    if (session->socketPath_.empty() || session->ipcPath_.empty()) {
        whyNot = "sway made no Wayland socket";
        return nullptr;
    }
    // The socket exists a little before sway answers on its IPC socket; wait for that too.
    const auto ipcDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // swaymsg returns empty on any failure or non-zero exit, so this repeats until get_version
    // succeeds or 10 s pass.
    while (session->swaymsg({"-t", "get_version"}).empty()) {
        if (std::chrono::steady_clock::now() > ipcDeadline) {
            whyNot = "sway does not answer swaymsg";
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return session;
}

SwaySession::~SwaySession() {
    process_.reset();
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
}

// DISPLAY is cleared so clients use sway's Wayland socket, and SWAYSOCK lets swaymsg find the IPC
// socket.
std::vector<std::pair<std::string, std::string>> SwaySession::clientEnvironment() const {
    return {{"XDG_RUNTIME_DIR", runtimeDir_},
            {"WAYLAND_DISPLAY", socketPath_},
            {"SWAYSOCK", ipcPath_},
            {"XDG_SESSION_TYPE", "wayland"},
            {"QT_QPA_PLATFORM", "wayland"},
            {"DISPLAY", ""},
            {"DBUS_SESSION_BUS_ADDRESS", busAddress_},
            {"HOME", root_}};
}

std::vector<std::string> SwaySession::asSessionUser(std::vector<std::string> argv) const {
    // Not root: the command is returned unchanged and runs as ourselves.
    if (::geteuid() != 0) return argv;
    std::vector<std::string> wrapped = {"setpriv", "--reuid=" + std::to_string(kSessionUid),
                                        "--regid=" + std::to_string(kSessionGid), "--clear-groups"};
    wrapped.insert(wrapped.end(), argv.begin(), argv.end());
    return wrapped;
}

std::string SwaySession::shareProgram(const std::string& path) const {
    const std::string shared = root_ + "/" + fs::path(path).filename().string();
    std::error_code error;
    // Copies only when no file of that name is there yet, so later calls reuse the first copy as
    // it stands.
    if (!fs::exists(shared, error)) {
        fs::copy_file(path, shared, error);
        if (error) return {};
        fs::permissions(shared, fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    }
    return shared;
}

std::string SwaySession::swaymsg(const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv = {"swaymsg"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    SpawnOptions options;
    options.environment = clientEnvironment();
    options.captureStdout = true;
    options.discardStderr = true;
    std::string whyNot;
    // Runs as the session user with the client environment, so it reaches sway's IPC socket.
    auto child = ChildProcess::spawn(asSessionUser(argv), options, whyNot);
    if (!child) return {};
    std::string output;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    char buffer[4096];
    // Reads until end of file in 100 ms poll slices so the 5 s deadline is checked; passing it
    // returns empty.
    for (;;) {
        pollfd waiting{child->stdoutFd(), POLLIN, 0};
        if (std::chrono::steady_clock::now() > deadline) return {};
        if (::poll(&waiting, 1, 100) <= 0) continue;
        const ssize_t got = ::read(child->stdoutFd(), buffer, sizeof buffer);
        if (got <= 0) break;
        output.append(buffer, static_cast<std::size_t>(got));
    }
    int status = -1;
    while (!child->hasExited(&status)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return status == 0 ? output : std::string();
}

// The config lives in a folder of its own, named like vantari-bus-XXXXXX; if the folder cannot be
// made, path_ stays empty. The policy lets any user connect, own any name, send anywhere and
// eavesdrop.
OpenSessionBusConfig::OpenSessionBusConfig() {
    const std::string dir = makeTemporaryDirectory("vantari-bus");
    if (dir.empty()) return;
    path_ = dir + "/session.conf";
    std::ofstream(path_) <<
        R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";
}

OpenSessionBusConfig::~OpenSessionBusConfig() {
    std::error_code ignored;
    // Removes the whole folder, not just the file.
    if (!path_.empty()) fs::remove_all(fs::path(path_).parent_path(), ignored);
}

// Runs the shared receiver copy as the session user with sway's client environment; --keysyms
// makes it print the lines TestReceiver reads.
std::unique_ptr<TestReceiver> startWaylandReceiver(const SwaySession& sway, std::string& whyNot) {
    SpawnOptions options;
    options.environment = sway.clientEnvironment();
    const std::string program = sway.shareProgram(VANTARI_TEST_WAYLAND_RECEIVER_PATH);
    if (program.empty()) {
        whyNot = "cannot copy the receiver where the session's user can run it";
        return nullptr;
    }
    return TestReceiver::startProgram(sway.asSessionUser({program, "--keysyms"}), options, whyNot);
}

}  // namespace vantari::testing
