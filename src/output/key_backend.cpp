#include "output/key_backend.h"

#include <sys/prctl.h>
#include <time.h>

#include <cerrno>

namespace vantari {

void KeyBackend::pause(std::chrono::microseconds duration) {
    waitUntil(std::chrono::steady_clock::now() + duration);
}

void waitUntil(std::chrono::steady_clock::time_point deadline) {
    // steady_clock is CLOCK_MONOTONIC. An absolute deadline lets the kernel wake the thread at the
    // deadline itself (timer slack aside) without burning the CPU until then, and a signal that
    // interrupts the sleep resumes it towards the same deadline rather than starting over.
    // The kernel may otherwise wake the thread up to 50 us late on each pause (timer slack, for
    // batching wake-ups); over the keys of one number that adds up to a millisecond.
    static thread_local const bool tightSlack = ::prctl(PR_SET_TIMERSLACK, 1UL) == 0;
    (void)tightSlack;
    const auto sinceEpoch = deadline.time_since_epoch();
    if (sinceEpoch.count() <= 0) return;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    timespec until{};
    until.tv_sec = static_cast<time_t>(seconds.count());
    until.tv_nsec = static_cast<long>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - seconds).count());
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

}  // namespace vantari
