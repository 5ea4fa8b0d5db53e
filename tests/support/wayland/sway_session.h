// A headless sway of our own for tests: its own runtime folder and config, run as an
// unprivileged user when the test runs as root (sway refuses to run as root), stopped and
// removed with the object.
//
//     auto sway = SwaySession::start({.layout = "fr"}, whyNot);
//     if (!sway) GTEST_SKIP() << whyNot;
//     auto backend = makeVirtualKeyboardBackend(sway->socketPath());
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"

namespace vantari::testing {

struct SwayOptions {
    std::string layout = "us";  // XKB_DEFAULT_LAYOUT: the user's keyboard layout
    bool tray = false;          // a swaybar with a StatusNotifierItem tray on every output
    std::string busAddress;     // the session bus for sway, swaybar and clients
};

class SwaySession {
public:
    static std::unique_ptr<SwaySession> start(const SwayOptions& options, std::string& whyNot);
    ~SwaySession();
    SwaySession(const SwaySession&) = delete;
    SwaySession& operator=(const SwaySession&) = delete;

    // The compositor's socket, absolute: WAYLAND_DISPLAY for a client of any user.
    const std::string& socketPath() const { return socketPath_; }
    // What a client program of the session needs in its environment.
    std::vector<std::pair<std::string, std::string>> clientEnvironment() const;
    // `argv` run as the session's user (through setpriv when we are root).
    std::vector<std::string> asSessionUser(std::vector<std::string> argv) const;
    // A copy of the program at `path` that the session's user can run (the build folder may
    // sit where that user cannot look, e.g. under /root); empty when it cannot be copied.
    std::string shareProgram(const std::string& path) const;
    // Runs swaymsg with `arguments` and returns what it printed; empty when it failed.
    std::string swaymsg(const std::vector<std::string>& arguments) const;

private:
    SwaySession() = default;
    std::string root_;  // config and runtime folder
    std::string runtimeDir_;
    std::string socketPath_;
    std::string ipcPath_;
    std::string busAddress_;
    std::unique_ptr<ChildProcess> process_;
};

// A bus config for `dbus-daemon --config-file` that lets every local user connect: sway and
// its clients run as another user than the test. The file lives as long as the object.
class OpenSessionBusConfig {
public:
    OpenSessionBusConfig();
    ~OpenSessionBusConfig();
    OpenSessionBusConfig(const OpenSessionBusConfig&) = delete;
    OpenSessionBusConfig& operator=(const OpenSessionBusConfig&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The Wayland-native receiver window in `sway`, started and focused (see test_receiver.h).
class TestReceiver;
std::unique_ptr<TestReceiver> startWaylandReceiver(const SwaySession& sway, std::string& whyNot);

}  // namespace vantari::testing
