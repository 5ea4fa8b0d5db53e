// The main thread's queue: where the reader hands its events, and where delayed work runs.
// Production uses the Qt event loop (DeferredMainQueue until it exists); vantari-probe and
// tests use TaskQueue.
#pragma once

#include <chrono>
#include <functional>

namespace vantari {

class MainQueue {
public:
    virtual ~MainQueue() = default;

    // Any thread. Runs `task` later on the main thread; tasks run one at a time, first in,
    // first out, never inside post() itself.
    virtual void post(std::function<void()> task) = 0;

    // Main thread. Runs `task` once on the main thread after `delay`.
    virtual void postAfter(std::chrono::milliseconds delay, std::function<void()> task) = 0;
};

}  // namespace vantari
