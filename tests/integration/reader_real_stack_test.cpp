// The Reader on a real pcscd with the vpcd virtual reader and our virtual cards.
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "common/task_queue.h"
#include "reader/reader.h"
#include "real_stack.h"

namespace vantari::testing {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// One Reader callback, recorded in the order the callbacks ran. A status sets count, text and
// state. A scan sets scan, the reader name in text, and uid, leaving state at its default, which
// means nothing for a scan.
struct Event {
    bool scan = false;
    std::int64_t count = 0;
    std::string text;  // status text, or the reader name of a scan
    Bytes uid;
    ReaderState state = ReaderState::readers;
};

class ReaderRealStackTest : public RealStackTest {
protected:
    // The gate is opened first: a Reader thread blocked in a gated pause returns only once
    // gateOpen_ is true, so join could otherwise wait forever. runPending then runs callbacks
    // still queued in queue_ while events_ is alive.
    void TearDown() override {
        openGate();
        if (reader_) {
            reader_->stop();
            reader_->join();
            queue_.runPending();
        }
    }

    // Each callback appends one Event. A status's count and text are copied into it, and a scan
    // keeps count 0.
    void startReader(Reader::Options options = {}) {
        reader_ = Reader::create(queue_, std::move(options));
        reader_->onStatus = [this](ReaderStatus status) {
            events_.push_back({false, status.count, std::move(status.text), {}, status.state});
        };
        reader_->onScan = [this](Bytes uid, std::string name) {
            events_.push_back({true, 0, std::move(name), std::move(uid)});
        };
        reader_->start();
    }

    // Runs events until one after index `from` matches; returns its index or -1.
    template <typename Match>
    int awaitEvent(std::size_t from, Match match, std::chrono::milliseconds timeout = 15s) {
        // runUntil keeps checking the predicate while it runs queued work. Index `from` itself is
        // included, so awaitEvent(0, ...) can match events_[0]. found stays -1 when the timeout
        // passes first.
        int found = -1;
        queue_.runUntil(
            [&] {
                for (std::size_t i = from; i < events_.size(); ++i) {
                    if (match(events_[i])) {
                        found = static_cast<int>(i);
                        return true;
                    }
                }
                return false;
            },
            timeout);
        return found;
    }

    int awaitStatus(std::size_t from, std::int64_t count, const std::string& text) {
        // Matches status events by exact count and text: awaitStatus(0, 2, "2 readers connected")
        // returns 0 when the very first event is that status.
        return awaitEvent(
            from, [&](const Event& e) { return !e.scan && e.count == count && e.text == text; });
    }
    int awaitScan(std::size_t from) {
        return awaitEvent(from, [](const Event& e) { return e.scan; });
    }
    int scansSince(std::size_t from) const {
        int n = 0;
        // Counts scans at index `from` and after, ignoring status events.
        for (std::size_t i = from; i < events_.size(); ++i) n += events_[i].scan ? 1 : 0;
        return n;
    }

    // The Reader's pauses last until the gate opens: the test decides what the daemon shows
    // when the Reader looks again.
    Reader::Options gatedPauses() {
        Reader::Options options;
        // Every pause, whatever length it asks for, increments pausesAtGate_ and blocks until the
        // gate opens. Once open, the gate never closes, so later pauses return at once.
        options.sleep = [this](std::chrono::milliseconds) {
            std::unique_lock lock(gateMutex_);
            ++pausesAtGate_;
            gateChanged_.notify_all();
            gateChanged_.wait(lock, [this] { return gateOpen_; });
        };
        return options;
    }
    bool awaitPauseAtGate(std::chrono::milliseconds timeout) {
        std::unique_lock lock(gateMutex_);
        // True once any pause has begun; the counter is never reset, so this reports the first
        // pause.
        return gateChanged_.wait_for(lock, timeout, [this] { return pausesAtGate_ > 0; });
    }
    void openGate() {
        std::lock_guard lock(gateMutex_);
        gateOpen_ = true;
        gateChanged_.notify_all();
    }

    // Scans from index `from` on, as "reader name=UID bytes".
    std::vector<std::string> scanList(std::size_t from) const {
        std::vector<std::string> out;
        for (std::size_t i = from; i < events_.size(); ++i) {
            if (!events_[i].scan) continue;
            std::string uid;
            // Each byte is written in decimal followed by a dot: UID 10 20 30 40 (hex) on slot 0
            // gives "Virtual PCD 00 00=16.32.48.64.".
            for (auto b : events_[i].uid) uid += std::to_string(b) + ".";
            out.push_back(events_[i].text + "=" + uid);
        }
        return out;
    }

    // Tests that need another reader setup build their own local PrivatePcscd and leave this one
    // unstarted.
    PrivatePcscd pcscd_;
    TaskQueue queue_;
    std::shared_ptr<Reader> reader_;
    std::vector<Event> events_;
    std::string error_;
    // The gate state is shared by the Reader's thread, in sleep, and the test thread; all of it is
    // read and written under gateMutex_.
    std::mutex gateMutex_;
    std::condition_variable gateChanged_;
    bool gateOpen_ = false;
    int pausesAtGate_ = 0;
};

TEST_F(ReaderRealStackTest, UidsOfFourSevenAndTenBytesArriveExact) {
    ASSERT_TRUE(pcscd_.start(&error_)) << error_;
    startReader();
    // Index 0: the two-reader status must be the first event of all.
    ASSERT_EQ(awaitStatus(0, 2, "2 readers connected"), 0);
    const Bytes uids[] = {
        {0xDE, 0xAD, 0xBE, 0xEF},
        {0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66},
        {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A},
    };
    for (const Bytes& uid : uids) {
        SCOPED_TRACE(uid.size());
        // Events before this card are skipped, so the scan found belongs to this UID.
        const std::size_t from = events_.size();
        VirtualCard card(PrivatePcscd::kSlot0Port, uid);
        ASSERT_TRUE(card.present(&error_)) << error_;
        const int at = awaitScan(from);
        ASSERT_GE(at, 0);
        EXPECT_EQ(events_[at].uid, uid);
        EXPECT_EQ(events_[at].text, "Virtual PCD 00 00");
        removeAndSettle(card, PrivatePcscd::kSlot0Name);
    }
}

TEST_F(ReaderRealStackTest, CardHeldIsReportedOnceAndAgainWhenPresentedAgain) {
    ASSERT_TRUE(pcscd_.start(&error_)) << error_;
    startReader();
    ASSERT_EQ(awaitStatus(0, 2, "2 readers connected"), 0);
    VirtualCard card(PrivatePcscd::kSlot0Port, {0xCA, 0xFE, 0x00, 0x01});
    ASSERT_TRUE(card.present(&error_)) << error_;
    ASSERT_GE(awaitScan(0), 0);
    // Runs the queue for 3 s with a predicate that never holds; the card stays the whole time.
    queue_.runUntil([] { return false; }, 3s);  // held for 3 s
    EXPECT_EQ(scansSince(0), 1);
    // One GET UID request: the Reader did not ask the card again while it stayed.
    EXPECT_EQ(card.uidRequests(), 1);

    // The card is removed and its absence awaited, so presenting it again is a new arrival and
    // must give a second scan.
    removeAndSettle(card, PrivatePcscd::kSlot0Name);
    const std::size_t from = events_.size();
    ASSERT_TRUE(card.present(&error_)) << error_;
    const int again = awaitScan(from);
    ASSERT_GE(again, 0);
    EXPECT_EQ(events_[again].uid, (Bytes{0xCA, 0xFE, 0x00, 0x01}));
}

TEST_F(ReaderRealStackTest, CardsOnBothSlotsAreRead) {
    ASSERT_TRUE(pcscd_.start(&error_)) << error_;
    startReader();
    ASSERT_EQ(awaitStatus(0, 2, "2 readers connected"), 0);
    // One after the other; cards arriving in one event are the tests below.
    VirtualCard first(PrivatePcscd::kSlot0Port, {0x10, 0x20, 0x30, 0x40});
    ASSERT_TRUE(first.present(&error_)) << error_;
    const int a = awaitScan(0);
    ASSERT_GE(a, 0);
    VirtualCard second(PrivatePcscd::kSlot1Port, {0x50, 0x60, 0x70, 0x80});
    ASSERT_TRUE(second.present(&error_)) << error_;
    const int b = awaitScan(static_cast<std::size_t>(a) + 1);
    ASSERT_GE(b, 0);
    EXPECT_EQ(events_[a].text, "Virtual PCD 00 00");
    EXPECT_EQ(events_[a].uid, (Bytes{0x10, 0x20, 0x30, 0x40}));
    EXPECT_EQ(events_[b].text, "Virtual PCD 00 01");
    EXPECT_EQ(events_[b].uid, (Bytes{0x50, 0x60, 0x70, 0x80}));
    EXPECT_EQ(scansSince(0), 2);  // the first card, still lying there, is not read again
}

// Cards lying on both readers when the Reader starts arrive in its first event.
TEST_F(ReaderRealStackTest, CardsOnBothReadersBeforeStartAreBothReadInReaderOrder) {
    ASSERT_TRUE(pcscd_.start(&error_)) << error_;
    VirtualCard first(PrivatePcscd::kSlot0Port, {0x10, 0x20, 0x30, 0x40});
    VirtualCard second(PrivatePcscd::kSlot1Port, {0x50, 0x60, 0x70, 0x80});
    ASSERT_TRUE(first.present(&error_)) << error_;
    ASSERT_TRUE(second.present(&error_)) << error_;
    ASSERT_TRUE(PrivatePcscd::awaitCard(PrivatePcscd::kSlot0Name, true));
    ASSERT_TRUE(PrivatePcscd::awaitCard(PrivatePcscd::kSlot1Name, true));
    startReader();
    // Both cards were seen by pcscd before start, and scanList expects slot 0 before slot 1.
    ASSERT_TRUE(queue_.runUntil([&] { return scansSince(0) >= 2; }, 15s)) << "two scans";
    queue_.runUntil([] { return false; }, 1s);  // lying there: not read again
    EXPECT_EQ(scanList(0), (std::vector<std::string>{"Virtual PCD 00 00=16.32.48.64.",
                                                     "Virtual PCD 00 01=80.96.112.128."}));
    EXPECT_EQ(first.uidRequests(), 1);
    EXPECT_EQ(second.uidRequests(), 1);
}

// The service restarts while cards are put on both readers: when the Reader opens its new
// context, both cards are new in its first event.
TEST_F(ReaderRealStackTest, CardsOnBothReadersAcrossARestartAreBothReadOnce) {
    ASSERT_TRUE(pcscd_.start(&error_)) << error_;
    // With gated pauses, the Reader blocks in its first pause after the service stops. The restart
    // and both cards then happen while it waits, and opening the gate makes it see both at once.
    startReader(gatedPauses());
    ASSERT_EQ(awaitStatus(0, 2, "2 readers connected"), 0);
    pcscd_.stop();
    ASSERT_TRUE(awaitPauseAtGate(15s)) << "the Reader noticing the service gone";
    ASSERT_TRUE(pcscd_.start(&error_)) << error_;
    VirtualCard first(PrivatePcscd::kSlot0Port, {0x01, 0x02, 0x03, 0x04});
    VirtualCard second(PrivatePcscd::kSlot1Port, {0x05, 0x06, 0x07, 0x08});
    ASSERT_TRUE(first.present(&error_)) << error_;
    ASSERT_TRUE(second.present(&error_)) << error_;
    ASSERT_TRUE(PrivatePcscd::awaitCard(PrivatePcscd::kSlot0Name, true));
    ASSERT_TRUE(PrivatePcscd::awaitCard(PrivatePcscd::kSlot1Name, true));
    // Taken after the setup, so only scans that follow the gate opening are counted.
    const std::size_t from = events_.size();
    openGate();
    ASSERT_TRUE(queue_.runUntil([&] { return scansSince(from) >= 2; }, 15s)) << "two scans";
    queue_.runUntil([] { return false; }, 1s);
    EXPECT_EQ(scanList(from), (std::vector<std::string>{"Virtual PCD 00 00=1.2.3.4.",
                                                        "Virtual PCD 00 01=5.6.7.8."}));
}

TEST_F(ReaderRealStackTest, WrongStatusWordReportsNothingAndTheLoopGoesOn) {
    ASSERT_TRUE(pcscd_.start(&error_)) << error_;
    startReader();
    ASSERT_EQ(awaitStatus(0, 2, "2 readers connected"), 0);
    // The third argument makes the card answer 6A81 instead of a UID.
    VirtualCard refused(PrivatePcscd::kSlot0Port, {0x01, 0x02, 0x03, 0x04}, 0x6A81);
    ASSERT_TRUE(refused.present(&error_)) << error_;
    ASSERT_TRUE(refused.awaitUidRequests(1, 10s));
    // One more second shows that the refusal gave no scan and no second request.
    queue_.runUntil([] { return false; }, 1s);
    EXPECT_EQ(scansSince(0), 0);
    EXPECT_EQ(refused.uidRequests(), 1);  // not retried while it stays

    // The other slot is still read after the refused card, and the refused card is still lying on
    // slot 0.
    VirtualCard good(PrivatePcscd::kSlot1Port, {0xAB, 0xCD});
    ASSERT_TRUE(good.present(&error_)) << error_;
    const int at = awaitScan(0);
    ASSERT_GE(at, 0);
    EXPECT_EQ(events_[at].uid, (Bytes{0xAB, 0xCD}));
    EXPECT_EQ(events_[at].text, "Virtual PCD 00 01");
}

TEST_F(ReaderRealStackTest, EmptyConfigurationStartsWithNoReader) {
    // Local daemon with no readers; the fixture's pcscd_ is never started here.
    PrivatePcscd empty(PrivatePcscd::Readers::none);
    ASSERT_TRUE(empty.start(&error_)) << error_;
    startReader();
    ASSERT_TRUE(queue_.runUntil([&] { return !events_.empty(); }, 10s));
    EXPECT_FALSE(events_[0].scan);
    EXPECT_EQ(events_[0].count, 0);
    EXPECT_EQ(events_[0].text, "No reader connected");
}

TEST_F(ReaderRealStackTest, DaemonGoingAwayIsReportedAndCardsReadAgainWhenItIsBack) {
    ASSERT_TRUE(pcscd_.start(&error_)) << error_;
    startReader();
    ASSERT_EQ(awaitStatus(0, 2, "2 readers connected"), 0);

    pcscd_.stop();
    // Starts at 1 to skip the initial status at index 0. Either prefix with count 0 counts as the
    // failure report.
    const int failure = awaitEvent(1, [](const Event& e) {
        return !e.scan && e.count == 0 &&
               (e.text.rfind("Reader error: ", 0) == 0 ||
                e.text.rfind("PC/SC unavailable: ", 0) == 0);
    });
    ASSERT_GE(failure, 0);
    // With no daemon to connect to, the Reader says the service is not running (not that it
    // refuses the session or failed otherwise).
    const int down = awaitEvent(static_cast<std::size_t>(failure), [](const Event& e) {
        return !e.scan && e.state != ReaderState::readerError;
    });
    ASSERT_GE(down, 0);
    EXPECT_EQ(events_[down].state, ReaderState::serviceNotRunning) << events_[down].text;

    ASSERT_TRUE(pcscd_.start(&error_)) << error_;
    // Starts after the failure event, so only the status that follows the restart matches.
    const int back = awaitStatus(static_cast<std::size_t>(failure) + 1, 2, "2 readers connected");
    ASSERT_GE(back, 0);
    VirtualCard card(PrivatePcscd::kSlot0Port, {0x0B, 0xAC, 0x4E});
    ASSERT_TRUE(card.present(&error_)) << error_;
    // Searching from `back` keeps a scan from an earlier event from matching.
    const int at = awaitScan(static_cast<std::size_t>(back));
    ASSERT_GE(at, 0);
    EXPECT_EQ(events_[at].uid, (Bytes{0x0B, 0xAC, 0x4E}));
}

// The Reader's pauses are a minute long here: only noticing the service's return (its socket
// made anew) brings it back in time for a card tapped right after.
TEST_F(ReaderRealStackTest, ACardTappedRightAfterTheServiceIsBackIsRead) {
    ASSERT_TRUE(pcscd_.start(&error_)) << error_;
    Reader::Options options;
    // All three pauses are 60 s, far beyond awaitScan's 15 s, so no retry timer can bring the
    // Reader back in time; the scan must come from noticing that the service returned.
    options.openRetryFirst = 60s;
    options.openRetryPause = 60s;
    options.waitFailurePause = 60s;
    startReader(std::move(options));
    ASSERT_EQ(awaitStatus(0, 2, "2 readers connected"), 0);
    pcscd_.stop();
    const int failure = awaitEvent(1, [](const Event& e) { return !e.scan && e.count == 0; });
    ASSERT_GE(failure, 0) << "the service reported gone";

    ASSERT_TRUE(pcscd_.start(&error_)) << error_;
    const std::size_t from = events_.size();
    VirtualCard card(PrivatePcscd::kSlot0Port, {0x7A, 0x90});
    ASSERT_TRUE(card.present(&error_)) << error_;
    // The result is not checked. After up to 1.5 s the card is removed either way, like a short
    // tap, so the scan below needs the Reader to have read it within that window.
    card.awaitUidRequests(1, 1500ms);  // a tap: the card is taken away again soon
    card.remove();
    const int at = awaitScan(from);
    ASSERT_GE(at, 0) << "the tap right after the service came back was lost";
    EXPECT_EQ(events_[at].uid, (Bytes{0x7A, 0x90}));
}

}  // namespace
}  // namespace vantari::testing
