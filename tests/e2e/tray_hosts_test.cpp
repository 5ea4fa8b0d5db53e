// Vantari on real StatusNotifierItem panels: xfce4-panel's systray on Xvfb and swaybar in a
// headless sway session. Started before the panel, as at login with "Open at login", it docks
// once the panel is up; the panel reads the menu over com.canonical.dbusmenu and finds the
// rows with radio items; a row id read before a status change still runs its command; the
// menu object and its ids stay the same across openings.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "end_to_end_desk.h"

namespace vantari::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

SharedDesktop gShared;  // the namespaces only: each test makes its own desk

// The items registered with the panel once there is one; empty when none came in `timeout`.
std::vector<std::string> awaitRegisteredItems(const BusClient& bus,
                                              std::chrono::seconds timeout = 30s) {
    std::vector<std::string> items;
    pollUntil(
        [&] {
            items = registeredItems(bus);
            return !items.empty();
        },
        timeout);
    return items;
}

// id by label, for the rows that have a label.
std::map<std::string, int> idsByLabel(const ExportedMenu& menu) {
    std::map<std::string, int> ids;
    for (const auto& row : menu.rows)
        if (!row.label.empty()) ids[row.label] = row.id;
    return ids;
}

// What every host must find in Vantari's menu: the rows of the design, plain labels, the
// exclusive choices as radio items and the switches as check marks.
void expectTheDesignedRows(const ExportedMenu& menu) {
    for (const auto& row : menu.rows) {
        EXPECT_FALSE(row.label.starts_with(" ")) << "label with leading spaces: " << row.label;
    }
    struct Expected {
        std::string label;
        std::string toggleType;
        int state;
    };
    const Expected expected[] = {
        {"Type number on scan", "checkmark", 1},
        {"Beep on scan", "checkmark", 1},
        {"Normal byte order", "radio", 1},
        {"Reversed byte order", "radio", 0},
        {"Off", "radio", 1},
        {"8 digits", "radio", 0},
        {"10 digits", "radio", 0},
        {"12 digits", "radio", 0},
        {"Press Enter", "radio", 1},
        {"Press Tab", "radio", 0},
        {"Nothing", "radio", 0},
        {"Open at login", "checkmark", 0},
        {"About Vantari", "", -1},
        {"Quit", "", -1},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.label);
        const ExportedRow* row = menu.row(e.label);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->toggleType, e.toggleType);
        EXPECT_EQ(row->toggleState, e.state);
    }
    ASSERT_FALSE(menu.rows.empty());
    EXPECT_FALSE(menu.rows.back().separator);
    EXPECT_EQ(menu.rows.back().label, "Quit");
}

TEST(StatusNotifierHosts, XfcePanelDocksVantariStartedFirstAndRunsRowsByTheirIds) {
    if (!gShared.inNamespace) GTEST_SKIP() << gShared.whyNot;
    for (const char* program : {"xfce4-panel", "gdbus", "dbus-daemon"})
        if (!onPath(program)) GTEST_SKIP() << program << " is not installed";
    // No card service yet, no panel yet, and nothing to type into.
    EndToEndDesk desk;
    std::string why;
    ASSERT_TRUE(
        desk.start({.ownDisplay = true, .ownBus = true, .pcscd = false, .receiver = false}, why))
        << why;
    const TemporaryHome& home = desk.home;
    const BusClient client = desk.bus();

    // The status images installed in the icon theme, as a package installs them.
    const fs::path themed = fs::path(home.root()) / "data/icons/hicolor/scalable/status";
    fs::create_directories(themed);
    for (const char* name : {"wave.3.right", "wave.3.right.slash", "wave.3.right.xmark",
                             "keyboard.badge.exclamationmark"}) {
        fs::copy_file(fs::path(VANTARI_SOURCE_DIR) / "data/icons" / (std::string(name) + ".svg"),
                      themed / ("vantari-" + std::string(name) + ".svg"));
    }
    // No card service yet: the status row will change once it starts.
    auto vantari = desk.startVantari(why, {{"XDG_DATA_HOME", home.root() + "/data"}});
    ASSERT_TRUE(vantari) << why;
    std::this_thread::sleep_for(3s);
    EXPECT_TRUE(registeredItems(client).empty());

    ASSERT_TRUE(desk.startPanel(why)) << why;
    const auto items = awaitRegisteredItems(client);
    ASSERT_EQ(items.size(), 1u) << "Vantari did not register with the panel, or twice";

    auto menu = exportedMenu(client, items[0]);
    ASSERT_TRUE(menu);
    expectTheDesignedRows(*menu);
    EXPECT_EQ(menu->rows.front().label, "Card service (pcscd) is not running");
    const auto before = idsByLabel(*menu);
    // The panel draws the themed image at its own size; the tool tip names the application.
    EXPECT_EQ(itemProperty(client, items[0], "IconName"), "vantari-wave.3.right.xmark");
    EXPECT_EQ(itemProperty(client, items[0], "Title"), "Vantari");
    // The item is a menu, so a left click opens the panel's menu at the icon as a right click
    // does (Plasma otherwise sends Activate, and a menu opened for it has no anchor); a panel
    // reading every property at once still finds the image, the tool tip and the menu.
    EXPECT_EQ(itemFlag(client, items[0], "ItemIsMenu"), true);
    const auto names = itemPropertyNames(client, items[0]);
    for (const char* name : {"Category", "Id", "Title", "Status", "IconName", "IconPixmap",
                             "ToolTip", "Menu", "ItemIsMenu"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }

    // A status change: the card service comes up.
    ASSERT_TRUE(desk.pcscd.start(&why)) << why;
    std::optional<ExportedMenu> after;
    ASSERT_TRUE(pollUntil(
        [&] {
            after = exportedMenu(client, items[0]);
            return after && !after->rows.empty() &&
                   after->rows.front().label == "2 readers connected";
        },
        20s));
    // Opening the menu several times changes neither the menu object nor its ids.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(aboutToShow(client, *after));
        after = exportedMenu(client, items[0]);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->service, menu->service);
        EXPECT_EQ(after->path, menu->path);
        for (const auto& [label, id] : idsByLabel(*after)) {
            if (before.contains(label)) {
                EXPECT_EQ(before.at(label), id) << label;
            }
        }
        EXPECT_EQ(after->rows.front().id, menu->rows.front().id);  // the status row
    }

    // The id read before the change still runs its command.
    desk.screenshot("tray-xfce4-panel.png");
    ASSERT_TRUE(clickRow(client, *after, before.at("Reversed byte order")));
    EXPECT_TRUE(pollUntil(
        [&] {
            return home.readFile(home.settingsFile()).find("byteOrder=reversed") !=
                   std::string::npos;
        },
        10s))
        << home.readFile(home.settingsFile());
    EXPECT_TRUE(pollUntil(
        [&] {
            after = exportedMenu(client, items[0]);
            const ExportedRow* reversed = after ? after->row("Reversed byte order") : nullptr;
            return reversed && reversed->toggleState == 1;
        },
        10s));

    // The number format submenu on the panel: radio rows whose labels preview the card just
    // read (in the reversed order chosen above), the same row ids whatever card is read, and a
    // click that changes the format.
    const ExportedRow* formatRow = after->row("Number format");
    ASSERT_NE(formatRow, nullptr);
    EXPECT_TRUE(formatRow->submenu);
    const int formatId = formatRow->id;
    const auto tapAndReadSubmenu = [&](std::vector<std::uint8_t> uid,
                                       const std::string& awaitedLabel) {
        VirtualCard card(PrivatePcscd::kSlot0Port, std::move(uid));
        std::optional<ExportedMenu> formats;
        EXPECT_TRUE(card.present(&why)) << why;
        EXPECT_TRUE(pollUntil(
            [&] {
                formats = exportedSubmenu(client, *after, formatId);
                return formats && formats->row(awaitedLabel) != nullptr;
            },
            10s))
            << "no submenu row " << awaitedLabel;
        card.remove();
        EXPECT_TRUE(PrivatePcscd::awaitCard(PrivatePcscd::kSlot0Name, false));
        return formats;
    };
    const auto first = tapAndReadSubmenu({0xDE, 0xAD, 0xBE, 0xEF}, "Hexadecimal \u2014 EFBEADDE");
    ASSERT_TRUE(first);
    std::vector<std::string> labels;
    for (const ExportedRow& row : first->rows) labels.push_back(row.label);
    ASSERT_GE(labels.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 6),
              (std::vector<std::string>{
                  "Decimal \u2014 4022250974", "Lowest 3 bytes \u2014 12496350",
                  "Lowest 4 bytes \u2014 4022250974", "Facility,card \u2014 190,44510",
                  "Hexadecimal \u2014 EFBEADDE", "Odoo cashier badge \u2014 041DEADBEEF"}));
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(first->rows[i].toggleType, "radio") << labels[i];
        EXPECT_EQ(first->rows[i].toggleState, i == 0 ? 1 : 0) << labels[i];
    }
    ASSERT_TRUE(clickRow(client, *first, first->rows[4].id));
    EXPECT_TRUE(pollUntil(
        [&] {
            return home.readFile(home.settingsFile()).find("numberFormat=hex") != std::string::npos;
        },
        10s))
        << home.readFile(home.settingsFile());
    const auto second = tapAndReadSubmenu({0x01, 0x02, 0x03, 0x04}, "Hexadecimal \u2014 04030201");
    ASSERT_TRUE(second);
    ASSERT_EQ(second->rows.size(), first->rows.size());
    for (std::size_t i = 0; i < first->rows.size(); ++i)
        EXPECT_EQ(second->rows[i].id, first->rows[i].id) << "row " << i << " changed its id";
    EXPECT_EQ(second->rows[4].toggleState, 1);
    EXPECT_EQ(second->rows[0].toggleState, 0);
    EXPECT_EQ(second->rows[0].label, "Decimal \u2014 67305985");

    ASSERT_TRUE(clickRow(client, *after, before.at("Quit")));
    int status = -1;
    EXPECT_TRUE(vantari->waitForExit(10s, &status));
    EXPECT_EQ(status, 0);
}

// The rows above the switches as kinds, in the order the panel reads them: "status" (the
// reader's state and its advice), "last", "uid", "unsaved".
std::vector<std::string> topRowKinds(const ExportedMenu& menu) {
    std::vector<std::string> kinds;
    for (const auto& row : menu.rows) {
        if (row.separator) break;
        if (row.label.starts_with("Last scan: ")) {
            kinds.push_back("last");
        } else if (row.label.starts_with("UID: ")) {
            kinds.push_back("uid");
        } else if (row.label.find("Changes will not be kept") != std::string::npos) {
            kinds.push_back("unsaved");
        } else {
            kinds.push_back("status");
        }
    }
    return kinds;
}

// Rows that come and go in any order reach the panel each at its place in the design (a row
// first shown after a later one had been hidden used to land behind it).
TEST(StatusNotifierHosts, ThePanelReadsTheRowsInTheirOrderThroughEveryStateSequence) {
    if (!gShared.inNamespace) GTEST_SKIP() << gShared.whyNot;
    for (const char* program : {"xfce4-panel", "gdbus", "dbus-daemon"})
        if (!onPath(program)) GTEST_SKIP() << program << " is not installed";
    enum class Step { scan, saveFails, saveWorks, serviceDown, serviceBack };
    struct Sequence {
        std::vector<std::pair<Step, std::vector<std::string>>> steps;  // and the kinds after
    };
    using S = Step;
    const Sequence sequences[] = {
        // The warning row exists, hidden, when "Last scan" first comes.
        {{{S::saveFails, {"status", "unsaved"}},
          {S::saveWorks, {"status"}},
          {S::scan, {"status", "last", "uid"}},
          {S::saveFails, {"status", "last", "uid", "unsaved"}}}},
        {{{S::saveFails, {"status", "unsaved"}},
          {S::scan, {"status", "last", "uid", "unsaved"}},
          {S::saveWorks, {"status", "last", "uid"}},
          {S::serviceDown, {"status", "status", "last", "uid"}},
          {S::serviceBack, {"status", "last", "uid"}}}},
        {{{S::serviceDown, {"status", "status"}},
          {S::saveFails, {"status", "status", "unsaved"}},
          {S::serviceBack, {"status", "unsaved"}},
          {S::scan, {"status", "last", "uid", "unsaved"}},
          {S::serviceDown, {"status", "status", "last", "uid", "unsaved"}},
          {S::saveWorks, {"status", "status", "last", "uid"}}}},
    };
    for (std::size_t n = 0; n < std::size(sequences); ++n) {
        SCOPED_TRACE(::testing::Message() << "sequence " << n);
        EndToEndDesk desk;
        std::string why;
        ASSERT_TRUE(desk.start(
            {.ownDisplay = true, .xfcePanel = true, .ownBus = true, .receiver = false}, why))
            << why;
        const BusClient client = desk.bus();
        PrivatePcscd& pcscd = desk.pcscd;
        auto vantari = desk.startVantari(why);
        ASSERT_TRUE(vantari) << why;
        const auto items = awaitRegisteredItems(client);
        ASSERT_EQ(items.size(), 1u);
        auto menu = exportedMenu(client, items[0]);
        ASSERT_TRUE(menu);
        const auto ids = idsByLabel(*menu);
        const fs::path settings = desk.home.settingsFile();
        std::uint8_t uid = 0x2A;

        for (std::size_t i = 0; i < sequences[n].steps.size(); ++i) {
            const auto& [step, kinds] = sequences[n].steps[i];
            SCOPED_TRACE(::testing::Message() << "step " << i);
            switch (step) {
                case S::scan: {
                    VirtualCard card(PrivatePcscd::kSlot0Port, {uid++});
                    ASSERT_TRUE(card.present(&why)) << why;
                    ASSERT_TRUE(card.awaitUidRequests(1, 10s));
                    break;
                }
                case S::saveFails:
                    fs::remove(settings);
                    fs::create_directories(settings);  // where the file belongs
                    ASSERT_TRUE(clickRow(client, *menu, ids.at("Press Tab")));
                    break;
                case S::saveWorks:
                    fs::remove_all(settings);
                    ASSERT_TRUE(clickRow(client, *menu, ids.at("Press Enter")));
                    break;
                case S::serviceDown:
                    pcscd.stop();
                    break;
                case S::serviceBack:
                    ASSERT_TRUE(pcscd.start(&why)) << why;
                    break;
            }
            std::vector<std::string> seen;
            const bool ordered = pollUntil(
                [&] {
                    const auto now = exportedMenu(client, items[0]);
                    if (!now) return false;
                    seen = topRowKinds(*now);
                    return seen == kinds;
                },
                20s);
            ASSERT_TRUE(ordered) << ::testing::PrintToString(seen);
        }
        ASSERT_TRUE(clickRow(client, *menu, ids.at("Quit")));
        int status = -1;
        EXPECT_TRUE(vantari->waitForExit(10s, &status));
    }
}

// A panel draws the menu itself and need not say when it closed: the scans that come after
// it opened are held only for a while, not for ever.
TEST(StatusNotifierHosts, AMenuThePanelNeverSaysClosedHoldsScansOnlyForAWhile) {
    if (!gShared.inNamespace) GTEST_SKIP() << gShared.whyNot;
    for (const char* program : {"xfce4-panel", "gdbus", "dbus-daemon"})
        if (!onPath(program)) GTEST_SKIP() << program << " is not installed";
    EndToEndDesk desk;
    std::string why;
    ASSERT_TRUE(desk.start({.ownDisplay = true, .xfcePanel = true, .ownBus = true}, why)) << why;
    const BusClient client = desk.bus();
    auto vantari = desk.startVantari(why);
    ASSERT_TRUE(vantari) << why;
    const auto items = awaitRegisteredItems(client);
    ASSERT_EQ(items.size(), 1u);
    const auto menu = exportedMenu(client, items[0]);
    ASSERT_TRUE(menu);
    std::this_thread::sleep_for(2s);  // the reader's first look

    ASSERT_TRUE(aboutToShow(client, *menu));  // and no "closed" event ever
    VirtualCard card(PrivatePcscd::kSlot0Port, {0x2A});
    ASSERT_TRUE(card.present(&why)) << why;
    EXPECT_TRUE(desk.receiver->waitForText("42", 20s))
        << "held for ever: " << desk.receiver->text();
}

// Clicking a row closes the menu on every panel: a scan held while it was open is typed right
// after the click, not when the panel's silence runs out.
TEST(StatusNotifierHosts, AClickOnARowEndsTheHoldOfAMenuThePanelNeverSaysClosed) {
    if (!gShared.inNamespace) GTEST_SKIP() << gShared.whyNot;
    for (const char* program : {"xfce4-panel", "gdbus", "dbus-daemon"})
        if (!onPath(program)) GTEST_SKIP() << program << " is not installed";
    EndToEndDesk desk;
    std::string why;
    ASSERT_TRUE(desk.start({.ownDisplay = true, .xfcePanel = true, .ownBus = true}, why)) << why;
    const BusClient client = desk.bus();
    auto vantari = desk.startVantari(why);
    ASSERT_TRUE(vantari) << why;
    const auto items = awaitRegisteredItems(client);
    ASSERT_EQ(items.size(), 1u);
    const auto menu = exportedMenu(client, items[0]);
    ASSERT_TRUE(menu);
    const auto ids = idsByLabel(*menu);
    std::this_thread::sleep_for(2s);  // the reader's first look

    ASSERT_TRUE(aboutToShow(client, *menu));
    VirtualCard card(PrivatePcscd::kSlot0Port, {0x2A});
    ASSERT_TRUE(card.present(&why)) << why;
    ASSERT_TRUE(card.awaitUidRequests(1, 5s)) << "the card was never read";
    std::this_thread::sleep_for(500ms);
    desk.receiver->sync();
    ASSERT_EQ(desk.receiver->text(), "") << "typed while the menu was open";
    // The row of the choice already made: a click that changes nothing but closes the menu.
    ASSERT_TRUE(clickRow(client, *menu, ids.at("Normal byte order")));
    EXPECT_TRUE(desk.receiver->waitForText("42", 3s))
        << "still held after the click: " << desk.receiver->text();
}

// sway refuses to run as root; it, its bar, the bus and Vantari run as nobody.
constexpr uid_t kNobody = 65534;

TEST(StatusNotifierHosts, SwaybarDocksVantariStartedFirst) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run sway as another user";
    for (const char* program : {"sway", "swaybar", "setpriv", "gdbus", "dbus-daemon"})
        if (!onPath(program)) GTEST_SKIP() << program << " is not installed";
    TemporaryHome home;
    const fs::path bar = fs::path(home.root()) / "late-swaybar";
    // The bar comes up some seconds after the session, as a panel often does at login.
    std::ofstream(bar) << "#!/bin/sh\nsleep 4\nexec swaybar \"$@\"\n";
    fs::permissions(bar, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read |
                             fs::perms::group_exec | fs::perms::others_exec);
    const fs::path config = fs::path(home.root()) / "sway.conf";
    std::ofstream(config) << "bar {\n  position top\n  tray_output *\n  swaybar_command " +
                                 bar.string() + "\n}\n";
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(home.root()))
        ASSERT_EQ(::chown(entry.path().c_str(), kNobody, kNobody), 0) << entry.path();
    ASSERT_EQ(::chown(home.root().c_str(), kNobody, kNobody), 0);

    const std::vector<std::string> asNobody = {"setpriv", "--reuid=65534", "--regid=65534",
                                               "--clear-groups", "--"};
    std::vector<std::pair<std::string, std::string>> session = {
        {"HOME", home.root()},
        {"XDG_RUNTIME_DIR", home.runtimeDir()},
        {"XDG_CONFIG_HOME", home.configHome()},
        {"WLR_BACKENDS", "headless"},
        {"WLR_LIBINPUT_NO_DEVICES", "1"},
        {"WLR_RENDERER", "pixman"},
        {"DISPLAY", ""},
    };
    std::string why;
    auto bus = SessionBus::start(why, {}, session, asNobody);
    ASSERT_TRUE(bus) << why;
    const BusClient client{bus->address(), asNobody};
    session.emplace_back("DBUS_SESSION_BUS_ADDRESS", bus->address());

    SpawnOptions options;
    options.environment.insert(options.environment.end(), session.begin(), session.end());
    options.discardStderr = true;
    std::vector<std::string> swayArgv = asNobody;
    swayArgv.insert(swayArgv.end(), {"sway", "-c", config.string()});
    auto sway = ChildProcess::spawn(swayArgv, options, why);
    ASSERT_TRUE(sway) << why;
    std::string socket;
    ASSERT_TRUE(pollUntil(
        [&] {
            for (const auto& entry : fs::directory_iterator(home.runtimeDir(), ignored)) {
                const std::string name = entry.path().filename();
                if (name.starts_with("wayland-") && !name.ends_with(".lock")) socket = name;
            }
            return !socket.empty();
        },
        10s))
        << "sway did not come up";

    auto environment = session;
    environment.insert(environment.end(), {{"WAYLAND_DISPLAY", socket},
                                           {"QT_QPA_PLATFORM", "wayland"},
                                           {"XDG_SESSION_TYPE", "wayland"}});
    auto vantari = VantariProcess::start("", home, bus->address(), why, environment, asNobody);
    ASSERT_TRUE(vantari) << why;
    EXPECT_TRUE(registeredItems(client).empty()) << "the bar was there before Vantari";

    const auto items = awaitRegisteredItems(client);
    ASSERT_EQ(items.size(), 1u) << "Vantari did not register with swaybar, or twice";
    int status = -1;
    EXPECT_FALSE(vantari->waitForExit(0ms, &status));
    auto menu = exportedMenu(client, items[0]);
    ASSERT_TRUE(menu);
    expectTheDesignedRows(*menu);
}

}  // namespace
}  // namespace vantari::testing

int main(int argc, char** argv) {
    using namespace vantari::testing;
    return runEndToEndTests(argc, argv, SharedDesktop::Kind::none, gShared);
}
