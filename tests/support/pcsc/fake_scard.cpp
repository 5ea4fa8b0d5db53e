/*
 * Implements the fake PC/SC client library as one process-wide FakeScard. It holds readers, a card
 * per reader, scripted wait steps and records of every call, all behind one mutex and one
 * condition variable. The extern "C" entry points at the end forward each SCard call to
 * instance(), so code linked against them talks to this object. Setters on the test thread change
 * the world, bump worldVersion_ and notify changed_. getStatusChange on the worker thread either
 * consumes a queued WaitStep or blocks on changed_ until the world, the script or a cancel moves.
 * Hooks are copied under the lock and run after it is released.
 */
#include "fake_scard.h"

#include <algorithm>
#include <cstring>

namespace vantari::testing {

namespace {
// The reader name a caller uses for the plug-and-play entry; simulatedChangeLocked reports
// reader-list changes on it instead of card state.
constexpr char kNotification[] = "\\\\?PnP?\\Notification";
}

// Appends the success status to uid: uid {04 A1 B2 C3} gives response {04 A1 B2 C3 90 00}, and atr
// keeps its contactless default.
FakeCard FakeCard::withUid(std::vector<std::uint8_t> uid) {
    FakeCard card;
    card.response = std::move(uid);
    card.response.push_back(0x90);
    card.response.push_back(0x00);
    return card;
}

FakeCard FakeCard::refusing(std::uint16_t statusWord, std::vector<std::uint8_t> atr) {
    FakeCard card;
    // Splits the word high byte first, so 0x6300 becomes {0x63, 0x00}.
    card.response = {static_cast<std::uint8_t>(statusWord >> 8),
                     static_cast<std::uint8_t>(statusWord & 0xFF)};
    card.atr = std::move(atr);
    return card;
}

std::vector<std::uint8_t> FakeCard::contactlessAtr() {
    // A MIFARE Classic 1K as a PC/SC reader reports it.
    return {0x3B, 0x8F, 0x80, 0x01, 0x80, 0x4F, 0x0C, 0xA0, 0x00, 0x00,
            0x03, 0x06, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x6A};
}

// A function-local static gives one fake per process, created on first use; state carries over
// between tests unless reset() is called.
FakeScard& FakeScard::instance() {
    static FakeScard fake;
    return fake;
}

void FakeScard::reset() {
    std::lock_guard lock(mutex_);
    establishResult_ = SCARD_S_SUCCESS;
    listResult_ = SCARD_S_SUCCESS;
    readers_.clear();
    rawListing_.reset();
    world_.clear();
    script_.clear();
    maxBlock_ = std::chrono::milliseconds(5000);
    stringifyText_ = "Fake error text.";
    onWaitReturn_ = nullptr;
    onCall_ = nullptr;
    readersChangedSinceListing_ = false;
    // Bumping the version and notifying wakes any wait blocked in getStatusChange, so it rechecks
    // against the emptied world. pendingWaits_ and cancelGeneration_ are not touched, since a wait
    // still blocked there decrements its own count.
    ++worldVersion_;
    openCards_.clear();
    counts_ = {};
    waitCalls_.clear();
    connectCalls_.clear();
    transmitCalls_.clear();
    drivers_.clear();
    controlCalls_.clear();
    changed_.notify_all();
}

void FakeScard::setEstablishResult(LONG rv) {
    std::lock_guard lock(mutex_);
    establishResult_ = rv;
}

void FakeScard::setListResult(LONG rv) {
    std::lock_guard lock(mutex_);
    listResult_ = rv;
}

void FakeScard::setReaders(std::vector<std::string> names) {
    std::lock_guard lock(mutex_);
    readers_ = std::move(names);
    // Marks the notification entry changed until the next successful list() clears it, so a
    // simulated wait returns at once after the readers change.
    readersChangedSinceListing_ = true;
    ++worldVersion_;
    changed_.notify_all();
}

void FakeScard::setRawListing(std::optional<std::string> multiString) {
    std::lock_guard lock(mutex_);
    rawListing_ = std::move(multiString);
}

void FakeScard::presentCard(const std::string& reader, FakeCard card) {
    std::lock_guard lock(mutex_);
    // operator[] creates the entry if absent, so a card can sit on a reader not in readers_;
    // eventStateLocked still reports such a reader as unknown.
    auto& state = world_[reader];
    state.card = std::move(card);
    // The counter rises on each present and each remove, so presenting the same card twice still
    // changes the event state that waiters see.
    ++state.counter;
    ++worldVersion_;
    changed_.notify_all();
}

void FakeScard::setDriver(const std::string& reader, FakeDriver driver) {
    std::lock_guard lock(mutex_);
    drivers_[reader] = std::move(driver);
}

std::vector<ControlCall> FakeScard::controlCalls() const {
    std::lock_guard lock(mutex_);
    return controlCalls_;
}

void FakeScard::removeCard(const std::string& reader) {
    std::lock_guard lock(mutex_);
    // Removing a card from an empty or unknown reader still bumps its counter, which a waiter sees
    // as a change.
    auto& state = world_[reader];
    state.card.reset();
    ++state.counter;
    ++worldVersion_;
    changed_.notify_all();
}

void FakeScard::queueWait(WaitStep step) {
    std::lock_guard lock(mutex_);
    script_.push_back(std::move(step));
    changed_.notify_all();
}

void FakeScard::setMaxBlock(std::chrono::milliseconds cap) {
    std::lock_guard lock(mutex_);
    maxBlock_ = cap;
}

void FakeScard::setStringifyText(std::string text) {
    std::lock_guard lock(mutex_);
    stringifyText_ = std::move(text);
}

void FakeScard::setOnWaitReturn(std::function<void(LONG)> hook) {
    std::lock_guard lock(mutex_);
    onWaitReturn_ = std::move(hook);
}

void FakeScard::setOnCall(std::function<void(const std::string&)> hook) {
    std::lock_guard lock(mutex_);
    onCall_ = std::move(hook);
}

// The hook is called without the lock, so it may hold the caller there or call back into the fake
// without deadlocking.
void FakeScard::enter(const char* call) {
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard lock(mutex_);
        hook = onCall_;
    }
    if (hook) hook(call);
}

FakeScard::Counts FakeScard::counts() const {
    std::lock_guard lock(mutex_);
    return counts_;
}

std::vector<WaitCall> FakeScard::waitCalls() const {
    std::lock_guard lock(mutex_);
    return waitCalls_;
}

std::vector<std::string> FakeScard::connectCalls() const {
    std::lock_guard lock(mutex_);
    return connectCalls_;
}

std::vector<TransmitCall> FakeScard::transmitCalls() const {
    std::lock_guard lock(mutex_);
    return transmitCalls_;
}

int FakeScard::pendingWaits() const {
    std::lock_guard lock(mutex_);
    return pendingWaits_;
}

bool FakeScard::awaitPendingWait(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // True at once if any wait is already blocked, even one that started before the world last
    // changed; awaitSettled is the stricter check.
    return changed_.wait_for(lock, timeout, [this] { return pendingWaits_ > 0; });
}

bool FakeScard::awaitSettled(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // Counting waits from this point means a wait that began earlier, and may have seen an older
    // world, does not satisfy the condition.
    const int before = counts_.wait;
    return changed_.wait_for(lock, timeout,
                             [&] { return counts_.wait > before && pendingWaits_ > 0; });
}

bool FakeScard::awaitWaitCount(int n, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this, n] { return counts_.wait >= n; });
}

LONG FakeScard::establish(SCARDCONTEXT* context) {
    enter("SCardEstablishContext");
    std::lock_guard lock(mutex_);
    ++counts_.establish;
    // A failing result still counts the call but hands out no context.
    if (establishResult_ != SCARD_S_SUCCESS) return establishResult_;
    *context = nextContext_++;
    return SCARD_S_SUCCESS;
}

LONG FakeScard::release(SCARDCONTEXT) {
    std::lock_guard lock(mutex_);
    ++counts_.release;
    return SCARD_S_SUCCESS;
}

std::string FakeScard::listingLocked() const {
    // A raw listing is returned verbatim, so a test can supply names without the closing double
    // terminator.
    if (rawListing_) return *rawListing_;
    std::string multi;
    for (const auto& name : readers_) {
        multi += name;
        multi += '\0';
    }
    // Each name ends with a NUL and the list ends with one more: readers {"A","B"} become
    // "A\0B\0\0", 5 bytes.
    multi += '\0';
    return multi;
}

LONG FakeScard::list(SCARDCONTEXT, char* buffer, DWORD* length) {
    enter("SCardListReaders");
    std::lock_guard lock(mutex_);
    ++counts_.list;
    if (listResult_ != SCARD_S_SUCCESS) return listResult_;
    // With no readers and no raw listing the call fails before readersChangedSinceListing_ is
    // cleared, so the notification entry stays marked changed.
    if (!rawListing_ && readers_.empty()) return SCARD_E_NO_READERS_AVAILABLE;
    // Cleared on a size query with a null buffer too, because any successful listing counts as the
    // caller having seen the readers.
    readersChangedSinceListing_ = false;
    const std::string multi = listingLocked();
    const auto needed = static_cast<DWORD>(multi.size());
    if (buffer == nullptr) {
        *length = needed;
        return SCARD_S_SUCCESS;
    }
    // A buffer that is too small gets the needed size back and nothing copied, so the caller can
    // retry with a larger one.
    if (*length < needed) {
        *length = needed;
        return SCARD_E_INSUFFICIENT_BUFFER;
    }
    std::memcpy(buffer, multi.data(), needed);
    *length = needed;
    return SCARD_S_SUCCESS;
}

DWORD FakeScard::eventStateLocked(const std::string& reader) const {
    const bool listed = std::find(readers_.begin(), readers_.end(), reader) != readers_.end();
    // A reader not in readers_ is reported as unknown and ignored, whatever card world_ holds for
    // it.
    if (!listed) return SCARD_STATE_UNKNOWN | SCARD_STATE_IGNORE;
    const auto it = world_.find(reader);
    DWORD state = SCARD_STATE_EMPTY;
    DWORD counter = 0;
    if (it != world_.end()) {
        counter = it->second.counter;
        if (it->second.card) {
            state = SCARD_STATE_PRESENT | (it->second.card->mute ? SCARD_STATE_MUTE : 0);
        }
    }
    // The change counter goes in the high 16 bits: a present card on a reader whose counter is 3
    // gives PRESENT | 0x30000.
    return state | ((counter & 0xFFFF) << 16);
}

void FakeScard::fillAtrLocked(SCARD_READERSTATE& entry) const {
    // Like the daemon: the ATR of the card present, none for an empty reader.
    entry.cbAtr = 0;
    const auto it = world_.find(entry.szReader);
    // A mute card reports no ATR, the same as an empty reader.
    if (it == world_.end() || !it->second.card || it->second.card->mute) return;
    const auto& atr = it->second.card->atr;
    // The copy is capped at MAX_ATR_SIZE, so a long test ATR stays within rgbAtr.
    entry.cbAtr = static_cast<DWORD>(std::min<std::size_t>(atr.size(), MAX_ATR_SIZE));
    std::copy(atr.begin(), atr.begin() + entry.cbAtr, entry.rgbAtr);
}

LONG FakeScard::scriptedWaitLocked(SCARD_READERSTATE* states, DWORD count) {
    // Steps are consumed one per call, in the order they were queued.
    WaitStep step = std::move(script_.front());
    script_.pop_front();
    for (DWORD i = 0; i < count; ++i) {
        SCARD_READERSTATE& entry = states[i];
        // The last entry is taken as the notification entry and gets pnpEvent, whatever its name;
        // other entries not named in the step keep their current state.
        if (i + 1 == count) {
            entry.dwEventState = step.pnpEvent;
            continue;
        }
        const auto it = step.events.find(entry.szReader);
        entry.dwEventState = it != step.events.end() ? it->second : entry.dwCurrentState;
        fillAtrLocked(entry);
    }
    return step.result;
}

bool FakeScard::simulatedChangeLocked(SCARD_READERSTATE* states, DWORD count) {
    bool any = false;
    for (DWORD i = 0; i < count; ++i) {
        SCARD_READERSTATE& entry = states[i];
        if (std::strcmp(entry.szReader, kNotification) == 0) {
            // The reader count goes in the high 16 bits: two readers just set with setReaders give
            // 0x20000 | CHANGED.
            entry.dwEventState = (static_cast<DWORD>(readers_.size()) << 16) |
                                 (readersChangedSinceListing_ ? SCARD_STATE_CHANGED : 0);
            any = any || readersChangedSinceListing_;
            continue;
        }
        const DWORD now = eventStateLocked(entry.szReader);
        // The CHANGED bit the caller carried over is masked out, so only a real difference in
        // state or counter reports a change.
        const bool differs = now != (entry.dwCurrentState & ~DWORD{SCARD_STATE_CHANGED});
        entry.dwEventState = now | (differs ? SCARD_STATE_CHANGED : 0);
        fillAtrLocked(entry);
        any = any || differs;
    }
    return any;
}

LONG FakeScard::getStatusChange(SCARDCONTEXT, DWORD timeout, SCARD_READERSTATE* states,
                                DWORD count) {
    enter("SCardGetStatusChange");
    LONG rv = SCARD_S_SUCCESS;
    std::function<void(LONG)> hook;
    {
        std::unique_lock lock(mutex_);
        ++counts_.wait;
        WaitCall call;
        call.timeout = timeout;
        for (DWORD i = 0; i < count; ++i) {
            call.readers.emplace_back(states[i].szReader);
            call.currentStates.push_back(states[i].dwCurrentState);
        }
        waitCalls_.push_back(std::move(call));
        changed_.notify_all();

        if (!script_.empty()) {
            rv = scriptedWaitLocked(states, count);
        } else {
            // The block is capped by maxBlock_, so even a very large timeout returns after 5000 ms
            // unless the cap is set otherwise.
            const auto deadline = std::chrono::steady_clock::now() +
                                  std::min(std::chrono::milliseconds(timeout), maxBlock_);
            // Captured before pendingWaits_ rises, so only a cancel that arrives while this wait
            // is pending cuts it short.
            const auto cancelAtStart = cancelGeneration_;
            // Raising the count and notifying lets awaitPendingWait and awaitSettled see this wait
            // as blocked.
            ++pendingWaits_;
            changed_.notify_all();
            for (;;) {
                // A cancel takes precedence over a change present at the same moment, and a world
                // change takes precedence over a newly queued script step.
                if (cancelGeneration_ != cancelAtStart) {
                    rv = SCARD_E_CANCELLED;
                    break;
                }
                if (simulatedChangeLocked(states, count)) break;
                if (!script_.empty()) {
                    rv = scriptedWaitLocked(states, count);
                    break;
                }
                // Snapshots the version so the predicate fires only on a change made after this
                // pass, not one already compared.
                const auto version = worldVersion_;
                if (!changed_.wait_until(lock, deadline, [&] {
                        return worldVersion_ != version || cancelGeneration_ != cancelAtStart ||
                               !script_.empty();
                    })) {
                    // On timeout the entries keep the dwEventState written by the last
                    // simulatedChangeLocked pass.
                    rv = SCARD_E_TIMEOUT;
                    break;
                }
            }
            --pendingWaits_;
        }
        hook = onWaitReturn_;
    }
    if (hook) hook(rv);
    return rv;
}

LONG FakeScard::connect(SCARDCONTEXT, const char* reader, DWORD share, DWORD, SCARDHANDLE* card,
                        DWORD* active) {
    enter("SCardConnect");
    std::lock_guard lock(mutex_);
    ++counts_.connect;
    connectCalls_.emplace_back(reader);
    // A direct connection reaches the reader itself: it needs the reader listed but no card, and
    // reports protocol 0.
    if (share == SCARD_SHARE_DIRECT) {
        // The reader itself, card or not.
        if (std::find(readers_.begin(), readers_.end(), reader) == readers_.end())
            return SCARD_E_UNKNOWN_READER;
        *card = nextCard_++;
        *active = 0;
        openCards_[*card] = reader;
        return SCARD_S_SUCCESS;
    }
    const auto it = world_.find(reader);
    // This lookup ignores readers_, so a card on an unlisted reader can still be connected with
    // shared access.
    if (it == world_.end() || !it->second.card) return SCARD_E_NO_SMARTCARD;
    const FakeCard& fake = *it->second.card;
    if (fake.connectResult != SCARD_S_SUCCESS) return fake.connectResult;
    *card = nextCard_++;
    *active = fake.protocol;
    // Handles start at 5000 and rise; openCards_ maps each to its reader for transmit and control.
    openCards_[*card] = reader;
    return SCARD_S_SUCCESS;
}

LONG FakeScard::transmit(SCARDHANDLE card, const SCARD_IO_REQUEST* pci,
                         const unsigned char* command, DWORD commandLength, unsigned char* response,
                         DWORD* responseLength) {
    enter("SCardTransmit");
    std::unique_lock lock(mutex_);
    ++counts_.transmit;
    const auto open = openCards_.find(card);
    if (open == openCards_.end()) return SCARD_E_INVALID_HANDLE;
    // Recorded before any card check, so a transmit to a removed card still appears in
    // transmitCalls.
    transmitCalls_.push_back({open->second, pci,
                              std::vector<std::uint8_t>(command, command + commandLength),
                              *responseLength});
    const auto it = world_.find(open->second);
    // The handle outlives its card: after removeCard, the next transmit reports the card removed.
    if (it == world_.end() || !it->second.card) return SCARD_W_REMOVED_CARD;
    // A silent card blocks the caller until the reader's counter moves through presentCard or
    // removeCard, or its entry disappears because reset clears world_, then reports the card
    // removed.
    if (it->second.card->silent) {
        const std::string reader = open->second;
        const DWORD counter = it->second.counter;
        // Notifies before blocking so that test-thread waiters on changed_ can observe the new
        // transmit record.
        changed_.notify_all();
        changed_.wait(lock, [&] {
            const auto now = world_.find(reader);
            return now == world_.end() || now->second.counter != counter;
        });
        return SCARD_W_REMOVED_CARD;
    }
    const FakeCard& fake = *it->second.card;
    if (fake.transmitResult != SCARD_S_SUCCESS) return fake.transmitResult;
    const std::vector<std::uint8_t> sent(command, command + commandLength);
    // Any command beginning FF CA is treated as GET UID and answered with response; every other
    // command goes through answers.
    const bool getUid = commandLength >= 2 && command[0] == 0xFF && command[1] == 0xCA;
    std::vector<std::uint8_t> answer = fake.response;
    if (!getUid) {
        const auto known = fake.answers.find(sent);
        answer =
            known != fake.answers.end() ? known->second : std::vector<std::uint8_t>{0x6D, 0x00};
    }
    // The length passed in is the buffer's capacity; a buffer that is too small fails without any
    // copy.
    if (answer.size() > *responseLength) return SCARD_E_INSUFFICIENT_BUFFER;
    std::copy(answer.begin(), answer.end(), response);
    *responseLength = static_cast<DWORD>(answer.size());
    return SCARD_S_SUCCESS;
}

LONG FakeScard::disconnect(SCARDHANDLE card) {
    enter("SCardDisconnect");
    std::lock_guard lock(mutex_);
    ++counts_.disconnect;
    // Erasing an unknown handle changes nothing and still returns success.
    openCards_.erase(card);
    return SCARD_S_SUCCESS;
}

LONG FakeScard::control(SCARDHANDLE card, DWORD code, const unsigned char* command,
                        DWORD commandLength, unsigned char* response, DWORD responseCapacity,
                        DWORD* responseLength) {
    enter("SCardControl");
    std::lock_guard lock(mutex_);
    ++counts_.control;
    const auto open = openCards_.find(card);
    if (open == openCards_.end()) return SCARD_E_INVALID_HANDLE;
    const std::vector<std::uint8_t> sent(command, command + commandLength);
    controlCalls_.push_back({open->second, code, sent});
    const auto driver = drivers_.find(open->second);
    // A reader with no driver refuses every escape command, after the call has been recorded.
    if (driver == drivers_.end()) return SCARD_E_NOT_TRANSACTED;
    const auto& codes = driver->second.acceptedCodes;
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) return driver->second.refusal;
    const auto known = driver->second.answers.find(sent);
    const std::vector<std::uint8_t> answer =
        known != driver->second.answers.end() ? known->second : std::vector<std::uint8_t>{};
    if (answer.size() > responseCapacity) return SCARD_E_INSUFFICIENT_BUFFER;
    std::copy(answer.begin(), answer.end(), response);
    *responseLength = static_cast<DWORD>(answer.size());
    return SCARD_S_SUCCESS;
}

LONG FakeScard::cancel(SCARDCONTEXT) {
    std::lock_guard lock(mutex_);
    ++counts_.cancel;
    // Like the daemon: only a wait that is blocked now is cut short.
    if (pendingWaits_ > 0) ++cancelGeneration_;
    changed_.notify_all();
    return SCARD_S_SUCCESS;
}

const char* FakeScard::stringify(LONG) {
    std::lock_guard lock(mutex_);
    // Returns the same text whatever the result code.
    return stringifyText_.c_str();
}

}  // namespace vantari::testing

// The link seam: the client library's entry points, answered by the fake.
using vantari::testing::FakeScard;

extern "C" {

// These are the protocol control blocks callers pass to SCardTransmit; transmit records the
// address it receives in TransmitCall::pci.
const SCARD_IO_REQUEST g_rgSCardT0Pci = {SCARD_PROTOCOL_T0, sizeof(SCARD_IO_REQUEST)};
const SCARD_IO_REQUEST g_rgSCardT1Pci = {SCARD_PROTOCOL_T1, sizeof(SCARD_IO_REQUEST)};

LONG SCardEstablishContext(DWORD, LPCVOID, LPCVOID, LPSCARDCONTEXT context) {
    return FakeScard::instance().establish(context);
}

LONG SCardReleaseContext(SCARDCONTEXT context) {
    return FakeScard::instance().release(context);
}

LONG SCardListReaders(SCARDCONTEXT context, LPCSTR, LPSTR readers, LPDWORD length) {
    return FakeScard::instance().list(context, readers, length);
}

LONG SCardGetStatusChange(SCARDCONTEXT context, DWORD timeout, SCARD_READERSTATE* states,
                          DWORD count) {
    return FakeScard::instance().getStatusChange(context, timeout, states, count);
}

LONG SCardConnect(SCARDCONTEXT context, LPCSTR reader, DWORD share, DWORD protocols,
                  LPSCARDHANDLE card, LPDWORD active) {
    return FakeScard::instance().connect(context, reader, share, protocols, card, active);
}

LONG SCardTransmit(SCARDHANDLE card, const SCARD_IO_REQUEST* pci, LPCBYTE command,
                   DWORD commandLength, SCARD_IO_REQUEST*, LPBYTE response,
                   LPDWORD responseLength) {
    // The receive PCI is dropped; only the send PCI reaches the fake.
    return FakeScard::instance().transmit(card, pci, command, commandLength, response,
                                          responseLength);
}

LONG SCardDisconnect(SCARDHANDLE card, DWORD) {
    return FakeScard::instance().disconnect(card);
}

LONG SCardControl(SCARDHANDLE card, DWORD code, LPCVOID command, DWORD commandLength,
                  LPVOID response, DWORD responseCapacity, LPDWORD responseLength) {
    return FakeScard::instance().control(card, code, static_cast<const unsigned char*>(command),
                                         commandLength, static_cast<unsigned char*>(response),
                                         responseCapacity, responseLength);
}

LONG SCardCancel(SCARDCONTEXT context) {
    return FakeScard::instance().cancel(context);
}

const char* pcsc_stringify_error(const LONG rv) {
    return FakeScard::instance().stringify(rv);
}

}  // extern "C"
