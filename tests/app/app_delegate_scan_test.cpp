// What one scan does, and in which order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "delegate_fixture.h"

namespace vantari::testing {
namespace {

const std::vector<std::uint8_t> kUid = {0x04, 0xA1, 0xB2, 0xC3};  // 77705923

// Only the key events, one per typed key.
std::vector<std::string> keysOf(const EventLog& log) {
    return log.withPrefix("key ");
}

TEST_F(DelegateTest, ScanRecordsTypesThenShowsAndSoundsInThatOrder) {
    // Width 10 gives the typed number leading zeros: 77705923 becomes 0077705923.
    ASSERT_TRUE(store->setInteger("padWidth", 10));
    launch();
    // At every outside effect, note what the delegate had recorded by then.
    std::vector<std::string> seen;
    // Runs at each logged event and tags it with lastValue at that moment, or "none".
    log.observer = [&](const std::string& event) {
        seen.push_back(event + " @" + delegate->lastValue().value_or("none"));
    };
    reader->deliverScan(kUid);
    // Every entry below carries @0077705923, so the number is recorded before the first key. The
    // menu then has 29 rows, two more than the 27 at launch for the last-scan and UID rows. The
    // sound comes last.
    log.observer = nullptr;
    // Keys first; the icon already shows this state, so it is not handed over again.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "key 0 @0077705923", "key 0 @0077705923", "key 7 @0077705923",
                        "key 7 @0077705923", "key 7 @0077705923", "key 0 @0077705923",
                        "key 5 @0077705923", "key 9 @0077705923", "key 2 @0077705923",
                        "key 3 @0077705923", "key <Return> @0077705923",
                        "menu 29 items @0077705923", "sound @0077705923"}));
    // Each UID byte is shown as two upper-case hex digits, joined by colons.
    EXPECT_EQ(delegate->lastHex(), "04:A1:B2:C3");
}

TEST_F(DelegateTest, WithoutTheInstanceLockScansAreShownButNotTyped) {
    makeDelegate();
    // refuseTyping is called before launch with the lock's failure reason, which the warning row
    // quotes.
    delegate->refuseTyping("/run/user/0: No such file or directory");
    delegate->applicationDidFinishLaunching();
    reader->deliverStatus(1, "1 reader connected");
    reader->deliverScan(kUid);
    // The scan is recorded and shown, but nothing is typed.
    EXPECT_EQ(keys->typed, "");
    const auto titles = menuTitles();
    ASSERT_GE(titles.size(), 3u);
    // The lock warning takes the top row, moving the status and last-scan rows down by one.
    EXPECT_EQ(titles[0],
              "\u26A0\uFE0E Not typing scans: no one-instance lock: /run/user/0: No such file or "
              "directory");
    EXPECT_EQ(titles[1], "1 reader connected");
    EXPECT_EQ(titles[2], "Last scan: 77705923");
}

TEST_F(DelegateTest, AfterAScanTheMenuShowsItAndOffersTheLastNumber) {
    ASSERT_TRUE(store->setInteger("padWidth", 10));
    launch();
    reader->deliverScan(kUid);
    const auto titles = menuTitles();
    ASSERT_GE(titles.size(), 4u);
    EXPECT_EQ(titles[1], "Last scan: 0077705923");
    EXPECT_EQ(titles[2], "UID: 04:A1:B2:C3");
    // The separator after the two scan rows appears as "---" among the titles.
    EXPECT_EQ(titles[3], "---");
    EXPECT_FALSE(*row("Last scan: 0077705923").enabled);
    EXPECT_FALSE(*row("UID: 04:A1:B2:C3").enabled);
    // The last-number commands are enabled once a number exists.
    EXPECT_TRUE(*row("Copy last number").enabled);
    EXPECT_TRUE(*row("Type last number now").enabled);
}

TEST_F(DelegateTest, SettingsAreReadAtTheScanAndLaterChangesDoNotReformat) {
    launch();
    reader->deliverScan(kUid);
    // The defaults are normal order, no fill and Enter.
    EXPECT_EQ(keys->typed, "77705923<Return>");
    delegate->setOrderReversed();
    delegate->setPad(12);
    delegate->setTermTab();
    // Changing settings after a scan reformats neither the recorded number nor its row.
    EXPECT_EQ(delegate->lastValue(), "77705923");
    EXPECT_EQ(menuTitles()[1], "Last scan: 77705923");

    keys->typed.clear();
    // The next scan uses all three new settings at once.
    reader->deliverScan({0x01, 0x02});
    EXPECT_EQ(delegate->lastValue(), "000000000513");  // 0x0201, reversed, filled to 12
    EXPECT_EQ(delegate->lastHex(), "01:02");
    EXPECT_EQ(keys->typed, "000000000513<Tab>");
    EXPECT_EQ(menuTitles()[1], "Last scan: 000000000513");
}

TEST_F(DelegateTest, SwitchesDecideSoundAndTyping) {
    struct Case {
        bool beep;
        bool enabled;
        bool trusted;
        std::vector<std::string> effects;  // besides the icon and menu
    };
    // Typing off: only the sound, and only when beep is on. Typing on but untrusted: the sound,
    // then activate and the alert in place of keys. {0x0C} is 12, typed as key 1, key 2, Return.
    const Case cases[] = {
        {true, false, true, {"sound"}},
        {false, false, false, {}},
        {false, true, true, {"key 1", "key 2", "key <Return>"}},
        {true, true, false, {"sound", "activate", "alert Vantari cannot type yet"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.beep << c.enabled << c.trusted);
        // The settings are written before each launch, so every pass starts a delegate with that
        // case's switches.
        ASSERT_TRUE(store->setBool("beepOnScan", c.beep));
        ASSERT_TRUE(store->setBool("enabled", c.enabled));
        keys->trusted = c.trusted;
        launch();
        reader->deliverScan({0x0C});
        std::vector<std::string> effects;
        for (const std::string& event : log.events()) {
            // Icon, title and menu events are dropped, leaving the sound, the keys and the alerts.
            const bool shown = event.starts_with("icon ") || event.starts_with("title ") ||
                               event.starts_with("menu ");
            if (!shown) effects.push_back(event);
        }
        EXPECT_EQ(effects, c.effects);
        // Whatever the switches, the scan's number is recorded.
        EXPECT_EQ(delegate->lastValue(), "12");
    }
}

TEST_F(DelegateTest, EveryUntrustedScanAlertsAgainAndNothingIsTypedLater) {
    keys->trusted = false;
    launch();
    alerts.answers = {1001, 1001};  // "Later" both times
    reader->deliverScan(kUid);
    reader->deliverScan(kUid);
    // Each untrusted scan shows its own alert, identical to the first.
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0], alerts.shown[1]);
    EXPECT_EQ(alerts.shown[0].buttons, (std::vector<std::string>{"Open Help", "Later"}));
    EXPECT_TRUE(urls.opened.empty());
    // Answering "Later" neither opens help nor prompts for permission again.
    EXPECT_TRUE(log.withPrefix("keys prompt").empty());

    keys->trusted = true;
    // Trust granted afterwards types nothing: no typing was queued for later.
    queue.runPending();
    EXPECT_TRUE(keysOf(log).empty());
    EXPECT_EQ(queue.size(), 0u);
}

// Each reason typing is blocked has its own words in the row and the alert, and "Open Help"
// opens the page at the section on it.
TEST_F(DelegateTest, TheWarningRowAndAlertNameWhatBlocksTypingInThisSession) {
    struct Case {
        TypingBlock block;
        std::string row;
        std::string message;
        std::string informativeStart;
        std::string anchor;
    };
    // Each block has its own row, alert title, opening words of the explanation and help anchor.
    const Case cases[] = {
        {TypingBlock::noSession, "\u26A0\uFE0E Cannot type: no desktop session",
         "Vantari cannot type here", "Neither an X11 display nor a Wayland compositor",
         "no-session"},
        {TypingBlock::xtestMissing, "\u26A0\uFE0E Cannot type: the X server lacks XTEST",
         "Vantari cannot type here", "This X server does not offer the XTEST extension",
         "xtest-missing"},
        {TypingBlock::portalDeclined, "\u26A0\uFE0E Typing not allowed by the desktop",
         "Typing was not allowed", "On Wayland, Vantari types through the desktop",
         "portal-declined"},
        {TypingBlock::uinputNoAccess,
         "\u26A0\uFE0E Cannot type: install vantari-uinput for /dev/uinput",
         "Vantari cannot type yet", "In this Wayland session Vantari types through a virtual",
         "uinput-no-access"},
        {TypingBlock::uinputFailed, "\u26A0\uFE0E Typing stopped: the virtual keyboard failed",
         "Typing stopped", "The virtual keyboard (/dev/uinput) stopped", "uinput-failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anchor);
        // Trust and the block are set before each launch, so the launch builds the matching row
        // and icon.
        keys->trusted = false;
        keys->block = c.block;
        alerts.shown.clear();
        urls.opened.clear();
        launch();
        // Every block's row runs grantAccessibility, and the icon shows the blocked-typing symbol.
        EXPECT_EQ(row(c.row).action, MenuAction::grantAccessibility);
        EXPECT_EQ(statusBar.item.image, "keyboard.badge.exclamationmark");

        // The first button is "Open Help".
        alerts.answers = {Alerts::kFirstButtonReturn};
        reader->deliverScan(kUid);
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].message, c.message);
        EXPECT_TRUE(alerts.shown[0].informativeText.starts_with(c.informativeStart))
            << alerts.shown[0].informativeText;
        // No macOS words survive.
        EXPECT_EQ(alerts.shown[0].informativeText.find("System Settings"), std::string::npos);
        // Open Help opens the page at that block's section.
        EXPECT_EQ(urls.opened, std::vector<std::string>{std::string(kHelpUrl) + "#" + c.anchor});
    }
}

TEST_F(DelegateTest, ScansWhileTheAlertIsOpenDoNotStackAnotherOne) {
    keys->trusted = false;
    launch();
    int nested = 0;
    // Scans go on arriving while the alert is up.
    log.observer = [&](const std::string& event) {
        // Reacts only to events starting with "alert ", and at most four times, so the nesting
        // stays bounded. Each time it delivers two more scans while the alert is up.
        if (event.rfind("alert ", 0) != 0 || nested++ > 3) return;
        reader->deliverScan(kUid);
        reader->deliverScan(kUid);
    };
    reader->deliverScan(kUid);
    log.observer = nullptr;
    // Scans that arrive during the alert record their number but show no second alert.
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(delegate->lastValue(), "77705923");

    // Once answered, the next scan alerts again.
    reader->deliverScan(kUid);
    EXPECT_EQ(alerts.shown.size(), 2u);
}

TEST_F(DelegateTest, OpenHelpThatCannotBeShownSaysSoWithTheAddress) {
    keys->trusted = false;
    keys->block = TypingBlock::uinputNoAccess;
    // Opening URLs fails, so Open Help leads to a second alert.
    urls.fails = true;
    launch();
    // The first answer picks "Open Help".
    alerts.answers = {Alerts::kFirstButtonReturn};
    reader->deliverScan(kUid);
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].message, "The help page could not be opened");
    // The failure alert ends with the full address and its anchor, and offers only OK.
    EXPECT_TRUE(
        alerts.shown[1].informativeText.ends_with(std::string(kHelpUrl) + "#uinput-no-access"))
        << alerts.shown[1].informativeText;
    EXPECT_EQ(alerts.shown[1].buttons, std::vector<std::string>{"OK"});
}

TEST_F(DelegateTest, OpenHelpWithoutAnInstalledPageSaysSo) {
    keys->trusted = false;
    // An empty help URL means no page is installed.
    helpUrl.clear();
    launch();
    delegate->grantAccessibility();
    // Nothing is opened; a single alert says the page is missing.
    EXPECT_TRUE(urls.opened.empty());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].informativeText,
              "The help page is not installed. Reinstall Vantari to get it back.");
}

TEST_F(DelegateTest, ReaderGetsTheStoredReaderChoicesBeforeItStartsAndOnlyTheirChanges) {
    makeDelegate();
    // The choices are stored before launch, so launch must pass them on.
    ASSERT_TRUE(settings->setIgnoredReaders({"Yubico YubiKey OTP+FIDO+CCID"}));
    ASSERT_TRUE(settings->setSameCardPause(std::chrono::seconds(5)));
    ASSERT_TRUE(settings->setReaderBeep(false));
    delegate->applicationDidFinishLaunching();
    const auto events = log.events();
    const auto at = [&](const std::string& event) {
        return std::find(events.begin(), events.end(), event) - events.begin();
    };
    // The choices must reach the reader before it starts.
    EXPECT_LT(at("reader choices"), at("reader start"));
    ASSERT_EQ(reader->choices.size(), 1u);
    EXPECT_EQ(reader->choices[0],
              (ReaderChoices{{"Yubico YubiKey OTP+FIDO+CCID"}, std::chrono::seconds(5), false}));

    delegate->toggleEnabled();
    // A setting the reader does not use does not resend its choices.
    EXPECT_EQ(reader->choices.size(), 1u);
}

TEST_F(DelegateTest, ACardNotReadShowsItsRowUntilTheNextCardIsTyped) {
    launch();
    const auto noticeRow = [&]() -> std::string {
        for (const MenuItem& row : statusBar.item.items) {
            if (row.id == "cardNotice") return row.title;
        }
        return "none";
    };
    // The row is built from the reader name, not from the notice's long text.
    reader->deliverNotice(CardNotice{CardNoticeKind::notRead,
                                     "Fake 00 00",
                                     {},
                                     0x6300,
                                     "Card not read on Fake 00 00: it answered 63 00"});
    EXPECT_EQ(noticeRow(), "Card not read: Fake 00 00, hold it still");
    EXPECT_TRUE(keysOf(log).empty());
    // The sound is looked up, then the error sound plays once.
    EXPECT_EQ(sound->calls, (std::vector<std::string>{"lookup", "error"}));
    // A stillOnReader notice plays nothing more.
    reader->deliverNotice(CardNotice{CardNoticeKind::stillOnReader, "Fake 00 00", kUid, 0, "x"});
    EXPECT_EQ(sound->calls.size(), 2u);
    // With beep off, a new notRead notice is silent too.
    ASSERT_TRUE(settings->setBeepOnScan(false));
    reader->deliverNotice(CardNotice{CardNoticeKind::notRead, "Fake 00 00", {}, 0, "left"});
    EXPECT_EQ(sound->calls.size(), 2u);
    ASSERT_TRUE(settings->setBeepOnScan(true));
    // The next typed scan removes the notice row.
    reader->deliverScan(kUid);
    EXPECT_EQ(noticeRow(), "none");
    EXPECT_FALSE(keysOf(log).empty());
}

TEST_F(DelegateTest, SameCardAgainRowsStoreThePauseAndHandItToTheReader) {
    launch();
    // Returns the tag of the checked row under sameCard. It gives -1 when no row is checked and -2
    // when the checked row has no tag.
    const auto checkedPause = [&]() -> std::int64_t {
        for (const MenuItem& row : statusBar.item.items) {
            if (row.parent == "sameCard" && row.checked.value_or(false))
                return row.tag.value_or(-2);
        }
        return -1;
    };
    // Pause 0 is checked at launch.
    EXPECT_EQ(checkedPause(), 0);
    // Tag 60 is an offered pause. It is stored as 60 seconds and passed to the reader.
    delegate->perform(MenuAction::setSameCardPause, 60);
    EXPECT_EQ(settings->sameCardPause(), std::chrono::seconds(60));
    EXPECT_EQ(checkedPause(), 60);
    ASSERT_FALSE(reader->choices.empty());
    EXPECT_EQ(reader->choices.back().sameCardPause, std::chrono::seconds(60));
    // A pause the menu does not offer changes nothing.
    const std::size_t passed = reader->choices.size();
    delegate->perform(MenuAction::setSameCardPause, 7);
    EXPECT_EQ(settings->sameCardPause(), std::chrono::seconds(60));
    EXPECT_EQ(reader->choices.size(), passed);
}

}  // namespace
// A slot whose shown name is its stable name. The name adds the slot suffix, so two slots can
// share one stable name.
ReaderSlot listed(std::string name, std::string stable, bool badge) {
    ReaderSlot made;
    made.name = std::move(name);
    made.stableName = std::move(stable);
    made.displayName = made.stableName;
    made.badge = badge;
    return made;
}

TEST_F(DelegateTest, ReaderRowsStoreTheIgnoredReadersByNameAndHandThemToTheReaderAtOnce) {
    // Two slots of one device, each with its own stable name.
    const std::string picc = "ACS ACR1252 1S CL Reader [ACR1252 Dual Reader PICC]";
    const std::string sam = "ACS ACR1252 1S CL Reader [ACR1252 Dual Reader SAM]";
    // The file may name a reader twice (an administrator's default and the user's own).
    ASSERT_TRUE(store->setString("ignoredReaders", "Other Reader, Other Reader"));
    launch();
    // Both Other Reader slots share one stable name, and rows are found by stable name.
    reader->deliverStatus({ReaderState::readers,
                           1,
                           0,
                           "1 reader connected",
                           {listed(picc + " 00 00", picc, true), listed(sam + " 01 00", sam, false),
                            listed("Other Reader 00 00", "Other Reader", true),
                            listed("Other Reader 01 00", "Other Reader", true)}});
    // Returns the first row whose id is "readers." plus the name. On a miss it fails the test and
    // returns a static empty row, so the caller still gets a reference.
    const auto readerRow = [&](const std::string& name) -> const MenuItem& {
        for (const MenuItem& row : statusBar.item.items) {
            if (row.id == "readers." + name) return row;
        }
        ADD_FAILURE() << "no row for " << name;
        static const MenuItem none;
        return none;
    };
    const auto toggle = [&](const std::string& name) {
        // Acts with the row's tag, or -1 when the row has none.
        delegate->perform(MenuAction::toggleReader, readerRow(name).tag.value_or(-1));
    };
    // A checked row means the reader is used; Other Reader starts unchecked because the file
    // ignores it.
    EXPECT_EQ(readerRow(picc).checked, true);
    EXPECT_EQ(readerRow("Other Reader").checked, false);

    toggle("Other Reader");
    EXPECT_EQ(settings->ignoredReaders(), std::vector<std::string>{})
        << "both of the file's copies go at once";
    EXPECT_EQ(readerRow("Other Reader").checked, true);

    // Unchecking picc adds its stable name to the ignored list, and the list goes to the reader at
    // once.
    toggle(picc);
    EXPECT_EQ(settings->ignoredReaders(), (std::vector<std::string>{picc}));
    EXPECT_EQ(readerRow(picc).checked, false);
    ASSERT_FALSE(reader->choices.empty());
    EXPECT_EQ(reader->choices.back().ignoredReaders, (std::vector<std::string>{picc}));

    toggle("Other Reader");
    // Both rows are flipped back.
    toggle(picc);
    EXPECT_EQ(settings->ignoredReaders(), (std::vector<std::string>{"Other Reader"}));
    EXPECT_EQ(readerRow(picc).checked, true);
    EXPECT_EQ(readerRow("Other Reader").checked, false);
    EXPECT_EQ(reader->choices.back().ignoredReaders, (std::vector<std::string>{"Other Reader"}));

    // Nothing to switch off on a slot whose card is no badge, for a forged tag, or for a reader
    // that has gone since its row was drawn.
    const std::int64_t piccTag = readerRow(picc).tag.value_or(-1);
    // piccTag was taken while picc was listed, so it can be used later as a stale row's tag.
    const std::size_t passed = reader->choices.size();
    // sam's slot holds no badge, so it has nothing to switch off.
    toggle(sam);
    delegate->perform(MenuAction::toggleReader, 12345);
    reader->deliverStatus(
        {ReaderState::readers, 0, 0, "No reader connected", {listed(sam + " 01 00", sam, false)}});
    // After the new status drops picc, its old tag changes nothing.
    delegate->perform(MenuAction::toggleReader, piccTag);
    EXPECT_EQ(settings->ignoredReaders(), (std::vector<std::string>{"Other Reader"}));
    // None of the three attempts sent choices to the reader.
    EXPECT_EQ(reader->choices.size(), passed);
}

TEST_F(DelegateTest, ReaderBeepSwitchStoresTheReadersOwnBeepApartFromTheScanSound) {
    launch();
    ReaderSlot acr122 =
        listed("ACS ACR122U PICC Interface 00 00", "ACS ACR122U PICC Interface", true);
    acr122.beep = BeepControl::waitingForCard;
    // With a beep state on the slot, the row loses its "(no connected reader can be told)" wording
    // and shows checked.
    reader->deliverStatus({ReaderState::readers, 1, 0, "1 reader connected", {acr122}});
    EXPECT_EQ(row("Reader beeps on each card").checked, true) << "readers beep until told";
    sound->calls.clear();

    // Turning it off stores false and sends it to the reader. It leaves beepOnScan alone and plays
    // no sound.
    delegate->perform(MenuAction::toggleReaderBeep);
    EXPECT_EQ(settings->readerBeep(), false);
    EXPECT_TRUE(settings->beepOnScan()) << "the scan sound is another switch";
    EXPECT_EQ(row("Reader beeps on each card").checked, false);
    ASSERT_FALSE(reader->choices.empty());
    EXPECT_EQ(reader->choices.back().readerBeep, false);
    EXPECT_TRUE(sound->calls.empty()) << "the reader's beep is not Vantari's to play";

    // Toggling again restores true, both in the settings and in the reader's choices.
    delegate->perform(MenuAction::toggleReaderBeep);
    EXPECT_EQ(settings->readerBeep(), true);
    EXPECT_EQ(reader->choices.back().readerBeep, true);
}

}  // namespace vantari::testing
