// Watches the PC/SC readers on a worker thread "pcsc-poll" and reports scans and reader
// status to the main thread through a MainQueue.
#pragma once

#include <pthread.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/file_descriptor.h"
#include "common/main_queue.h"
#include "reader/card_memory.h"
#include "reader/reader_status.h"

struct PcscContext;
struct PcscCard;

namespace vantari {

class Reader : public std::enable_shared_from_this<Reader> {
public:
    using ScanHandler = std::function<void(std::vector<std::uint8_t> uid, std::string readerName)>;
    using StatusHandler = std::function<void(ReaderStatus status)>;
    using NoticeHandler = std::function<void(CardNotice notice)>;

    // The loop's pauses, injectable so that tests need not wait for real.
    struct Options {
        // A card is noticed within this time; a reader plugged in or pulled out ends a wait at
        // once, and stop() and setChoices() cut it short. Each wait that times out costs the
        // card service several round trips, most of what an idle Vantari spends.
        std::chrono::milliseconds waitTimeout{400};
        // After the context could not be opened: the first pause, doubled after every further
        // failure up to openRetryPause. A service that restarts is back within a second, and a
        // card tapped then must not be missed; one that stays away costs a try every 2 s.
        std::chrono::milliseconds openRetryFirst{250};
        std::chrono::milliseconds openRetryPause{2000};
        std::chrono::milliseconds waitFailurePause{1000};  // after a failed wait
        // The card service's socket. A pause ends early when it appears or is made anew (the
        // service has started). Empty: PCSCLITE_CSOCK_NAME, else /run/pcscd/pcscd.comm, as
        // the client library uses.
        std::string serviceSocket;
        // A GET UID exchange takes tens of milliseconds, and a reader's own retries stay well
        // under a second; one still running after this long is reported as a card not
        // answering, while the person is still at the reader.
        std::chrono::milliseconds exchangeBound{2000};
        // Worker thread. Empty: a pause that stop() ends at once.
        std::function<void(std::chrono::milliseconds)> sleep;
        // Worker thread, first thing it runs (tests look at the thread's name and stack).
        std::function<void()> onWorkerStart;
        // Worker thread: the time a card left its reader and was read again. Empty: the
        // steady clock.
        std::function<std::chrono::steady_clock::time_point()> now;
        // Worker thread: one line for the diagnostic log (a card that was not read, a reader
        // that did not take a command). Empty: no log.
        std::function<void(const std::string& line)> log;
    };

    // Events are queued on `queue`, which must outlive the worker and every task it posts.
    static std::shared_ptr<Reader> create(MainQueue& queue);
    static std::shared_ptr<Reader> create(MainQueue& queue, Options options);

    // Joins a worker that has ended; detaches when the worker itself drops the last reference.
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Read on the main thread when a queued event runs; may be empty (the event is dropped).
    ScanHandler onScan;
    StatusHandler onStatus;
    NoticeHandler onNotice;

    // Any thread. What the worker is to do from its next pass on, which begins at once: the
    // card service is asked to end the wait in progress (as stop() asks it), nothing more.
    void setChoices(ReaderChoices choices);

    // Main thread. Starts the worker unless one is held already. After stop(), a worker that has
    // not ended yet (it is inside a card exchange) is kept and goes on when the exchange is
    // over; so at most one worker runs, and start() never waits for a card.
    void start();
    // Main thread. Ends the loop, cancels a pending wait and ends a pause; returns at once. A
    // card exchange in progress runs to its end (the platform cannot cut it short); the worker
    // then destroys its record and ends.
    void stop();
    // Main thread, after stop(): waits until the worker has ended, cancelling its wait again
    // meanwhile (a cancel that came just before the wait blocked would otherwise be lost).
    void join();
    // Main thread, after stop(): waits at most `limit` for the worker to end, as join() does.
    // False when it is still inside a card exchange; it is then left running (the process may
    // end without it).
    bool joinFor(std::chrono::milliseconds limit);

private:
    struct Token {};

public:
    Reader(MainQueue& queue, Options options, Token);

private:
    enum class Step { open, openFailed, countCheck, wait, endOfIteration, finish };
    struct LoopState {
        // The reader state last reported; empty: report it at the next look.
        std::optional<ReaderStatus> lastReported;
        std::int64_t countdown = 0;
        int openFailures = 0;      // in a row
        bool cardRefused = false;  // reported; the count is reported again after the next scan
    };
    // Worker thread: where a reader's own beep stands, by the reader's listed name. Forgotten
    // when the reader leaves the listing or the record is made anew, so that a reader that
    // lost power gets its command again.
    struct BeepState {
        BeepControl control = BeepControl::none;
        std::string reason;
        std::optional<bool> attempted;  // the choice last sent, taken or not
    };

    static void* threadEntry(void* self);
    void loop();
    Step open(LoopState& state);
    Step openFailed(LoopState& state);
    Step countCheck(LoopState& state);
    Step wait(LoopState& state);
    Step endOfIteration() const;
    Step waitFailed(LoopState& state);
    void takeChoices(bool newRecord);
    void handleCard(const PcscCard& card);
    void lookAtReaders(LoopState& state);
    void applyEscapeBeeps();
    void applyBeepThroughCard(const std::string& reader);
    void notice(CardNotice notice);
    void log(const std::string& line) const;
    std::chrono::steady_clock::time_point now() const;
    void destroyRecord();
    void cancelRecord();
    // Waits for the worker's end until `deadline`; false when it has not ended by then.
    bool awaitWorkerEnd(std::chrono::steady_clock::time_point deadline);
    // A pause that stop() ends at once, and the return of the card service ends early.
    void sleep(std::chrono::milliseconds pause);
    void watchExchanges();
    // Whether the watcher is to go on: the loop runs and the worker has not ended.
    bool watching();
    // Ends the watcher's sleep (stop(), the worker's end).
    void wakeWatcher();
    void joinWatcher();
    void report(ReaderStatus status);
    void deliverScan(std::vector<std::uint8_t> uid, std::string readerName);
    void resetLoopReports(LoopState& state);

    MainQueue& queue_;
    const Options options_;
    // Worker thread: the service's socket (device, inode) when the last failure was seen; a
    // pause ends as soon as the socket differs from it.
    std::optional<std::pair<dev_t, ino_t>> socketBaseline_;
    const std::string serviceSocket_;
    std::atomic<bool> running_{false};

    // The choices the main thread set, and how many times it set them.
    std::mutex choicesMutex_;
    ReaderChoices pendingChoices_;
    std::uint64_t choicesSet_ = 0;
    // Worker thread: the choices in force, and the setting they came from.
    ReaderChoices choices_;
    std::uint64_t choicesTaken_ = 0;
    CardMemory memory_;
    // Worker thread: the readers (listed names) where this record saw a card. Only such a
    // reader seen empty later had its card taken away: a reader that drops off USB and comes
    // back may show empty for a moment with the badge still on it.
    std::set<std::string> cardsSeen_;
    std::map<std::string, BeepState> beeps_;

    // Wakes pauses and the watcher on stop(), and join() when the worker has ended.
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    bool workerEnded_ = false;  // guarded by wakeMutex_

    // Notices a card exchange that does not return ("pcsc-watch"); see Options::exchangeBound.
    std::thread watcher_;
    // An eventfd: the record adds to it as each exchange begins, and wakeWatcher() too, so that
    // the watcher sleeps while no exchange runs. Invalid when none could be made: the watcher
    // then looks every quarter of the bound.
    const FileDescriptor exchangeSignal_;
    std::atomic<bool> notAnsweringReported_{false};
    std::atomic<std::int64_t> lastReportedCount_{0};

    struct DestroyRecord {
        void operator()(PcscContext* record) const;
    };
    using Record = std::unique_ptr<PcscContext, DestroyRecord>;

    // The record in use, owned here. Only the worker creates, replaces and destroys it; the
    // worker reads it without the lock. The lock keeps stop() from cancelling a record that is
    // being destroyed: a record leaves record_ under the lock and is destroyed after it, and
    // the worker never holds it across a wait, so stop() is never blocked by one.
    std::mutex recordMutex_;
    Record record_;

    // Main thread only (and the destructor).
    bool threadHeld_ = false;  // from start() until stop()
    bool joinable_ = false;    // a worker was started and not yet joined or detached
    pthread_t worker_{};
};

}  // namespace vantari
