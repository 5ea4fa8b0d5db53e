// A scripted stand-in for the pcsc-lite client library, linked in its place (a link seam):
// unit tests link the pcsc layer against these definitions of SCardEstablishContext,
// SCardGetStatusChange, ... instead of libpcsclite, so the layer's objects are the same as in
// production.
//
// Two ways to drive SCardGetStatusChange:
//  - scripted: queueWait() steps are consumed one per call, in order, with exact result codes
//    and event states (for the pcsc layer's bookkeeping);
//  - simulated: with no step queued, the fake behaves like a daemon watching `readers` and the
//    cards put on them with presentCard()/removeCard(): it returns at once with CHANGED entries
//    when a reader's state differs from what the caller knows, else blocks until a card comes or
//    goes, SCardCancel() is called, or the time-out (capped by maxBlock) passes.
//
// Everything is guarded by one mutex: the worker thread calls the SCard functions while the
// test thread changes the world and reads the records.
#pragma once

#include <winscard.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vantari::testing {

struct FakeCard {
    std::vector<std::uint8_t> response;  // full response APDU, status word included
    LONG connectResult = SCARD_S_SUCCESS;
    DWORD protocol = SCARD_PROTOCOL_T1;
    LONG transmitResult = SCARD_S_SUCCESS;
    bool mute = false;
    // Never answers GET UID: SCardTransmit blocks until the card is removed (or reset()).
    bool silent = false;
    // What the reader reports as the card's ATR: a contactless storage card unless set.
    std::vector<std::uint8_t> atr = contactlessAtr();
    // Answers to commands other than GET UID, by command; any other gets 6D 00.
    std::map<std::vector<std::uint8_t>, std::vector<std::uint8_t>> answers;

    // A card answering GET UID with `uid` and 90 00.
    static FakeCard withUid(std::vector<std::uint8_t> uid);
    // A card answering GET UID with only `statusWord` (e.g. 0x6300).
    static FakeCard refusing(std::uint16_t statusWord,
                             std::vector<std::uint8_t> atr = contactlessAtr());
    static std::vector<std::uint8_t> contactlessAtr();
};

// What a reader's driver does with escape commands (SCardControl).
struct FakeDriver {
    // Control codes it takes; any other is refused with `refusal`.
    std::vector<DWORD> acceptedCodes;
    LONG refusal = SCARD_E_NOT_TRANSACTED;
    // Answers by command; a command without one gets an empty answer.
    std::map<std::vector<std::uint8_t>, std::vector<std::uint8_t>> answers;
};

struct ControlCall {
    std::string reader;
    DWORD code = 0;
    std::vector<std::uint8_t> command;
};

struct WaitStep {
    LONG result = SCARD_S_SUCCESS;
    // dwEventState by reader name; entries not named get their dwCurrentState back unchanged.
    std::map<std::string, DWORD> events;
    DWORD pnpEvent = 0;  // for the notification entry
};

// What one SCardGetStatusChange call was handed.
struct WaitCall {
    DWORD timeout = 0;
    std::vector<std::string> readers;  // szReader of every entry, the notification entry last
    std::vector<DWORD> currentStates;
};

struct TransmitCall {
    std::string reader;
    const SCARD_IO_REQUEST* pci = nullptr;
    std::vector<std::uint8_t> command;
    DWORD receiveCapacity = 0;
};

class FakeScard {
public:
    static FakeScard& instance();

    // Back to a ready daemon with no readers, no script, no records.
    void reset();

    // --- the world ---
    void setEstablishResult(LONG rv);
    void setListResult(LONG rv);  // SCARD_S_SUCCESS: answer from `readers`
    // Readers in listing order. Changing them marks the notification entry as changed.
    void setReaders(std::vector<std::string> names);
    // A raw multi-string listing used instead of `readers` (for malformed or long names).
    void setRawListing(std::optional<std::string> multiString);
    void presentCard(const std::string& reader, FakeCard card);
    // The driver serving `reader`; a reader without one refuses every escape command.
    void setDriver(const std::string& reader, FakeDriver driver);
    void removeCard(const std::string& reader);
    void queueWait(WaitStep step);
    void setMaxBlock(std::chrono::milliseconds cap);
    void setStringifyText(std::string text);  // what pcsc_stringify_error returns

    // Runs inside SCardGetStatusChange just before it returns (worker thread, no lock held).
    void setOnWaitReturn(std::function<void(LONG rv)> hook);
    // Runs first thing in SCardEstablishContext, SCardListReaders, SCardGetStatusChange,
    // SCardConnect, SCardTransmit and SCardDisconnect, with the function's name (calling
    // thread, no lock held): a test can hold the caller there.
    void setOnCall(std::function<void(const std::string& call)> hook);

    // --- what was asked ---
    struct Counts {
        int establish = 0, release = 0, list = 0, wait = 0, connect = 0, transmit = 0,
            disconnect = 0, cancel = 0, control = 0;
    };
    Counts counts() const;
    std::vector<WaitCall> waitCalls() const;
    std::vector<std::string> connectCalls() const;
    std::vector<TransmitCall> transmitCalls() const;
    std::vector<ControlCall> controlCalls() const;
    int pendingWaits() const;
    // Blocks until a wait is blocked inside the fake (simulated mode) or `timeout` passes.
    bool awaitPendingWait(std::chrono::milliseconds timeout) const;
    // Blocks until a wait that began after this call is blocked in the fake (simulated mode):
    // the caller's changes to the world before the call have been taken in.
    bool awaitSettled(std::chrono::milliseconds timeout) const;
    // Blocks until at least `n` waits have been made or `timeout` passes.
    bool awaitWaitCount(int n, std::chrono::milliseconds timeout) const;

    // --- called by the SCard definitions ---
    LONG establish(SCARDCONTEXT* context);
    LONG release(SCARDCONTEXT context);
    LONG list(SCARDCONTEXT context, char* buffer, DWORD* length);
    LONG getStatusChange(SCARDCONTEXT context, DWORD timeout, SCARD_READERSTATE* states,
                         DWORD count);
    void fillAtrLocked(SCARD_READERSTATE& entry) const;
    LONG connect(SCARDCONTEXT context, const char* reader, DWORD share, DWORD protocols,
                 SCARDHANDLE* card, DWORD* active);
    LONG transmit(SCARDHANDLE card, const SCARD_IO_REQUEST* pci, const unsigned char* command,
                  DWORD commandLength, unsigned char* response, DWORD* responseLength);
    LONG disconnect(SCARDHANDLE card);
    LONG control(SCARDHANDLE card, DWORD code, const unsigned char* command, DWORD commandLength,
                 unsigned char* response, DWORD responseCapacity, DWORD* responseLength);
    LONG cancel(SCARDCONTEXT context);
    const char* stringify(LONG rv);

private:
    struct ReaderState {
        std::optional<FakeCard> card;
        DWORD counter = 0;
    };
    std::string listingLocked() const;
    DWORD eventStateLocked(const std::string& reader) const;
    LONG scriptedWaitLocked(SCARD_READERSTATE* states, DWORD count);
    bool simulatedChangeLocked(SCARD_READERSTATE* states, DWORD count);

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    LONG establishResult_ = SCARD_S_SUCCESS;
    LONG listResult_ = SCARD_S_SUCCESS;
    std::vector<std::string> readers_;
    std::optional<std::string> rawListing_;
    std::map<std::string, ReaderState> world_;
    std::deque<WaitStep> script_;
    std::chrono::milliseconds maxBlock_{5000};
    std::string stringifyText_ = "Fake error text.";
    std::function<void(LONG)> onWaitReturn_;
    std::function<void(const std::string&)> onCall_;
    void enter(const char* call);
    bool readersChangedSinceListing_ = false;
    std::uint64_t worldVersion_ = 0;
    std::uint64_t cancelGeneration_ = 0;
    int pendingWaits_ = 0;
    SCARDCONTEXT nextContext_ = 1000;
    SCARDHANDLE nextCard_ = 5000;
    std::map<SCARDHANDLE, std::string> openCards_;
    std::map<std::string, FakeDriver> drivers_;
    std::vector<ControlCall> controlCalls_;
    Counts counts_;
    std::vector<WaitCall> waitCalls_;
    std::vector<std::string> connectCalls_;
    std::vector<TransmitCall> transmitCalls_;
};

}  // namespace vantari::testing
