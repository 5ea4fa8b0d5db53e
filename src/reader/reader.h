// Watches the PC/SC readers on a worker thread "pcsc-poll" and reports scans and reader
// status to the main thread through a MainQueue.
#pragma once

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "reader/main_queue.h"

struct PcscContext;

namespace vantari {

class Reader : public std::enable_shared_from_this<Reader> {
  public:
    using ScanHandler = std::function<void(std::vector<std::uint8_t> uid, std::string readerName)>;
    using StatusHandler = std::function<void(std::int64_t count, std::string text)>;

    // The loop's pauses, injectable so that tests need not wait for real.
    struct Options {
        std::chrono::milliseconds waitTimeout{400};
        std::chrono::milliseconds openRetryPause{2000};    // after the context could not be opened
        std::chrono::milliseconds waitFailurePause{1000};  // after a failed wait
        // Worker thread. Empty: std::this_thread::sleep_for.
        std::function<void(std::chrono::milliseconds)> sleep;
        // Worker thread, first thing it runs (tests look at the thread's name and stack).
        std::function<void()> onWorkerStart;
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

    // Main thread. Starts the worker unless one is held already. After stop(), waits for the
    // previous worker to end first, so that at most one worker runs.
    void start();
    // Main thread. Ends the loop and cancels a pending wait; returns at once. A sleep or card
    // exchange in progress runs to its end; the worker then destroys its record and ends.
    void stop();
    // Main thread, after stop(): waits until the worker has ended (orderly process exit).
    void join();

  private:
    struct Token {};

  public:
    Reader(MainQueue& queue, Options options, Token);

  private:
    enum class Step { open, openFailed, countCheck, wait, endOfIteration, finish };
    struct LoopState {
        std::int64_t lastCount = -1;
        std::int64_t countdown = 0;
    };

    static void* threadEntry(void* self);
    void loop();
    Step open(LoopState& state);
    Step openFailed();
    Step countCheck(LoopState& state);
    Step wait(LoopState& state);
    Step endOfIteration() const;
    void destroyRecord();
    void sleep(std::chrono::milliseconds pause) const;
    void report(std::int64_t count, std::string text);
    void deliverScan(std::vector<std::uint8_t> uid, std::string readerName);

    MainQueue& queue_;
    const Options options_;
    std::atomic<bool> running_{false};

    // The record in use. Only the worker creates, replaces and destroys it; the worker reads it
    // without the lock. The lock keeps stop() from cancelling a record that is being destroyed;
    // the worker never holds it across a wait, so stop() is never blocked by one.
    std::mutex recordMutex_;
    PcscContext* record_ = nullptr;

    // Main thread only (and the destructor).
    bool threadHeld_ = false;  // from start() until stop()
    bool joinable_ = false;    // a worker was started and not yet joined or detached
    pthread_t worker_{};
};

}  // namespace vantari
