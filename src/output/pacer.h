// The pauses between keys, slept to absolute deadlines and as long as they were asked for.
// The kernel wakes a sleeper a little after the time it asked for, whatever the timer slack: 50
// to 70 us on the virtual machines tills often are, which over the pauses of one number adds up
// to most of a millisecond between the card and its Enter. A Pacer learns that lateness from
// its own last pauses and asks to be woken that much sooner. It never returns before the
// deadline: a wake-up that came too soon sleeps again, to the deadline itself.
// How late a wake-up comes depends on what the machine was doing: a virtual CPU that was idle
// wakes late, one that was running something else (the window taking the last key) soon. The
// lead is the one that would have cost the last pauses least, a second sleep included.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>

namespace vantari {

class Pacer {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using SleepUntil = std::function<void(Clock::time_point)>;

    Pacer();  // the steady clock, and waitUntil
    Pacer(Now now, SleepUntil sleepUntil);

    // Returns at `deadline` or just after it, never before.
    void waitUntil(Clock::time_point deadline);

    // How much sooner than its deadline the next pause asks to be woken.
    std::chrono::nanoseconds lead() const;

    // The most a pause is woken early by, however late the machine wakes sleepers: a wake-up
    // that came too soon costs a second sleep, and this keeps the pacing honest under load.
    static constexpr std::chrono::microseconds kMostLead{200};
    // Left between a lateness seen and the lead made of it, so that a wake-up a little sooner
    // than that still comes after the deadline.
    static constexpr std::chrono::microseconds kLeadMargin{5};

private:
    void remember(std::chrono::nanoseconds lateness);

    Now now_;
    SleepUntil sleepUntil_;
    // The lateness of the last sleeps: enough of them that one slow or quick wake-up moves
    // nothing.
    static constexpr std::size_t kRemembered = 16;
    std::array<std::chrono::nanoseconds, kRemembered> lateness_{};
    std::size_t remembered_ = 0;
    std::size_t next_ = 0;
};

}  // namespace vantari
