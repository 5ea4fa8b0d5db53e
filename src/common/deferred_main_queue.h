// A MainQueue that exists before the event loop does: it keeps what is posted until attach()
// names the real queue, then hands it over in order and forwards everything after. Lets the
// reader start while the desktop connection is still being made.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

#include "common/main_queue.h"

namespace vantari {

class DeferredMainQueue final : public MainQueue {
public:
    // Any thread.
    void post(std::function<void()> task) override;
    // Main thread. Before attach(), the delay counts from now, not from attach().
    void postAfter(std::chrono::milliseconds delay, std::function<void()> task) override;

    // Main thread, once. `target` must outlive every post() made through this queue.
    void attach(MainQueue& target);

private:
    using Clock = std::chrono::steady_clock;
    struct Held {
        std::function<void()> task;
        bool delayed = false;
        Clock::time_point due;
    };

    std::mutex mutex_;
    MainQueue* target_ = nullptr;
    std::vector<Held> held_;
};

}  // namespace vantari
