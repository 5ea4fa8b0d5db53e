// The PC/SC access layer over pcsc-lite. Written in C++ but exported with C linkage, so the
// record stays a plain zero-filled allocation that C callers could own as well.
#include "pcsc/pcsc.h"

#include <pthread.h>
#include <winscard.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxReaders = 16;
constexpr int kTextCapacity = 256;  // names and the error text: 255 characters and a NUL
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
};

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
    }

    ctx->listedCount = listReaderNames(ctx);

    for (int32_t i = 0; i < ctx->listedCount; ++i) {
        SCARD_READERSTATE& entry = ctx->states[i];
        std::memset(&entry, 0, sizeof entry);
        entry.szReader = ctx->readerNames[i];
        entry.dwCurrentState = SCARD_STATE_UNAWARE;
        for (int32_t j = 0; j < savedCount; ++j) {
            if (std::strcmp(saved[j].name, ctx->readerNames[i]) == 0) {
                entry.dwCurrentState = saved[j].state;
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

// Connects to the card on `reader` and sends GET UID. Returns the number of UID bytes copied
// (0 when the card gave none, or on any failure).
int readUid(PcscContext* ctx, const char* reader, uint8_t* uid, int uidCapacity, char* name,
            int nameCapacity) {
    const ExchangeMark mark(ctx, reader);
    SCARDHANDLE card = 0;
    DWORD protocol = 0;
    LONG rv = SCardConnect(ctx->context, reader, SCARD_SHARE_SHARED,
                           SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &card, &protocol);
    if (rv != SCARD_S_SUCCESS) {
        recordError(ctx, "SCardConnect", rv);
        return 0;
    }

    unsigned char response[kResponseCapacity];
    DWORD length = kResponseCapacity;
    const SCARD_IO_REQUEST* pci = protocol == SCARD_PROTOCOL_T1 ? &g_rgSCardT1Pci : &g_rgSCardT0Pci;
    rv = SCardTransmit(card, pci, kGetUid, sizeof kGetUid, nullptr, response, &length);
    SCardDisconnect(card, SCARD_LEAVE_CARD);
    if (rv != SCARD_S_SUCCESS) {
        recordError(ctx, "SCardTransmit", rv);
        return 0;
    }

    // A platform that reports more than it was given space for is not trusted past the buffer.
    length = std::min(length, kResponseCapacity);
    if (length < 2 || response[length - 2] != 0x90 || length - 2 < 1 ||
        response[length - 1] != 0x00) {
        return 0;
    }

    const int n =
        static_cast<int>(std::min<DWORD>(length - 2, static_cast<DWORD>(std::max(uidCapacity, 0))));
    if (n < 1) return 0;
    std::memcpy(uid, response, static_cast<std::size_t>(n));
    copyText(name, static_cast<std::size_t>(nameCapacity), reader);
    name[nameCapacity - 1] = '\0';
    return n;
}

bool isCancelled(PcscContext* ctx) {
    return std::atomic_ref<int32_t>(ctx->cancelled).load() != 0;
}

// Reads the pending cards in order until one gives its UID. Each is tried once: it leaves the
// list before its exchange. -2 when cancelled before a card, leaving the rest unread.
int readPending(PcscContext* ctx, uint8_t* uid, int uidCapacity, char* name, int nameCapacity) {
    while (ctx->pendingCount > 0) {
        if (isCancelled(ctx)) return -2;
        char reader[kTextCapacity];
        copyText(reader, kTextCapacity, ctx->pending[0]);
        --ctx->pendingCount;
        std::memmove(ctx->pending[0], ctx->pending[1],
                     static_cast<std::size_t>(ctx->pendingCount) * kTextCapacity);
        const int n = readUid(ctx, reader, uid, uidCapacity, name, nameCapacity);
        if (n > 0) return n;
    }
    return 0;
}

}  // namespace

extern "C" {

PcscContext* pcsc_create(void) {
    auto* ctx = static_cast<PcscContext*>(std::calloc(1, sizeof(PcscContext)));
    if (ctx == nullptr) return nullptr;
    pthread_mutex_init(&ctx->exchangeLock, nullptr);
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
    if (isCancelled(ctx)) return -2;
    if (!ctx->listed) refreshReaders(ctx);

    const int earlier = readPending(ctx, uid, uid_capacity, name, name_capacity);
    if (earlier != 0) return earlier;

    const LONG rv = SCardGetStatusChange(ctx->context, timeout_ms, ctx->states,
                                         static_cast<DWORD>(ctx->stateCount));
    // Codes are 32-bit values carried in a LONG; compare them as such.
    switch (static_cast<std::uint32_t>(rv & 0xFFFFFFFF)) {
        case static_cast<std::uint32_t>(SCARD_S_SUCCESS):
            break;
        case static_cast<std::uint32_t>(SCARD_E_TIMEOUT):
            return 0;
        case static_cast<std::uint32_t>(SCARD_E_CANCELLED):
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

    for (int32_t i = 0; i < ctx->listedCount; ++i) {
        SCARD_READERSTATE& entry = ctx->states[i];
        const DWORD old = entry.dwCurrentState;
        const DWORD ev = entry.dwEventState;
        entry.dwCurrentState = ev & ~DWORD{SCARD_STATE_CHANGED};
        if (!isNewCard(old, ev) || ctx->pendingCount >= kMaxReaders) continue;
        copyText(ctx->pending[ctx->pendingCount++], kTextCapacity, ctx->readerNames[i]);
    }

    if (hasFlag(pnpEvent, SCARD_STATE_CHANGED)) ctx->listed = 0;
    return readPending(ctx, uid, uid_capacity, name, name_capacity);
}

}  // extern "C"
