// The scan path: what a card becomes, and when it is typed: at once, or held while a window
// of ours has the keyboard and typed once the focus is back.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "app/scan_path.h"
#include "delegate_fixture.h"

namespace vantari::testing {
namespace {

TEST_F(DelegateTest, ReadKeepsTheLastCardOrSaysWhyNot) {
    settings = std::make_unique<Settings>(*store);
    ScanPath scans(*settings, queue, {[] { return false; }, [] { return false; }});
    struct Step {
        std::function<void()> before;
        std::vector<std::uint8_t> uid;
        ScanPath::Read read;
        std::optional<std::string> value;
        std::string hex;
        LastCard::Note note;
    };
    const Step steps[] = {
        {[] {},
         {0x04, 0xA1, 0xB2, 0xC3},
         ScanPath::Read::kept,
         "77705923",
         "04:A1:B2:C3",
         LastCard::Note::none},
        {[] {},
         {0x08, 0x11, 0x22, 0x33},
         ScanPath::Read::kept,
         "135340595",
         "08:11:22:33",
         LastCard::Note::randomUid},
        // Skipped: the card before stays the last one.
        {[&] { ASSERT_TRUE(settings->setSkipRandomUids(true)); },
         {0x08, 0x44, 0x55, 0x66},
         ScanPath::Read::skipped,
         "135340595",
         "08:11:22:33",
         LastCard::Note::randomUidSkipped},
        // Cannot serve: no value, so the card before is not typed again in its place.
        {[&] { ASSERT_TRUE(settings->setNumberFormat(NumberFormat::odooBadge)); },
         {1, 2, 3, 4, 5, 6, 7, 8},
         ScanPath::Read::cannotServe,
         std::nullopt,
         "01:02:03:04:05:06:07:08",
         LastCard::Note::tooLongForOdoo},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.hex);
        step.before();
        EXPECT_EQ(scans.read(step.uid), step.read);
        EXPECT_EQ(scans.last().value, step.value);
        EXPECT_EQ(scans.last().hex, step.hex);
        EXPECT_EQ(scans.last().note, step.note);
    }
    EXPECT_EQ(scans.last().uid.size(), 8u);
}

// Held scans are typed only if typing is still allowed when the focus is back.
TEST_F(DelegateTest, HeldScansWaitForTheWindowAndTheTypingGate) {
    settings = std::make_unique<Settings>(*store);
    bool windowOpen = true;
    bool refused = false;
    ScanPath scans(*settings, queue, {[&] { return windowOpen; }, [&] { return refused; }});
    for (const bool refuse : {true, false}) {
        SCOPED_TRACE(refuse);
        keys->typed.clear();
        windowOpen = true;
        scans.typeOrHold("1");
        scans.typeOrHold("2");
        scans.typeLater("2");  // held already: typed once, with the others
        EXPECT_EQ(scans.held(), 2u);
        EXPECT_EQ(queue.size(), 0u);
        scans.ownWindowClosed();  // another window of ours is still open
        EXPECT_EQ(queue.size(), 0u);
        windowOpen = false;
        refused = refuse;
        scans.ownWindowClosed();
        EXPECT_EQ(queue.runPending(), 0) << "typed before the focus could return";
        ASSERT_TRUE(queue.runUntil([&] { return scans.held() == 0; }, std::chrono::seconds(2)))
            << "the held scans were never taken up";
        EXPECT_EQ(keys->typed, refuse ? "" : "1<Return>2<Return>");
    }
}

// Our own menu or alert holds the keyboard: a number typed now would land in it (Enter would
// even press its default button). Scans wait, in order, until the last one has closed and the
// focus has had time to return.
TEST_F(DelegateTest, ScansWhileOurMenuOrAlertIsOpenAreTypedAfterItClosesInOrderOnce) {
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
        std::string held;  // what open() itself held
    };
    const Case cases[] = {
        {"menu", [&] { statusBar.item.openAndKeep(); }, [&] { statusBar.item.close(); }, ""},
        {"about", [&] { delegate->showAbout(); }, [&] { ASSERT_TRUE(alerts.answer()); }, ""},
        {"text before and after", [&] { delegate->perform(MenuAction::editAffixes); },
         [&] { affixDialog.close(); }, ""},
        {"menu, then about from it",
         [&] {
             statusBar.item.openAndKeep();
             reader->deliverScan({0x01});
             // Choosing "About" closes the menu and opens the alert at once.
             statusBar.item.close();
             delegate->showAbout();
         },
         [&] { ASSERT_TRUE(alerts.answer()); }, "1<Return>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.stayOpen = true;
        launch();
        keys->typed.clear();
        c.open();
        reader->deliverScan({0x02});
        reader->deliverScan({0x03});
        queue.runUntil([] { return false; }, std::chrono::milliseconds(400));
        EXPECT_EQ(keys->typed, "") << "typed into our own window";
        c.close();
        EXPECT_EQ(queue.runPending(), 0) << "typed before the focus could return";
        ASSERT_TRUE(queue.runUntil([&] { return !keys->typed.empty(); }, std::chrono::seconds(2)))
            << "held scans were never typed";
        EXPECT_EQ(keys->typed, c.held + "2<Return>3<Return>");
        // Each once, and a scan after that goes straight out.
        queue.runUntil([] { return false; }, std::chrono::milliseconds(500));
        reader->deliverScan({0x04});
        EXPECT_EQ(keys->typed, c.held + "2<Return>3<Return>4<Return>");
        EXPECT_EQ(delegate->scanPath().held(), 0u);
    }
}

// Closing and opening again before the focus is back holds the scans for the next closing.
TEST_F(DelegateTest, AMenuReopenedBeforeTheFocusReturnsKeepsHoldingTheScans) {
    launch();
    statusBar.item.openAndKeep();
    reader->deliverScan({0x02});
    statusBar.item.close();
    statusBar.item.openAndKeep();
    queue.runUntil([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_EQ(keys->typed, "");
    statusBar.item.close();
    ASSERT_TRUE(queue.runUntil([&] { return !keys->typed.empty(); }, std::chrono::seconds(2)));
    EXPECT_EQ(keys->typed, "2<Return>");
}

TEST_F(DelegateTest, AHeldScanOlderThanAMinuteIsNotTypedButStaysTheLastScan) {
    launch();
    ScanPath::Clock::time_point now = ScanPath::Clock::now();
    delegate->scanPath().setClock([&] { return now; });
    statusBar.item.openAndKeep();
    reader->deliverScan({0x02});
    now += std::chrono::seconds(30);
    reader->deliverScan({0x03});
    now += std::chrono::seconds(31);  // the first is now 61 s old, the second 31 s
    statusBar.item.close();
    ASSERT_TRUE(queue.runUntil([&] { return !keys->typed.empty(); }, std::chrono::seconds(2)));
    EXPECT_EQ(keys->typed, "3<Return>");

    statusBar.item.openAndKeep();
    reader->deliverScan({0x05});
    now += std::chrono::minutes(2);
    statusBar.item.close();
    queue.runUntil([] { return false; }, std::chrono::milliseconds(600));
    EXPECT_EQ(keys->typed, "3<Return>");
    EXPECT_EQ(delegate->lastValue(), "5");
    delegate->typeLast();
    ASSERT_TRUE(queue.runUntil([&] { return keys->typed.size() > 9; }, std::chrono::seconds(2)));
    EXPECT_EQ(keys->typed, "3<Return>5<Return>");
}

// "Type last number now" chosen from the menu that held that very scan types it once; chosen
// again after a window of ours opened, it waits for that window too.
TEST_F(DelegateTest, TypeLastOfAHeldScanTypesItOnceAndWaitsForOurWindows) {
    launch();
    statusBar.item.openAndKeep();
    reader->deliverScan({0x02});
    statusBar.item.close();
    delegate->typeLast();
    queue.runUntil([] { return false; }, std::chrono::milliseconds(800));
    EXPECT_EQ(keys->typed, "2<Return>");

    delegate->typeLast();
    statusBar.item.openAndKeep();
    queue.runUntil([] { return false; }, std::chrono::milliseconds(600));
    EXPECT_EQ(keys->typed, "2<Return>") << "typed into our own menu";
    statusBar.item.close();
    ASSERT_TRUE(queue.runUntil([&] { return keys->typed.size() > 9; }, std::chrono::seconds(2)));
    EXPECT_EQ(keys->typed, "2<Return>2<Return>");
}

TEST_F(DelegateTest, HeldScansFollowTheTypingSwitchOfTheMomentTheyWouldBeTyped) {
    launch();
    statusBar.item.openAndKeep();
    reader->deliverScan({0x02});
    delegate->toggleEnabled();  // off, from the open menu
    statusBar.item.close();
    queue.runUntil([] { return false; }, std::chrono::milliseconds(600));
    EXPECT_EQ(keys->typed, "");
    EXPECT_EQ(delegate->scanPath().held(), 0u);
}

TEST_F(DelegateTest, TwoScansReplaceRatherThanAccumulate) {
    launch();
    reader->deliverScan({0x01});
    reader->deliverScan({0xFF, 0xFF});
    EXPECT_EQ(delegate->lastValue(), "65535");
    EXPECT_EQ(delegate->lastHex(), "FF:FF");
    EXPECT_EQ(keys->typed, "1<Return>65535<Return>");
}

TEST_F(DelegateTest, LongestUidIsTypedExactly) {
    launch();
    reader->deliverScan(std::vector<std::uint8_t>(64, 0xFF));
    // 2^512 - 1 has 155 decimal digits.
    ASSERT_TRUE(delegate->lastValue());
    EXPECT_EQ(delegate->lastValue()->size(), 155u);
    EXPECT_EQ(keys->typed, *delegate->lastValue() + "<Return>");
}

TEST_F(DelegateTest, TypeLastTypesTheNumberOfTheCommandWithTheTerminatorOfTheMoment) {
    launch();
    delegate->typeLast();
    EXPECT_EQ(queue.size(), 0u);  // nothing to type yet

    ASSERT_TRUE(store->setBool("enabled", false));
    reader->deliverScan({0x01});
    const auto commanded = TaskQueue::Clock::now();
    delegate->typeLast();
    EXPECT_TRUE(keys->typed.empty());  // not at once
    EXPECT_EQ(queue.runPending(), 0);
    // Within the delay: a new card and a new terminator.
    reader->deliverScan({0x02});
    delegate->setTermTab();
    ASSERT_TRUE(queue.runUntil([&] { return !keys->typed.empty(); }, std::chrono::seconds(2)));
    EXPECT_GE(TaskQueue::Clock::now() - commanded, std::chrono::milliseconds(350));
    EXPECT_EQ(keys->typed, "1<Tab>");
    EXPECT_TRUE(log.withPrefix("sound").size() == 2u);  // the two scans only
}

TEST_F(DelegateTest, TypeLastAfterTheDelegateIsGoneTypesNothing) {
    launch();
    ASSERT_TRUE(store->setBool("enabled", false));
    reader->deliverScan({0x01});
    delegate->typeLast();
    delegate.reset();
    queue.runUntil([] { return false; }, std::chrono::milliseconds(400));
    EXPECT_TRUE(keys->typed.empty());
}

}  // namespace
}  // namespace vantari::testing
