#include "reader/reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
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

// PC/SC result codes, as the 32-bit values pcsc_last_error_code() gives.
constexpr std::uint32_t kNoService = 0x8010001D;       // SCARD_E_NO_SERVICE
constexpr std::uint32_t kCommError = 0x80100013;       // SCARD_F_COMM_ERROR
constexpr std::uint32_t kNoAccess = 0x80100027;        // SCARD_E_NO_ACCESS
constexpr std::uint32_t kServiceStopped = 0x8010001E;  // SCARD_E_SERVICE_STOPPED
// What SCardConnect returns when the service's polkit policy refuses this session the card.
constexpr std::uint32_t kSecurityViolation = 0x8010006A;  // SCARD_W_SECURITY_VIOLATION

}  // namespace

ReaderState serviceStateFor(std::uint32_t code) {
    switch (code) {
        case kNoService:
        case kServiceStopped:
            return ReaderState::serviceNotRunning;
        // pcscd hangs up on a client its polkit policy refuses before it answers the client's
        // first message, which the client library can only report as a communication error.
        case kCommError:
        case kNoAccess:
            return ReaderState::serviceRefused;
        default:
            return ReaderState::serviceError;
    }
}

std::shared_ptr<Reader> Reader::create(MainQueue& queue) {
    return create(queue, Options{});
}

std::shared_ptr<Reader> Reader::create(MainQueue& queue, Options options) {
    return std::make_shared<Reader>(queue, std::move(options), Token{});
}

namespace {

std::string serviceSocketPath(const std::string& configured) {
    if (!configured.empty()) return configured;
    const char* fromEnvironment = std::getenv("PCSCLITE_CSOCK_NAME");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
    return "/run/pcscd/pcscd.comm";
}

// Which file is at `path`: device and inode, or nothing.
std::optional<std::pair<dev_t, ino_t>> fileIdentity(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return std::pair{info.st_dev, info.st_ino};
}

// How often a pause looks at the service's socket: a card tapped right after the service is
// back is still on the reader when the context opens.
constexpr std::chrono::milliseconds kSocketLook{50};

}  // namespace

Reader::Reader(MainQueue& queue, Options options, Token)
    : queue_(queue),
      options_(std::move(options)),
      serviceSocket_(serviceSocketPath(options_.serviceSocket)) {}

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
        report({ReaderState::readerError, 0, 0,
                std::string("Reader error: cannot start the reader thread: ") + std::strerror(rc)});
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
    if (record_) pcsc_cancel(record_.get());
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
        {
            // A card exchange cannot be cancelled; asking the service again and again would
            // only load it while the card stays silent.
            std::lock_guard recordLock(recordMutex_);
            std::array<char, 2> name{};
            if (record_ && pcsc_exchange_running_ms(record_.get(), name.data(),
                                                    static_cast<int>(name.size())) < 0)
                pcsc_cancel(record_.get());
        }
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
                step = openFailed(state);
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
    if (!record_) {
        Record created(pcsc_create());
        {
            std::lock_guard lock(recordMutex_);
            record_ = std::move(created);
        }
        if (!record_ || !pcsc_is_ready(record_.get())) return Step::openFailed;
        state.openFailures = 0;
    }
    return state.countdown <= 0 ? Step::countCheck : Step::wait;
}

Reader::Step Reader::openFailed(LoopState& state) {
    // Before the report: a service that comes back while the status travels still ends the
    // pause that follows.
    socketBaseline_ = fileIdentity(serviceSocket_);
    const std::string reason = record_ ? pcsc_last_error(record_.get()) : "Out of memory";
    const auto code = static_cast<std::uint32_t>(pcsc_last_error_code(record_.get()));
    report({serviceStateFor(code), 0, code, "PC/SC unavailable: " + reason});
    destroyRecord();
    auto pause = options_.openRetryFirst;
    for (int i = 0; i < state.openFailures && pause < options_.openRetryPause; ++i) pause *= 2;
    ++state.openFailures;
    sleep(std::min(pause, options_.openRetryPause));
    return Step::endOfIteration;
}

Reader::Step Reader::countCheck(LoopState& state) {
    const std::int64_t n = pcsc_reader_count(record_.get());
    if (n != state.lastCount) {
        state.lastCount = n;
        lastReportedCount_.store(n);
        report({ReaderState::readers, n, 0, readerCountText(n)});
    }
    state.countdown = kPassesBetweenCountChecks;
    return Step::wait;
}

Reader::Step Reader::wait(LoopState& state) {
    std::array<std::uint8_t, kUidCapacity> uid{};
    std::array<char, kNameCapacity> name{};
    const unsigned long errorsBefore = pcsc_error_count(record_.get());
    const int rc =
        pcsc_wait_uid(record_.get(), uid.data(), kUidCapacity, name.data(), kNameCapacity,
                      static_cast<std::uint32_t>(options_.waitTimeout.count()));
    if (notAnsweringReported_.exchange(false)) {
        // The card has answered or gone: the count report puts the reader state back.
        state.lastCount = -1;
        state.countdown = 0;
    }
    if (rc >= 0 && pcsc_error_count(record_.get()) != errorsBefore &&
        pcsc_last_error_code(record_.get()) == kSecurityViolation) {
        // The service lets this session list the readers but not reach a card: cards are
        // noticed and never read, which the user must be told.
        report({ReaderState::serviceRefused, std::max<std::int64_t>(state.lastCount, 0),
                kSecurityViolation,
                std::string("PC/SC refused the card: ") + pcsc_last_error(record_.get())});
        state.cardRefused = true;
    }
    if (rc >= 1 && state.cardRefused) {
        // A card was read after all: the count report puts the reader state back.
        state.cardRefused = false;
        state.lastCount = -1;
        state.countdown = 0;
    }
    if (rc >= 1) {
        deliverScan(
            std::vector<std::uint8_t>(uid.begin(), uid.begin() + rc),
            decodeUtf8Lossy(std::string_view(name.data(), strnlen(name.data(), name.size()))));
    } else if (rc == -1) {
        socketBaseline_ = fileIdentity(serviceSocket_);
        report({ReaderState::readerError, 0,
                static_cast<std::uint32_t>(pcsc_last_error_code(record_.get())),
                std::string("Reader error: ") + pcsc_last_error(record_.get())});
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

void Reader::DestroyRecord::operator()(PcscContext* record) const {
    pcsc_destroy(record);
}

void Reader::destroyRecord() {
    Record doomed;
    {
        std::lock_guard lock(recordMutex_);
        doomed = std::move(record_);
    }
    // Destroyed here, out of the lock: no one can reach it any more.
}

void Reader::sleep(std::chrono::milliseconds pause) {
    if (options_.sleep) {
        options_.sleep(pause);
        return;
    }
    // The socket as it was when the failure was seen (see openFailed), not as it is now.
    const auto socketBefore = socketBaseline_;
    const auto deadline = std::chrono::steady_clock::now() + pause;
    std::unique_lock lock(wakeMutex_);
    while (running_.load()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return;
        const auto slice =
            std::min<std::chrono::steady_clock::duration>(deadline - now, kSocketLook);
        if (wake_.wait_for(lock, slice, [this] { return !running_.load(); })) return;
        const auto socketNow = fileIdentity(serviceSocket_);
        if (socketNow && socketNow != socketBefore) return;  // the service has (re)started
    }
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
            if (record_)
                elapsed = pcsc_exchange_running_ms(record_.get(), name.data(), kNameCapacity);
        }
        if (elapsed >= options_.exchangeBound.count() && !notAnsweringReported_.exchange(true)) {
            report(
                {ReaderState::cardNotAnswering, lastReportedCount_.load(), 0,
                 "Card not answering on " + decodeUtf8Lossy(std::string_view(
                                                name.data(), strnlen(name.data(), name.size())))});
        }
        lock.lock();
    }
}

void Reader::report(ReaderStatus status) {
    queue_.post([weak = weak_from_this(), status = std::move(status)]() mutable {
        const auto self = weak.lock();
        if (!self) return;
        // A copy, so that a handler may replace itself while it runs.
        const StatusHandler handler = self->onStatus;
        if (handler) handler(std::move(status));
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
