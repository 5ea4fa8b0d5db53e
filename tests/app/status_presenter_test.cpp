// The status icon: the symbol, title and tool tip each state calls for, and what reaches the
// panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/status_presenter.h"
#include "delegate_fixture.h"

namespace vantari::testing {
namespace {

// A menu row that shows text and cannot be chosen, the form the status row is expected to have.
MenuItem label(std::string id, std::string title) {
    MenuItem item;
    item.id = std::move(id);
    item.title = std::move(title);
    item.enabled = false;
    return item;
}

TEST(StatusLookTest, TheWorstStateDecidesTheIconAndEveryTroubleIsInTheToolTip) {
    const std::string prefix = "Vantari \u2014 ";
    struct Case {
        const char* name;
        AppState state;
        StatusLook look;
    };
    // A default state has no reader report yet, so it shows "Starting…" with the warning icon and
    // title.
    AppState fresh;
    AppState readers = fresh;
    readers.reader = {ReaderState::readers, 2, 0, "2 readers connected"};
    AppState broken = fresh;
    broken.reader = {ReaderState::readerError, -1, 0, "Reader error: odd"};
    // Both a refusal and a block are set, yet only the refusal's text reaches the tool tip.
    AppState refused = readers;
    refused.typingRefusal = "no lock";
    refused.typingBlock = TypingBlock::portalDeclined;  // the refusal says more
    AppState everything = readers;
    // A refused card service outranks the typing block for the icon, and its tool tip line is a
    // fixed sentence, not the raw service text; each further trouble gets a line of its own.
    everything.reader = {ReaderState::serviceRefused, 0, 0x80100013, "PC/SC unavailable: x"};
    everything.typingBlock = TypingBlock::portalDeclined;
    everything.unsavedReason = "disk full";
    const Case cases[] = {
        {"fresh", fresh, {"wave.3.right.slash", "NFC\u26A0", prefix + "Starting\u2026"}},
        {"readers", readers, {"wave.3.right", "NFC", prefix + "2 readers connected"}},
        {"reader error", broken, {"wave.3.right.slash", "NFC\u26A0", prefix + "Reader error: odd"}},
        {"typing refused",
         refused,
         {"keyboard.badge.exclamationmark", "NFC\u26A0",
          prefix + "2 readers connected\n\u26A0\uFE0E Not typing scans: no one-instance lock: "
                   "no lock"}},
        {"everything wrong",
         everything,
         {"wave.3.right.xmark", "NFC\u2715",
          prefix +
              "Card service (pcscd) refuses this session\n\u26A0\uFE0E Typing not allowed by the "
              "desktop\n\u26A0\uFE0E Changes will not be kept: disk full"}},
    };
    // statusLook is checked as a plain function of the state and the language, with no panel
    // involved.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(statusLook(c.state, SourceLanguage()), c.look);
    }
}

// The icon and title reach the panel only when they differ from the last ones shown; the tool tip
// is set each time without being logged.
TEST(StatusPresenterTest, HandsThePanelOnlyWhatChanged) {
    EventLog log;
    FakeStatusItem button(log);
    FakeCapabilities capabilities;
    StatusPresenter presenter;
    const StatusLook noReader{"wave.3.right.slash", "NFC\u26A0", "Vantari \u2014 none"};
    presenter.show(button, noReader, capabilities);
    // While a symbol is shown, the title is set empty.
    EXPECT_EQ(log.events(), (std::vector<std::string>{"icon wave.3.right.slash", "title "}));
    EXPECT_EQ(button.accessibilityDescription, "Vantari");

    log.clear();
    // Showing the same look again, and then a look whose tool tip alone differs, adds no icon or
    // title events, though the new tool tip does reach the button.
    presenter.show(button, noReader, capabilities);
    StatusLook saidOtherwise = noReader;
    saidOtherwise.toolTip = "Vantari \u2014 still none";
    presenter.show(button, saidOtherwise, capabilities);
    EXPECT_TRUE(log.events().empty()) << "the same icon again";
    EXPECT_EQ(button.toolTip, "Vantari \u2014 still none");

    // Without symbol images the icon is cleared and the short title stands in for it.
    capabilities.symbolImages = false;
    presenter.show(button, {"wave.3.right", "NFC", "Vantari \u2014 one"}, capabilities);
    EXPECT_EQ(log.events(), (std::vector<std::string>{"icon cleared", "title NFC"}));
}

TEST_F(DelegateTest, StatusReportsDriveIconAndFirstRow) {
    launch();
    struct Case {
        ReaderState state;
        std::int64_t count;
        std::string text;
        std::string icon;
    };
    const Case cases[] = {
        {ReaderState::readers, 2, "2 readers connected", "wave.3.right"},
        {ReaderState::readers, 0, "No reader connected", "wave.3.right.slash"},
        {ReaderState::readers, 1, "1 reader connected", "wave.3.right"},
        {ReaderState::readerError, -1, "Reader error: odd", "wave.3.right.slash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        log.clear();
        reader->deliverStatus(ReaderStatus{c.state, c.count, 0, c.text});
        // Each report sets the icon, empties the title and rebuilds the 27-row menu, in that
        // order.
        EXPECT_EQ(log.events(),
                  (std::vector<std::string>{"icon " + c.icon, "title ", "menu 27 items"}));
        EXPECT_EQ(statusBar.item.image, c.icon);
        // The first menu row is the disabled "status" label carrying the report's text.
        EXPECT_EQ(statusBar.item.items.front(), label("status", c.text));
        // The count is kept as reported, including -1 for a reader error.
        EXPECT_EQ(delegate->readerCount(), c.count);
    }
}

TEST_F(DelegateTest, WithoutSymbolImagesTheTitleIsShown) {
    struct Case {
        bool capability;
        bool symbolsExist;
    };
    // Symbols are missing either because the platform lacks them or because the named symbol does
    // not exist; both must fall back to the title.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.capability);
        capabilities.symbolImages = c.capability;
        statusBar.item.symbolsExist = c.symbolsExist;
        launch();
        EXPECT_EQ(statusBar.item.image, "");
        EXPECT_EQ(statusBar.item.title, "NFC\u26A0");
        reader->deliverStatus(1, "1 reader connected");
        EXPECT_EQ(statusBar.item.title, "NFC");
        // The icon is cleared once, at launch; the later status report adds no icon event of its
        // own.
        EXPECT_EQ(log.withPrefix("icon"), std::vector<std::string>{"icon cleared"});
        reader->deliverStatus(0, "No reader connected");
        EXPECT_EQ(statusBar.item.title, "NFC\u26A0");
    }
}

// With no button the icon and title are left untouched, but the menu still takes the status text.
TEST_F(DelegateTest, WithoutAButtonTheIconIsLeftAlone) {
    statusBar.item.hasButton = false;
    launch();
    reader->deliverStatus(1, "1 reader connected");
    EXPECT_TRUE(log.withPrefix("icon").empty());
    EXPECT_TRUE(log.withPrefix("title").empty());
    EXPECT_EQ(statusBar.item.items.front().title, "1 reader connected");
}

// The icon, its tool tip and the title follow every input, whichever changes.
TEST_F(DelegateTest, IconToolTipAndTitleFollowEveryInput) {
    namespace fs = std::filesystem;
    // Putting a folder at this path makes the next save of the settings fail.
    const std::string file = directory + "/Vantari.conf";
    const std::string serviceDown =
        "PC/SC unavailable: SCardEstablishContext: Service not available.";
    const std::string uinput = "\n\u26A0\uFE0E Cannot type: install vantari-uinput for /dev/uinput";
    const std::string notKept =
        "\n\u26A0\uFE0E Changes will not be kept: " + file + " is not a regular file";
    struct Step {
        const char* input;
        std::function<void()> change;
        std::string icon;
        std::string toolTip;
    };
    const std::string prefix = "Vantari \u2014 ";
    const Step steps[] = {
        {"reader", [&] { reader->deliverStatus(1, "1 reader connected"); }, "wave.3.right",
         prefix + "1 reader connected"},
        {"typing route lost",
         [&] {
             // The new typing route is noticed when the menu opens, not at the moment it changes.
             keys->trusted = false;
             keys->block = TypingBlock::uinputNoAccess;
             statusBar.item.open();
         },
         "keyboard.badge.exclamationmark", prefix + "1 reader connected" + uinput},
        {"save fails",
         [&] {
             fs::create_directory(file);
             // Changing the terminator saves the settings, which fails while the folder sits at
             // the file's path.
             delegate->setTermTab();
         },
         "keyboard.badge.exclamationmark", prefix + "1 reader connected" + uinput + notKept},
        {"service down",
         [&] {
             // The service being down outranks the typing badge for the icon, and the raw PC/SC
             // text is replaced by a fixed first line.
             reader->deliverStatus({ReaderState::serviceNotRunning, 0, 0x8010001D, serviceDown});
         },
         "wave.3.right.xmark", prefix + "Card service (pcscd) is not running" + uinput + notKept},
        {"typing route back (seen with a scan)",
         [&] {
             keys->trusted = true;
             // The restored route is noticed at the scan, so the install line leaves the tool tip.
             reader->deliverScan({0x01});
         },
         "wave.3.right.xmark", prefix + "Card service (pcscd) is not running" + notKept},
        {"service back, no reader", [&] { reader->deliverStatus(0, "No reader connected"); },
         "wave.3.right.slash", prefix + "No reader connected" + notKept},
        {"save works",
         [&] {
             // Once the folder is gone the next save works and the "not kept" line disappears.
             fs::remove(file);
             delegate->setTermEnter();
         },
         "wave.3.right.slash", prefix + "No reader connected"},
        {"reader", [&] { reader->deliverStatus(1, "1 reader connected"); }, "wave.3.right",
         prefix + "1 reader connected"},
    };
    launch();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.input);
        step.change();
        EXPECT_EQ(statusBar.item.image, step.icon);
        EXPECT_EQ(statusBar.item.toolTip, step.toolTip);
    }

    // Without symbols, the title says the same.
    capabilities.symbolImages = false;
    const std::pair<std::function<void()>, std::string> titles[] = {
        {[&] { reader->deliverStatus(0, "No reader connected"); }, "NFC\u26A0"},
        {[&] { reader->deliverStatus(1, "1 reader connected"); }, "NFC"},
        {[&] {
             reader->deliverStatus({ReaderState::serviceNotRunning, 0, 0x8010001D, serviceDown});
         },
         "NFC\u2715"},
        {[&] {
             // Readers are fine again, but the lost typing route alone brings the warning title
             // back.
             reader->deliverStatus(1, "1 reader connected");
             keys->trusted = false;
             statusBar.item.open();
         },
         "NFC\u26A0"},
        {[&] {
             keys->trusted = true;
             statusBar.item.open();
         },
         "NFC"},
    };
    for (const auto& [change, title] : titles) {
        SCOPED_TRACE(title);
        change();
        EXPECT_EQ(statusBar.item.title, title);
    }
}

// The desktop can withdraw typing with no event of ours: the shell's periodic look brings the
// icon and the warning row up to date, and costs nothing while the route holds. It comes
// seldom while a route types and soon while typing is blocked, which the user may be fixing.
TEST_F(DelegateTest, ATypingRouteThatChangesOnItsOwnIsShownAtTheNextLook) {
    launch();
    reader->deliverStatus(1, "1 reader connected");
    const int updates = statusBar.item.menuUpdates;
    // While a route types, the look returns the longer interval and rebuilds nothing.
    EXPECT_EQ(delegate->typingRouteMayHaveChanged(), AppDelegate::kTypingRouteLookWhileTyping);
    EXPECT_EQ(statusBar.item.menuUpdates, updates);

    keys->trusted = false;
    keys->block = TypingBlock::portalDeclined;
    // Once the route is lost, the look returns the shorter interval and shows the keyboard badge
    // together with a "typing.blocked" menu row.
    EXPECT_EQ(delegate->typingRouteMayHaveChanged(), AppDelegate::kTypingRouteLookWhileBlocked);
    EXPECT_EQ(statusBar.item.image, "keyboard.badge.exclamationmark");
    EXPECT_NE(std::find_if(statusBar.item.items.begin(), statusBar.item.items.end(),
                           [](const MenuItem& item) { return item.id == "typing.blocked"; }),
              statusBar.item.items.end());
    const int blocked = statusBar.item.menuUpdates;
    // A second look that finds the same block rebuilds nothing.
    EXPECT_EQ(delegate->typingRouteMayHaveChanged(), AppDelegate::kTypingRouteLookWhileBlocked);
    EXPECT_EQ(statusBar.item.menuUpdates, blocked);

    keys->trusted = true;
    keys->block = TypingBlock::none;
    // Once the route is back, the interval is long again and the reader icon returns.
    EXPECT_EQ(delegate->typingRouteMayHaveChanged(), AppDelegate::kTypingRouteLookWhileTyping);
    EXPECT_EQ(statusBar.item.image, "wave.3.right");
}

}  // namespace
}  // namespace vantari::testing
