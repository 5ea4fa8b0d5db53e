// Choosing the key backend for the session, and the help page the tray application opens.
#include "output/system_key_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "output/keyboard_uinput.h"
#include "output/keyboard_xtest.h"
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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooseKeyBackend(c.facts), c.kind)
            << c.facts.wayland << c.facts.xtestReachable << c.facts.uinputWritable;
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

}  // namespace
}  // namespace vantari
