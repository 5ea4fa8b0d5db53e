/*
 * Holds tasks in held_ until attach() names the real queue, replays them there in posting order,
 * and from then on forwards each post and postAfter directly. One mutex guards both held_ and
 * target_, so no thread sees the switch half done.
 */
#include "common/deferred_main_queue.h"

#include <algorithm>
#include <utility>

namespace vantari {

void DeferredMainQueue::post(std::function<void()> task) {
    std::unique_lock lock(mutex_);
    if (!target_) {
        held_.push_back({std::move(task), false, {}});
        return;
    }
    // The target is read under the lock but called after it, so the target's post() never runs
    // with this mutex held.
    MainQueue* target = target_;
    lock.unlock();
    target->post(std::move(task));
}

void DeferredMainQueue::postAfter(std::chrono::milliseconds delay, std::function<void()> task) {
    std::unique_lock lock(mutex_);
    if (!target_) {
        held_.push_back({std::move(task), true, Clock::now() + delay});
        return;
    }
    MainQueue* target = target_;
    lock.unlock();
    target->postAfter(delay, std::move(task));
}

void DeferredMainQueue::attach(MainQueue& target) {
    // Under the lock, so a post() from another thread cannot overtake what is held.
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    for (Held& held : held_) {
        if (!held.delayed) {
            target.post(std::move(held.task));
            continue;
        }
        // Rounded up, with overdue tasks clamped to zero: posted with 500 ms at t=0 and attached
        // at t=200.3 ms gives 300 ms; attached at t=600 ms gives 0.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(held.due - now);
        target.postAfter(std::max(left, std::chrono::milliseconds(0)), std::move(held.task));
    }
    held_.clear();
    target_ = &target;
}

}  // namespace vantari
