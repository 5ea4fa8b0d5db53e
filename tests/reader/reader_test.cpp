// Reader against the scripted fake of the PC/SC client library, with the pauses injected.
#include "reader/reader.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "common/task_queue.h"
#include "fake_scard.h"
#include "reader_fixture.h"

namespace vantari::testing {
namespace {

// Counts this process's threads with the given name.
int threadsNamed(const std::string& name) {
    int count = 0;
    DIR* dir = opendir("/proc/self/task");
    if (dir == nullptr) return -1;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string line;
        if (std::getline(comm, line) && line == name) ++count;
    }
    closedir(dir);
    return count;
}

TEST_F(ReaderTest, CardOnTheReaderAtStartGivesStatusThenOneScan) {
    fake().setReaders({"ACS ACR1252 00 00"});
    fake().presentCard("ACS ACR1252 00 00", FakeCard::withUid({0xDE, 0xAD, 0xBE, 0xEF}));
    startReader();
    ASSERT_TRUE(awaitEvents(2));
    letWorkerRun(12);  // the card stays: no second scan, the count is not re-sent
    EXPECT_EQ(events_, (std::vector<std::string>{
                           "status 1 1 reader connected",
                           "scan DEADBEEF ACS ACR1252 00 00 (4 bytes)",
                       }));
}

// Cards on both readers when Vantari starts (or when the service comes back) arrive in one
// event: both are scanned, in reader order, once each.
TEST_F(ReaderTest, CardsOnTwoReadersInOneEventAreBothScannedInReaderOrder) {
    fake().setReaders({"B reader", "A reader"});
    fake().presentCard("A reader", FakeCard::withUid({0x0A}));
    fake().presentCard("B reader", FakeCard::withUid({0x0B}));
    startReader();
    ASSERT_TRUE(awaitEvents(3));
    letWorkerRun(12);
    EXPECT_EQ(events_, (std::vector<std::string>{
                           "status 2 2 readers connected",
                           "scan 0B B reader (1 bytes)",
                           "scan 0A A reader (1 bytes)",
                       }));
    EXPECT_EQ(fake().connectCalls(), (std::vector<std::string>{"B reader", "A reader"}));
}

TEST_F(ReaderTest, SevenByteUidArrivesAsSevenBytesAndTheNameIsDecoded) {
    fake().setReaders({"Caf\xE9 Reader"});
    startReader();
    ASSERT_TRUE(awaitEvents(1));
    fake().presentCard("Caf\xE9 Reader",
                       FakeCard::withUid({4, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}));
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(events_[1], "scan 04112233445566 Caf\xEF\xBF\xBD Reader (7 bytes)");
}

TEST_F(ReaderTest, ReaderCountChangesAreReportedOnceEach) {
    startReader();
    ASSERT_TRUE(awaitEvents(1));
    letWorkerRun(12);
    fake().setReaders({"A"});
    ASSERT_TRUE(awaitEvents(2));
    letWorkerRun(12);
    fake().setReaders({"A", "B"});
    ASSERT_TRUE(awaitEvents(3));
    letWorkerRun(12);
    fake().setReaders({});
    ASSERT_TRUE(awaitEvents(4));
    letWorkerRun(12);
    EXPECT_EQ(events_, (std::vector<std::string>{
                           "status 0 No reader connected",
                           "status 1 1 reader connected",
                           "status 2 2 readers connected",
                           "status 0 No reader connected",
                       }));
}

TEST_F(ReaderTest, CountIsCheckedOnTheFirstPassAndEveryFifth) {
    fake().setReaders({"A"});
    startReader();
    letWorkerRun(11);
    reader_->stop();
    reader_->join();
    // Each count check lists the readers once (two SCardListReaders calls: length, names),
    // before waits 1, 6, 11, ...; with no reader change the waits in between list nothing.
    const auto counts = fake().counts();
    EXPECT_GE(counts.wait, 11);
    EXPECT_EQ(counts.list, 2 * ((counts.wait + 4) / 5)) << "waits " << counts.wait;
}

TEST_F(ReaderTest, UnavailableServiceIsReportedEveryRetry) {
    fake().setEstablishResult(SCARD_E_NO_SERVICE);
    fake().setStringifyText("Service not available.");
    startReader();
    ASSERT_TRUE(awaitEvents(3));
    fake().setEstablishResult(SCARD_S_SUCCESS);
    fake().setReaders({"A"});
    ASSERT_TRUE(
        queue_.runUntil([&] { return events_.back() == "status 1 1 reader connected"; }, 5s));
    const std::string unavailable =
        "status 0 PC/SC unavailable: SCardEstablishContext: Service not available. (0x8010001D)";
    for (std::size_t i = 0; i + 1 < events_.size(); ++i) EXPECT_EQ(events_[i], unavailable);
    // A service that restarts is back within a second: the first retries come soon, and then
    // every 2 s while it stays away.
    const auto pauses = sleeps();
    ASSERT_GE(pauses.size(), events_.size() - 1);
    const std::chrono::milliseconds expected[] = {250ms, 500ms, 1000ms, 2000ms};
    for (std::size_t i = 0; i < pauses.size(); ++i) {
        EXPECT_EQ(pauses[i], expected[std::min<std::size_t>(i, 3)]) << "pause " << i;
    }
    EXPECT_EQ(fake().counts().release, 0);  // records that never opened release nothing
}

TEST_F(ReaderTest, TheRetryPausesStartShortAgainAfterTheServiceWasBack) {
    fake().setEstablishResult(SCARD_E_NO_SERVICE);
    fake().setReaders({"A"});
    startReader();
    ASSERT_TRUE(awaitEvents(6));
    fake().setEstablishResult(SCARD_S_SUCCESS);
    ASSERT_TRUE(
        queue_.runUntil([&] { return events_.back() == "status 1 1 reader connected"; }, 5s));
    const std::size_t before = sleeps().size();
    ASSERT_GE(before, 5u);
    EXPECT_EQ(sleeps().back(), 2000ms);
    fake().setEstablishResult(SCARD_E_NO_SERVICE);
    fake().queueWait({SCARD_E_NO_SERVICE, {}, 0});  // the service goes away
    ASSERT_TRUE(queue_.runUntil([&] { return sleeps().size() >= before + 3; }, 5s));
    // The failed wait finds the service gone at once: no pause for a reader error first.
    const auto pauses = sleeps();
    EXPECT_EQ(pauses[before], 250ms);
    EXPECT_EQ(pauses[before + 1], 500ms);
    EXPECT_EQ(pauses[before + 2], 1000ms);
}

// The socket the service listens on appears when it starts: a pause ends then, however long
// it was going to be, so that a card tapped right after the service is back is read.
TEST_F(ReaderTest, APauseEndsWhenTheServiceSocketAppears) {
    char dir[] = "/tmp/vantari-reader-test-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string socketPath = std::string(dir) + "/pcscd.comm";
    fake().setEstablishResult(SCARD_E_NO_SERVICE);
    fake().setReaders({"A"});
    Reader::Options options;  // the real pause, a long one
    options.openRetryFirst = 60s;
    options.openRetryPause = 60s;
    options.serviceSocket = socketPath;
    startReader(std::move(options));
    ASSERT_TRUE(awaitEvents(1)) << "the service reported missing";
    fake().setEstablishResult(SCARD_S_SUCCESS);
    std::ofstream(socketPath).put('\n');  // stands for the socket: only its coming is watched
    fake().presentCard("A", FakeCard::withUid({0x5A}));
    EXPECT_TRUE(queue_.runUntil([&] { return events_.size() >= 3; }, 5s))
        << "the pause still running after the socket appeared";
    EXPECT_EQ(events_, (std::vector<std::string>{
                           "status 0 PC/SC unavailable: SCardEstablishContext: Fake error text. "
                           "(0x8010001D)",
                           "status 1 1 reader connected",
                           "scan 5A A (1 bytes)",
                       }));
    std::remove(socketPath.c_str());
    rmdir(dir);
}

// The menu gives each kind of trouble its own words and advice, so the kind travels as data.
TEST_F(ReaderTest, AContextThatCannotBeOpenedIsReportedByKindWithItsCode) {
    struct Case {
        LONG rv;
        ReaderState state;
    };
    const Case cases[] = {
        {SCARD_E_NO_SERVICE, ReaderState::serviceNotRunning},
        {SCARD_E_SERVICE_STOPPED, ReaderState::serviceNotRunning},
        // What the client library returns when pcscd's polkit policy hangs up on the session.
        {SCARD_F_COMM_ERROR, ReaderState::serviceRefused},
        {SCARD_E_NO_ACCESS, ReaderState::serviceRefused},
        {SCARD_F_INTERNAL_ERROR, ReaderState::serviceError},
        {SCARD_E_NO_MEMORY, ReaderState::serviceError},
    };
    for (const Case& c : cases) {
        const auto code = static_cast<std::uint32_t>(c.rv & 0xFFFFFFFF);
        SCOPED_TRACE(code);
        fake().reset();
        fake().setMaxBlock(10ms);
        fake().setEstablishResult(c.rv);
        statuses_.clear();
        startReader();
        ASSERT_TRUE(queue_.runUntil([&] { return !statuses_.empty(); }, 5s));
        EXPECT_EQ(statuses_[0].state, c.state);
        EXPECT_EQ(statuses_[0].code, code);
        EXPECT_EQ(statuses_[0].count, 0);
        char hex[16];
        std::snprintf(hex, sizeof hex, "(0x%08X)", code);
        EXPECT_EQ(statuses_[0].text,
                  std::string("PC/SC unavailable: SCardEstablishContext: Fake error text. ") + hex);
        reader_->stop();
        reader_->join();
        reader_.reset();
    }
    // Back: the readers, with no code.
    fake().reset();
    fake().setReaders({"A"});
    statuses_.clear();
    startReader();
    ASSERT_TRUE(queue_.runUntil([&] { return !statuses_.empty(); }, 5s));
    EXPECT_EQ(statuses_[0].state, ReaderState::readers);
    EXPECT_EQ(statuses_[0].code, 0u);
    EXPECT_EQ(statuses_[0].text, "1 reader connected");
}

// A polkit policy can allow listing the readers but refuse this session the cards: the card
// is noticed and cannot be read, and the user is told so until a card is read again.
TEST_F(ReaderTest, ACardRefusedToThisSessionIsReportedAsARefusal) {
    fake().setReaders({"A"});
    fake().setStringifyText("Access denied.");
    startReader();
    ASSERT_TRUE(awaitEvents(1));
    FakeCard refused = FakeCard::withUid({0x01});
    refused.connectResult = SCARD_W_SECURITY_VIOLATION;
    fake().presentCard("A", refused);
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(statuses_[1], (ReaderStatus{ReaderState::serviceRefused, 1, 0x8010006A,
                                          "PC/SC refused the card: SCardConnect: Access denied. "
                                          "(0x8010006A)"}));
    letWorkerRun(12);
    EXPECT_EQ(events_.size(), 2u) << "said once while the card stays";

    fake().removeCard("A");
    letWorkerRun(2);
    fake().presentCard("A", FakeCard::withUid({0x02}));
    ASSERT_TRUE(awaitEvents(4));
    // The reader state is put back as the card is read, before its number.
    EXPECT_EQ(events_[2], "status 1 1 reader connected");
    EXPECT_EQ(events_[3], "scan 02 A (1 bytes)");
}

TEST_F(ReaderTest, FailedWaitReportsTheErrorThenTheCountAgain) {
    fake().setReaders({"A"});
    fake().setStringifyText("Internal error.");
    startReader();
    ASSERT_TRUE(awaitEvents(1));
    fake().queueWait({SCARD_F_INTERNAL_ERROR, {}, 0});
    ASSERT_TRUE(awaitEvents(3));
    EXPECT_EQ(events_,
              (std::vector<std::string>{
                  "status 1 1 reader connected",
                  "status 0 Reader error: SCardGetStatusChange: Internal error. (0x80100001)",
                  "status 1 1 reader connected",
              }));
    EXPECT_EQ(statuses_[1].state, ReaderState::readerError);
    EXPECT_EQ(statuses_[1].code, 0x80100001u);
    // What the menu's sentence, in any language, puts around it.
    EXPECT_EQ(statuses_[1].detail, "SCardGetStatusChange: Internal error. (0x80100001)");
    EXPECT_EQ(statuses_[2].state, ReaderState::readers);
    EXPECT_EQ(sleeps(), std::vector<std::chrono::milliseconds>{1000ms});
    EXPECT_EQ(fake().counts().release, 1);
    EXPECT_EQ(fake().counts().establish, 2);
}

TEST_F(ReaderTest, StopDuringAWaitEndsWithoutAnotherEvent) {
    fake().setMaxBlock(10s);
    fake().setReaders({"A"});
    startReader();
    ASSERT_TRUE(awaitEvents(1));
    ASSERT_TRUE(fake().awaitWaitCount(2, 5s));  // the first wait learns the empty reader
    ASSERT_TRUE(fake().awaitPendingWait(5s));
    const auto stopped = std::chrono::steady_clock::now();
    reader_->stop();
    reader_->join();
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, 2s);
    queue_.runPending();
    EXPECT_EQ(events_.size(), 1u);
    EXPECT_EQ(fake().counts().cancel, 1);
    EXPECT_EQ(fake().counts().release, 1);
}

// Holds the worker inside the n-th call of one client library function until released.
class HoldInCall {
public:
    HoldInCall(std::string call, int nth) : call_(std::move(call)), nth_(nth) {}
    ~HoldInCall() { release(); }

    void enter(const std::string& call) {
        std::unique_lock lock(m_);
        if (call != call_ || ++seen_ != nth_) return;
        arrived_ = true;
        cv_.notify_all();
        cv_.wait(lock, [this] { return released_; });
    }
    bool awaitArrival(std::chrono::milliseconds timeout) {
        std::unique_lock lock(m_);
        return cv_.wait_for(lock, timeout, [this] { return arrived_; });
    }
    void release() {
        std::lock_guard lock(m_);
        released_ = true;
        cv_.notify_all();
    }

private:
    const std::string call_;
    const int nth_;
    std::mutex m_;
    std::condition_variable cv_;
    int seen_ = 0;
    bool arrived_ = false;
    bool released_ = false;
};

// Quit, SIGTERM and logout must end the worker within 300 ms whatever it is doing when the stop
// comes: inside any client call, between two calls, blocked in a wait or in a pause. The
// pauses and the wait time-out are long here, so a stop that is missed shows.
TEST_F(ReaderTest, StopEndsTheWorkerWithin300MsAtEveryStepOfTheLoop) {
    enum class Card { none, one, two };
    struct Case {
        const char* step;
        const char* holdIn;  // the call the worker is held in when stop() comes; "" for none
        int nth;
        Card cards;
        bool serviceDown;
        bool failedWait;
        int connects;         // cards connected to by the end
        int establishes = 1;  // records opened by the end
    };
    const Case cases[] = {
        {"establishing the context", "SCardEstablishContext", 1, Card::none, false, false, 0},
        {"listing the readers", "SCardListReaders", 1, Card::none, false, false, 0},
        {"entering a wait, before it blocks", "SCardGetStatusChange", 2, Card::none, false, false,
         0},
        {"blocked in a wait", "", 0, Card::none, false, false, 0},
        {"back from a wait", "wait returned", 1, Card::none, false, false, 0},
        {"connecting to a card", "SCardConnect", 1, Card::one, false, false, 1},
        {"reading a card", "SCardTransmit", 1, Card::one, false, false, 1},
        {"letting go of a card, another waiting", "SCardDisconnect", 1, Card::two, false, false, 1},
        {"pausing while the service is not there", "", 0, Card::none, true, false, 0},
        // The record after a failed wait is opened before the pause.
        {"pausing after a failed wait", "", 0, Card::none, false, true, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        fake().reset();
        fake().setMaxBlock(10s);
        fake().setReaders({"A", "B"});
        if (c.cards != Card::none) fake().presentCard("A", FakeCard::withUid({0x0A}));
        if (c.cards == Card::two) fake().presentCard("B", FakeCard::withUid({0x0B}));
        if (c.serviceDown) fake().setEstablishResult(SCARD_E_NO_SERVICE);
        HoldInCall hold(c.holdIn, c.nth);
        fake().setOnCall([&hold](const std::string& call) { hold.enter(call); });
        fake().setOnWaitReturn([&hold](LONG) { hold.enter("wait returned"); });
        events_.clear();

        Reader::Options options;  // real pauses, long ones
        options.waitTimeout = 5s;
        options.openRetryPause = 60s;
        options.waitFailurePause = 60s;
        startReader(std::move(options));
        if (*c.holdIn != '\0') {
            ASSERT_TRUE(hold.awaitArrival(5s)) << "the worker reaching " << c.holdIn;
        } else if (c.serviceDown) {
            ASSERT_TRUE(awaitEvents(1)) << "the service reported missing";
        } else if (c.failedWait) {
            ASSERT_TRUE(awaitEvents(1)) << "the reader count";
            fake().queueWait({SCARD_F_INTERNAL_ERROR, {}, 0});
            ASSERT_TRUE(awaitEvents(2)) << "the failed wait reported";
        } else {
            ASSERT_TRUE(fake().awaitWaitCount(2, 5s)) << "a second wait";
            ASSERT_TRUE(fake().awaitPendingWait(5s)) << "the wait blocking";
        }
        reader_->stop();
        hold.release();
        EXPECT_TRUE(reader_->joinFor(300ms)) << "still running 300 ms after stop()";
        reader_->join();
        fake().setOnCall(nullptr);
        fake().setOnWaitReturn(nullptr);
        EXPECT_EQ(fake().counts().connect, c.connects);
        EXPECT_EQ(fake().counts().establish, c.establishes) << "no new attempt after stop()";
        reader_.reset();
        queue_.runPending();
    }
}

TEST_F(ReaderTest, StopDuringTheRetryPauseLetsItFinishWithoutAnotherAttempt) {
    fake().setEstablishResult(SCARD_E_NO_SERVICE);
    std::mutex m;
    std::condition_variable cv;
    bool sleeping = false, go = false;
    Reader::Options options;
    options.sleep = [&](std::chrono::milliseconds) {
        std::unique_lock lock(m);
        sleeping = true;
        cv.notify_all();
        cv.wait(lock, [&] { return go; });
    };
    startReader(std::move(options));
    {
        std::unique_lock lock(m);
        ASSERT_TRUE(cv.wait_for(lock, 5s, [&] { return sleeping; }));
    }
    reader_->stop();
    {
        std::lock_guard lock(m);
        go = true;
    }
    cv.notify_all();
    reader_->join();
    EXPECT_EQ(fake().counts().establish, 1);
    EXPECT_EQ(fake().counts().cancel, 0);
}

TEST_F(ReaderTest, StopEndsTheRetryPauseAtOnce) {
    fake().setEstablishResult(SCARD_E_NO_SERVICE);
    Reader::Options options;  // the real pause
    options.openRetryPause = 60s;
    startReader(std::move(options));
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(events_[0],
              "status 0 PC/SC unavailable: SCardEstablishContext: Fake error text. (0x8010001D)");
    reader_->stop();
    EXPECT_TRUE(reader_->joinFor(10s)) << "still pausing after stop()";
}

TEST_F(ReaderTest, ASilentCardIsReportedOnItsReaderAndStopDoesNotWaitForIt) {
    fake().setReaders({"A", "B"});
    Reader::Options options = fastOptions();
    options.exchangeBound = 100ms;
    startReader(std::move(options));
    ASSERT_TRUE(awaitEvents(1));
    FakeCard silent = FakeCard::withUid({0x01});
    silent.silent = true;
    fake().presentCard("B", silent);
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(events_[1], "status 2 Card not answering on B");
    EXPECT_EQ(statuses_[1].state, ReaderState::cardNotAnswering);
    EXPECT_EQ(statuses_[1].detail, "B");
    queue_.runPending();
    EXPECT_EQ(events_.size(), 2u) << "said once per silent exchange";

    // The card is taken away: the reader state comes back, the card is reported as not read,
    // and other cards are read again.
    fake().removeCard("B");
    ASSERT_TRUE(awaitEvents(4));
    EXPECT_EQ(events_[2], "status 2 2 readers connected");
    EXPECT_EQ(events_[3], "notice Card not read on B: it left during the read");
    fake().presentCard("A", FakeCard::withUid({0x0A}));
    ASSERT_TRUE(awaitEvents(5));
    EXPECT_EQ(events_[4], "scan 0A A (1 bytes)");

    fake().presentCard("B", silent);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (fake().counts().transmit < 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(fake().counts().transmit, 3);
    reader_->stop();
    EXPECT_FALSE(reader_->joinFor(50ms)) << "the exchange cannot be cut short";
    EXPECT_EQ(fake().counts().cancel, 1) << "the service asked again during the exchange";
    fake().removeCard("B");
    EXPECT_TRUE(reader_->joinFor(5s));
}

// A stop and a start while a silent card holds the worker: start() returns at once, and the
// same worker reads on once the card is gone.
TEST_F(ReaderTest, StartAfterStopDoesNotWaitForASilentCard) {
    fake().setReaders({"A", "B"});
    Reader::Options options = fastOptions();
    options.exchangeBound = 100ms;
    startReader(std::move(options));
    ASSERT_TRUE(awaitEvents(1));
    FakeCard silent = FakeCard::withUid({0x01});
    silent.silent = true;
    fake().presentCard("B", silent);
    ASSERT_TRUE(awaitEvents(2)) << "the silent card reported";
    reader_->stop();
    const auto started = std::chrono::steady_clock::now();
    reader_->start();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s) << "start() waited for the card";
    fake().removeCard("B");
    fake().presentCard("A", FakeCard::withUid({0x0A}));
    ASSERT_TRUE(queue_.runUntil([&] { return events_.back() == "scan 0A A (1 bytes)"; }, 5s));
    EXPECT_EQ(threadsNamed("pcsc-poll"), 1);
    reader_->stop();
    EXPECT_TRUE(reader_->joinFor(5s));
}

// After a failed wait the reader state comes back on the first pass of the new record, not
// when the count check that was due next comes round.
TEST_F(ReaderTest, AfterAFailedWaitTheReadersAreReportedOnTheFirstPass) {
    fake().setReaders({"A"});
    startReader();
    ASSERT_TRUE(awaitEvents(1));
    letWorkerRun(2);  // the next count check is three passes away
    // The worker is held in the second wait after the failure: the state must be out by then.
    // Shared with the hooks, which may still be leaving when the test ends.
    struct Hold {
        std::mutex m;
        std::condition_variable cv;
        int failedAt = 0;
        bool held = false, released = false;
    };
    const auto hold = std::make_shared<Hold>();
    fake().setOnWaitReturn([hold](LONG rv) {
        if (rv != SCARD_F_INTERNAL_ERROR) return;
        std::lock_guard lock(hold->m);
        hold->failedAt = FakeScard::instance().counts().wait;
    });
    fake().setOnCall([hold](const std::string& call) {
        if (call != "SCardGetStatusChange") return;
        const int n = FakeScard::instance().counts().wait + 1;
        std::unique_lock lock(hold->m);
        if (hold->failedAt == 0 || n != hold->failedAt + 2) return;
        hold->held = true;
        hold->cv.notify_all();
        hold->cv.wait(lock, [&] { return hold->released; });
    });
    const auto release = [hold] {
        std::lock_guard lock(hold->m);
        hold->released = true;
        hold->cv.notify_all();
    };
    fake().queueWait({SCARD_F_INTERNAL_ERROR, {}, 0});
    bool held = false;
    {
        std::unique_lock lock(hold->m);
        held = hold->cv.wait_for(lock, 5s, [&] { return hold->held; });
    }
    queue_.runPending();
    release();
    fake().setOnCall(nullptr);
    fake().setOnWaitReturn(nullptr);
    ASSERT_TRUE(held) << "the second wait after the failure";
    EXPECT_EQ(events_, (std::vector<std::string>{
                           "status 1 1 reader connected",
                           "status 0 Reader error: SCardGetStatusChange: Fake error text. "
                           "(0x80100001)",
                           "status 1 1 reader connected",
                       }));
}

// When the card service dies the wait fails with a transport error; the reader says at once
// that the service is not running, without a "Reader error" first.
TEST_F(ReaderTest, AServiceThatDiedIsReportedAsNotRunningAtOnce) {
    fake().setReaders({"A"});
    startReader();
    ASSERT_TRUE(awaitEvents(1));
    fake().setEstablishResult(SCARD_E_NO_SERVICE);
    fake().queueWait({SCARD_F_COMM_ERROR, {}, 0});
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(statuses_[1].state, ReaderState::serviceNotRunning) << statuses_[1].text;
    EXPECT_EQ(statuses_[1].code, 0x8010001Du);
}

TEST_F(ReaderTest, WorkerIsOneThreadNamedPcscPollWithAOneMegabyteStack) {
    std::mutex m;
    std::string name;
    std::size_t stack = 0;
    Reader::Options options = fastOptions();
    options.onWorkerStart = [&] {
        char buf[32] = {};
        pthread_getname_np(pthread_self(), buf, sizeof buf);
        pthread_attr_t attr;
        std::size_t size = 0;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            pthread_attr_getstacksize(&attr, &size);
            pthread_attr_destroy(&attr);
        }
        std::lock_guard lock(m);
        name = buf;
        stack = size;
    };
    fake().setReaders({"A"});
    startReader(std::move(options));
    reader_->start();
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(threadsNamed("pcsc-poll"), 1);
    EXPECT_EQ(fake().counts().establish, 1);
    std::lock_guard lock(m);
    EXPECT_EQ(name, "pcsc-poll");
    EXPECT_EQ(stack, 1024u * 1024u);
}

TEST_F(ReaderTest, HandlersAreReadWhenTheEventRuns) {
    fake().setReaders({"A"});
    startReader();
    ASSERT_TRUE(awaitEvents(1));
    reader_->onScan = nullptr;
    fake().presentCard("A", FakeCard::withUid({1}));
    letWorkerRun(3);  // the scan is dropped
    std::vector<std::string> late;
    reader_->onScan = [&](Bytes uid, std::string) { late.push_back(hex(uid)); };
    letWorkerRun(3);
    EXPECT_TRUE(late.empty());  // not replayed
    fake().removeCard("A");
    letWorkerRun(2);
    fake().presentCard("A", FakeCard::withUid({2}));
    ASSERT_TRUE(queue_.runUntil([&] { return !late.empty(); }, 5s));
    EXPECT_EQ(late, std::vector<std::string>{"02"});
    EXPECT_EQ(events_.size(), 1u);
}

TEST_F(ReaderTest, EventsQueuedForAReleasedReaderAreDropped) {
    fake().setReaders({"A"});
    fake().presentCard("A", FakeCard::withUid({1}));
    startReader();
    ASSERT_TRUE(fake().awaitWaitCount(3, 5s));
    reader_->stop();
    reader_->join();
    reader_.reset();
    EXPECT_GT(queue_.runPending(), 0);  // the tasks run, find no reader and do nothing
    EXPECT_TRUE(events_.empty());
}

TEST_F(ReaderTest, TheWorkerKeepsAReleasedReaderAlive) {
    fake().setReaders({"A"});
    startReader();
    ASSERT_TRUE(awaitEvents(1));
    std::weak_ptr<Reader> weak = reader_;
    reader_.reset();
    fake().presentCard("A", FakeCard::withUid({0x42}));
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(events_[1], "scan 42 A (1 bytes)");
    auto again = weak.lock();
    ASSERT_NE(again, nullptr);
    again->stop();
    again->join();
}

}  // namespace
}  // namespace vantari::testing
