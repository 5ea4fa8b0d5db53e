// Launch, the status icon and the menu model at rest.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "delegate_fixture.h"

namespace vantari::testing {
namespace {

// A disabled row with only a title, used for headings and status lines.
MenuItem label(std::string id, std::string title) {
    MenuItem item;
    item.id = std::move(id);
    item.title = std::move(title);
    item.enabled = false;
    return item;
}

// A row that runs its action, with enabled left at MenuItem's default.
MenuItem command(std::string id, std::string title, MenuAction action) {
    MenuItem item;
    item.id = std::move(id);
    item.title = std::move(title);
    item.action = action;
    return item;
}

// A checkable row: with a group it is a radio row, without one it is a switch.
MenuItem choice(std::string id, std::string title, MenuAction action, bool on,
                std::string group = {}) {
    MenuItem item = command(std::move(id), std::move(title), action);
    item.checked = on;
    item.radioGroup = std::move(group);
    return item;
}

// A fill-width radio row whose id and tag both carry the width. For example, 10 gives id "pad.10"
// and tag 10.
MenuItem pad(std::string title, std::int64_t width, bool on) {
    MenuItem item =
        choice("pad." + std::to_string(width), std::move(title), MenuAction::setPad, on, "pad");
    item.tag = width;
    return item;
}

// Takes the row by value and returns the copy with enabled set.
MenuItem disabledUnless(MenuItem item, bool enabled) {
    item.enabled = enabled;
    return item;
}

MenuItem sep(std::string id) {
    return MenuItem::separatorItem(std::move(id));
}

MenuItem submenu(std::string id, std::string title) {
    // A submenu row carries MenuAction::none, since only its children act.
    MenuItem item = command(std::move(id), std::move(title), MenuAction::none);
    item.submenu = true;
    return item;
}

// Until a reader that can be told is listed, the reader's own beep cannot be switched.
MenuItem readerBeepUnsupported() {
    MenuItem item = disabledUnless(
        choice("readerBeep", "Reader beeps on each card (no connected reader can be told)",
               MenuAction::toggleReaderBeep, false),
        false);
    // The tooltip names the readers whose beep can be switched.
    item.toolTip =
        "Vantari can switch the beep of ACS ACR122U, ACR1252U and ACR1552U readers; the other "
        "readers keep their own behaviour.";
    return item;
}

// The rows of the menu itself; its submenu's rows have tests of their own.
MenuModel topLevel(const MenuModel& items) {
    MenuModel rows;
    for (const MenuItem& item : items) {
        // Child rows carry their parent's id, so an empty parent marks a top-level row.
        if (item.parent.empty()) rows.push_back(item);
    }
    return rows;
}

// The menu of a fresh start with the default settings, permission present.
MenuModel freshMenu() {
    // Order matters: the models are compared row by row.
    return {
        label("status", "Starting\u2026"),
        sep("switches.separator"),
        choice("enabled", "Type number on scan", MenuAction::toggleEnabled, true),
        choice("beep", "Beep on scan", MenuAction::toggleBeep, true),
        readerBeepUnsupported(),
        submenu("sameCard", "Same card again"),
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
    // makeDelegate only constructs. Nothing is logged, the reader is not started and no status
    // item exists until launch.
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
    // Launch creates the item, sets the icon and an empty title, and attaches and fills the menu.
    // It then wires the reader's three callbacks, passes the choices and only then starts the
    // reader.
    EXPECT_EQ(log.events(),
              (std::vector<std::string>{"status item created", "icon wave.3.right.slash", "title ",
                                        "menu attached", "menu 27 items", "reader onStatus",
                                        "reader onScan", "reader onNotice", "reader choices",
                                        "reader start"}));
    // Only top-level rows are compared; the submenu rows have tests of their own.
    EXPECT_EQ(topLevel(statusBar.item.items), freshMenu());
    EXPECT_EQ(statusBar.item.accessibilityDescription, "Vantari");
    EXPECT_EQ(keys->prompts, 0);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(DelegateTest, LaunchWithoutPermissionPromptsOnceAndWarnsInTheMenu) {
    keys->trusted = false;
    makeDelegate();
    delegate->applicationDidFinishLaunching();
    // The permission prompt is the last step of launch, after the reader starts.
    EXPECT_EQ(log.events().back(), "keys prompt");
    EXPECT_EQ(keys->prompts, 1);
    EXPECT_TRUE(alerts.shown.empty());

    MenuModel expected = freshMenu();
    // The warning and its separator go in right after the status row, at index 1.
    expected.insert(expected.begin() + 1,
                    {sep("typing.separator"),
                     command("typing.blocked",
                             "\u26A0\uFE0E Cannot type: install vantari-uinput for /dev/uinput",
                             MenuAction::grantAccessibility)});
    EXPECT_EQ(topLevel(statusBar.item.items), expected);

    // Granted later: the next opening no longer warns.
    keys->trusted = true;
    // Opening the menu checks permission again and rebuilds without the warning.
    statusBar.item.open();
    EXPECT_EQ(topLevel(statusBar.item.items), freshMenu());
}

TEST_F(DelegateTest, TheRefusedRowOpensTheHelpOnThePolkitRule) {
    launch();
    // Puts the reader in the refused state so the help command has a row to belong to.
    reader->deliverStatus({ReaderState::serviceRefused, 0, 0x80100013, "PC/SC unavailable: x"});
    log.clear();
    delegate->perform(MenuAction::openServiceHelp);
    EXPECT_EQ(log.events(), (std::vector<std::string>{std::string("open ") + kHelpUrl +
                                                      "#card-service-refused"}));
}

TEST_F(DelegateTest, TheReaderBeepHelpRowOpensTheSectionOnTheDriversSetting) {
    launch();
    log.clear();
    delegate->perform(MenuAction::openReaderBeepHelp);
    EXPECT_EQ(log.events(),
              (std::vector<std::string>{std::string("open ") + kHelpUrl + "#reader-beep-refused"}));
}

TEST_F(DelegateTest, CallbacksAfterTheDelegateIsGoneDoNothing) {
    launch();
    // Copies of the callbacks outlive the delegate, as the reader's own would.
    auto onStatus = reader->onStatus;
    auto onScan = reader->onScan;
    delegate.reset();
    log.clear();
    // Late status and scan calls reach nothing: no log event and no typing.
    onStatus({ReaderState::readers, 1, 0, "1 reader connected"});
    onScan({0x04, 0xA1}, "Fake 00 00");
    EXPECT_TRUE(log.events().empty());
    EXPECT_TRUE(keys->typed.empty());
}

TEST_F(DelegateTest, TerminationStopsAndJoinsTheReaderAndWritesTheSettingsOut) {
    launch();
    delegate->setPad(12);
    // The first termination stops and joins the reader and returns true.
    EXPECT_TRUE(delegate->applicationWillTerminate());
    EXPECT_EQ(log.withPrefix("reader"), (std::vector<std::string>{"reader stop", "reader join"}));
    reader->ends = false;  // stuck in a card exchange: the caller must not wait for it
    // With the reader stuck, termination returns false rather than waiting.
    EXPECT_FALSE(delegate->applicationWillTerminate());
    // What reached the file is there for a fresh reader of it.
    SettingsFileStore reread(directory + "/Vantari.conf");
    // The pad width set earlier has reached the file.
    EXPECT_EQ(reread.integerForKey("padWidth"), 12);
}

}  // namespace
}  // namespace vantari::testing
