#include "output/pacer.h"

#include <algorithm>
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
    const auto least = *std::min_element(lateness_.begin(), lateness_.begin() + remembered_);
    return std::clamp<std::chrono::nanoseconds>(least - kLeadMargin, {}, kMostLead);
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
    lateness_[next_] = std::max(lateness, std::chrono::nanoseconds{});
    next_ = (next_ + 1) % kRemembered;
    remembered_ = std::min(remembered_ + 1, kRemembered);
}

}  // namespace vantari
