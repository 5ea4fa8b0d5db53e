// Launch, the status icon and the menu model at rest.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "delegate_fixture.h"

namespace vantari::testing {
namespace {

MenuItem label(std::string id, std::string title) {
    MenuItem item;
    item.id = std::move(id);
    item.title = std::move(title);
    item.enabled = false;
    return item;
}

MenuItem command(std::string id, std::string title, MenuAction action) {
    MenuItem item;
    item.id = std::move(id);
    item.title = std::move(title);
    item.action = action;
    return item;
}

MenuItem choice(std::string id, std::string title, MenuAction action, bool on,
                std::string group = {}) {
    MenuItem item = command(std::move(id), std::move(title), action);
    item.checked = on;
    item.radioGroup = std::move(group);
    return item;
}

MenuItem pad(std::string title, std::int64_t width, bool on) {
    MenuItem item =
        choice("pad." + std::to_string(width), std::move(title), MenuAction::setPad, on, "pad");
    item.tag = width;
    return item;
}

MenuItem disabledUnless(MenuItem item, bool enabled) {
    item.enabled = enabled;
    return item;
}

MenuItem sep(std::string id) {
    return MenuItem::separatorItem(std::move(id));
}

MenuItem submenu(std::string id, std::string title) {
    MenuItem item = command(std::move(id), std::move(title), MenuAction::none);
    item.submenu = true;
    return item;
}

// The rows of the menu itself; its submenu's rows have tests of their own.
MenuModel topLevel(const MenuModel& items) {
    MenuModel rows;
    for (const MenuItem& item : items) {
        if (item.parent.empty()) rows.push_back(item);
    }
    return rows;
}

// The menu of a fresh start with the default settings, permission present.
MenuModel freshMenu() {
    return {
        label("status", "Starting\u2026"),
        sep("switches.separator"),
        choice("enabled", "Type number on scan", MenuAction::toggleEnabled, true),
        choice("beep", "Beep on scan", MenuAction::toggleBeep, true),
        sep("format.separator"),
        label("order.heading", "UID number format"),
        choice("order.normal", "Normal byte order", MenuAction::setOrderNormal, true, "order"),
        choice("order.reversed", "Reversed byte order", MenuAction::setOrderReversed, false,
               "order"),
        label("pad.heading", "Zero-pad to width"),
        pad("Off", 0, true),
        pad("8 digits", 8, false),
        pad("10 digits", 10, false),
        pad("12 digits", 12, false),
        label("terminator.heading", "After typing the number"),
        choice("terminator.enter", "Press Enter", MenuAction::setTermEnter, true, "terminator"),
        choice("terminator.tab", "Press Tab", MenuAction::setTermTab, false, "terminator"),
        choice("terminator.none", "Nothing", MenuAction::setTermNone, false, "terminator"),
        submenu("format", "Number format"),
        sep("last.separator"),
        disabledUnless(command("copyLast", "Copy last number", MenuAction::copyLast), false),
        disabledUnless(command("typeLast", "Type last number now", MenuAction::typeLast), false),
        sep("app.separator"),
        choice("openAtLogin", "Open at login", MenuAction::toggleLogin, false),
        command("about", "About Vantari", MenuAction::showAbout),
        command("quit", "Quit", MenuAction::quit),
    };
}

TEST_F(DelegateTest, ConstructionOnlySetsInitialValues) {
    auto& app = makeDelegate();
    EXPECT_EQ(app.readerStatus(), "Starting\u2026");
    EXPECT_EQ(app.readerCount(), 0);
    EXPECT_FALSE(app.lastValue());
    EXPECT_FALSE(app.lastHex());
    EXPECT_TRUE(log.events().empty());
    EXPECT_FALSE(reader->started);
    EXPECT_EQ(statusBar.created, 0);
}

TEST_F(DelegateTest, LaunchWithPermissionBuildsEverythingInOrderAndAsksNothing) {
    makeDelegate();
    delegate->applicationDidFinishLaunching();
    EXPECT_EQ(log.events(),
              (std::vector<std::string>{"status item created", "icon wave.3.right.slash", "title ",
                                        "menu attached", "menu 25 items", "reader onStatus",
                                        "reader onScan", "reader start"}));
    EXPECT_EQ(topLevel(statusBar.item.items), freshMenu());
    EXPECT_EQ(statusBar.item.accessibilityDescription, "Vantari");
    EXPECT_EQ(keys->prompts, 0);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(DelegateTest, LaunchWithoutPermissionPromptsOnceAndWarnsInTheMenu) {
    keys->trusted = false;
    makeDelegate();
    delegate->applicationDidFinishLaunching();
    EXPECT_EQ(log.events().back(), "keys prompt");
    EXPECT_EQ(keys->prompts, 1);
    EXPECT_TRUE(alerts.shown.empty());

    MenuModel expected = freshMenu();
    expected.insert(expected.begin() + 1,
                    {sep("typing.separator"),
                     command("typing.blocked",
                             "\u26A0\uFE0E Cannot type: install vantari-uinput for /dev/uinput",
                             MenuAction::grantAccessibility)});
    EXPECT_EQ(topLevel(statusBar.item.items), expected);

    // Granted later: the next opening no longer warns.
    keys->trusted = true;
    statusBar.item.open();
    EXPECT_EQ(topLevel(statusBar.item.items), freshMenu());
}

TEST_F(DelegateTest, WithoutLoginItemsAboutFollowsTheSeparator) {
    capabilities.loginItems = false;
    launch();
    const auto titles = menuTitles();
    ASSERT_EQ(titles.size(), 24u);
    EXPECT_EQ(titles[20], "Type last number now");
    EXPECT_EQ(titles[21], "---");
    EXPECT_EQ(titles[22], "About Vantari");
    EXPECT_EQ(titles[23], "Quit");
}

TEST_F(DelegateTest, OpenAtLoginShowsTheServiceStateAtEveryOpening) {
    launch();
    EXPECT_FALSE(*row("Open at login").checked);
    loginItems.enabled = true;  // changed outside the application
    statusBar.item.open();
    EXPECT_TRUE(*row("Open at login").checked);
}

TEST_F(DelegateTest, StatusReportsDriveIconAndFirstRow) {
    launch();
    struct Case {
        std::int64_t count;
        std::string text;
        std::string icon;
    };
    const Case cases[] = {
        {2, "2 readers connected", "wave.3.right"},
        {0, "No reader connected", "wave.3.right.slash"},
        {1, "1 reader connected", "wave.3.right"},
        {-1, "Reader error: odd", "wave.3.right.slash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        log.clear();
        reader->deliverStatus(c.count, c.text);
        EXPECT_EQ(log.events(),
                  (std::vector<std::string>{"icon " + c.icon, "title ", "menu 25 items"}));
        EXPECT_EQ(statusBar.item.image, c.icon);
        EXPECT_EQ(statusBar.item.items.front(), label("status", c.text));
        EXPECT_EQ(delegate->readerCount(), c.count);
    }
}

// The reader's words for a missing card service name a library call and an error code; the
// rows name the service and how to start it, and keep those words in the tool tip.
TEST_F(DelegateTest, CardServiceDownIsNamedWithHowToStartIt) {
    launch();
    const std::string raw =
        "PC/SC unavailable: SCardEstablishContext: Service not available. (0x8010001D)";
    reader->deliverStatus({ReaderState::serviceNotRunning, 0, 0x8010001D, raw});
    EXPECT_EQ(statusBar.item.image, "wave.3.right.xmark");
    ASSERT_GE(statusBar.item.items.size(), 2u);
    const MenuItem& status = statusBar.item.items[0];
    const MenuItem& hint = statusBar.item.items[1];
    EXPECT_EQ(status.title, "Card service (pcscd) is not running");
    EXPECT_EQ(hint.title, "Start it: sudo systemctl start pcscd.socket");
    for (const MenuItem* item : {&status, &hint}) {
        EXPECT_FALSE(item->enabled.value_or(true));
        EXPECT_TRUE(item->toolTip.ends_with("\n\n" + raw)) << item->toolTip;
    }
    EXPECT_EQ(delegate->readerStatus(), raw);  // About and the probe keep the reader's words

    reader->deliverStatus(1, "1 reader connected");
    EXPECT_EQ(menuTitles()[1], "---");
    EXPECT_TRUE(statusBar.item.items[0].toolTip.empty());
}

// A service that runs but refuses this session is not "not running": starting it would not
// help. Each kind of trouble gets its own words and advice, chosen by the reported state, not
// by the words of the report.
TEST_F(DelegateTest, EachKindOfCardServiceTroubleHasItsOwnRows) {
    launch();
    struct Case {
        ReaderStatus status;
        std::string title;
        std::string hint;
        MenuAction hintAction;
        bool down;
    };
    const std::string refusedRaw =
        "PC/SC unavailable: SCardEstablishContext: An internal communications error has been "
        "detected. (0x80100013)";
    const Case cases[] = {
        {{ReaderState::serviceNotRunning, 0, 0x8010001D, "PC/SC unavailable: a"},
         "Card service (pcscd) is not running",
         "Start it: sudo systemctl start pcscd.socket",
         MenuAction::none,
         true},
        {{ReaderState::serviceRefused, 0, 0x80100013, refusedRaw},
         "Card service (pcscd) refuses this session",
         "How an administrator allows it\u2026",
         MenuAction::openServiceHelp,
         true},
        {{ReaderState::serviceError, 0, 0x80100006, "PC/SC unavailable: c"},
         "Card service (pcscd) cannot be used",
         "Restart it: sudo systemctl restart pcscd (error 0x80100006)",
         MenuAction::none,
         true},
        // The words alone decide nothing.
        {{ReaderState::readerError, 0, 0x80100013, "PC/SC unavailable: not the service"},
         "PC/SC unavailable: not the service",
         "---",
         MenuAction::none,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        reader->deliverStatus(c.status);
        EXPECT_EQ(delegate->cardServiceDown(), c.down);
        EXPECT_EQ(statusBar.item.image, c.down ? "wave.3.right.xmark" : "wave.3.right.slash");
        ASSERT_GE(statusBar.item.items.size(), 2u);
        const MenuItem& status = statusBar.item.items[0];
        const MenuItem& hint = statusBar.item.items[1];
        EXPECT_EQ(status.title, c.title);
        EXPECT_EQ(menuTitles()[1], c.hint);
        if (!c.down) continue;
        EXPECT_EQ(hint.action, c.hintAction);
        EXPECT_EQ(hint.enabled.value_or(true), c.hintAction != MenuAction::none);
        EXPECT_TRUE(status.toolTip.ends_with("\n\n" + c.status.text)) << status.toolTip;
        EXPECT_EQ(hint.toolTip, status.toolTip);
    }
}

TEST_F(DelegateTest, TheRefusedRowOpensTheHelpOnThePolkitRule) {
    launch();
    reader->deliverStatus({ReaderState::serviceRefused, 0, 0x80100013, "PC/SC unavailable: x"});
    log.clear();
    delegate->perform(MenuAction::openServiceHelp);
    EXPECT_EQ(log.events(), (std::vector<std::string>{std::string("open ") + kHelpUrl +
                                                      "#card-service-refused"}));
}

// Rows are matched by id in the shell, so an id must name one row in every state: unique
// within a menu, and the same row whichever rows come and go around it.
TEST_F(DelegateTest, EveryRowKeepsItsIdWhateverRowsComeAndGo) {
    launch();
    std::map<std::string, std::string> seen;  // id -> the row's action and tag
    auto check = [&](const std::string& state) {
        SCOPED_TRACE(state);
        std::set<std::string> ids;
        for (const MenuItem& item : statusBar.item.items) {
            EXPECT_FALSE(item.id.empty()) << item.title;
            EXPECT_TRUE(ids.insert(item.id).second) << "repeated id " << item.id;
            const std::string what = item.separator ? std::string("separator")
                                                    : std::to_string(int(item.action)) + "/" +
                                                          std::to_string(item.tag.value_or(-1));
            const auto [it, fresh] = seen.emplace(item.id, what);
            EXPECT_EQ(it->second, what) << item.id;
        }
    };
    check("fresh");
    keys->trusted = false;
    statusBar.item.open();
    check("warning row");
    reader->deliverStatus({ReaderState::serviceNotRunning, 0, 0x8010001D, "gone"});
    check("service down");
    reader->deliverStatus({ReaderState::serviceRefused, 0, 0x80100013, "refused"});
    check("service refused");
    keys->trusted = true;
    reader->deliverScan({0x01, 0x02});
    check("after a scan");
    EXPECT_EQ(seen.size(), 54u);  // every row any state shows, counted once (24 in the submenu)
}

TEST_F(DelegateTest, WithoutSymbolImagesTheTitleIsShown) {
    struct Case {
        bool capability;
        bool symbolsExist;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.capability);
        capabilities.symbolImages = c.capability;
        statusBar.item.symbolsExist = c.symbolsExist;
        launch();
        EXPECT_EQ(statusBar.item.image, "");
        EXPECT_EQ(statusBar.item.title, "NFC\u26A0");
        reader->deliverStatus(1, "1 reader connected");
        EXPECT_EQ(statusBar.item.title, "NFC");
        EXPECT_EQ(log.withPrefix("icon"), std::vector<std::string>{"icon cleared"});
        reader->deliverStatus(0, "No reader connected");
        EXPECT_EQ(statusBar.item.title, "NFC\u26A0");
    }
}

TEST_F(DelegateTest, WithoutAButtonTheIconIsLeftAlone) {
    statusBar.item.hasButton = false;
    launch();
    reader->deliverStatus(1, "1 reader connected");
    EXPECT_TRUE(log.withPrefix("icon").empty());
    EXPECT_TRUE(log.withPrefix("title").empty());
    EXPECT_EQ(statusBar.item.items.front().title, "1 reader connected");
}

TEST_F(DelegateTest, StoredWidthThatIsNotOfferedChecksNoWidthRow) {
    ASSERT_TRUE(store->setInteger("padWidth", 7));
    launch();
    EXPECT_EQ(checkedTitles(), (std::vector<std::string>{"Type number on scan", "Beep on scan",
                                                         "Normal byte order", "Press Enter"}));
}

TEST_F(DelegateTest, UnreadableStoredChoicesCheckTheFallbacks) {
    ASSERT_TRUE(store->setString("terminator", "Tab"));
    ASSERT_TRUE(store->setString("byteOrder", "Reversed"));
    ASSERT_TRUE(store->setBool("enabled", false));
    ASSERT_TRUE(store->setBool("beepOnScan", false));
    launch();
    EXPECT_EQ(checkedTitles(),
              (std::vector<std::string>{"Normal byte order", "Off", "Press Enter"}));
}

TEST_F(DelegateTest, CallbacksAfterTheDelegateIsGoneDoNothing) {
    launch();
    auto onStatus = reader->onStatus;
    auto onScan = reader->onScan;
    delegate.reset();
    log.clear();
    onStatus({ReaderState::readers, 1, 0, "1 reader connected"});
    onScan({0x04, 0xA1}, "Fake 00 00");
    EXPECT_TRUE(log.events().empty());
    EXPECT_TRUE(keys->typed.empty());
}

TEST_F(DelegateTest, TerminationStopsAndJoinsTheReaderAndWritesTheSettingsOut) {
    launch();
    delegate->setPad(12);
    EXPECT_TRUE(delegate->applicationWillTerminate());
    EXPECT_EQ(log.withPrefix("reader"), (std::vector<std::string>{"reader stop", "reader join"}));
    reader->ends = false;  // stuck in a card exchange: the caller must not wait for it
    EXPECT_FALSE(delegate->applicationWillTerminate());
    // What reached the file is there for a fresh reader of it.
    SettingsFileStore reread(directory + "/Vantari.conf");
    EXPECT_EQ(reread.integerForKey("padWidth"), 12);
}

}  // namespace
}  // namespace vantari::testing
