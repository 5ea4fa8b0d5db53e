#include "reader/reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>

#include "format/utf8.h"
#include "pcsc/pcsc.h"

namespace vantari {

namespace {

constexpr std::size_t kStackSize = 1024 * 1024;
constexpr int kUidCapacity = 64;
constexpr int kNameCapacity = 256;
constexpr std::int64_t kPassesBetweenCountChecks = 5;
// While a stopped worker is awaited, the record is cancelled again this often: a cancel that
// came just before the worker's wait blocked did not reach it.
constexpr std::chrono::milliseconds kCancelRetry{20};

std::string readerCountText(std::int64_t n) {
    if (n < 1) return "No reader connected";
    return std::to_string(n) + " reader" + (n == 1 ? "" : "s") + " connected";
}

}  // namespace

std::shared_ptr<Reader> Reader::create(MainQueue& queue) {
    return create(queue, Options{});
}

std::shared_ptr<Reader> Reader::create(MainQueue& queue, Options options) {
    return std::make_shared<Reader>(queue, std::move(options), Token{});
}

Reader::Reader(MainQueue& queue, Options options, Token)
    : queue_(queue), options_(std::move(options)) {}

Reader::~Reader() {
    joinWatcher();
    if (!joinable_) return;
    // The worker holds a reference while it runs, so it is ending (or it is us).
    if (pthread_equal(pthread_self(), worker_)) {
        pthread_detach(worker_);
    } else {
        pthread_join(worker_, nullptr);
    }
}

void Reader::start() {
    if (threadHeld_) return;
    join();  // a worker left over from an earlier stop()

    running_.store(true);
    // The worker's own reference; it takes ownership once the thread exists.
    auto self = std::make_unique<std::shared_ptr<Reader>>(shared_from_this());
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kStackSize);
    const int rc = pthread_create(&worker_, &attr, &Reader::threadEntry, self.get());
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        running_.store(false);
        report(0,
               std::string("Reader error: cannot start the reader thread: ") + std::strerror(rc));
        return;
    }
    self.release();
    {
        std::lock_guard lock(wakeMutex_);
        workerEnded_ = false;
    }
    threadHeld_ = true;
    joinable_ = true;
    notAnsweringReported_.store(false);
    watcher_ = std::thread([this] { watchExchanges(); });
}

void Reader::stop() {
    running_.store(false);
    cancelRecord();
    {
        // Taken so that a pause about to begin sees the flag or gets the notification.
        std::lock_guard lock(wakeMutex_);
    }
    wake_.notify_all();
    threadHeld_ = false;
}

void Reader::cancelRecord() {
    std::lock_guard lock(recordMutex_);
    if (record_ != nullptr) pcsc_cancel(record_);
}

bool Reader::awaitWorkerEnd(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(wakeMutex_);
    while (!workerEnded_) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        const auto slice =
            std::min<std::chrono::steady_clock::duration>(deadline - now, kCancelRetry);
        if (wake_.wait_for(lock, slice, [this] { return workerEnded_; })) break;
        if (running_.load()) continue;  // not stopped: nothing to cut short
        lock.unlock();
        cancelRecord();
        lock.lock();
    }
    return true;
}

void Reader::join() {
    if (joinable_ && !pthread_equal(pthread_self(), worker_)) {
        awaitWorkerEnd(std::chrono::steady_clock::time_point::max());
        pthread_join(worker_, nullptr);
        joinable_ = false;
    }
    joinWatcher();
}

bool Reader::joinFor(std::chrono::milliseconds limit) {
    if (joinable_ && !pthread_equal(pthread_self(), worker_)) {
        if (!awaitWorkerEnd(std::chrono::steady_clock::now() + limit)) return false;
    }
    join();
    return true;
}

void Reader::joinWatcher() {
    if (watcher_.joinable() && watcher_.get_id() != std::this_thread::get_id()) watcher_.join();
}

void* Reader::threadEntry(void* arg) {
    // Named from inside, so that the name is there before anything else runs on the thread.
    pthread_setname_np(pthread_self(), "pcsc-poll");
    // The worker keeps its Reader alive until the loop has ended.
    std::unique_ptr<std::shared_ptr<Reader>> self(static_cast<std::shared_ptr<Reader>*>(arg));
    Reader& reader = **self;
    if (reader.options_.onWorkerStart) reader.options_.onWorkerStart();
    reader.loop();
    {
        std::lock_guard lock(reader.wakeMutex_);
        reader.workerEnded_ = true;
    }
    reader.wake_.notify_all();
    return nullptr;
}

void Reader::loop() {
    Step step = running_.load() ? Step::open : Step::finish;
    LoopState state;
    while (step != Step::finish) {
        // Between any two calls: a stop that came while the worker was busy ends it here.
        if (!running_.load()) break;
        switch (step) {
            case Step::open:
                step = open(state);
                break;
            case Step::openFailed:
                step = openFailed();
                break;
            case Step::countCheck:
                step = countCheck(state);
                break;
            case Step::wait:
                step = wait(state);
                break;
            case Step::endOfIteration:
                step = endOfIteration();
                break;
            case Step::finish:
                break;
        }
    }
    destroyRecord();
}

Reader::Step Reader::open(LoopState& state) {
    if (record_ == nullptr) {
        PcscContext* created = pcsc_create();
        {
            std::lock_guard lock(recordMutex_);
            record_ = created;
        }
        if (created == nullptr || !pcsc_is_ready(created)) return Step::openFailed;
    }
    return state.countdown <= 0 ? Step::countCheck : Step::wait;
}

Reader::Step Reader::openFailed() {
    const std::string reason = record_ != nullptr ? pcsc_last_error(record_) : "Out of memory";
    report(0, "PC/SC unavailable: " + reason);
    destroyRecord();
    sleep(options_.openRetryPause);
    return Step::endOfIteration;
}

Reader::Step Reader::countCheck(LoopState& state) {
    const std::int64_t n = pcsc_reader_count(record_);
    if (n != state.lastCount) {
        state.lastCount = n;
        lastReportedCount_.store(n);
        report(n, readerCountText(n));
    }
    state.countdown = kPassesBetweenCountChecks;
    return Step::wait;
}

Reader::Step Reader::wait(LoopState& state) {
    std::array<std::uint8_t, kUidCapacity> uid{};
    std::array<char, kNameCapacity> name{};
    const int rc = pcsc_wait_uid(record_, uid.data(), kUidCapacity, name.data(), kNameCapacity,
                                 static_cast<std::uint32_t>(options_.waitTimeout.count()));
    if (notAnsweringReported_.exchange(false)) {
        // The card has answered or gone: the count report puts the reader state back.
        state.lastCount = -1;
        state.countdown = 0;
    }
    if (rc >= 1) {
        deliverScan(
            std::vector<std::uint8_t>(uid.begin(), uid.begin() + rc),
            decodeUtf8Lossy(std::string_view(name.data(), strnlen(name.data(), name.size()))));
    } else if (rc == -1) {
        report(0, std::string("Reader error: ") + pcsc_last_error(record_));
        destroyRecord();
        sleep(options_.waitFailurePause);
        state.lastCount = -1;
    } else if (rc == -2 && running_.load()) {
        destroyRecord();  // cancelled for good yet still running: a fresh record goes on
    }
    --state.countdown;
    return Step::endOfIteration;
}

Reader::Step Reader::endOfIteration() const {
    return running_.load() ? Step::open : Step::finish;
}

void Reader::destroyRecord() {
    PcscContext* doomed = nullptr;
    {
        std::lock_guard lock(recordMutex_);
        doomed = std::exchange(record_, nullptr);
    }
    pcsc_destroy(doomed);
}

void Reader::sleep(std::chrono::milliseconds pause) {
    if (options_.sleep) {
        options_.sleep(pause);
        return;
    }
    std::unique_lock lock(wakeMutex_);
    wake_.wait_for(lock, pause, [this] { return !running_.load(); });
}

void Reader::watchExchanges() {
    pthread_setname_np(pthread_self(), "pcsc-watch");
    // A quarter of the bound: a silent card is reported at most a quarter late.
    const auto interval = std::max(options_.exchangeBound / 4, std::chrono::milliseconds(1));
    std::unique_lock lock(wakeMutex_);
    while (running_.load()) {
        wake_.wait_for(lock, interval, [this] { return !running_.load() || workerEnded_; });
        if (!running_.load() || workerEnded_) break;
        lock.unlock();
        std::array<char, kNameCapacity> name{};
        long elapsed = -1;
        {
            std::lock_guard recordLock(recordMutex_);
            if (record_ != nullptr)
                elapsed = pcsc_exchange_running_ms(record_, name.data(), kNameCapacity);
        }
        if (elapsed >= options_.exchangeBound.count() && !notAnsweringReported_.exchange(true)) {
            report(lastReportedCount_.load(),
                   "Card not answering on " + decodeUtf8Lossy(std::string_view(
                                                  name.data(), strnlen(name.data(), name.size()))));
        }
        lock.lock();
    }
}

void Reader::report(std::int64_t count, std::string text) {
    queue_.post([weak = weak_from_this(), count, text = std::move(text)]() mutable {
        const auto self = weak.lock();
        if (!self) return;
        // A copy, so that a handler may replace itself while it runs.
        const StatusHandler handler = self->onStatus;
        if (handler) handler(count, std::move(text));
    });
}

void Reader::deliverScan(std::vector<std::uint8_t> uid, std::string readerName) {
    queue_.post([weak = weak_from_this(), uid = std::move(uid),
                 readerName = std::move(readerName)]() mutable {
        const auto self = weak.lock();
        if (!self) return;
        const ScanHandler handler = self->onScan;
        if (handler) handler(std::move(uid), std::move(readerName));
    });
}

}  // namespace vantari
