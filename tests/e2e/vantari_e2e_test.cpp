// Vantari as a user runs it: the real program in a temporary home, a private pcscd with the
// virtual reader and a virtual card, Xvfb with a tray and a session bus, and a window of ours
// holding the focus and reporting what it is typed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "end_to_end_desk.h"
#include "support/file_url.h"

namespace vantari::testing {
namespace {

using namespace std::chrono_literals;

SharedDesktop gShared;

class VantariE2E : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gShared.tray) GTEST_SKIP() << gShared.whyNot;
        std::string why;
        ASSERT_TRUE(desk.start({.display = gShared.xvfb->display(),
                                .busAddress = gShared.busAddress(),
                                .namedReaders = namedReaders},
                               why))
            << why;
    }

    const std::string& display() const { return desk.display(); }

    // Starts vantari and waits until its icon is in the tray and its reader has had time to
    // take its first look at the readers.
    std::unique_ptr<VantariProcess> startVantari(
        const std::vector<std::pair<std::string, std::string>>& session = {}) {
        std::string why;
        auto process = desk.startVantari(why, session);
        EXPECT_TRUE(process) << why;
        if (!process) return nullptr;
        EXPECT_TRUE(pollUntil([&] { return trayIconRects(display()).size() == 1; }, 15s))
            << "no icon in the tray";
        std::this_thread::sleep_for(1500ms);
        return process;
    }

    void tap(const std::vector<std::uint8_t>& uid) {
        std::string why;
        EXPECT_TRUE(desk.tap(uid, why)) << why;
    }
    std::vector<std::string> pressedKeys() const { return desk.pressedKeys(); }
    std::vector<std::string> awaitPresses(std::size_t count) { return desk.awaitPresses(count); }
    static std::vector<std::string> keysFor(const std::string& digits, const std::string& last) {
        return EndToEndDesk::keysFor(digits, last);
    }

    void clickTrayIcon() {
        std::string why;
        ASSERT_TRUE(desk.clickTrayIcon(why)) << why;
    }

    // Clicks the icon and waits for the menu; its screen rectangle.
    ScreenRect openMenu(const VantariProcess& vantari) {
        std::vector<ScreenRect> windows;
        clickTrayIcon();
        EXPECT_TRUE(pollUntil(
            [&] {
                windows = topLevelWindowsOf(display(), vantari.pid());
                return !windows.empty();
            },
            5s))
            << "no menu opened";
        return windows.empty() ? ScreenRect{} : windows.front();
    }

    void keys(const std::vector<std::string>& names) {
        std::vector<std::string> argv = {"xdotool", "key", "--delay", "80"};
        argv.insert(argv.end(), names.begin(), names.end());
        ASSERT_EQ(runOnDisplay(display(), argv), 0);
    }

    void screenshot(const std::string& name) const { desk.screenshot(name); }

    // Replaces the receiver by one that lets our windows (About, an alert) take the focus, as
    // a user's window does; `userWindow` is the receiver's window, to give the focus back to
    // as a window manager would.
    void startReceiverThatYieldsTheFocus(std::string& userWindow) {
        std::string why;
        receiver.reset();
        receiver = TestReceiver::start(display(), why, false);
        ASSERT_TRUE(receiver) << why;
        const auto focused = captureOutput({"xdotool", "getwindowfocus"}, {{"DISPLAY", display()}});
        ASSERT_TRUE(focused && !focused->empty());
        userWindow = focused->substr(0, focused->find('\n'));
    }

    // The card service's readers as a test names them; none: the Virtual PCD.
    std::vector<PrivatePcscd::NamedReader> namedReaders;
    EndToEndDesk desk;
    PrivatePcscd& pcscd = desk.pcscd;
    TemporaryHome& home = desk.home;
    std::unique_ptr<TestReceiver>& receiver = desk.receiver;
};

TEST_F(VantariE2E, TappedCardArrivesFollowedByEnter) {
    auto vantari = startVantari();
    ASSERT_TRUE(vantari);
    tap({0x04, 0xA1, 0xB2, 0xC3});
    ASSERT_TRUE(receiver->waitForText("77705923", 10s)) << receiver->text();
    const auto expected = keysFor("77705923", "Return");
    EXPECT_EQ(awaitPresses(expected.size()), expected);
}

TEST_F(VantariE2E, StoredChoicesReverseFillAndTab) {
    home.writeSettings("[General]\nbyteOrder=reversed\npadWidth=10\nterminator=tab\n");
    auto vantari = startVantari();
    ASSERT_TRUE(vantari);
    tap({0x01, 0x02, 0x03});  // reversed: 0x030201 = 197121
    ASSERT_TRUE(receiver->waitForText("0000197121", 10s)) << receiver->text();
    const auto expected = keysFor("0000197121", "Tab");
    EXPECT_EQ(awaitPresses(expected.size()), expected);
}

// Odoo's cashier badge: "041" and the UID in upper-case hex as read, whatever the byte order.
TEST_F(VantariE2E, OdooBadgePresetTypesTheBadgeThenEnter) {
    home.writeSettings("[General]\nnumberFormat=odooBadge\nbyteOrder=reversed\n");
    auto vantari = startVantari();
    ASSERT_TRUE(vantari);
    tap({0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6});
    ASSERT_TRUE(receiver->waitForText("04104A1B2C3D4E5F6", 10s)) << receiver->text();
    EXPECT_EQ(awaitPresses(18).back(), "Return");
    receiver->sync();
    EXPECT_EQ(receiver->text(), "04104A1B2C3D4E5F6");
}

TEST_F(VantariE2E, HexadecimalBetweenTheTextsBeforeAndAfter) {
    home.writeSettings(
        "[General]\nnumberFormat=hex\nhexCase=lower\nhexSeparator=colon\nprefix=\"\u00E9 \"\n"
        "suffix=\u20AC\nterminator=tab\n");
    auto vantari = startVantari();
    ASSERT_TRUE(vantari);
    tap({0xDE, 0xAD, 0xBE, 0xEF});
    ASSERT_TRUE(receiver->waitForText("\u00E9 de:ad:be:ef\u20AC", 10s)) << receiver->text();
    EXPECT_EQ(awaitPresses(1).back(), "Tab");
}

TEST_F(VantariE2E, CardLeftOnTheReaderArrivesOnce) {
    auto vantari = startVantari();
    ASSERT_TRUE(vantari);
    VirtualCard card(PrivatePcscd::kSlot0Port, {0x0A, 0x0B});
    std::string why;
    ASSERT_TRUE(card.present(&why)) << why;
    ASSERT_TRUE(receiver->waitForText("2571", 10s)) << receiver->text();
    std::this_thread::sleep_for(3s);  // many reader passes with the card still there
    ASSERT_TRUE(receiver->sync());
    EXPECT_EQ(receiver->text(), "2571");
    EXPECT_EQ(pressedKeys(), keysFor("2571", "Return"));
    EXPECT_EQ(card.uidRequests(), 1);
}

// An ACS ACR1252U with a SAM in its SAM slot and a YubiKey beside it, all there from the start,
// named as pcscd names the real ones.
class VantariWithRealReaders : public VantariE2E {
protected:
    static constexpr char kPicc[] = "ACS ACR1252 1S CL Reader [ACR1252 Dual Reader PICC]";
    static constexpr char kSam[] = "ACS ACR1252 1S CL Reader [ACR1252 Dual Reader SAM]";
    static constexpr char kYubiKey[] = "Yubico YubiKey OTP+FIDO+CCID";
    static constexpr std::uint16_t kPiccPort = 0x8C7B;
    static constexpr std::uint16_t kSamPort = 0x8C8B;
    static constexpr std::uint16_t kYubiPort = 0x8C9B;

    VantariWithRealReaders() {
        namedReaders = {{kPicc, kPiccPort}, {kSam, kSamPort}, {kYubiKey, kYubiPort}};
    }

    // A contact card on `port` from now on: the token or SAM a slot holds for good.
    std::unique_ptr<VirtualCard> token(std::uint16_t port, std::uint16_t statusWord,
                                       std::vector<std::uint8_t> atr) {
        auto card =
            std::make_unique<VirtualCard>(port, std::vector<std::uint8_t>{0x01}, statusWord);
        card->setAtr(std::move(atr));
        std::string why;
        EXPECT_TRUE(card->present(&why)) << why;
        return card;
    }

    // A SAM in each SAM slot and a YubiKey in each of its slots. vpcd gives every entry a second
    // slot ("... 00 01") that the real readers do not have; a token in the PICC's second one
    // leaves exactly one slot that can read badges, as on the real desk.
    std::vector<std::unique_ptr<VirtualCard>> presentTokens() {
        // A YubiKey's ATR (it answers GET UID with 6D 00); an NXP SAM AV2's.
        const std::vector<std::uint8_t> yubiKeyAtr = {
            0x3B, 0xFD, 0x13, 0x00, 0x00, 0x81, 0x31, 0xFE, 0x15, 0x80, 0x73, 0xC0,
            0x21, 0xC0, 0x57, 0x59, 0x75, 0x62, 0x69, 0x4B, 0x65, 0x79, 0x40};
        const std::vector<std::uint8_t> samAtr = {
            0x3B, 0xDF, 0x18, 0xFF, 0x81, 0xF1, 0xFE, 0x43, 0x00, 0x3F, 0x03, 0x83, 0x4D, 0x49,
            0x46, 0x41, 0x52, 0x45, 0x20, 0x50, 0x6C, 0x75, 0x73, 0x20, 0x53, 0x41, 0x4D, 0x3B};
        std::vector<std::unique_ptr<VirtualCard>> tokens;
        tokens.push_back(token(kSamPort, 0x6A81, samAtr));
        tokens.push_back(token(kSamPort + 1, 0x6A81, samAtr));
        tokens.push_back(token(kYubiPort, 0x6D00, yubiKeyAtr));
        tokens.push_back(token(kYubiPort + 1, 0x6D00, yubiKeyAtr));
        tokens.push_back(token(kPiccPort + 1, 0x6D00, yubiKeyAtr));
        for (const char* slot : {kSam, kYubiKey, kPicc}) {
            const std::string second = std::string(slot) + " 00 01";
            EXPECT_TRUE(PrivatePcscd::awaitCard(second, true)) << second;
        }
        return tokens;
    }

    // Waits until the status row reads `title`; false with what it read.
    ::testing::AssertionResult awaitStatusRow(const std::string& title) const {
        std::vector<std::string> rows;
        if (pollUntil(
                [&] {
                    rows = statusRows();
                    return !rows.empty() && rows.front() == title;
                },
                10s))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the status row reads " << (rows.empty() ? std::string("nothing") : rows.front())
               << ", not " << title;
    }

    // The first rows of the running Vantari's menu, as vantari-probe --status prints them.
    std::vector<std::string> statusRows() const {
        const auto output = captureOutput({VANTARI_PROBE_PATH, "--status"},
                                          {{"DBUS_SESSION_BUS_ADDRESS", desk.busAddress()}});
        std::vector<std::string> rows;
        if (!output) return rows;
        std::istringstream lines(*output);
        for (std::string row; std::getline(lines, row);) rows.push_back(row);
        return rows;
    }
};

TEST_F(VantariWithRealReaders, ATapOnTheBadgeSlotTypesOnceBesideASamAndASecurityKey) {
    const auto tokens = presentTokens();
    ASSERT_FALSE(HasFailure());

    auto vantari = startVantari();
    ASSERT_TRUE(vantari);
    EXPECT_TRUE(awaitStatusRow("Reader: ACS ACR1252 1S CL Reader"));

    VirtualCard badge(kPiccPort, {0xDE, 0xAD, 0xBE, 0xEF});
    std::string why;
    ASSERT_TRUE(badge.present(&why)) << why;
    ASSERT_TRUE(receiver->waitForText("3735928559", 10s)) << receiver->text();
    std::this_thread::sleep_for(2s);  // passes enough for a second number or an alert
    ASSERT_TRUE(receiver->sync());
    EXPECT_EQ(pressedKeys(), keysFor("3735928559", "Return"));
    EXPECT_EQ(badge.uidRequests(), 1);
    EXPECT_TRUE(topLevelWindowsOf(display(), vantari->pid()).empty()) << "an alert opened";
    EXPECT_TRUE(awaitStatusRow("Reader: ACS ACR1252 1S CL Reader"));
    for (const auto& card : tokens) EXPECT_LE(card->uidRequests(), 1) << "asked again";

    // For a person to look at: the menu, and its Readers submenu (Down from the top: Type number
    // on scan, Beep on scan, the help on the reader beep row, disabled as vpcd refuses escape
    // commands, Same card again, Readers).
    openMenu(*vantari);
    std::this_thread::sleep_for(300ms);
    screenshot("menu-acr1252u.png");
    keys({"Down", "Down", "Down", "Down", "Down", "Right"});
    if (pollUntil([&] { return topLevelWindowsOf(display(), vantari->pid()).size() == 2; }, 5s)) {
        std::this_thread::sleep_for(300ms);
        screenshot("readers-submenu.png");
    }
    keys({"Escape", "Escape"});
}

// Unchecking the badge reader's row in the Readers submenu: its cards are no longer read, and
// the choice holds after a restart.
TEST_F(VantariWithRealReaders, AReaderUncheckedInTheMenuIsNotReadAgainAfterARestart) {
    const auto tokens = presentTokens();
    ASSERT_FALSE(HasFailure());
    auto vantari = startVantari();
    ASSERT_TRUE(vantari);
    ASSERT_TRUE(awaitStatusRow("Reader: ACS ACR1252 1S CL Reader"));
    openMenu(*vantari);
    // Type number on scan, Beep on scan, the reader beep help, Same card again, Readers; its first
    // row is the PICC's.
    keys({"Down", "Down", "Down", "Down", "Down", "Right"});
    ASSERT_TRUE(
        pollUntil([&] { return topLevelWindowsOf(display(), vantari->pid()).size() == 2; }, 5s))
        << "the Readers submenu did not open";
    keys({"Return"});
    ASSERT_TRUE(
        pollUntil([&] { return topLevelWindowsOf(display(), vantari->pid()).empty(); }, 5s));
    // The choice is written when the menu has run the row, which may be just after it closed.
    EXPECT_TRUE(pollUntil(
        [&] {
            return home.readFile(home.settingsFile()).find("Dual Reader PICC") != std::string::npos;
        },
        3s))
        << "the unchecked reader in the settings file; it holds:\n"
        << home.readFile(home.settingsFile());
    EXPECT_TRUE(awaitStatusRow("No reader connected"));

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "as chosen" : "after a restart");
        if (run == 1) {
            vantari->signal(SIGTERM);
            int status = -1;
            ASSERT_TRUE(vantari->waitForExit(10s, &status));
            vantari = startVantari();
            ASSERT_TRUE(vantari);
            EXPECT_TRUE(awaitStatusRow("No reader connected"));
        }
        VirtualCard badge(kPiccPort, {0xDE, 0xAD, 0xBE, 0xEF});
        std::string why;
        ASSERT_TRUE(badge.present(&why)) << why;
        std::this_thread::sleep_for(2s);  // many reader passes
        ASSERT_TRUE(receiver->sync());
        EXPECT_EQ(receiver->text(), "");
        EXPECT_EQ(badge.uidRequests(), 0);
    }
}

// An ACR122U beeps at every card until told otherwise, and forgets being told when it is
// unplugged: the menu's switch reaches it with the first card after each change, and the
// cards after that are only read.
class VantariWithAnAcr122u : public VantariWithRealReaders {
protected:
    static constexpr char kAcr122[] = "ACS ACR122U PICC Interface";

    VantariWithAnAcr122u() { namedReaders = {{kAcr122, kPiccPort}}; }
};

TEST_F(VantariWithAnAcr122u, TheReaderBeepSwitchReachesTheReaderOnceForEachAppearance) {
    using Commands = std::vector<std::vector<std::uint8_t>>;
    const std::vector<std::uint8_t> getUid = {0xFF, 0xCA, 0x00, 0x00, 0x00};
    const std::vector<std::uint8_t> silence = {0xFF, 0x00, 0x52, 0x00, 0x00};
    const std::vector<std::uint8_t> beep = {0xFF, 0x00, 0x52, 0xFF, 0x00};
    std::uint8_t serial = 0;
    // A new card on the reader until its number is typed, then away; what the card was sent.
    const auto tapAndRecord = [&] {
        ++serial;
        VirtualCard card(kPiccPort, {0x0A, serial});
        card.setAnswer(silence, {0x90, 0x00});
        card.setAnswer(beep, {0x90, 0x00});
        receiver->clear();
        std::string why;
        EXPECT_TRUE(card.present(&why)) << why;
        // The command goes out before the number, so the card has had all it gets.
        EXPECT_TRUE(receiver->waitForText(std::to_string(0x0A00 + serial), 10s))
            << receiver->text();
        const auto commands = card.commands();
        card.remove();
        EXPECT_TRUE(PrivatePcscd::awaitCard(std::string(kAcr122) + " 00 00", false))
            << "the reader did not see the card leave";
        return commands;
    };

    auto vantari = startVantari();
    ASSERT_TRUE(vantari);
    // vpcd gives the entry a second slot, which the real reader does not have.
    ASSERT_TRUE(awaitStatusRow("2 readers connected"));
    const struct {
        const char* stored;
        std::vector<std::uint8_t> command;
    } changes[] = {{"readerBeep=false", silence}, {"readerBeep=true", beep}};
    for (const auto& change : changes) {
        SCOPED_TRACE(change.stored);
        openMenu(*vantari);
        keys({"Down", "Down", "Down", "Return"});  // Type number on scan, Beep on scan, this
        ASSERT_TRUE(pollUntil(
            [&] {
                return home.readFile(home.settingsFile()).find(change.stored) != std::string::npos;
            },
            5s))
            << home.readFile(home.settingsFile());
        ASSERT_TRUE(
            pollUntil([&] { return topLevelWindowsOf(display(), vantari->pid()).empty(); }, 5s))
            << "the menu stayed open";
        EXPECT_EQ(tapAndRecord(), (Commands{getUid, change.command})) << "the first card";
        EXPECT_EQ(tapAndRecord(), (Commands{getUid})) << "the card after it";
        ASSERT_FALSE(HasFailure());
    }

    // The reader comes back without the setting: its first card carries it again.
    pcscd.stop();
    ASSERT_TRUE(awaitStatusRow("Card service (pcscd) is not running"));
    std::string why;
    ASSERT_TRUE(pcscd.start(&why)) << why;
    ASSERT_TRUE(awaitStatusRow("2 readers connected"));
    EXPECT_EQ(tapAndRecord(), (Commands{getUid, beep})) << "the first card after its return";
    EXPECT_EQ(tapAndRecord(), (Commands{getUid})) << "the card after it";
}

TEST_F(VantariE2E, ClickOnTheIconOpensTheMenuWithStatusAndLastScan) {
    auto vantari = startVantari();
    ASSERT_TRUE(vantari);
    const ScreenRect before = openMenu(*vantari);
    screenshot("menu-before-scan.png");
    keys({"Escape"});
    ASSERT_TRUE(
        pollUntil([&] { return topLevelWindowsOf(display(), vantari->pid()).empty(); }, 5s));

    tap({0x04, 0xA1, 0xB2, 0xC3});
    ASSERT_TRUE(receiver->waitForText("77705923", 10s));
    const ScreenRect after = openMenu(*vantari);
    std::this_thread::sleep_for(300ms);
    screenshot("menu.png");
    // "Last scan: 77705923" and "    UID: 04:A1:B2:C3" are two rows more than before; their
    // texts are compared in the shell's own test, the picture is for a person to look at.
    EXPECT_GT(after.height, before.height);
    EXPECT_GT(before.height, 0);
    keys({"Escape"});
}

// The format submenu opens beside the menu, its rows naming the card just read in each format;
// choosing one with the keyboard changes the number the next tap types.
TEST_F(VantariE2E, FormatSubmenuShowsTheCardInEachFormatAndAChoiceTakesEffect) {
    auto vantari = startVantari();
    ASSERT_TRUE(vantari);
    tap({0xDE, 0xAD, 0xBE, 0xEF});
    ASSERT_TRUE(receiver->waitForText("3735928559", 10s)) << receiver->text();
    openMenu(*vantari);
    // From the bottom: Quit, About, Open at login, Type last, Copy last, Number format.
    keys({"Up", "Up", "Up", "Up", "Up", "Up", "Right"});
    ASSERT_TRUE(
        pollUntil([&] { return topLevelWindowsOf(display(), vantari->pid()).size() == 2; }, 5s))
        << "the submenu did not open";
    std::this_thread::sleep_for(300ms);
    screenshot("format-submenu.png");
    keys({"Down", "Down", "Down", "Down", "Return"});  // Decimal, ..., Hexadecimal
    ASSERT_TRUE(pollUntil(
        [&] {
            return home.readFile(home.settingsFile()).find("numberFormat=hex") != std::string::npos;
        },
        5s))
        << home.readFile(home.settingsFile());
    ASSERT_TRUE(
        pollUntil([&] { return topLevelWindowsOf(display(), vantari->pid()).empty(); }, 5s));
    receiver->clear();
    tap({0xDE, 0xAD, 0xBE, 0xEF});
    ASSERT_TRUE(receiver->waitForText("DEADBEEF", 10s)) << receiver->text();
}

// A status report while the menu is open changes its rows in place: the menu stays open (it
// used to close every 2 s while the card service was down).
TEST_F(VantariE2E, TheOpenMenuStaysOpenAcrossAStatusReport) {
    auto vantari = startVantari();
    ASSERT_TRUE(vantari);
    const ScreenRect menu = openMenu(*vantari);
    screenshot("menu-open-before-status.png");
    pcscd.stop();  // "Card service (pcscd) is not running", reported again every few seconds
    std::this_thread::sleep_for(5s);
    screenshot("menu-open-service-down.png");
    std::string why;
    ASSERT_TRUE(pcscd.start(&why)) << why;  // and back: "2 readers connected"
    std::this_thread::sleep_for(6s);
    screenshot("menu-open-after-status.png");
    const auto windows = topLevelWindowsOf(display(), vantari->pid());
    ASSERT_EQ(windows.size(), 1u) << "the menu closed";
    // The same popup, kept at the panel (moved only to stay on the screen when it widened).
    EXPECT_EQ(windows[0].y, menu.y);
    keys({"Escape"});
}

TEST_F(VantariE2E, AboutOpensFromTheMenu) {
    auto vantari = startVantari();
    ASSERT_TRUE(vantari);
    openMenu(*vantari);
    keys({"Up", "Up", "Return"});  // Quit, About Vantari
    ASSERT_TRUE(pollUntil(
        [&] {
            const auto windows = topLevelWindowsOf(display(), vantari->pid());
            return windows.size() == 1 && windows[0].height > 100;
        },
        5s))
        << "no About window";
    std::this_thread::sleep_for(300ms);
    screenshot("about.png");  // the version beside the application icon, and the licence
    int status = -1;
    EXPECT_FALSE(vantari->waitForExit(0ms, &status));
}

TEST_F(VantariE2E, QuitFromTheMenuEndsWithStatusZero) {
    auto vantari = startVantari();
    ASSERT_TRUE(vantari);
    openMenu(*vantari);
    keys({"Up", "Return"});  // from the top, Up wraps to the last row: "Quit"
    int status = -1;
    ASSERT_TRUE(vantari->waitForExit(10s, &status)) << "still running after Quit";
    EXPECT_EQ(status, 0);
    // The log has the launch line and nothing else.
    const std::string log = home.readFile(home.logFile());
    EXPECT_NE(log.find(": launching (arch built for current process)\n"), std::string::npos) << log;
}

// A second start says so and ends; the running one opens nothing that takes the keyboard (its
// menu used to pop up and swallow the next number), so the user's window keeps the focus.
TEST_F(VantariE2E, SecondVantariExitsAtOnceWithoutTypingAndTheFocusStays) {
    std::string why;
    receiver.reset();
    receiver = TestReceiver::start(display(), why, false);  // lets others take the focus
    ASSERT_TRUE(receiver) << why;
    const auto focus = [&] {
        return captureOutput({"xdotool", "getwindowfocus"}, {{"DISPLAY", display()}})
            .value_or("none");
    };
    const std::string user = focus();
    auto first = startVantari();
    ASSERT_TRUE(first);
    auto second = desk.startVantari(why);
    ASSERT_TRUE(second) << why;
    int status = -1;
    ASSERT_TRUE(second->waitForExit(5s, &status)) << "the second instance kept running";
    EXPECT_EQ(status, 0);
    std::this_thread::sleep_for(1500ms);  // time for the first to answer the bus call
    EXPECT_EQ(focus(), user) << "the running instance took the keyboard";

    tap({0x2A});
    ASSERT_TRUE(receiver->waitForText("42", 10s)) << receiver->text();
    std::this_thread::sleep_for(1s);
    const auto expected = keysFor("42", "Return");
    EXPECT_EQ(awaitPresses(expected.size()), expected);  // typed once, by the first
}

TEST_F(VantariE2E, WithoutALockTwoVantarisRunButNeitherTypes) {
    // A runtime folder of another user: no lock can be taken by either instance. (A missing
    // one would not do: Qt creates it after the first instance looked, and the second then
    // takes the lock and is the one that types.)
    const std::string theirs = home.runtimeDir() + "/theirs";
    ASSERT_EQ(::mkdir(theirs.c_str(), 0700), 0);
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    const std::vector<std::pair<std::string, std::string>> noRuntime = {
        {"XDG_RUNTIME_DIR", theirs}};
    std::string why;
    auto first = desk.startVantari(why, noRuntime);
    ASSERT_TRUE(first) << why;
    ASSERT_TRUE(pollUntil([&] { return trayIconRects(display()).size() == 1; }, 15s));
    auto second = desk.startVantari(why, noRuntime);
    ASSERT_TRUE(second) << why;
    int status = -1;
    EXPECT_FALSE(second->waitForExit(3s, &status)) << "no lock is not \"already running\"";
    tap({0x2A});
    std::this_thread::sleep_for(1500ms);
    receiver->sync();
    EXPECT_EQ(receiver->text(), "") << "a scan was typed without the one-instance lock";
}

TEST_F(VantariE2E, SettingChosenInTheMenuSurvivesSigterm) {
    auto vantari = startVantari();
    ASSERT_TRUE(vantari);
    openMenu(*vantari);
    // Down from the top skips the disabled status, reader beep and heading rows:
    // Type number on scan, Beep on scan, Same card again and Readers (submenus, left closed),
    // Normal byte order, Reversed byte order.
    keys({"Down", "Down", "Down", "Down", "Down", "Down", "Return"});
    ASSERT_TRUE(
        pollUntil([&] { return topLevelWindowsOf(display(), vantari->pid()).empty(); }, 5s));
    vantari->signal(SIGTERM);
    int status = -1;
    ASSERT_TRUE(vantari->waitForExit(10s, &status));
    EXPECT_EQ(status, 0);
    EXPECT_NE(home.readFile(home.settingsFile()).find("byteOrder=reversed"), std::string::npos)
        << home.readFile(home.settingsFile());

    auto next = startVantari();
    ASSERT_TRUE(next);
    tap({0x01, 0x02});  // reversed: 0x0201 = 513
    ASSERT_TRUE(receiver->waitForText("513", 10s)) << receiver->text();
}

// A closed terminal or a lost session (SIGHUP) ends Vantari the orderly way, as SIGTERM does.
TEST_F(VantariE2E, SighupQuitsWithStatusZeroAndKeepsTheSettings) {
    auto vantari = startVantari();
    ASSERT_TRUE(vantari);
    openMenu(*vantari);
    keys({"Down", "Down", "Down", "Down", "Down", "Down", "Return"});  // as above
    ASSERT_TRUE(
        pollUntil([&] { return topLevelWindowsOf(display(), vantari->pid()).empty(); }, 5s));
    vantari->signal(SIGHUP);
    int status = -1;
    ASSERT_TRUE(vantari->waitForExit(10s, &status));
    EXPECT_EQ(status, 0);
    EXPECT_NE(home.readFile(home.settingsFile()).find("byteOrder=reversed"), std::string::npos)
        << home.readFile(home.settingsFile());
}

// Prints the time from SIGTERM to exit (a figure, not a limit); the exit status.
int timedSigterm(VantariProcess& vantari, const char* situation) {
    const auto sent = std::chrono::steady_clock::now();
    vantari.signal(SIGTERM);
    int status = -1;
    if (!vantari.waitForExit(10s, &status)) return -1;
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - sent);
    std::printf("[ FIGURE   ] vantari, SIGTERM to exit %s: %lld ms\n", situation,
                static_cast<long long>(took.count()));
    return status;
}

TEST_F(VantariE2E, NeitherASilentCardNorADownServiceHoldsUpSigterm) {
    {
        auto vantari = startVantari();
        ASSERT_TRUE(vantari);
        VirtualCard card(PrivatePcscd::kSlot0Port, {0x2A});
        card.setSilent(true);
        std::string why;
        ASSERT_TRUE(card.present(&why)) << why;
        ASSERT_TRUE(card.awaitUidRequests(1, 10s));
        std::this_thread::sleep_for(3s);  // past the time a card has to answer
        EXPECT_EQ(timedSigterm(*vantari, "with a silent card"), 0);
    }
    auto vantari = startVantari();
    ASSERT_TRUE(vantari);
    pcscd.stop();
    std::this_thread::sleep_for(1500ms);  // in the pause before it tries the service again
    EXPECT_EQ(timedSigterm(*vantari, "with the card service down"), 0);
}

TEST_F(VantariE2E, OpenAtLoginWritesAndRemovesTheAutostartEntry) {
    auto vantari = startVantari();
    ASSERT_TRUE(vantari);
    const std::string entry = home.configHome() + "/autostart/vantari.desktop";
    openMenu(*vantari);
    keys({"Up", "Up", "Up", "Return"});  // Quit, About Vantari, Open at login
    ASSERT_TRUE(pollUntil([&] { return std::filesystem::exists(entry); }, 5s));
    const std::string text = home.readFile(entry);
    EXPECT_NE(text.find("\nExec=\"" + vantariPath() + "\"\n"), std::string::npos) << text;

    ASSERT_TRUE(
        pollUntil([&] { return topLevelWindowsOf(display(), vantari->pid()).empty(); }, 5s));
    openMenu(*vantari);
    keys({"Up", "Up", "Up", "Return"});
    EXPECT_TRUE(pollUntil([&] { return !std::filesystem::exists(entry); }, 5s));
}

// A Wayland session in which XWayland is the only thing that answers: XTEST would reach
// XWayland's windows alone, so Vantari must say typing is not allowed (the warning row, the
// alert on a scan) and type nothing. The X server of the test stands in for XWayland (to an X
// client they are alike); WAYLAND_DISPLAY names a compositor socket nobody listens on, so no
// virtual keyboard is offered, and it has no session bus, so no portal (a standard session bus
// starts xdg-desktop-portal on demand where it is installed, which takes seconds to say it has
// no RemoteDesktop, and the scans of those seconds are held for it).
TEST_F(VantariE2E, WaylandSessionWithOnlyXWaylandWarnsAndTypesNothingIntoX11Windows) {
    if (access("/dev/uinput", W_OK) == 0)
        GTEST_SKIP() << "/dev/uinput is writable here, so this Wayland session has a route";
    // The menu of a session that can type, to compare the warning row against.
    auto x11 = startVantari();
    ASSERT_TRUE(x11);
    const ScreenRect allowed = openMenu(*x11);
    keys({"Escape"});
    x11->signal(SIGTERM);
    int status = -1;
    ASSERT_TRUE(x11->waitForExit(10s, &status));

    auto wayland = startVantari({{"XDG_SESSION_TYPE", "wayland"},
                                 {"WAYLAND_DISPLAY", "wayland-vantari-nobody"},
                                 {"DBUS_SESSION_BUS_ADDRESS", ""}});
    ASSERT_TRUE(wayland);
    const ScreenRect blocked = openMenu(*wayland);
    screenshot("menu-wayland-not-allowed.png");
    // The warning row and its separator.
    EXPECT_GT(blocked.height, allowed.height);
    keys({"Escape"});
    ASSERT_TRUE(
        pollUntil([&] { return topLevelWindowsOf(display(), wayland->pid()).empty(); }, 5s));

    tap({0x04, 0xA1, 0xB2, 0xC3});
    EXPECT_TRUE(
        pollUntil([&] { return !topLevelWindowsOf(display(), wayland->pid()).empty(); }, 10s))
        << "no alert after the scan";
    screenshot("alert-wayland-not-allowed.png");
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(receiver->sync());
    EXPECT_EQ(receiver->text(), "");
    EXPECT_TRUE(pressedKeys().empty());
}

// vantari on a display of its own, with no tray, no bus, and a window of ours focused.
class VantariOnItsOwnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gShared.tray) GTEST_SKIP() << gShared.whyNot;
        std::string why;
        ASSERT_TRUE(desk.start({.ownDisplay = true}, why)) << why;
        vantari = desk.startVantari(why);
        ASSERT_TRUE(vantari) << why;
        std::this_thread::sleep_for(3s);  // the reader's first look at the readers
    }

    EndToEndDesk desk;
    std::unique_ptr<VantariProcess> vantari;
};
using VantariWithoutTray = VantariOnItsOwnDisplay;
using VantariDisplayGone = VantariOnItsOwnDisplay;

TEST_F(VantariWithoutTray, TypesAtOnceAndShowsTheIconWhenATrayAppears) {
    std::string why;
    ASSERT_TRUE(desk.tap({0x07}, why)) << why;
    EXPECT_TRUE(desk.receiver->waitForText("7", 10s)) << desk.receiver->text();

    desk.tray = TrayHost::start(desk.display(), why);
    ASSERT_TRUE(desk.tray) << why;
    EXPECT_TRUE(pollUntil([&] { return trayIconRects(desk.display()).size() == 1; }, 10s))
        << "the icon did not come once the tray was there";
    int status = -1;
    EXPECT_FALSE(vantari->waitForExit(0ms, &status));
}

// The first window of process `pid` (an alert), as xdotool knows it; empty when none.
std::string windowOf(const std::string& display, pid_t pid) {
    const auto found =
        captureOutput({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)},
                      {{"DISPLAY", display}});
    if (!found || found->empty()) return {};
    return found->substr(0, found->find('\n'));
}

// A tap while our own menu or About has the keyboard would be typed into it (Enter would even
// press its default button): it arrives in the user's window once ours has closed, each once.
TEST_F(VantariE2E, ATapWhileOurMenuOrAboutIsOpenArrivesInTheUsersWindowAfterItCloses) {
    std::string user;
    ASSERT_NO_FATAL_FAILURE(startReceiverThatYieldsTheFocus(user));
    auto vantari = startVantari();
    ASSERT_TRUE(vantari);

    openMenu(*vantari);
    tap({0x2A});
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(receiver->sync());
    EXPECT_EQ(receiver->text(), "") << "typed while our menu was open";
    EXPECT_EQ(topLevelWindowsOf(display(), vantari->pid()).size(), 1u) << "the menu was closed";
    keys({"Escape"});
    ASSERT_TRUE(receiver->waitForText("42", 10s)) << receiver->text();

    openMenu(*vantari);
    keys({"Up", "Up", "Return"});  // Quit, About Vantari
    std::string about;
    ASSERT_TRUE(pollUntil(
        [&] {
            about = windowOf(display(), vantari->pid());
            const auto windows = topLevelWindowsOf(display(), vantari->pid());
            return !about.empty() && windows.size() == 1 && windows[0].height > 100;
        },
        5s))
        << "no About window";
    tap({0x2B});
    tap({0x2C});
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(receiver->sync());
    EXPECT_EQ(receiver->text(), "42") << "typed while About was open";
    ASSERT_EQ(topLevelWindowsOf(display(), vantari->pid()).size(), 1u) << "About was closed";
    // Its OK button, then the focus back to the user's window as a window manager gives it.
    ASSERT_EQ(runOnDisplay(display(),
                           {"xdotool", "windowfocus", about, "key", "Return", "windowfocus", user}),
              0);
    ASSERT_TRUE(receiver->waitForText("424344", 10s)) << receiver->text();
    std::this_thread::sleep_for(1s);
    auto expected = keysFor("42", "Return");
    for (const char* more : {"43", "44"}) {
        const auto next = keysFor(more, "Return");
        expected.insert(expected.end(), next.begin(), next.end());
    }
    EXPECT_EQ(awaitPresses(expected.size()), expected);
    int status = -1;
    EXPECT_FALSE(vantari->waitForExit(0ms, &status));
}

// An alert that comes while typing works (a card too long for an Odoo badge) holds the taps
// after it like About does: they reach the user's window once it is answered.
TEST_F(VantariE2E, ATapWhileAnAlertIsOpenArrivesInTheUsersWindowAfterItIsAnswered) {
    std::string user;
    ASSERT_NO_FATAL_FAILURE(startReceiverThatYieldsTheFocus(user));
    home.writeSettings("[General]\nnumberFormat=odooBadge\n");
    auto vantari = startVantari();
    ASSERT_TRUE(vantari);

    tap({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});  // 10 bytes: no badge, and the alert says why
    std::string alert;
    ASSERT_TRUE(pollUntil(
        [&] {
            alert = windowOf(display(), vantari->pid());
            return !alert.empty();
        },
        10s))
        << "no alert for a card too long for a badge";
    tap({0xDE, 0xAD, 0xBE, 0xEF});
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(receiver->sync());
    EXPECT_EQ(receiver->text(), "") << "typed while the alert was open";
    ASSERT_EQ(runOnDisplay(display(),
                           {"xdotool", "windowfocus", alert, "key", "Return", "windowfocus", user}),
              0);
    ASSERT_TRUE(receiver->waitForText("041DEADBEEF", 10s)) << receiver->text();
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(receiver->sync());
    EXPECT_EQ(receiver->text(), "041DEADBEEF") << "typed once, and nothing for the long card";
}

// A session where typing cannot work (no display for typing, no /dev/uinput): several
// scans show one alert with this session's words; "Open Help" opens the help page at the
// section on them, and a help page that no program shows is said in the alert.
TEST(VantariTypingBlocked, OneAlertForSeveralScansAndTheHelpOpensAtItsSection) {
    if (!gShared.tray) GTEST_SKIP() << gShared.whyNot;
    if (access("/dev/uinput", W_OK) == 0) GTEST_SKIP() << "/dev/uinput would let Vantari type";
    EndToEndDesk desk;
    std::string why;
    ASSERT_TRUE(desk.start(
        {.ownDisplay = true, .busAddress = gShared.busAddress(), .receiver = false}, why))
        << why;
    const TemporaryHome& home = desk.home;
    // xdg-open stands in for the desktop: it notes the address and fails on request.
    const std::string bin = home.root() + "/bin";
    std::filesystem::create_directories(bin);
    const std::string opened = home.root() + "/opened";
    const std::string failFlag = home.root() + "/fail";
    std::ofstream(bin + "/xdg-open") << "#!/bin/sh\n[ -e '" << failFlag << "' ] && exit 4\n"
                                     << "printf '%s\\n' \"$1\" >> '" << opened << "'\n";
    std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
    // Qt is given the display on the command line; typing finds none in the environment.
    auto vantari = VantariProcess::start(
        "", home, desk.busAddress(), why,
        {{"PATH", bin + ":" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "")}}, {},
        {"-display", desk.display()});
    ASSERT_TRUE(vantari) << why;
    std::this_thread::sleep_for(3s);

    for (const int last : {1, 2, 3}) {
        VirtualCard card(PrivatePcscd::kSlot0Port, {0x04, static_cast<std::uint8_t>(last)});
        ASSERT_TRUE(card.present(&why)) << why;
        EXPECT_TRUE(card.awaitUidRequests(1, 5s));
        card.remove();
        EXPECT_TRUE(PrivatePcscd::awaitCard(PrivatePcscd::kSlot0Name, false));
    }
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(topLevelWindowsOf(desk.display(), vantari->pid()).size(), 1u)
        << "one alert for three scans";
    desk.screenshot("alert-typing-blocked.png");

    // "Open Help" is the default button.
    std::string alert = windowOf(desk.display(), vantari->pid());
    ASSERT_FALSE(alert.empty());
    EXPECT_EQ(runOnDisplay(desk.display(), {"xdotool", "windowfocus", alert, "key", "Return"}), 0);
    ASSERT_TRUE(pollUntil([&] { return std::filesystem::exists(opened); }, 10s));
    std::string url = home.readFile(opened);
    url = url.substr(0, url.find('\n'));
    const auto hash = url.find('#');
    ASSERT_NE(hash, std::string::npos) << url;
    const std::string section = url.substr(hash + 1);
    EXPECT_TRUE(section == "xtest-missing" || section == "uinput-no-access" ||
                section == "no-session")
        << section;
    const std::string page = home.readFile(filePathOf(url.substr(0, hash)));
    EXPECT_NE(page.find("id=\"" + section + "\""), std::string::npos) << url;

    // The page as a browser shows it, scrolled to the section.
    const std::string shot = artifactsDir() + "/help-page-" + section + ".png";
    // Its chatter about missing system services is no concern of this test.
    const int chromium = runOnDisplay(
        desk.display(),
        {"sh", "-c",
         "exec chromium --headless --no-sandbox --disable-gpu --disable-background-networking "
         "--disable-component-update --disable-sync --no-first-run --user-data-dir=\"$0\" "
         "--window-size=900,700 --screenshot=\"$1\" \"$2\" 2>/dev/null",
         home.root() + "/chromium", shot, url},
        60s);
    if (chromium != 0) std::printf("chromium gave status %d; no help page screenshot\n", chromium);

    // No program shows the page: the alert says so, with the address.
    std::ofstream(failFlag) << "";
    ASSERT_TRUE(
        pollUntil([&] { return topLevelWindowsOf(desk.display(), vantari->pid()).empty(); }, 5s));
    bool shown = false;
    {
        // Held until the alert is there, so a card taken away mid-read cannot pass for a
        // suppressed alert.
        VirtualCard card(PrivatePcscd::kSlot0Port, {0x04, 0x04});
        ASSERT_TRUE(card.present(&why)) << why;
        EXPECT_TRUE(card.awaitUidRequests(1, 5s));
        // A busy machine may take a while to show it.
        shown = pollUntil([&] { return !windowOf(desk.display(), vantari->pid()).empty(); }, 30s);
    }
    if (!shown) {
        desk.screenshot("alert-missing.png");
    }
    ASSERT_TRUE(shown);
    alert = windowOf(desk.display(), vantari->pid());
    runOnDisplay(desk.display(), {"xdotool", "windowfocus", alert, "key", "Return"});
    EXPECT_TRUE(pollUntil(
        [&] {
            const std::string next = windowOf(desk.display(), vantari->pid());
            return !next.empty() && next != alert;
        },
        10s))
        << "no alert said the page could not be opened";
    desk.screenshot("alert-help-not-opened.png");
}

// A logout that takes the X server first: Vantari notices, says so in its log and ends with
// status 0 (it used to abort in static destructors closing its own X
// connection after its error handlers were gone).
TEST_F(VantariDisplayGone, KillingTheXServerEndsItWithStatusZeroAndOneLogLine) {
    // Typed once, so the key backend holds its own connection to the server.
    std::string why;
    ASSERT_TRUE(desk.tap({0x2A}, why)) << why;
    ASSERT_TRUE(desk.receiver->waitForText("42", 10s)) << desk.receiver->text();
    desk.receiver.reset();  // its connection would end this test process with the server
    ASSERT_EQ(::kill(desk.xvfb->pid(), SIGKILL), 0);
    int status = -1;
    ASSERT_TRUE(vantari->waitForExit(10s, &status)) << "still running without a display";
    EXPECT_EQ(status, 0);
    const std::string log = desk.home.readFile(desk.home.logFile());
    std::size_t lines = 0;
    for (auto at = log.find("the display went away"); at != std::string::npos;
         at = log.find("the display went away", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << log;
}

// --help and --version answer on a machine with no display and no session bus, and start
// nothing (no tray, no lock, no log).
TEST(VantariCommandLine, HelpAndVersionPrintAndExitWithoutADisplay) {
    TemporaryHome home;
    struct Case {
        std::string program;
        std::string argument;
        std::string expectedStart;
    };
    const Case cases[] = {
        {vantariPath(), "--help", "Usage: vantari [--help | --version]\n"},
        // The routes of this build: a test build has them all.
        {vantariPath(), "--version",
         "vantari " VANTARI_VERSION "\ntyping routes: xtest, wayland-virtual-keyboard, "
         "remote-desktop-portal, uinput; scan sound: libcanberra\n"},
        {VANTARI_PROBE_PATH, "--help",
         "Usage: vantari-probe [--find NUMBER | --status | --readers | --help | --version]\n"},
        {VANTARI_PROBE_PATH, "--version", "vantari-probe " VANTARI_VERSION "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program + " " + c.argument);
        const std::string command = "env -i HOME='" + home.root() + "' XDG_STATE_HOME='" +
                                    home.stateHome() + "' XDG_RUNTIME_DIR='" + home.runtimeDir() +
                                    "' '" + c.program + "' " + c.argument + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        const int status = ::pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        EXPECT_TRUE(output.starts_with(c.expectedStart)) << output;
        EXPECT_FALSE(std::filesystem::exists(home.logFile()));  // the app did not start
    }
}

}  // namespace
}  // namespace vantari::testing

int main(int argc, char** argv) {
    using namespace vantari::testing;
    return runEndToEndTests(argc, argv, SharedDesktop::Kind::x11WithTray, gShared);
}
