#include "reader/reader.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include "common/text.h"
#include "format/utf8.h"
#include "pcsc/pcsc.h"
#include "reader/reader_beep.h"
#include "reader/reader_names.h"

namespace vantari {

namespace {

constexpr std::size_t kStackSize = 1024 * 1024;
constexpr int kNameCapacity = 256;
// How often an idle reader lists the readers anew: the service's notification of a reader
// added between two waits is lost, and the listing finds it.
constexpr std::chrono::milliseconds kCountCheckInterval{2000};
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
      serviceSocket_(serviceSocketPath(options_.serviceSocket)),
      exchangeSignal_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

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
    joinWatcher();  // it ends with the stop() before this start()
    {
        // A worker still inside a card exchange since stop() goes on once the card answers or
        // leaves: waiting for it here could last as long as someone holds a silent card.
        std::lock_guard lock(wakeMutex_);
        if (joinable_ && !workerEnded_) {
            running_.store(true);
            threadHeld_ = true;
        }
    }
    if (threadHeld_) {
        notAnsweringReported_.store(false);
        watcher_ = std::thread([this] { watchExchanges(); });
        return;
    }
    join();  // a worker that has ended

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
        std::string reason = std::string("cannot start the reader thread: ") + std::strerror(rc);
        report({ReaderState::readerError, 0, 0, "Reader error: " + reason, {}, std::move(reason)});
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
    wakeWatcher();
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
    for (;;) {
        reader.loop();
        std::lock_guard lock(reader.wakeMutex_);
        // start() came again while the loop was ending: it counts on this worker.
        if (reader.running_.load()) continue;
        reader.workerEnded_ = true;
        break;
    }
    reader.wake_.notify_all();
    reader.wakeWatcher();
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
        beeps_.clear();
        cardsSeen_.clear();
        if (!record_ || !pcsc_is_ready(record_.get())) return Step::openFailed;
        if (exchangeSignal_.valid()) pcsc_signal_exchanges(record_.get(), exchangeSignal_.get());
        state.openFailures = 0;
        // A new record lists its readers before anything is said about them.
        state.countdown = 0;
        takeChoices(true);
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
    // What the listing shows is reported after the wait that follows, which has looked at
    // every card: a token must not be counted as a reader even for a moment.
    pcsc_reader_count(record_.get());
    const auto wait = std::max(options_.waitTimeout, std::chrono::milliseconds(1));
    state.countdown = std::max<std::int64_t>(1, kCountCheckInterval / wait);
    return Step::wait;
}

void Reader::resetLoopReports(LoopState& state) {
    state.lastReported.reset();
    state.countdown = 0;
}

// What the record knows of the readers: the state to report when it changed, the cards that
// left, the readers whose beep is still to be set.
void Reader::lookAtReaders(LoopState& state) {
    ReaderStatus status{ReaderState::readers, 0, 0, {}};
    const int slots = pcsc_slot_count(record_.get());
    for (int i = 0; i < slots; ++i) {
        PcscSlot slot;
        if (pcsc_slot(record_.get(), i, &slot) != 1) continue;
        ReaderSlot reader;
        reader.name = decodeUtf8Lossy(
            std::string_view(slot.reader, strnlen(slot.reader, sizeof slot.reader)));
        reader.stableName = stableReaderName(reader.name);
        reader.displayName = readerDisplayName(reader.name);
        reader.badge = slot.kind != PCSC_KIND_CONTACT;
        reader.ignored = slot.ignored != 0;
        // A reader going away, or in a state that is neither empty nor holding a card, reads
        // nothing.
        if (slot.kind == PCSC_KIND_UNKNOWN) continue;
        if (slot.kind == PCSC_KIND_CONTACTLESS || slot.kind == PCSC_KIND_CONTACT) {
            cardsSeen_.insert(slot.reader);
        } else if (slot.kind == PCSC_KIND_NONE && cardsSeen_.erase(slot.reader) > 0) {
            memory_.sawEmpty(reader.stableName, now());
        }
        const auto beep = beeps_.find(slot.reader);
        if (beep != beeps_.end()) {
            reader.beep = beep->second.control;
            reader.beepReason = beep->second.reason;
        } else {
            const BeepCommand command = beepCommandFor(stableReaderName(slot.reader));
            reader.beep = command == BeepCommand::none ? BeepControl::none
                          : choices_.readerBeep && command == BeepCommand::throughCard
                              ? BeepControl::waitingForCard
                              : BeepControl::available;
        }
        if (reader.badge && !reader.ignored) ++status.count;
        status.readers.push_back(std::move(reader));
    }
    // Readers gone from the listing take what was seen of them along.
    const auto listed = [&](const std::string& name) {
        for (int i = 0; i < slots; ++i) {
            PcscSlot slot;
            if (pcsc_slot(record_.get(), i, &slot) == 1 && name == slot.reader) return true;
        }
        return false;
    };
    for (auto it = beeps_.begin(); it != beeps_.end();)
        it = listed(it->first) ? std::next(it) : beeps_.erase(it);
    for (auto it = cardsSeen_.begin(); it != cardsSeen_.end();)
        it = listed(*it) ? std::next(it) : cardsSeen_.erase(it);
    status.text = readerCountText(status.count);
    if (state.lastReported == status) return;
    state.lastReported = status;
    lastReportedCount_.store(status.count);
    report(std::move(status));
}

Reader::Step Reader::wait(LoopState& state) {
    takeChoices(false);
    PcscCard card;
    const unsigned long errorsBefore = pcsc_error_count(record_.get());
    const int rc = pcsc_wait_card(record_.get(), &card,
                                  static_cast<std::uint32_t>(options_.waitTimeout.count()));
    if (notAnsweringReported_.exchange(false)) {
        // The card has answered or gone: the count report puts the reader state back.
        resetLoopReports(state);
    }
    if (rc >= 0 && pcsc_error_count(record_.get()) != errorsBefore &&
        pcsc_last_error_code(record_.get()) == kSecurityViolation) {
        // The service lets this session list the readers but not reach a card: cards are
        // noticed and never read, which the user must be told.
        const std::int64_t count = state.lastReported ? state.lastReported->count : 0;
        report({ReaderState::serviceRefused, count, kSecurityViolation,
                std::string("PC/SC refused the card: ") + pcsc_last_error(record_.get())});
        state.cardRefused = true;
    }
    if (rc == 1 && card.outcome == PCSC_CARD_UID && state.cardRefused) {
        // A card was read after all: the count report puts the reader state back.
        state.cardRefused = false;
        resetLoopReports(state);
    }
    if (rc == -1) return waitFailed(state);
    if (rc == -2) {
        if (running_.load()) destroyRecord();  // cancelled for good yet running: a fresh one
        return Step::endOfIteration;
    }
    // The reader state first: it says where the card that follows was read.
    applyEscapeBeeps();
    lookAtReaders(state);
    if (rc == 1) handleCard(card);
    --state.countdown;
    return Step::endOfIteration;
}

Reader::Step Reader::waitFailed(LoopState& state) {
    socketBaseline_ = fileIdentity(serviceSocket_);
    const auto code = static_cast<std::uint32_t>(pcsc_last_error_code(record_.get()));
    const std::string reason = pcsc_last_error(record_.get());
    destroyRecord();
    resetLoopReports(state);
    // A service that has just died fails the wait before it refuses new sessions: asking it
    // again at once says which it is, without a second of "Reader error" first.
    if (open(state) == Step::openFailed) return Step::openFailed;
    report({ReaderState::readerError, 0, code, "Reader error: " + reason, {}, reason});
    sleep(options_.waitFailurePause);
    return Step::endOfIteration;
}

void Reader::setChoices(ReaderChoices choices) {
    {
        std::lock_guard lock(choicesMutex_);
        pendingChoices_ = std::move(choices);
        ++choicesSet_;
    }
    // A reader ignored from now on must not have its next card read.
    std::lock_guard lock(recordMutex_);
    if (record_) pcsc_interrupt(record_.get());
}

void Reader::takeChoices(bool newRecord) {
    {
        std::lock_guard lock(choicesMutex_);
        if (choicesSet_ == choicesTaken_ && !newRecord) return;
        choicesTaken_ = choicesSet_;
        choices_ = pendingChoices_;
    }
    memory_.setPause(choices_.sameCardPause);
    std::string names;
    for (const std::string& name : choices_.ignoredReaders) {
        if (name.empty() || name.find('\0') != std::string::npos) continue;
        names += name;
        names += '\0';
    }
    names += '\0';
    pcsc_set_ignored_readers(record_.get(), names.c_str());
}

void Reader::handleCard(const PcscCard& card) {
    const std::string name =
        decodeUtf8Lossy(std::string_view(card.reader, strnlen(card.reader, sizeof card.reader)));
    if (card.outcome != PCSC_CARD_UID) {
        char text[32] = "it left during the read";
        if (card.status_word != 0)
            std::snprintf(text, sizeof text, "it answered %02X %02X", card.status_word >> 8,
                          card.status_word & 0xFF);
        const std::string line = "Card not read on " + name + ": " + text;
        log(line);
        notice({CardNoticeKind::notRead, name, {}, card.status_word, line});
        applyBeepThroughCard(card.reader);
        return;
    }
    // Before the number goes out: the card is surely still there, and it takes one exchange.
    applyBeepThroughCard(card.reader);
    std::vector<std::uint8_t> uid(card.uid, card.uid + card.uid_length);
    switch (memory_.read(stableReaderName(name), uid, now())) {
        case CardMemory::Verdict::presented:
            deliverScan(std::move(uid), name);
            break;
        case CardMemory::Verdict::stillOnReader:
            notice({CardNoticeKind::stillOnReader, name, std::move(uid), 0,
                    "Card still on " + name + ": not typed again"});
            break;
        case CardMemory::Verdict::sameCardPaused:
            notice({CardNoticeKind::sameCardPaused, name, std::move(uid), 0,
                    "Same card again on " + name + " within the pause: not typed"});
            break;
    }
}

void Reader::applyBeepThroughCard(const std::string& reader) {
    if (!choices_.readerBeep ||
        beepCommandFor(stableReaderName(reader)) != BeepCommand::throughCard)
        return;
    BeepState& beep = beeps_[reader];
    if (beep.attempted == choices_.readerBeep) return;
    const BeepOutcome outcome = setBeepThroughCard(record_.get(), reader, *choices_.readerBeep);
    beep.control = outcome.control;
    if (outcome.control == BeepControl::waitingForCard) return;  // gone already: the next one
    beep.attempted = choices_.readerBeep;
    beep.reason = outcome.reason;
    if (!outcome.reason.empty()) log("Reader beep not set on " + reader + ": " + outcome.reason);
}

void Reader::applyEscapeBeeps() {
    if (!record_) return;
    const int slots = pcsc_slot_count(record_.get());
    for (int i = 0; i < slots; ++i) {
        PcscSlot slot;
        if (pcsc_slot(record_.get(), i, &slot) != 1 || slot.ignored) continue;
        if (beepCommandFor(stableReaderName(slot.reader)) != BeepCommand::escape) continue;
        if (!choices_.readerBeep) {
            // Nothing to send; whether the driver would let it through is asked once per
            // appearance (a read), so that the switch can say so before anyone flips it.
            if (beeps_.count(slot.reader) > 0) continue;
            std::string why;
            const bool accepted = escapeControlCode(record_.get(), slot.reader, &why) != 0;
            beeps_[slot.reader] = {accepted ? BeepControl::available : BeepControl::refusedByDriver,
                                   why, std::nullopt};
            continue;
        }
        BeepState& beep = beeps_[slot.reader];
        if (beep.attempted == choices_.readerBeep) continue;
        beep.attempted = choices_.readerBeep;
        const BeepOutcome outcome =
            setBeepByEscape(record_.get(), slot.reader, *choices_.readerBeep);
        beep.control = outcome.control;
        beep.reason = outcome.reason;
        if (!outcome.reason.empty())
            log(std::string("Reader beep not set on ") + slot.reader + ": " + outcome.reason);
    }
}

void Reader::notice(CardNotice notice) {
    queue_.post([weak = weak_from_this(), notice = std::move(notice)]() mutable {
        const auto self = weak.lock();
        if (!self) return;
        const NoticeHandler handler = self->onNotice;
        if (handler) handler(std::move(notice));
    });
}

void Reader::log(const std::string& line) const {
    // Reader names come from the device: one line whatever they hold.
    if (options_.log) options_.log(oneLine(line));
}

std::chrono::steady_clock::time_point Reader::now() const {
    return options_.now ? options_.now() : std::chrono::steady_clock::now();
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

bool Reader::watching() {
    std::lock_guard lock(wakeMutex_);
    return running_.load() && !workerEnded_;
}

void Reader::wakeWatcher() {
    if (!exchangeSignal_.valid()) return;
    const std::uint64_t one = 1;
    // A full counter wakes the watcher all the same.
    [[maybe_unused]] const ssize_t written = ::write(exchangeSignal_.get(), &one, sizeof one);
}

void Reader::watchExchanges() {
    pthread_setname_np(pthread_self(), "pcsc-watch");
    // A quarter of the bound: a silent card is reported at most a quarter late.
    const auto interval = std::max(options_.exchangeBound / 4, std::chrono::milliseconds(1));
    // Whether the last look found an exchange running: only then is there a reason to look
    // again before the next one begins.
    bool exchangeRunning = false;
    while (watching()) {
        if (exchangeSignal_.valid()) {
            pollfd signal{exchangeSignal_.get(), POLLIN, 0};
            ::poll(&signal, 1, exchangeRunning ? static_cast<int>(interval.count()) : -1);
            std::uint64_t signalled = 0;
            [[maybe_unused]] const ssize_t got =
                ::read(exchangeSignal_.get(), &signalled, sizeof signalled);
        } else {
            std::unique_lock lock(wakeMutex_);
            wake_.wait_for(lock, interval, [this] { return !running_.load() || workerEnded_; });
        }
        if (!watching()) break;
        std::array<char, kNameCapacity> name{};
        long elapsed = -1;
        {
            std::lock_guard recordLock(recordMutex_);
            if (record_)
                elapsed = pcsc_exchange_running_ms(record_.get(), name.data(), kNameCapacity);
        }
        exchangeRunning = elapsed >= 0;
        if (elapsed >= options_.exchangeBound.count() && !notAnsweringReported_.exchange(true)) {
            std::string reader =
                decodeUtf8Lossy(std::string_view(name.data(), strnlen(name.data(), name.size())));
            report({ReaderState::cardNotAnswering,
                    lastReportedCount_.load(),
                    0,
                    "Card not answering on " + reader,
                    {},
                    std::move(reader)});
        }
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
