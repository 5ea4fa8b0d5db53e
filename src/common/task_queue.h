// A MainQueue that the owning ("main") thread drains itself: for vantari-probe and tests.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "common/main_queue.h"

namespace vantari {

class TaskQueue final : public MainQueue {
public:
    using Clock = std::chrono::steady_clock;

    void post(std::function<void()> task) override;
    void postAfter(std::chrono::milliseconds delay, std::function<void()> task) override;

    // Runs every task that is due now, including tasks those tasks post. Returns how many ran.
    int runPending();

    // Waits until a task is due or `timeout` passes, then runs what is due. Returns how many ran.
    int waitAndRun(std::chrono::milliseconds timeout);

    // Runs tasks as they come until `done()` holds (checked after each batch) or `timeout`
    // passes.
    // True when `done()` held.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

    // Tasks queued or delayed and not yet run.
    std::size_t size() const;

private:
    struct Delayed {
        Clock::time_point due;
        std::function<void()> task;
    };
    std::function<void()> takeDueLocked(Clock::time_point now);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> ready_;
    std::vector<Delayed> delayed_;  // in posting order; small
};

}  // namespace vantari
