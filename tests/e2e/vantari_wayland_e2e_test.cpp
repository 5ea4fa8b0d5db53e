// Vantari on Wayland as a user runs it: the real program in a headless sway whose swaybar is
// the tray (StatusNotifierItem), a private pcscd with the virtual reader and a virtual card,
// and a Wayland-native window of ours holding the focus. The program chooses the compositor's
// virtual keyboard by itself.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "end_to_end_desk.h"

namespace vantari::testing {
namespace {

using namespace std::chrono_literals;

SharedDesktop gShared;

// What the tray (swaybar's StatusNotifierWatcher) lists as registered items.
std::string registeredTrayItems() {
    SpawnOptions options;
    options.captureStdout = true;
    options.discardStderr = true;
    std::string whyNot;
    auto child = ChildProcess::spawn(
        {"dbus-send", "--bus=" + gShared.bus->address(), "--print-reply",
         "--dest=org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
         "org.freedesktop.DBus.Properties.Get", "string:org.kde.StatusNotifierWatcher",
         "string:RegisteredStatusNotifierItems"},
        options, whyNot);
    if (!child) return {};
    std::string output;
    char buffer[1024];
    for (ssize_t got; (got = ::read(child->stdoutFd(), buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::size_t>(got));
    }
    return output;
}

class VantariOnWayland : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gShared.sway) GTEST_SKIP() << gShared.whyNot;
        std::string why;
        ASSERT_TRUE(
            desk.start({.busAddress = gShared.bus->address(), .sway = gShared.sway.get()}, why))
            << why;
    }

    EndToEndDesk desk;
};

TEST_F(VantariOnWayland, TapArrivesInTheFocusedWaylandWindowWithEnter) {
    const std::string before = registeredTrayItems();
    ASSERT_NE(before.find("array"), std::string::npos) << "swaybar's tray is not on the bus";
    std::string why;
    auto vantari = desk.startVantari(why, {{"WAYLAND_DISPLAY", gShared.sway->socketPath()},
                                           {"XDG_SESSION_TYPE", "wayland"},
                                           {"QT_QPA_PLATFORM", "wayland"}});
    ASSERT_TRUE(vantari) << why;
    // The icon is in swaybar's tray: its item is registered with the watcher.
    EXPECT_TRUE(pollUntil([&] { return registeredTrayItems() != before; }, 15s))
        << registeredTrayItems();
    std::this_thread::sleep_for(1500ms);  // the reader's first look at the readers

    ASSERT_TRUE(desk.tap({0x04, 0xA1, 0xB2, 0xC3}, why)) << why;
    ASSERT_TRUE(desk.receiver->waitForText("77705923", 10s)) << desk.receiver->text();
    const auto expected = EndToEndDesk::keysFor("77705923", "Return");
    EXPECT_EQ(desk.awaitPresses(expected.size()), expected);
    int status = -1;
    EXPECT_FALSE(vantari->waitForExit(0ms, &status)) << "vantari ended with " << status;
}

}  // namespace
}  // namespace vantari::testing

int main(int argc, char** argv) {
    using namespace vantari::testing;
    return runEndToEndTests(argc, argv, SharedDesktop::Kind::swayWithBar, gShared);
}
