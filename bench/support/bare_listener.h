// What a bare PC/SC client sees of the taps on "Virtual PCD 00 00": the moment pcscd reports
// each new card. The benchmarks measure Vantari against it.
#pragma once

#include <PCSC/winscard.h>
#include <PCSC/wintypes.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "figures.h"

namespace vantari::bench {

class BareListener {
public:
    BareListener();
    ~BareListener();
    BareListener(const BareListener&) = delete;
    BareListener& operator=(const BareListener&) = delete;

    // Waits for the `n`th card arrival: when pcscd reported it.
    bool arrival(std::size_t n, Clock::time_point* when, std::chrono::milliseconds timeout);
    bool cardPresent() const { return present_; }

private:
    void run();

    std::atomic<bool> running_{true};
    std::atomic<bool> present_{false};
    SCARDCONTEXT context_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Clock::time_point> arrivals_;
    std::thread thread_;
};

}  // namespace vantari::bench
