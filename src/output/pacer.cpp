/*
 * Sleeps to absolute deadlines while learning how early to ask to be woken from the lateness of
 * the last 16 sleeps. waitUntil takes the lead, sleeps to the deadline minus it, hands the
 * measured lateness to remember, and sleeps again to the deadline if it woke too soon. lead then
 * picks, from those latenesses, the lead with the least total cost.
 */
#include "output/pacer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "output/key_backend.h"

namespace vantari {

Pacer::Pacer()
    : Pacer([] { return Clock::now(); },
            [](Clock::time_point until) { vantari::waitUntil(until); }) {}

Pacer::Pacer(Now now, SleepUntil sleepUntil)
    : now_(std::move(now)), sleepUntil_(std::move(sleepUntil)) {}

std::chrono::nanoseconds Pacer::lead() const {
    if (remembered_ == 0) return {};
    std::array<std::chrono::nanoseconds, kRemembered> seen{};
    std::copy_n(lateness_.begin(), remembered_, seen.begin());
    const auto end = seen.begin() + static_cast<std::ptrdiff_t>(remembered_);
    std::sort(seen.begin(), end);
    // A wake-up before the deadline costs a second sleep, as late as a usual one.
    const auto secondSleep = seen[remembered_ / 2];
    // The cost of one lead over every remembered wake-up. Example: seen 50, 60 and 70 us gives a
    // second sleep of 60 us. A lead of 45 us costs 5+15+25 = 45, 0 costs 180, and 55 costs 60+5+15
    // = 80, so 45 us wins.
    const auto overrun = [&](std::chrono::nanoseconds lead) {
        std::chrono::nanoseconds sum{};
        for (auto late = seen.begin(); late != end; ++late)
            sum += *late >= lead ? *late - lead : secondSleep;
        return sum;
    };
    std::chrono::nanoseconds best{};
    auto leastOverrun = overrun(best);
    // Only leads just under a seen lateness are tried, and 0 stays the answer unless one costs
    // less.
    for (auto late = seen.begin(); late != end; ++late) {
        const auto lead = std::clamp<std::chrono::nanoseconds>(*late - kLeadMargin, {}, kMostLead);
        if (const auto cost = overrun(lead); cost < leastOverrun) {
            best = lead;
            leastOverrun = cost;
        }
    }
    return best;
}

void Pacer::waitUntil(Clock::time_point deadline) {
    const auto aim = deadline - lead();
    // When the aim has passed already (the keys took longer) there is no sleep to learn from.
    if (aim > now_()) {
        sleepUntil_(aim);
        const auto woke = now_();
        remember(woke - aim);
        if (woke >= deadline) return;
    }
    if (deadline > now_()) sleepUntil_(deadline);
}

void Pacer::remember(std::chrono::nanoseconds lateness) {
    // A negative lateness is stored as zero. The ring overwrites the oldest entry once all 16 are
    // filled.
    lateness_[next_] = std::max(lateness, std::chrono::nanoseconds{});
    next_ = (next_ + 1) % kRemembered;
    remembered_ = std::min(remembered_ + 1, kRemembered);
}

}  // namespace vantari
