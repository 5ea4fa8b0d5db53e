/*
 * Runs one background thread that watches the first virtual slot through its own PC/SC context and
 * records the steady-clock moment of each absent-to-present change. arrival lets the benchmark's
 * thread wait on that list under the mutex and condition variable. The destructor stops the loop
 * by clearing running_ and cancelling the blocking wait.
 */
#include "bare_listener.h"

#include "private_pcsc.h"

namespace vantari::bench {

using vantari::testing::PrivatePcscd;

BareListener::BareListener() : thread_([this] { run(); }) {}

BareListener::~BareListener() {
    running_ = false;
    // Cancelling wakes SCardGetStatusChange, which otherwise blocks for up to a second, so the
    // join returns promptly.
    if (context_) SCardCancel(context_);
    thread_.join();
    if (context_) SCardReleaseContext(context_);
}

bool BareListener::arrival(std::size_t n, Clock::time_point* when,
                           std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // Arrivals count from 1: asking for n = 2 returns arrivals_[1] once two cards have come.
    if (!changed_.wait_for(lock, timeout, [&] { return arrivals_.size() >= n; })) return false;
    *when = arrivals_[n - 1];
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
        // A timeout only loops back so that running_ is checked again.
        if (rv == SCARD_E_TIMEOUT) continue;
        if (rv != SCARD_S_SUCCESS) {
            // Other errors are retried after 100 ms rather than spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        const auto now = Clock::now();
        const bool was = state.dwCurrentState & SCARD_STATE_PRESENT;
        const bool is = state.dwEventState & SCARD_STATE_PRESENT;
        present_ = is;
        // The reported state, less the changed flag, becomes the known state, so the next call
        // blocks until something differs from what was just seen.
        state.dwCurrentState = state.dwEventState & ~static_cast<DWORD>(SCARD_STATE_CHANGED);
        // Only absent-to-present counts; a card already in at the first report also counts, since
        // UNAWARE carries no present bit and `was` is false.
        if (!is || was) continue;
        std::lock_guard lock(mutex_);
        arrivals_.push_back(now);
        changed_.notify_all();
    }
}

}  // namespace vantari::bench
