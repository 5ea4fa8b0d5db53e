// Vantari beside a kiosk: a headless cage (run as an unprivileged user, as cage insists) shows
// the receiver full screen as its one application, and Vantari starts beside it as a user unit
// would. cage offers no virtual keyboard, the session bus no portal and this machine no
// /dev/uinput, so no tap can be typed: what matters is that the kiosk keeps its screen and
// keyboard, and that the reason can still be read (stderr, vantari-probe --status).
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cage_session.h"
#include "private_pcsc.h"
#include "support/app/desktop_session.h"
#include "sway_session.h"

namespace vantari::testing {
namespace {

using namespace std::chrono_literals;

std::unique_ptr<SessionBus> gBus;
std::string gWhyNot;

struct Finished {
    int status = -1;
    std::string output;
};

// Runs argv to its end (10 s at most) with `environment` added.
Finished run(const std::vector<std::string>& argv,
             const std::vector<std::pair<std::string, std::string>>& environment) {
    SpawnOptions options;
    options.environment = environment;
    options.captureStdout = true;
    std::string why;
    Finished finished;
    auto process = ChildProcess::spawn(argv, options, why);
    if (!process) return finished;
    pollfd reader{process->stdoutFd(), POLLIN, 0};
    char buffer[4096];
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline && ::poll(&reader, 1, 200) >= 0) {
        if (reader.revents == 0) continue;
        const ssize_t n = ::read(process->stdoutFd(), buffer, sizeof buffer);
        if (n <= 0) break;
        finished.output.append(buffer, static_cast<std::size_t>(n));
    }
    pollUntil([&] { return process->hasExited(&finished.status); }, 5s);
    return finished;
}

Finished probeStatus() {
    return run({VANTARI_PROBE_PATH, "--status"}, {{"DBUS_SESSION_BUS_ADDRESS", gBus->address()}});
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class VantariInCage : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gBus) GTEST_SKIP() << gWhyNot;
        if (::access("/dev/uinput", W_OK) == 0)
            GTEST_SKIP() << "/dev/uinput is writable here, so the kiosk has a typing route";
        std::string why;
        cage = CageSession::start(why);
        if (!cage) GTEST_SKIP() << why;
        ASSERT_TRUE(pcscd.start(&why)) << why;
    }

    // Vantari beside the kiosk as the kiosk's user, on Qt's `platform`, its stderr kept in a
    // file.
    std::unique_ptr<VantariProcess> startVantari(const std::string& platform) {
        std::string why;
        const std::string program = cage->shareProgram(vantariPath());
        EXPECT_FALSE(program.empty()) << "cannot copy vantari where the kiosk's user can run it";
        std::ofstream(stderrFile()).flush();
        cage->giveToSessionUser(home.root());
        // The shell stands in for the copy of the build's program and keeps its stderr.
        auto vantari = VantariProcess::start(
            cage->xDisplay(), home, gBus->address(), why,
            {{"WAYLAND_DISPLAY", cage->socketPath()},
             {"XDG_SESSION_TYPE", "wayland"},
             {"QT_QPA_PLATFORM", platform}},
            cage->asSessionUser({"sh", "-c",
                                 "shift; exec '" + program + "' \"$@\" 2>>'" + stderrFile() + "'",
                                 "sh"}));
        EXPECT_TRUE(vantari) << why;
        // The reader's first look at the readers, and the tray watch's first answer.
        std::this_thread::sleep_for(3s);
        return vantari;
    }

    // The viewable windows of process `pid` on cage's XWayland, asked as the kiosk's user
    // (XWayland lets in no other).
    std::vector<std::string> windowsOf(pid_t pid) {
        const Finished found = run(cage->asSessionUser({"xdotool", "search", "--onlyvisible",
                                                        "--pid", std::to_string(pid)}),
                                   {{"DISPLAY", cage->xDisplay()}});
        std::vector<std::string> windows;
        std::istringstream lines(found.output);
        for (std::string line; std::getline(lines, line);) windows.push_back(line);
        return windows;
    }

    std::string stderrFile() const { return home.root() + "/stderr"; }

    // One tap of its own card, read once.
    void tap(std::uint8_t last) {
        VirtualCard card(PrivatePcscd::kSlot0Port, {0x04, 0x11, 0x22, last});
        std::string why;
        ASSERT_TRUE(card.present(&why)) << why;
        EXPECT_TRUE(card.awaitUidRequests(1, 5s)) << "the card was not read";
        card.remove();
        EXPECT_TRUE(PrivatePcscd::awaitCard(PrivatePcscd::kSlot0Name, false));
    }

    std::unique_ptr<CageSession> cage;
    PrivatePcscd pcscd;
    TemporaryHome home;
};

constexpr char kReason[] = "Vantari: Vantari cannot type yet: ";

// Qt on cage's XWayland: there the test can see Vantari's windows and close them as a kiosk
// user would. The first tap says why once, in one window; once that is closed, taps open none.
TEST_F(VantariInCage, TheFirstTapSaysWhyInOneWindowAndLaterTapsOpenNone) {
    ASSERT_FALSE(cage->xDisplay().empty()) << "cage gave its application no DISPLAY";
    auto vantari = startVantari("xcb");
    ASSERT_TRUE(vantari);
    EXPECT_EQ(cage->focusLosses(), 0) << "Vantari took the kiosk's keyboard at start";

    tap(1);
    ASSERT_TRUE(pollUntil([&] { return !windowsOf(vantari->pid()).empty(); }, 10s))
        << "the first tap said nothing in a window";
    EXPECT_TRUE(pollUntil([&] { return cage->focusLosses() == 1; }, 5s));
    // Closed as a user would (Escape answers "Later").
    const std::string window = windowsOf(vantari->pid()).front();
    EXPECT_EQ(run(cage->asSessionUser({"xdotool", "windowfocus", window, "key", "Escape"}),
                  {{"DISPLAY", cage->xDisplay()}})
                  .status,
              0);
    ASSERT_TRUE(pollUntil([&] { return windowsOf(vantari->pid()).empty(); }, 10s))
        << "the window did not close";

    tap(2);
    tap(3);
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(windowsOf(vantari->pid()).empty()) << "a later tap opened a window over the kiosk";
    EXPECT_EQ(cage->focusLosses(), 1) << "a later tap took the kiosk's keyboard";
    // Every tap's reason is in the log, the first one's too.
    EXPECT_EQ(occurrences(home.readFile(stderrFile()), kReason), 3u) << home.readFile(stderrFile());
    int status = -1;
    EXPECT_FALSE(vantari->waitForExit(0ms, &status)) << "vantari ended with " << status;
}

// Qt's offscreen platform shows no one anything: the reason goes to stderr at every tap and
// the kiosk keeps the keyboard.
TEST_F(VantariInCage, OffscreenSaysWhyOnStderrAtEveryTap) {
    auto vantari = startVantari("offscreen");
    ASSERT_TRUE(vantari);
    tap(1);
    tap(2);
    EXPECT_TRUE(
        pollUntil([&] { return occurrences(home.readFile(stderrFile()), kReason) == 2; }, 5s))
        << home.readFile(stderrFile());
    EXPECT_NE(home.readFile(stderrFile()).find("/dev/uinput"), std::string::npos)
        << "the reason was not said";
    EXPECT_EQ(cage->focusLosses(), 0);
    int status = -1;
    EXPECT_FALSE(vantari->waitForExit(0ms, &status)) << "vantari ended with " << status;
}

// What the menu's first rows say, for whoever has no tray to open it from: the readers, why it
// cannot type, the last card; and exit 1 once no Vantari runs.
TEST_F(VantariInCage, ProbeStatusPrintsTheRunningVantarisFirstRows) {
    const Finished before = probeStatus();
    EXPECT_EQ(before.status, 1) << before.output;
    EXPECT_EQ(before.output, "");

    auto vantari = startVantari("offscreen");
    ASSERT_TRUE(vantari);
    tap(0x44);
    const Finished running = probeStatus();
    EXPECT_EQ(running.status, 0);
    std::istringstream lines(running.output);
    std::vector<std::string> rows;
    for (std::string row; std::getline(lines, row);) rows.push_back(row);
    // 04 11 22 44 in decimal.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "2 readers connected", "Last scan: 68231748", "UID: 04:11:22:44",
                        "\u26A0\uFE0E Cannot type: install vantari-uinput for /dev/uinput"}))
        << running.output;

    vantari->signal(SIGTERM);
    int status = -1;
    ASSERT_TRUE(vantari->waitForExit(10s, &status));
    EXPECT_EQ(probeStatus().status, 1);
}

}  // namespace
}  // namespace vantari::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::setlocale(LC_ALL, "C.UTF-8");
    using namespace vantari::testing;
    // A bus the kiosk's user may use too, with no services to start (no portal).
    std::unique_ptr<OpenSessionBusConfig> busConfig;
    if (!GTEST_FLAG_GET(list_tests) && PrivatePcscNamespace::enter(&gWhyNot)) {
        busConfig = std::make_unique<OpenSessionBusConfig>();
        gBus = SessionBus::start(gWhyNot, busConfig->path());
    }
    const int result = RUN_ALL_TESTS();
    gBus.reset();
    return result;
}
