// What a bare PC/SC client sees of the taps on "Virtual PCD 00 00": the moment pcscd reports
// each new card and, on request, how long a GET UID exchange with it takes. The benchmarks
// measure Vantari against it.
#pragma once

#include <PCSC/winscard.h>
#include <PCSC/wintypes.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace vantari::bench {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d);

class BareListener {
public:
    // With `exchange`, each new card is also asked for its UID, as a reader would.
    explicit BareListener(bool exchange = false);
    ~BareListener();
    BareListener(const BareListener&) = delete;
    BareListener& operator=(const BareListener&) = delete;

    // Waits for the `n`th card arrival: when pcscd reported it and, with `exchange`, how long
    // the GET UID exchange took (else 0).
    bool arrival(std::size_t n, Clock::time_point* when, double* exchangeMs,
                 std::chrono::milliseconds timeout);
    bool cardPresent() const { return present_; }

private:
    void run();
    Clock::time_point getUid();

    const bool exchange_;
    std::atomic<bool> running_{true};
    std::atomic<bool> present_{false};
    SCARDCONTEXT context_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::pair<Clock::time_point, double>> arrivals_;
    std::thread thread_;
};

}  // namespace vantari::bench
