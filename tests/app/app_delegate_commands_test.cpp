// The menu's commands, the login switch, the alerts and quitting.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/version.h"
#include "delegate_fixture.h"

namespace vantari::testing {
namespace {

// Four UID bytes; the menu checks below expect them shown as "Last scan: 77705923", which is
// 0x04A1B2C3 read as one big-endian number.
const std::vector<std::uint8_t> kUid = {0x04, 0xA1, 0xB2, 0xC3};

TEST_F(DelegateTest, AChoiceThatCannotBeSavedIsSaidUntilAWriteSucceeds) {
    namespace fs = std::filesystem;
    const std::string file = directory + "/Vantari.conf";
    // A directory at the settings path makes every write fail, with the "is not a regular file"
    // reason that the warning row quotes.
    fs::create_directory(file);  // where the file belongs
    launch();
    const std::string warning =
        "\u26A0\uFE0E Changes will not be kept: " + file + " is not a regular file";
    // Counts the rows whose title is exactly the warning. A duplicated warning row would count as
    // 2 and fail the checks for 0.
    const auto shown = [&] {
        const auto titles = menuTitles();
        return std::count(titles.begin(), titles.end(), warning);
    };
    EXPECT_EQ(shown(), 0);
    delegate->perform(MenuAction::setOrderReversed);
    // The warning appears only once a choice has to be written. It sits at index 1, right after
    // the status row.
    ASSERT_EQ(menuTitles()[1], warning);
    EXPECT_EQ(row(warning).enabled, false);
    EXPECT_FALSE(row(warning).toolTip.empty());
    EXPECT_TRUE(*row("Reversed byte order").checked) << "the choice holds for this run";
    // Removing the directory makes the path writable again. The next choice then writes, and the
    // warning row goes.
    fs::remove(file);
    delegate->perform(MenuAction::setTermTab);
    EXPECT_EQ(shown(), 0);
    SettingsFileStore reread(file);
    // Reading the file back shows both the earlier reversed order and the later tab terminator. A
    // choice made while writes failed is kept once a later write succeeds.
    EXPECT_EQ(reread.stringForKey("byteOrder"), "reversed");
    EXPECT_EQ(reread.stringForKey("terminator"), "tab");
}

// Choices the file could not take are written at quit when it can take them by then, and
// otherwise named in one line; none is dropped on the way (both texts of the dialog included).
TEST_F(DelegateTest, ChoicesTheFileCouldNotTakeAreWrittenAtQuitOrNamed) {
    namespace fs = std::filesystem;
    const std::string file = directory + "/Vantari.conf";
    // Runs the same steps twice: once with the path made writable before quit, once with it still
    // a directory at quit.
    for (const bool mendedBeforeQuit : {true, false}) {
        SCOPED_TRACE(mendedBeforeQuit ? "mended before quit" : "still broken at quit");
        // remove_all clears the directory left by the previous pass, even if it holds entries, and
        // the broken state is then made again.
        fs::remove_all(file);
        fs::create_directory(file);  // where the file belongs
        launch();
        std::vector<std::string> lines;
        // Collects each line the settings report. It is set after launch, so only lines caused by
        // these choices and by quit are caught.
        settings->setReporter([&](std::string_view line) { lines.emplace_back(line); });
        const std::string warning =
            "\u26A0\uFE0E Changes will not be kept: " + file + " is not a regular file";
        const auto warned = [&] {
            const auto titles = menuTitles();
            return std::find(titles.begin(), titles.end(), warning) != titles.end();
        };
        delegate->perform(MenuAction::setOrderReversed);
        EXPECT_TRUE(warned());
        delegate->perform(MenuAction::editAffixes);
        // Applying the dialog stores two texts, which is why the quit line names prefix and suffix
        // as separate keys.
        ASSERT_TRUE(affixDialog.apply(Affixes{"A", "B"}));
        affixDialog.close();
        EXPECT_TRUE(warned()) << "a later choice says so too";
        delegate->perform(MenuAction::setTermTab);
        EXPECT_TRUE(warned()) << "a later choice says so too";
        EXPECT_EQ(settings->suffix(), "B") << "the choice holds for this run";

        if (mendedBeforeQuit) fs::remove(file);
        // Quit retries the unkept choices. The fake reader ends in time here, so termination
        // reports true.
        EXPECT_TRUE(delegate->applicationWillTerminate());
        // The delegate is gone before the file is reread, so the reread sees only what quit left.
        delegate.reset();
        SettingsFileStore reread(file);
        if (mendedBeforeQuit) {
            // The streamed message is only evaluated when the check fails, so front() is reached
            // only when a stray line exists.
            EXPECT_TRUE(lines.empty()) << lines.front();
            EXPECT_EQ(reread.stringForKey("byteOrder"), "reversed");
            EXPECT_EQ(reread.stringForKey("terminator"), "tab");
            EXPECT_EQ(reread.stringForKey("prefix"), "A");
            EXPECT_EQ(reread.stringForKey("suffix"), "B");
        } else {
            ASSERT_EQ(lines.size(), 1u);
            // A single line names each unkept key once, then the reason in parentheses. No choice
            // is left out, including both texts of the dialog.
            EXPECT_EQ(lines[0], "settings: not kept: byteOrder, prefix, suffix, terminator (" +
                                    file + " is not a regular file)");
        }
    }
}

TEST_F(DelegateTest, ChoiceCommandsStoreTheChoiceMoveTheCheckAndRebuild) {
    launch();
    // A scan comes first, so every rebuilt menu must still carry the last-scan row at index 1.
    reader->deliverScan(kUid);
    log.clear();
    struct Case {
        MenuAction action;
        std::int64_t tag;
        std::vector<std::string> checked;
    };
    // The steps run in order, so each case starts from the state the one before left. Each list is
    // the full set of checked titles, top to bottom. The first toggleEnabled turns typing off and
    // the second turns it back on.
    const Case cases[] = {
        {MenuAction::toggleEnabled, 0, {"Beep on scan", "Normal byte order", "Off", "Press Enter"}},
        {MenuAction::toggleEnabled,
         0,
         {"Type number on scan", "Beep on scan", "Normal byte order", "Off", "Press Enter"}},
        {MenuAction::setOrderReversed,
         0,
         {"Type number on scan", "Beep on scan", "Reversed byte order", "Off", "Press Enter"}},
        {MenuAction::setPad,
         10,
         {"Type number on scan", "Beep on scan", "Reversed byte order", "10 digits",
          "Press Enter"}},
        {MenuAction::setTermTab,
         0,
         {"Type number on scan", "Beep on scan", "Reversed byte order", "10 digits", "Press Tab"}},
        {MenuAction::setTermNone,
         0,
         {"Type number on scan", "Beep on scan", "Reversed byte order", "10 digits", "Nothing"}},
        {MenuAction::setPad,
         8,
         {"Type number on scan", "Beep on scan", "Reversed byte order", "8 digits", "Nothing"}},
        {MenuAction::setPad,
         12,
         {"Type number on scan", "Beep on scan", "Reversed byte order", "12 digits", "Nothing"}},
        {MenuAction::setPad,
         0,
         {"Type number on scan", "Beep on scan", "Reversed byte order", "Off", "Nothing"}},
        {MenuAction::setOrderNormal,
         0,
         {"Type number on scan", "Beep on scan", "Normal byte order", "Off", "Nothing"}},
        {MenuAction::setTermEnter,
         0,
         {"Type number on scan", "Beep on scan", "Normal byte order", "Off", "Press Enter"}},
    };
    for (const auto& c : cases) {
        // Labels each failure as the action's number times 100 plus its tag. For example, setPad
        // with tag 10 reads as setPad's value ×100 + 10.
        SCOPED_TRACE(static_cast<int>(c.action) * 100 + c.tag);
        const int before = statusBar.item.menuUpdates;
        delegate->perform(c.action, c.tag);
        // Every choice command rebuilds the menu exactly once.
        EXPECT_EQ(statusBar.item.menuUpdates, before + 1);
        EXPECT_EQ(checkedTitles(), c.checked);
        EXPECT_EQ(menuTitles()[1], "Last scan: 77705923");
    }
    // The choices are in the store under their keys and text values.
    EXPECT_EQ(store->stringForKey("byteOrder"), "normal");
    EXPECT_EQ(store->stringForKey("terminator"), "enter");
    EXPECT_EQ(store->integerForKey("padWidth"), 0);
    EXPECT_TRUE(store->boolForKey("enabled"));
    // None of these choices plays the scan sound. Only turning the beep switch on does, as the
    // beep test shows.
    EXPECT_TRUE(log.withPrefix("sound").empty());
}

TEST_F(DelegateTest, EveryChoiceRowHandedBackAsTheShellDoesChecksItselfAlone) {
    launch();
    // A copy of the rows at launch. Each row's own action and tag are handed back, as the shell
    // would do on a click.
    const MenuModel rows = statusBar.item.items;
    int choices = 0;
    for (const MenuItem& choice : rows) {
        // Rows without a radio group are switches or commands and are skipped.
        if (choice.radioGroup.empty()) continue;
        SCOPED_TRACE(choice.id);
        ++choices;
        delegate->perform(choice.action, choice.tag.value_or(0));
        for (const MenuItem& now : statusBar.item.items) {
            if (now.radioGroup == choice.radioGroup) {
                // Within the clicked row's group, exactly that row is checked. Every other row is
                // explicitly unchecked, not left unset.
                EXPECT_EQ(now.checked, std::optional(now.id == choice.id)) << now.id;
            }
        }
    }
    // The groups add up to 27 radio rows, counted across the top menu and its submenus.
    EXPECT_EQ(choices, 3 + 2 + 4 + 3 + 6 + 3 + 2 + 4)
        << "same card again, order, fill, after typing, the format submenu's";
}

TEST_F(DelegateTest, BeepSwitchPlaysASampleOnlyWhenTurnedOn) {
    launch();
    delegate->toggleBeep();  // on -> off
    EXPECT_EQ(log.events(), std::vector<std::string>{"menu 27 items"});
    EXPECT_FALSE(settings->beepOnScan());
    log.clear();
    delegate->toggleBeep();  // off -> on
    // Turning the beep off logs only the rebuild. Turning it on plays a sample sound before the
    // rebuild.
    EXPECT_EQ(log.events(), (std::vector<std::string>{"sound", "menu 27 items"}));
    EXPECT_TRUE(settings->beepOnScan());
}

TEST_F(DelegateTest, CopyLastPutsExactlyTheNumber) {
    // Width 10 pads the 8-digit 77705923 to 0077705923.
    ASSERT_TRUE(store->setInteger("padWidth", 10));
    launch();
    // Before any scan there is nothing to copy, and the clipboard stays untouched.
    delegate->copyLast();
    EXPECT_FALSE(clipboard.text);
    reader->deliverScan(kUid);
    log.clear();
    delegate->perform(MenuAction::copyLast);
    EXPECT_EQ(clipboard.text, "0077705923");
    // Only the clipboard event is logged: copying does not rebuild the menu.
    EXPECT_EQ(log.events(), std::vector<std::string>{"clipboard 0077705923"});
}

TEST_F(DelegateTest, TypeLastWithoutPermissionAlertsAndSchedulesNothing) {
    launch();
    // Typing on scan is off, so the scan records a number without typing it. That leaves only
    // typeLast to try.
    ASSERT_TRUE(store->setBool("enabled", false));
    reader->deliverScan({0x01});
    keys->trusted = false;
    delegate->typeLast();
    EXPECT_EQ(alerts.shown.size(), 1u);
    // Without permission, typeLast alerts and queues no delayed typing.
    EXPECT_EQ(queue.size(), 0u);
    keys->trusted = true;
    // The predicate never holds, so the queue runs the full 400 ms. With trust back, anything
    // queued would type now, and nothing must.
    queue.runUntil([] { return false; }, std::chrono::milliseconds(400));
    EXPECT_TRUE(keys->typed.empty());
}

TEST_F(DelegateTest, GrantAccessibilityPromptsAndOpensTheHelpPage) {
    launch();
    delegate->perform(MenuAction::grantAccessibility);
    // The permission prompt comes first, then the help page at its no-session section.
    EXPECT_EQ(log.events(), (std::vector<std::string>{
                                "keys prompt", std::string("open ") + kHelpUrl + "#no-session"}));
}

TEST_F(DelegateTest, LoginSwitchRegistersOrUnregistersByTheServiceState) {
    launch();
    // The fake starts unregistered, so the first toggle registers. The row's check follows the
    // service's state.
    delegate->perform(MenuAction::toggleLogin);
    EXPECT_EQ(log.events(), (std::vector<std::string>{"login register", "menu 27 items"}));
    EXPECT_TRUE(*row("Open at login").checked);
    log.clear();
    delegate->toggleLogin();
    EXPECT_EQ(log.events(), (std::vector<std::string>{"login unregister", "menu 27 items"}));
    EXPECT_FALSE(*row("Open at login").checked);
    // A successful toggle writes nothing to the system log.
    EXPECT_TRUE(systemLog.messages.empty());
}

TEST_F(DelegateTest, LoginSwitchFailureWritesOneSystemLogMessageAsPlainText) {
    launch();
    // The reason holds "%s" and "%", which must reach the log verbatim, as plain text.
    loginItems.failure = "Cannot write /home/a%sb/.config/autostart: 100% full";
    delegate->toggleLogin();
    EXPECT_EQ(
        systemLog.messages,
        std::vector<std::string>{
            "Login item toggle failed: Cannot write /home/a%sb/.config/autostart: 100% full"});
    // A failed toggle still rebuilds the menu, leaves the row unchecked and shows no alert.
    EXPECT_EQ(log.events().back(), "menu 27 items");
    EXPECT_FALSE(*row("Open at login").checked);
    EXPECT_TRUE(alerts.shown.empty());

    log.clear();
    // With the service reporting enabled, the next toggle unregisters. The failure is still set,
    // so a second log message follows.
    loginItems.enabled = true;
    delegate->toggleLogin();
    EXPECT_EQ(log.withPrefix("login"), std::vector<std::string>{"login unregister"});
    EXPECT_EQ(systemLog.messages.size(), 2u);
}

TEST_F(DelegateTest, LoginSwitchWithoutTheCapabilityDoesNothing) {
    // Without the capability the switch logs nothing at all, not even a rebuild.
    capabilities.loginItems = false;
    launch();
    delegate->toggleLogin();
    EXPECT_TRUE(log.events().empty());
}

TEST_F(DelegateTest, AboutEndsWithTheStatusExactlyAsReported) {
    launch();
    // The about text must end with this status string exactly as the reader delivered it.
    reader->deliverStatus(1, "1 reader connected");
    log.clear();
    delegate->perform(MenuAction::showAbout);
    ASSERT_EQ(alerts.shown.size(), 1u);
    const auto& about = alerts.shown.front();
    EXPECT_EQ(about.message, "Vantari");
    EXPECT_EQ(
        about.informativeText,
        "Version " + std::string(kVersion) +
            "\nFree software under the GNU General Public License, version 3 or later "
            "(GPL-3.0-or-later).\n\n"
            "Reads a card UID from a PC/SC NFC reader (e.g. ACR1252U), converts it to a number, "
            "and types it into the focused app \u2014 for assigning cards to employees and "
            "unlocking the Odoo register.\n\nReader: 1 reader connected");
    EXPECT_EQ(about.buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(about.icon, "vantari");
    // The activate event is logged before the alert.
    EXPECT_EQ(log.events(), (std::vector<std::string>{"activate", "alert Vantari"}));
}

TEST_F(DelegateTest, QuitAsksTheApplicationToTerminate) {
    launch();
    delegate->perform(MenuAction::quit);
    EXPECT_EQ(application.terminated, 1);
    EXPECT_FALSE(reader->stopped);  // that is the termination handling's job
}

TEST_F(DelegateTest, CommandsThatNeedNoRebuildDoNotRebuild) {
    launch();
    reader->deliverScan(kUid);
    log.clear();
    // None of these five commands may rebuild the menu or change the icon.
    const int before = statusBar.item.menuUpdates;
    delegate->copyLast();
    delegate->typeLast();
    delegate->grantAccessibility();
    delegate->showAbout();
    delegate->quit();
    EXPECT_EQ(statusBar.item.menuUpdates, before);
    EXPECT_TRUE(log.withPrefix("icon").empty());
}

}  // namespace
}  // namespace vantari::testing
