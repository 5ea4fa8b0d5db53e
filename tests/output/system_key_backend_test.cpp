// Choosing the key backend for the session, and the help page the tray application opens.
#include "output/system_key_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "output/keyboard_uinput.h"
#include "output/keyboard_xtest.h"
#include "output/typing_permission_help.h"
#include "tests/output/fakes/scoped_environment.h"
#include "xvfb_server.h"

namespace vantari {
namespace {

using testing::ScopedEnvironment;

TEST(ChooseKeyBackendTest, WaylandTakesUinputWhenUsableElseXTestWhereReachable) {
    struct Case {
        KeySessionFacts facts;
        KeyBackendKind kind;
    };
    const Case cases[] = {
        // {wayland, xtestReachable, uinputWritable}
        {{false, true, false}, KeyBackendKind::xtest},
        {{false, true, true}, KeyBackendKind::xtest},
        {{false, false, true}, KeyBackendKind::uinput},
        {{false, false, false}, KeyBackendKind::uinput},  // untrusted until access is given
        {{true, true, true}, KeyBackendKind::uinput},     // XTEST reaches XWayland windows only
        {{true, true, false}, KeyBackendKind::xtest},
        {{true, false, false}, KeyBackendKind::uinput},
        // {wayland, xtestReachable, uinputWritable, virtualKeyboardOffered, portalAvailable}
        {{true, true, true, true, true}, KeyBackendKind::virtualKeyboard},
        {{true, false, false, true, false}, KeyBackendKind::virtualKeyboard},
        {{true, true, true, false, true}, KeyBackendKind::portal},
        {{false, true, false, true, true}, KeyBackendKind::xtest},  // an X11 session
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooseKeyBackend(c.facts), c.kind)
            << c.facts.wayland << c.facts.xtestReachable << c.facts.uinputWritable
            << c.facts.virtualKeyboardOffered << c.facts.portalAvailable;
    }
}

TEST(SystemKeyBackendTest, AnXDisplayWithXTestGivesTheXTestBackendElseUinput) {
    std::string whyNot;
    auto xvfb = testing::XvfbServer::start(whyNot);
    if (!xvfb) GTEST_SKIP() << "no X server for the test: " << whyNot;
    ScopedEnvironment sessionType("XDG_SESSION_TYPE", "x11");
    ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    {
        ScopedEnvironment display("DISPLAY", xvfb->display().c_str());
        EXPECT_TRUE(currentKeySessionFacts().xtestReachable);
        const auto backend = makeSystemKeyBackend();
        EXPECT_NE(dynamic_cast<XTestKeyBackend*>(backend.get()), nullptr);
        EXPECT_TRUE(backend->isTrusted());
        EXPECT_TRUE(backend->promptForTrust());  // no prompt on Linux: the trust state
    }
    ScopedEnvironment display("DISPLAY", nullptr);
    EXPECT_FALSE(currentKeySessionFacts().xtestReachable);
    const auto backend = makeSystemKeyBackend();
    EXPECT_NE(dynamic_cast<UinputKeyBackend*>(backend.get()), nullptr);
    EXPECT_EQ(backend->isTrusted(), access("/dev/uinput", W_OK) == 0);
}

TEST(SystemKeyBackendTest, WaylandIsRecognisedByEitherVariable) {
    // No session bus, so no look for the portal: that is tested with a bus of its own.
    ScopedEnvironment bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    ScopedEnvironment runtimeDir("XDG_RUNTIME_DIR", nullptr);
    {
        ScopedEnvironment sessionType("XDG_SESSION_TYPE", "wayland");
        ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
        EXPECT_TRUE(currentKeySessionFacts().wayland);
    }
    {
        ScopedEnvironment sessionType("XDG_SESSION_TYPE", "tty");
        ScopedEnvironment wayland("WAYLAND_DISPLAY", "wayland-0");
        EXPECT_TRUE(currentKeySessionFacts().wayland);
    }
    ScopedEnvironment sessionType("XDG_SESSION_TYPE", "x11");
    ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    EXPECT_FALSE(currentKeySessionFacts().wayland);
}

TEST(TypingPermissionHelpTest, ThePageExistsInTheSourceTreeOrWhereItIsInstalled) {
    const std::string path = typingPermissionHelpPath();
    EXPECT_EQ(path.front(), '/');
    EXPECT_TRUE(path.ends_with("/typing-permission.html")) << path;
    EXPECT_EQ(access(path.c_str(), R_OK), 0) << path;
}

}  // namespace
}  // namespace vantari
