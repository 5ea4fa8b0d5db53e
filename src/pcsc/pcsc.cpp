// The PC/SC access layer over pcsc-lite. Written in C++ but exported with C linkage, so the
// record stays a plain zero-filled allocation that C callers could own as well.
#include "pcsc/pcsc.h"

#include <pthread.h>
#include <unistd.h>
#include <winscard.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxReaders = 16;
constexpr int kTextCapacity = PCSC_NAME_CAPACITY;  // names and the error text: 255 and a NUL
static_assert(PCSC_ATR_CAPACITY == MAX_ATR_SIZE, "an ATR as the platform gives it");
constexpr DWORD kResponseCapacity = 264;
constexpr char kNotificationReader[] = "\\\\?PnP?\\Notification";
constexpr unsigned char kGetUid[] = {0xFF, 0xCA, 0x00, 0x00, 0x00};

bool hasFlag(DWORD state, DWORD flag) {
    return (state & flag) != 0;
}

}  // namespace

struct PcscContext {
    SCARDCONTEXT context;
    int32_t ready;
    int32_t listed;
    int32_t listedCount;
    int32_t stateCount;
    SCARD_READERSTATE states[kMaxReaders + 1];
    char readerNames[kMaxReaders][kTextCapacity];
    // What each watched reader's card is known to be, by listing index; kept across listings
    // by name with the state, and forgotten when the card leaves.
    uint8_t slotAtr[kMaxReaders][PCSC_ATR_CAPACITY];
    int32_t slotAtrLength[kMaxReaders];
    int32_t slotUidRead[kMaxReaders];      // the card gave its UID
    uint16_t slotStatusWord[kMaxReaders];  // its answer to GET UID, 0 before one came
    // Stable names of the readers whose cards are left alone.
    int32_t ignoredCount;
    char ignored[kMaxReaders][kTextCapacity];
    char lastError[kTextCapacity];
    // The 32-bit code of lastError, 0 while none is recorded.
    uint32_t lastErrorCode;
    uint32_t errorCount;  // errors recorded so far
    // Readers whose new card a wait reported but that is not read yet, in listing order, by
    // name (a listing in between may move them). One wait can report several.
    int32_t pendingCount;
    char pending[kMaxReaders][kTextCapacity];
    // Set by pcsc_cancel() from another thread, never cleared; read with atomic_ref.
    int32_t cancelled;
    // Set by pcsc_interrupt(): a cancelled wait then ends as a time-out.
    int32_t interrupted;
    // Told of every exchange as it begins; -1 for none.
    int exchangeSignal;
    // The card exchange in progress, for pcsc_exchange_running_ms() on another thread.
    pthread_mutex_t exchangeLock;
    int32_t exchanging;
    int64_t exchangeStartMs;
    char exchangeReader[kTextCapacity];
};

namespace {

// Copies at most capacity-1 characters of `text` and always ends `out` with NUL.
void copyText(char* out, std::size_t capacity, const char* text) {
    const std::size_t n = strnlen(text, capacity - 1);
    std::memcpy(out, text, n);
    out[n] = '\0';
}

void recordError(PcscContext* ctx, const char* call, LONG rv) {
    // DWORD and LONG are 64 bits wide on 64-bit Linux; the PC/SC code is the low 32 bits.
    const unsigned long code = static_cast<unsigned long>(rv) & 0xFFFFFFFFUL;
    ctx->lastErrorCode = static_cast<uint32_t>(code);
    ++ctx->errorCount;
    std::snprintf(ctx->lastError, sizeof ctx->lastError, "%s: %s (0x%08lX)", call,
                  pcsc_stringify_error(rv), code);
}

struct SavedState {
    char name[kTextCapacity];
    DWORD state;
    uint8_t atr[PCSC_ATR_CAPACITY];
    int32_t atrLength;
    int32_t uidRead;
    uint16_t statusWord;
};

void forgetCard(PcscContext* ctx, int32_t i) {
    ctx->slotAtrLength[i] = 0;
    ctx->slotUidRead[i] = 0;
    ctx->slotStatusWord[i] = 0;
}

// PC/SC part 3: the ATR a reader builds for a contactless card, 3B 8n 80 01 ...
bool isContactlessAtr(const uint8_t* atr, int32_t length) {
    return length >= 4 && atr[0] == 0x3B && (atr[1] & 0xF0) == 0x80 && atr[2] == 0x80 &&
           atr[3] == 0x01;
}

int32_t slotIndex(const PcscContext* ctx, const char* reader) {
    for (int32_t i = 0; i < ctx->listedCount; ++i) {
        if (std::strcmp(ctx->readerNames[i], reader) == 0) return i;
    }
    return -1;
}

std::size_t stableLength(const char* name) {
    return static_cast<std::size_t>(pcsc_stable_name_length(name));
}

bool isIgnored(const PcscContext* ctx, const char* reader) {
    const std::size_t length = stableLength(reader);
    for (int32_t i = 0; i < ctx->ignoredCount; ++i) {
        if (std::strlen(ctx->ignored[i]) == length &&
            std::strncmp(ctx->ignored[i], reader, length) == 0)
            return true;
    }
    return false;
}

// Reads the multi-string listing into readerNames; returns how many names were copied.
int32_t listReaderNames(PcscContext* ctx) {
    DWORD length = 0;
    if (SCardListReaders(ctx->context, nullptr, nullptr, &length) != SCARD_S_SUCCESS ||
        length == 0) {
        return 0;
    }
    // One spare NUL so that a listing without its final empty name cannot be overrun.
    const DWORD allocated = length;
    char* buffer = static_cast<char*>(std::calloc(allocated + 1, 1));
    if (buffer == nullptr) return 0;

    int32_t count = 0;
    if (SCardListReaders(ctx->context, nullptr, buffer, &length) == SCARD_S_SUCCESS) {
        const char* end = buffer + std::min(length, allocated);
        for (const char* p = buffer; p < end && *p != '\0' && count < kMaxReaders; ++count) {
            copyText(ctx->readerNames[count], kTextCapacity, p);
            p += std::strlen(p) + 1;
        }
    }
    std::free(buffer);
    return count;
}

void refreshReaders(PcscContext* ctx) {
    SavedState saved[kMaxReaders];
    const int32_t savedCount = std::clamp(ctx->listedCount, 0, kMaxReaders);
    for (int32_t i = 0; i < savedCount; ++i) {
        copyText(saved[i].name, kTextCapacity, ctx->readerNames[i]);
        saved[i].state = ctx->states[i].dwCurrentState;
        std::memcpy(saved[i].atr, ctx->slotAtr[i], PCSC_ATR_CAPACITY);
        saved[i].atrLength = ctx->slotAtrLength[i];
        saved[i].uidRead = ctx->slotUidRead[i];
        saved[i].statusWord = ctx->slotStatusWord[i];
    }

    ctx->listedCount = listReaderNames(ctx);

    for (int32_t i = 0; i < ctx->listedCount; ++i) {
        SCARD_READERSTATE& entry = ctx->states[i];
        std::memset(&entry, 0, sizeof entry);
        entry.szReader = ctx->readerNames[i];
        entry.dwCurrentState = SCARD_STATE_UNAWARE;
        forgetCard(ctx, i);
        for (int32_t j = 0; j < savedCount; ++j) {
            if (std::strcmp(saved[j].name, ctx->readerNames[i]) == 0) {
                entry.dwCurrentState = saved[j].state;
                std::memcpy(ctx->slotAtr[i], saved[j].atr, PCSC_ATR_CAPACITY);
                ctx->slotAtrLength[i] = saved[j].atrLength;
                ctx->slotUidRead[i] = saved[j].uidRead;
                ctx->slotStatusWord[i] = saved[j].statusWord;
                break;
            }
        }
    }

    SCARD_READERSTATE& pnp = ctx->states[ctx->listedCount];
    std::memset(&pnp, 0, sizeof pnp);
    pnp.szReader = kNotificationReader;
    pnp.dwCurrentState = SCARD_STATE_UNAWARE;

    ctx->stateCount = ctx->listedCount + 1;
    ctx->listed = 1;
}

bool isNewCard(DWORD old, DWORD ev) {
    return hasFlag(ev, SCARD_STATE_PRESENT) && !hasFlag(old, SCARD_STATE_PRESENT) &&
           !hasFlag(ev, SCARD_STATE_MUTE);
}

int64_t monotonicMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Marks the exchange with `reader` as running for as long as it lives.
class ExchangeMark {
public:
    ExchangeMark(PcscContext* ctx, const char* reader) : ctx_(ctx) {
        pthread_mutex_lock(&ctx_->exchangeLock);
        copyText(ctx_->exchangeReader, kTextCapacity, reader);
        ctx_->exchangeStartMs = monotonicMs();
        ctx_->exchanging = 1;
        pthread_mutex_unlock(&ctx_->exchangeLock);
        if (ctx_->exchangeSignal >= 0) {
            const uint64_t one = 1;
            // A full counter already says that exchanges began.
            [[maybe_unused]] const ssize_t written = write(ctx_->exchangeSignal, &one, sizeof one);
        }
    }
    ~ExchangeMark() {
        pthread_mutex_lock(&ctx_->exchangeLock);
        ctx_->exchanging = 0;
        pthread_mutex_unlock(&ctx_->exchangeLock);
    }
    ExchangeMark(const ExchangeMark&) = delete;
    ExchangeMark& operator=(const ExchangeMark&) = delete;

private:
    PcscContext* ctx_;
};

const SCARD_IO_REQUEST* pciFor(DWORD protocol) {
    return protocol == SCARD_PROTOCOL_T1 ? &g_rgSCardT1Pci : &g_rgSCardT0Pci;
}

// Starts `card` as an event of `outcome` on `reader`.
void beginEvent(PcscCard* card, PcscOutcome outcome, const char* reader, const uint8_t* atr,
                int32_t atrLength) {
    std::memset(card, 0, sizeof *card);
    card->outcome = outcome;
    copyText(card->reader, sizeof card->reader, reader);
    card->atr_length = std::clamp(atrLength, 0, PCSC_ATR_CAPACITY);
    std::memcpy(card->atr, atr, static_cast<std::size_t>(card->atr_length));
}

// Connects to the card on `reader` and sends GET UID. Returns 1 with *card filled when there is
// something to report (a UID, or a contactless card that gave none), else 0: a contact card or
// token, a card this session may not reach, a reader that left the listing.
int readCard(PcscContext* ctx, const char* reader, PcscCard* card) {
    const int32_t slot = slotIndex(ctx, reader);
    if (slot < 0) return 0;
    uint8_t atr[PCSC_ATR_CAPACITY];
    std::memcpy(atr, ctx->slotAtr[slot], sizeof atr);
    const int32_t atrLength = ctx->slotAtrLength[slot];
    const bool contactless = isContactlessAtr(atr, atrLength);

    const ExchangeMark mark(ctx, reader);
    SCARDHANDLE handle = 0;
    DWORD protocol = 0;
    LONG rv = SCardConnect(ctx->context, reader, SCARD_SHARE_SHARED,
                           SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &handle, &protocol);
    if (rv != SCARD_S_SUCCESS) {
        recordError(ctx, "SCardConnect", rv);
        // The service's refusal is the session's trouble, not the card's.
        if (!contactless || rv == SCARD_W_SECURITY_VIOLATION) return 0;
        beginEvent(card, PCSC_CARD_LOST, reader, atr, atrLength);
        return 1;
    }

    unsigned char response[kResponseCapacity];
    DWORD length = kResponseCapacity;
    rv = SCardTransmit(handle, pciFor(protocol), kGetUid, sizeof kGetUid, nullptr, response,
                       &length);
    SCardDisconnect(handle, SCARD_LEAVE_CARD);
    if (rv != SCARD_S_SUCCESS) {
        recordError(ctx, "SCardTransmit", rv);
        if (!contactless) return 0;
        beginEvent(card, PCSC_CARD_LOST, reader, atr, atrLength);
        return 1;
    }

    // A platform that reports more than it was given space for is not trusted past the buffer.
    length = std::min(length, kResponseCapacity);
    const uint16_t statusWord =
        length < 2 ? 0 : static_cast<uint16_t>((response[length - 2] << 8) | response[length - 1]);
    ctx->slotStatusWord[slot] = statusWord;
    if (statusWord != 0x9000 || length - 2 < 1) {
        if (!contactless) return 0;
        beginEvent(card, PCSC_CARD_REFUSED, reader, atr, atrLength);
        card->status_word = statusWord;
        return 1;
    }

    ctx->slotUidRead[slot] = 1;
    beginEvent(card, PCSC_CARD_UID, reader, atr, atrLength);
    card->status_word = statusWord;
    card->uid_length = static_cast<int32_t>(std::min<DWORD>(length - 2, PCSC_UID_CAPACITY));
    std::memcpy(card->uid, response, static_cast<std::size_t>(card->uid_length));
    return 1;
}

bool isCancelled(PcscContext* ctx) {
    return std::atomic_ref<int32_t>(ctx->cancelled).load() != 0;
}

// Reads the pending cards in order until one gives an event (with `uidOnly`, a UID). Each is
// tried once: it leaves the list before its exchange. -2 when cancelled before a card, leaving
// the rest unread.
int readPending(PcscContext* ctx, PcscCard* card, bool uidOnly) {
    while (ctx->pendingCount > 0) {
        if (isCancelled(ctx)) return -2;
        char reader[kTextCapacity];
        copyText(reader, kTextCapacity, ctx->pending[0]);
        --ctx->pendingCount;
        std::memmove(ctx->pending[0], ctx->pending[1],
                     static_cast<std::size_t>(ctx->pendingCount) * kTextCapacity);
        if (readCard(ctx, reader, card) == 1 && (!uidOnly || card->outcome == PCSC_CARD_UID))
            return 1;
    }
    return 0;
}

// Takes in what one wait saw of each reader: its card's ATR, a card gone, a new card to read.
void takeInEvents(PcscContext* ctx) {
    for (int32_t i = 0; i < ctx->listedCount; ++i) {
        SCARD_READERSTATE& entry = ctx->states[i];
        const DWORD old = entry.dwCurrentState;
        const DWORD ev = entry.dwEventState;
        entry.dwCurrentState = ev & ~DWORD{SCARD_STATE_CHANGED};
        if (!hasFlag(ev, SCARD_STATE_PRESENT)) {
            forgetCard(ctx, i);
            continue;
        }
        if (!hasFlag(old, SCARD_STATE_PRESENT)) forgetCard(ctx, i);
        if (entry.cbAtr > 0) {
            ctx->slotAtrLength[i] =
                static_cast<int32_t>(std::min<DWORD>(entry.cbAtr, MAX_ATR_SIZE));
            std::memcpy(ctx->slotAtr[i], entry.rgbAtr,
                        static_cast<std::size_t>(ctx->slotAtrLength[i]));
        }
        if (!isNewCard(old, ev) || ctx->pendingCount >= kMaxReaders) continue;
        if (isIgnored(ctx, ctx->readerNames[i])) continue;
        copyText(ctx->pending[ctx->pendingCount++], kTextCapacity, ctx->readerNames[i]);
    }
}

// One wait: the pending cards first, then the platform's wait and the cards it brought.
int waitCard(PcscContext* ctx, PcscCard* card, uint32_t timeoutMs, bool uidOnly) {
    if (isCancelled(ctx)) return -2;
    if (!ctx->listed) refreshReaders(ctx);

    const int earlier = readPending(ctx, card, uidOnly);
    if (earlier != 0) return earlier;

    // Only an interrupt of this wait counts.
    std::atomic_ref<int32_t>(ctx->interrupted).store(0);
    const LONG rv = SCardGetStatusChange(ctx->context, timeoutMs, ctx->states,
                                         static_cast<DWORD>(ctx->stateCount));
    // Codes are 32-bit values carried in a LONG; compare them as such.
    switch (static_cast<std::uint32_t>(rv & 0xFFFFFFFF)) {
        case static_cast<std::uint32_t>(SCARD_S_SUCCESS):
            break;
        case static_cast<std::uint32_t>(SCARD_E_TIMEOUT):
            return 0;
        case static_cast<std::uint32_t>(SCARD_E_CANCELLED):
            // pcsc_interrupt() ended the wait: nothing came.
            if (!isCancelled(ctx) && std::atomic_ref<int32_t>(ctx->interrupted).load() != 0)
                return 0;
            return -2;
        case static_cast<std::uint32_t>(SCARD_E_NO_READERS_AVAILABLE):
            ctx->listed = 0;
            return 0;
        default:
            recordError(ctx, "SCardGetStatusChange", rv);
            ctx->listed = 0;
            return -1;
    }

    SCARD_READERSTATE& pnp = ctx->states[ctx->listedCount];
    const DWORD pnpEvent = pnp.dwEventState;
    if (hasFlag(pnpEvent, SCARD_STATE_CHANGED))
        pnp.dwCurrentState = pnpEvent & ~DWORD{SCARD_STATE_CHANGED};

    takeInEvents(ctx);

    if (hasFlag(pnpEvent, SCARD_STATE_CHANGED)) ctx->listed = 0;
    return readPending(ctx, card, uidOnly);
}

bool usableCommand(PcscContext* ctx, const char* reader, const uint8_t* command, int length,
                   const uint8_t* response, int capacity) {
    return pcsc_is_ready(ctx) && reader != nullptr && command != nullptr && length > 0 &&
           response != nullptr && capacity >= 0;
}

}  // namespace

extern "C" {

PcscContext* pcsc_create(void) {
    auto* ctx = static_cast<PcscContext*>(std::calloc(1, sizeof(PcscContext)));
    if (ctx == nullptr) return nullptr;
    pthread_mutex_init(&ctx->exchangeLock, nullptr);
    ctx->exchangeSignal = -1;
    const LONG rv = SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &ctx->context);
    if (rv == SCARD_S_SUCCESS) {
        ctx->ready = 1;
    } else {
        recordError(ctx, "SCardEstablishContext", rv);
    }
    return ctx;
}

void pcsc_destroy(PcscContext* ctx) {
    if (ctx == nullptr) return;
    if (ctx->ready) SCardReleaseContext(ctx->context);
    pthread_mutex_destroy(&ctx->exchangeLock);
    std::free(ctx);
}

int pcsc_is_ready(const PcscContext* ctx) {
    return ctx != nullptr && ctx->ready ? 1 : 0;
}

const char* pcsc_last_error(const PcscContext* ctx) {
    return ctx == nullptr ? "" : ctx->lastError;
}

unsigned long pcsc_last_error_code(const PcscContext* ctx) {
    return ctx == nullptr ? 0 : ctx->lastErrorCode;
}

unsigned long pcsc_error_count(const PcscContext* ctx) {
    return ctx == nullptr ? 0 : ctx->errorCount;
}

void pcsc_cancel(PcscContext* ctx) {
    if (!pcsc_is_ready(ctx)) return;
    // The flag reaches the owner between its calls; SCardCancel only a wait already blocked.
    std::atomic_ref<int32_t>(ctx->cancelled).store(1);
    SCardCancel(ctx->context);
}

void pcsc_signal_exchanges(PcscContext* ctx, int fd) {
    if (ctx != nullptr) ctx->exchangeSignal = fd;
}

void pcsc_interrupt(PcscContext* ctx) {
    if (!pcsc_is_ready(ctx)) return;
    std::atomic_ref<int32_t>(ctx->interrupted).store(1);
    SCardCancel(ctx->context);
}

long pcsc_exchange_running_ms(PcscContext* ctx, char* name, int name_capacity) {
    if (ctx == nullptr || name == nullptr || name_capacity < 1) return -1;
    long elapsed = -1;
    pthread_mutex_lock(&ctx->exchangeLock);
    if (ctx->exchanging) {
        elapsed = static_cast<long>(monotonicMs() - ctx->exchangeStartMs);
        copyText(name, static_cast<std::size_t>(name_capacity), ctx->exchangeReader);
    }
    pthread_mutex_unlock(&ctx->exchangeLock);
    return elapsed;
}

int pcsc_reader_count(PcscContext* ctx) {
    if (!pcsc_is_ready(ctx)) return -1;
    refreshReaders(ctx);
    return ctx->listedCount;
}

int pcsc_wait_uid(PcscContext* ctx, uint8_t* uid, int uid_capacity, char* name, int name_capacity,
                  uint32_t timeout_ms) {
    if (!pcsc_is_ready(ctx) || uid == nullptr || name == nullptr || name_capacity < 1) return -1;
    PcscCard card;
    const int rc = waitCard(ctx, &card, timeout_ms, true);
    if (rc != 1) return rc;
    const int n = std::min(card.uid_length, std::max(uid_capacity, 0));
    if (n < 1) return 0;
    std::memcpy(uid, card.uid, static_cast<std::size_t>(n));
    copyText(name, static_cast<std::size_t>(name_capacity), card.reader);
    name[name_capacity - 1] = '\0';
    return n;
}

int pcsc_wait_card(PcscContext* ctx, PcscCard* card, uint32_t timeout_ms) {
    if (!pcsc_is_ready(ctx) || card == nullptr) return -1;
    PcscCard found;
    const int rc = waitCard(ctx, &found, timeout_ms, false);
    if (rc == 1) *card = found;
    return rc;
}

int pcsc_slot_count(const PcscContext* ctx) {
    return pcsc_is_ready(ctx) ? ctx->listedCount : 0;
}

int pcsc_slot(const PcscContext* ctx, int index, PcscSlot* slot) {
    if (!pcsc_is_ready(ctx) || slot == nullptr || index < 0 || index >= ctx->listedCount) return 0;
    std::memset(slot, 0, sizeof *slot);
    copyText(slot->reader, sizeof slot->reader, ctx->readerNames[index]);
    slot->atr_length = ctx->slotAtrLength[index];
    std::memcpy(slot->atr, ctx->slotAtr[index], PCSC_ATR_CAPACITY);
    slot->status_word = ctx->slotStatusWord[index];
    slot->ignored = isIgnored(ctx, ctx->readerNames[index]) ? 1 : 0;
    const DWORD state = ctx->states[index].dwCurrentState;
    if (!hasFlag(state, SCARD_STATE_PRESENT)) {
        slot->kind = hasFlag(state, SCARD_STATE_EMPTY) ? PCSC_KIND_NONE : PCSC_KIND_UNKNOWN;
    } else if (ctx->slotUidRead[index] || slot->atr_length == 0 ||
               isContactlessAtr(slot->atr, slot->atr_length)) {
        // A card whose ATR is not known yet (a mute one) keeps its reader counted.
        slot->kind = PCSC_KIND_CONTACTLESS;
    } else {
        slot->kind = PCSC_KIND_CONTACT;
    }
    return 1;
}

void pcsc_set_ignored_readers(PcscContext* ctx, const char* names) {
    if (ctx == nullptr) return;
    ctx->ignoredCount = 0;
    for (const char* p = names; p != nullptr && *p != '\0' && ctx->ignoredCount < kMaxReaders;
         p += std::strlen(p) + 1) {
        copyText(ctx->ignored[ctx->ignoredCount++], kTextCapacity, p);
    }
}

int pcsc_stable_name_length(const char* name) {
    if (name == nullptr) return 0;
    const std::size_t length = std::strlen(name);
    // " XX YY": the reader number and the slot number, two hexadecimal digits each.
    constexpr std::size_t kSuffix = 6;
    if (length <= kSuffix) return static_cast<int>(length);
    const char* tail = name + length - kSuffix;
    const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    if (tail[0] != ' ' || !hex(tail[1]) || !hex(tail[2]) || tail[3] != ' ' || !hex(tail[4]) ||
        !hex(tail[5]))
        return static_cast<int>(length);
    return static_cast<int>(length - kSuffix);
}

// Hands the caller as much of a reader's answer as its buffer holds; returns that length.
static int copyAnswer(const unsigned char* answer, DWORD length, uint8_t* response,
                      int response_capacity) {
    const int n = static_cast<int>(
        std::min<DWORD>({length, kResponseCapacity, static_cast<DWORD>(response_capacity)}));
    std::memcpy(response, answer, static_cast<std::size_t>(n));
    return n;
}

int pcsc_card_command(PcscContext* ctx, const char* reader, const uint8_t* command,
                      int command_length, uint8_t* response, int response_capacity) {
    if (!usableCommand(ctx, reader, command, command_length, response, response_capacity))
        return -1;
    const ExchangeMark mark(ctx, reader);
    SCARDHANDLE handle = 0;
    DWORD protocol = 0;
    LONG rv = SCardConnect(ctx->context, reader, SCARD_SHARE_SHARED,
                           SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &handle, &protocol);
    if (rv != SCARD_S_SUCCESS) {
        recordError(ctx, "SCardConnect", rv);
        return -1;
    }
    unsigned char answer[kResponseCapacity];
    DWORD length = kResponseCapacity;
    rv = SCardTransmit(handle, pciFor(protocol), command, static_cast<DWORD>(command_length),
                       nullptr, answer, &length);
    SCardDisconnect(handle, SCARD_LEAVE_CARD);
    if (rv != SCARD_S_SUCCESS) {
        recordError(ctx, "SCardTransmit", rv);
        return -1;
    }
    return copyAnswer(answer, length, response, response_capacity);
}

int pcsc_reader_control(PcscContext* ctx, const char* reader, unsigned long control_code,
                        const uint8_t* command, int command_length, uint8_t* response,
                        int response_capacity) {
    if (!usableCommand(ctx, reader, command, command_length, response, response_capacity))
        return -1;
    const ExchangeMark mark(ctx, reader);
    SCARDHANDLE handle = 0;
    DWORD protocol = 0;
    LONG rv = SCardConnect(ctx->context, reader, SCARD_SHARE_DIRECT, 0, &handle, &protocol);
    if (rv != SCARD_S_SUCCESS) {
        recordError(ctx, "SCardConnect", rv);
        return -1;
    }
    unsigned char answer[kResponseCapacity];
    DWORD length = 0;
    rv = SCardControl(handle, static_cast<DWORD>(control_code), command,
                      static_cast<DWORD>(command_length), answer, kResponseCapacity, &length);
    SCardDisconnect(handle, SCARD_LEAVE_CARD);
    if (rv != SCARD_S_SUCCESS) {
        recordError(ctx, "SCardControl", rv);
        return -1;
    }
    return copyAnswer(answer, length, response, response_capacity);
}

}  // extern "C"
