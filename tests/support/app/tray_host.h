// A system tray (trayer, an XEmbed tray) on a test's X display, stopped with the object.
//
//     auto tray = TrayHost::start(xvfb->display(), whyNot);
//     if (!tray) GTEST_SKIP() << whyNot;
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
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
    bool operator==(const ScreenRect&) const = default;
};

// Where the tray shows its icons: the mapped client windows docked in trayer's panel, in
// screen coordinates, left to right.
std::vector<ScreenRect> trayIconRects(const std::string& display);

// Where the tray shows its one icon once it has stopped moving: trayer sizes its panel to its
// icons and keeps it at the right edge, so while an icon docks (slowly on a busy machine) the
// panel may still grow to the left after a first look. A place counts when two looks a quarter
// of a second apart agree; none when there is not exactly one icon within `timeout`. `pause`
// waits between looks (a test that shows the icon itself keeps its events flowing there).
std::optional<ScreenRect> settledTrayIconRect(
    const std::string& display, std::chrono::milliseconds timeout,
    const std::function<void(std::chrono::milliseconds)>& pause = [](std::chrono::milliseconds d) {
        std::this_thread::sleep_for(d);
    });

// True when some client owns _NET_SYSTEM_TRAY_S0 on `display`.
bool trayManagerPresent(const std::string& display);

}  // namespace vantari::testing
