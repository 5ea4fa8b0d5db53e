/*
 * Keeps ready tasks in a first-in-first-out deque and delayed ones in a vector, both under one
 * mutex. They run only on the thread that calls runPending, waitAndRun or runUntil; runUntil calls
 * waitAndRun, which calls runPending. post and postAfter only queue and wake waiters.
 * takeDueLocked moves delayed tasks that fell due behind the ready ones and hands out one task at
 * a time.
 */
#include "common/task_queue.h"

#include <algorithm>
#include <utility>

namespace vantari {

void TaskQueue::post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        ready_.push_back(std::move(task));
    }
    wake_.notify_all();
}

void TaskQueue::postAfter(std::chrono::milliseconds delay, std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        delayed_.push_back({Clock::now() + delay, std::move(task)});
    }
    wake_.notify_all();
}

std::function<void()> TaskQueue::takeDueLocked(Clock::time_point now) {
    // Delayed tasks that fell due join the ready queue in deadline order.
    auto due = std::stable_partition(delayed_.begin(), delayed_.end(),
                                     [now](const Delayed& d) { return d.due > now; });
    // The partition above moves due tasks to the back and keeps waiting ones in order at the
    // front; this sort orders the due ones by deadline, with ties kept in posting order. Delayed
    // A@30, B@10, C@50 at now=40 leaves C and appends B, then A.
    std::stable_sort(due, delayed_.end(),
                     [](const Delayed& a, const Delayed& b) { return a.due < b.due; });
    for (auto it = due; it != delayed_.end(); ++it) ready_.push_back(std::move(it->task));
    delayed_.erase(due, delayed_.end());

    if (ready_.empty()) return {};
    auto task = std::move(ready_.front());
    ready_.pop_front();
    return task;
}

int TaskQueue::runPending() {
    int ran = 0;
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard lock(mutex_);
            // The lock is released before the task runs, so a task may post; anything it posts
            // that is already due runs in this same call.
            task = takeDueLocked(Clock::now());
        }
        if (!task) return ran;
        task();
        ++ran;
    }
}

int TaskQueue::waitAndRun(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    {
        std::unique_lock lock(mutex_);
        auto somethingDue = [this] {
            if (!ready_.empty()) return true;
            const auto now = Clock::now();
            return std::any_of(delayed_.begin(), delayed_.end(),
                               [now](const Delayed& d) { return d.due <= now; });
        };
        // Loops because wait_until can return early or spuriously; each sleep ends at the earliest
        // delayed deadline or the overall deadline, whichever comes first.
        while (!somethingDue()) {
            auto wakeAt = deadline;
            for (const auto& d : delayed_) wakeAt = std::min(wakeAt, d.due);
            if (Clock::now() >= deadline) break;
            wake_.wait_until(lock, wakeAt);
        }
    }
    return runPending();
}

bool TaskQueue::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!done()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // left is truncated, so less than 1 ms to go counts as expired; done() is still asked once
        // more.
        if (left.count() <= 0) return done();
        waitAndRun(left);
    }
    return true;
}

std::size_t TaskQueue::size() const {
    std::lock_guard lock(mutex_);
    return ready_.size() + delayed_.size();
}

}  // namespace vantari
