// A headless cage, the kiosk compositor, running the Wayland receiver as its one full-screen
// application, as an unprivileged user (cage refuses root). The receiver's lines ("ready",
// "focus<TAB>out<TAB>...", "press<TAB>...", see key_receiver_main.cpp) are read from cage's
// standard output, which the receiver shares.
//
//     auto cage = CageSession::start(whyNot);
//     if (!cage) GTEST_SKIP() << whyNot;
//     ... WAYLAND_DISPLAY=cage->socketPath(), DISPLAY=cage->xDisplay() ...
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"

namespace vantari::testing {

class CageSession {
public:
    // Waits until the receiver holds the keyboard.
    static std::unique_ptr<CageSession> start(std::string& whyNot);
    ~CageSession();
    CageSession(const CageSession&) = delete;
    CageSession& operator=(const CageSession&) = delete;

    // The compositor's socket, absolute.
    const std::string& socketPath() const { return socketPath_; }
    // The X display of cage's XWayland (":N"), as cage gives it to its application.
    const std::string& xDisplay() const { return xDisplay_; }
    // `argv` run as the session's user (through setpriv when we are root): cage's XWayland
    // lets in no other user.
    std::vector<std::string> asSessionUser(std::vector<std::string> argv) const;
    // A copy of the program at `path` that the session's user can run; empty on failure.
    std::string shareProgram(const std::string& path) const;
    // Makes `path` and everything below it the session user's (when we are root).
    void giveToSessionUser(const std::string& path) const;
    // Every line the receiver printed so far, reading what has arrived.
    const std::vector<std::string>& lines();
    // How often the receiver lost the keyboard to another window.
    int focusLosses();

private:
    CageSession() = default;
    bool readSome(std::chrono::milliseconds wait);

    std::string root_;
    std::string socketPath_;
    std::string xDisplay_;
    std::unique_ptr<ChildProcess> process_;
    std::string partial_;
    std::vector<std::string> lines_;
};

}  // namespace vantari::testing
