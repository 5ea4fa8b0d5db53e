// The trap the end-to-end tests take while they walk other clients' windows.
#include "x_error_trap.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <optional>
#include <string>

#include "common/deleter.h"
#include "xvfb_server.h"

namespace vantari::testing {
namespace {

// What a walk over another client's windows meets when a menu closes during it: a question
// about a window that no longer exists, on a fresh connection. Empty without a connection.
std::optional<bool> askAboutAClosedWindow(const std::string& display) {
    const CHandle<Display, XCloseDisplay> connection(XOpenDisplay(display.c_str()));
    if (!connection) return std::nullopt;
    Display* d = connection.get();
    const Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(d, window);
    XWindowAttributes attributes{};
    return XGetWindowAttributes(d, window, &attributes) != 0;
}

TEST(XErrorTrapTest, AQuestionAboutAClosedWindowFailsInsteadOfEndingTheProcess) {
    std::string whyNot;
    const auto xvfb = XvfbServer::start(whyNot);
    ASSERT_TRUE(xvfb) << whyNot;
    const std::string display = xvfb->display();

    // Xlib's own handler ends the process: what ended a test's run when the menu it was
    // looking for closed under it.
    EXPECT_EXIT(askAboutAClosedWindow(display), ::testing::ExitedWithCode(1), "BadWindow");
    {
        const XErrorTrap trap;
        EXPECT_EQ(askAboutAClosedWindow(display), std::optional<bool>(false));
    }
    // Gone with the trap: the handler that was there before is back.
    EXPECT_EXIT(askAboutAClosedWindow(display), ::testing::ExitedWithCode(1), "BadWindow");
}

}  // namespace
}  // namespace vantari::testing
