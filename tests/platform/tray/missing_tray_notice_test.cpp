// When GNOME has no tray host, one notification; elsewhere, or with a host, none. The
// notification itself is seen by a real GNOME Shell in tests/desktops.
#include "platform/tray/missing_tray_notice.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>

#include "support/output/scoped_environment.h"

namespace vantari {
namespace {

using namespace std::chrono_literals;
using testing::ScopedEnvironment;

TEST(MissingTrayNoticeTest, GnomeIsRecognisedAmongTheDesktopsNamed) {
    const struct {
        const char* currentDesktop;
        bool gnome;
    } cases[] = {
        {"GNOME", true},
        {"ubuntu:GNOME", true},
        {"GNOME-Classic:GNOME", true},
        {"GNOME-Flashback", true},
        {"KDE", false},
        {"XFCE", false},
        {"sway", false},
        {"", false},
        {"GNOMEish", false},
        {"Unity:Unity7:ubuntu", false},
        {":", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isGnomeDesktop(c.currentDesktop), c.gnome) << '"' << c.currentDesktop << '"';
}

// Runs the event loop long enough for a notice made with no delay to have decided.
void letTheNoticeDecide() {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(MissingTrayNoticeTest, NothingIsSentOutsideGnomeOrWhileAHostIsThere) {
    int asked = 0;
    {
        ScopedEnvironment desktop("XDG_CURRENT_DESKTOP", "KDE");
        MissingTrayNotice notice([&] { return ++asked, false; }, 0ms);
        letTheNoticeDecide();
        EXPECT_FALSE(notice.sent());
        EXPECT_EQ(asked, 0) << "a panel of another desktop has its own tray";
    }
    {
        ScopedEnvironment desktop("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
        MissingTrayNotice notice([&] { return ++asked, true; }, 0ms);
        letTheNoticeDecide();
        EXPECT_FALSE(notice.sent());
        EXPECT_EQ(asked, 1) << "asked once, when its time came";
    }
    {
        // GNOME without a host but without a session bus either: nobody to tell, no failure.
        ScopedEnvironment desktop("XDG_CURRENT_DESKTOP", "GNOME");
        ScopedEnvironment bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
        MissingTrayNotice notice([] { return false; }, 0ms);
        letTheNoticeDecide();
        EXPECT_FALSE(notice.sent());
    }
}

}  // namespace
}  // namespace vantari

// The notice decides on the event loop's timer and asks the session bus: an application
// object, but no display.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
