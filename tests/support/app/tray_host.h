// A system tray (trayer, an XEmbed tray) on a test's X display, stopped with the object.
//
//     auto tray = TrayHost::start(xvfb->display(), whyNot);
//     if (!tray) GTEST_SKIP() << whyNot;
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "child_process.h"

namespace vantari::testing {

class TrayHost {
public:
    // Starts trayer at the top right and waits up to ten seconds until it owns the tray
    // selection of screen 0. Null with `whyNot` set when trayer is missing or does not come up.
    static std::unique_ptr<TrayHost> start(const std::string& display, std::string& whyNot);

private:
    explicit TrayHost(std::unique_ptr<ChildProcess> process) : process_(std::move(process)) {}
    std::unique_ptr<ChildProcess> process_;
};

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int centerX() const { return x + width / 2; }
    int centerY() const { return y + height / 2; }
};

// Where the tray shows its icons: the mapped client windows docked in trayer's panel, in
// screen coordinates, left to right.
std::vector<ScreenRect> trayIconRects(const std::string& display);

// True when some client owns _NET_SYSTEM_TRAY_S0 on `display`.
bool trayManagerPresent(const std::string& display);

}  // namespace vantari::testing
