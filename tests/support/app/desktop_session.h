// What an end-to-end test of the tray application needs around it: a private D-Bus session,
// a temporary home with XDG folders, the vantari program itself, and a look at its windows.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "support/app/tray_host.h"

namespace vantari::testing {

// `dbus-daemon --session` of our own; its address goes into DBUS_SESSION_BUS_ADDRESS.
class SessionBus {
public:
    // `configFile` empty: the standard session bus configuration. `environment` is added to
    // the daemon's (the services it starts inherit it); `prefix` goes before the command, e.g.
    // setpriv to run it as another user.
    static std::unique_ptr<SessionBus> start(
        std::string& whyNot, const std::string& configFile = {},
        const std::vector<std::pair<std::string, std::string>>& environment = {},
        const std::vector<std::string>& prefix = {});
    const std::string& address() const { return address_; }

private:
    SessionBus(std::unique_ptr<ChildProcess> process, std::string address)
        : process_(std::move(process)), address_(std::move(address)) {}
    std::unique_ptr<ChildProcess> process_;
    std::string address_;
};

// A temporary HOME with XDG config, state and runtime folders; removed with the object.
class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::string& root() const { return root_; }
    std::string configHome() const { return root_ + "/config"; }
    std::string stateHome() const { return root_ + "/state"; }
    std::string runtimeDir() const { return root_ + "/runtime"; }
    std::string settingsFile() const { return configHome() + "/Vantari/Vantari.conf"; }
    std::string logFile() const { return stateHome() + "/Vantari.log"; }

    void writeSettings(const std::string& iniText) const;
    std::string readFile(const std::string& path) const;

private:
    std::string root_;
};

// The vantari executable of this build, started as a user would, in `home`, on `display`.
class VantariProcess {
public:
    // `environment` is added last (it may replace the defaults); `prefix` goes before the
    // command, e.g. setpriv to run it as another user; `arguments` after it.
    static std::unique_ptr<VantariProcess> start(
        const std::string& display, const TemporaryHome& home, const std::string& busAddress,
        std::string& whyNot,
        const std::vector<std::pair<std::string, std::string>>& environment = {},
        const std::vector<std::string>& prefix = {},
        const std::vector<std::string>& arguments = {});
    pid_t pid() const { return process_->pid(); }
    // True when it ended within `timeout`; its status (128 + signal when killed) in `status`.
    bool waitForExit(std::chrono::milliseconds timeout, int* status);
    void signal(int number);

private:
    explicit VantariProcess(std::unique_ptr<ChildProcess> process) : process_(std::move(process)) {}
    std::unique_ptr<ChildProcess> process_;
};

// The path of the vantari executable under test.
std::string vantariPath();

// Viewable top-level windows that process `pid` owns (by _NET_WM_PID), e.g. an open menu.
std::vector<ScreenRect> topLevelWindowsOf(const std::string& display, pid_t pid);

// Polls `done` every 20 ms until it holds or `timeout` passes.
bool pollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

}  // namespace vantari::testing
