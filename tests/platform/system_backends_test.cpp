// The real routes wired together: the session's route on a private Xvfb and the layout uinput
// plans with. (The help page the tray application opens is tested with the application.)
#include "platform/system_backends.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <unistd.h>

#include "platform/uinput/uinput_key_backend.h"
#include "support/output/scoped_environment.h"
#include "xvfb_server.h"

namespace vantari {
namespace {

using testing::ScopedEnvironment;

TEST(SystemKeyBackendTest, AnX11SessionTypesThroughXTestAndAWaylandOneNeverDoes) {
    std::string whyNot;
    auto xvfb = testing::XvfbServer::start(whyNot);
    if (!xvfb) GTEST_SKIP() << "no X server for the test: " << whyNot;
    ScopedEnvironment display("DISPLAY", xvfb->display().c_str());
    {
        ScopedEnvironment sessionType("XDG_SESSION_TYPE", "x11");
        ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
        const auto backend = makeSystemKeyBackend();
        EXPECT_EQ(backend->currentRoute(), "xtest");
        EXPECT_TRUE(backend->isTrusted());
        EXPECT_TRUE(backend->promptForTrust());  // no prompt on Linux: the trust state
    }
    if (access("/dev/uinput", W_OK) == 0)
        GTEST_SKIP() << "/dev/uinput is writable here: the Wayland session would type through it";
    // XWayland answers on DISPLAY with XTEST, yet it reaches only XWayland's own windows.
    // No session bus either, so no portal (tested on a bus of its own).
    ScopedEnvironment bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    ScopedEnvironment runtimeDir("XDG_RUNTIME_DIR", nullptr);
    ScopedEnvironment sessionType("XDG_SESSION_TYPE", "wayland");
    ScopedEnvironment wayland("WAYLAND_DISPLAY", "wayland-vantari-test");
    const auto backend = makeSystemKeyBackend();
    EXPECT_EQ(backend->currentRoute(), "");
    EXPECT_FALSE(backend->isTrusted());
    EXPECT_EQ(backend->typingBlock(), TypingBlock::uinputNoAccess);
}

TEST(SystemKeyBackendTest, WaylandIsRecognisedByEitherVariable) {
    {
        ScopedEnvironment sessionType("XDG_SESSION_TYPE", "wayland");
        ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
        EXPECT_TRUE(isWaylandSession());
    }
    {
        ScopedEnvironment sessionType("XDG_SESSION_TYPE", "tty");
        ScopedEnvironment wayland("WAYLAND_DISPLAY", "wayland-0");
        EXPECT_TRUE(isWaylandSession());
    }
    ScopedEnvironment sessionType("XDG_SESSION_TYPE", "x11");
    ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    EXPECT_FALSE(isWaylandSession());
}

std::uint32_t xkb(int evdev) {
    return static_cast<std::uint32_t>(evdev) + kEvdevKeycodeOffset;
}

TEST(DesktopLayoutTest, XWaylandsKeymapWhenReachableElseTheConfiguredLayout) {
    std::string whyNot;
    auto xvfb = testing::XvfbServer::start(whyNot);
    if (!xvfb) GTEST_SKIP() << "no X server for the test: " << whyNot;
    ASSERT_EQ(testing::runOnDisplay(xvfb->display(), {"setxkbmap", "fr"}), 0);
    ScopedEnvironment layout("XKB_DEFAULT_LAYOUT", "de");
    {
        ScopedEnvironment display("DISPLAY", xvfb->display().c_str());
        const auto planners = desktopKeyPlanners();
        auto planner = planners();
        ASSERT_TRUE(planner);
        EXPECT_EQ(*planner->planCharacter(U'1'), (KeyPlan{xkb(KEY_1), {xkb(KEY_LEFTSHIFT)}}));
        // The desktop switches layout: the next type call plans with the new one.
        ASSERT_EQ(testing::runOnDisplay(xvfb->display(), {"setxkbmap", "us"}), 0);
        planner = planners();
        ASSERT_TRUE(planner);
        EXPECT_EQ(*planner->planCharacter(U'1'), (KeyPlan{xkb(KEY_1), {}}));
    }
    ScopedEnvironment display("DISPLAY", nullptr);
    const auto planner = desktopKeyPlanners()();
    ASSERT_TRUE(planner);
    EXPECT_EQ(*planner->planCharacter(U'z'), (KeyPlan{xkb(KEY_Y), {}}));  // de
}

}  // namespace
}  // namespace vantari
