// A private X server (Xvfb) for a test: started on a free display number, stopped when the
// object goes away.
//
//     std::string whyNot;
//     auto xvfb = XvfbServer::start(whyNot);
//     if (!xvfb) GTEST_SKIP() << whyNot;
//     runOnDisplay(xvfb->display(), {"setxkbmap", "fr"});
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "child_process.h"

namespace vantari::testing {

class XvfbServer {
public:
    // Runs `Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset` (the server picks a
    // free display number) and waits up to ten seconds until it accepts connections. Null with
    // `whyNot` set when Xvfb is missing or does not come up.
    // `extraArguments` go after those, e.g. {"-extension", "XTEST"} for a server without it.
    static std::unique_ptr<XvfbServer> start(std::string& whyNot,
                                             const std::vector<std::string>& extraArguments = {});

    const std::string& display() const { return display_; }  // e.g. ":42"
    // The server's process, e.g. to kill it under a client.
    pid_t pid() const;

private:
    XvfbServer(std::unique_ptr<ChildProcess> process, std::string display)
        : process_(std::move(process)), display_(std::move(display)) {}
    std::unique_ptr<ChildProcess> process_;
    std::string display_;
};

}  // namespace vantari::testing
