#include "bare_listener.h"

#include "private_pcsc.h"

namespace vantari::bench {

using vantari::testing::PrivatePcscd;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

BareListener::BareListener(bool exchange) : exchange_(exchange), thread_([this] { run(); }) {}

BareListener::~BareListener() {
    running_ = false;
    if (context_) SCardCancel(context_);
    thread_.join();
    if (context_) SCardReleaseContext(context_);
}

bool BareListener::arrival(std::size_t n, Clock::time_point* when, double* exchangeMs,
                           std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, timeout, [&] { return arrivals_.size() >= n; })) return false;
    *when = arrivals_[n - 1].first;
    if (exchangeMs) *exchangeMs = arrivals_[n - 1].second;
    return true;
}

void BareListener::run() {
    if (SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &context_) != SCARD_S_SUCCESS)
        return;
    SCARD_READERSTATE state{};
    state.szReader = PrivatePcscd::kSlot0Name;
    state.dwCurrentState = SCARD_STATE_UNAWARE;
    while (running_) {
        const LONG rv = SCardGetStatusChange(context_, 1000, &state, 1);
        if (rv == SCARD_E_TIMEOUT) continue;
        if (rv != SCARD_S_SUCCESS) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        const auto now = Clock::now();
        const bool was = state.dwCurrentState & SCARD_STATE_PRESENT;
        const bool is = state.dwEventState & SCARD_STATE_PRESENT;
        present_ = is;
        state.dwCurrentState = state.dwEventState & ~static_cast<DWORD>(SCARD_STATE_CHANGED);
        if (!is || was) continue;
        const double exchanged = exchange_ ? ms(getUid() - now) : 0;
        std::lock_guard lock(mutex_);
        arrivals_.emplace_back(now, exchanged);
        changed_.notify_all();
    }
}

Clock::time_point BareListener::getUid() {
    SCARDHANDLE card = 0;
    DWORD protocol = 0;
    if (SCardConnect(context_, PrivatePcscd::kSlot0Name, SCARD_SHARE_SHARED,
                     SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &card, &protocol) != SCARD_S_SUCCESS)
        return Clock::now();
    const BYTE command[] = {0xFF, 0xCA, 0x00, 0x00, 0x00};
    BYTE response[258];
    DWORD length = sizeof response;
    const SCARD_IO_REQUEST* pci = protocol == SCARD_PROTOCOL_T0 ? SCARD_PCI_T0 : SCARD_PCI_T1;
    SCardTransmit(card, pci, command, sizeof command, nullptr, response, &length);
    const auto done = Clock::now();
    SCardDisconnect(card, SCARD_LEAVE_CARD);
    return done;
}

}  // namespace vantari::bench
