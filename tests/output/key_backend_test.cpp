// The pause after each key: never shorter than asked, even when a signal lands during it.
#include "output/key_backend.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace vantari {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(WaitUntilTest, NeverReturnsBeforeTheDeadline) {
    for (const auto ahead : {-5ms, 0ms, 1ms, 3ms, 20ms}) {
        SCOPED_TRACE(ahead.count());
        const auto deadline = Clock::now() + ahead;
        waitUntil(deadline);
        EXPECT_GE(Clock::now(), deadline);
    }
}

std::atomic<int> gSignals{0};

// A signal handled without SA_RESTART interrupts the sleep; the pause must still last.
TEST(WaitUntilTest, ASignalDuringThePauseDoesNotShortenIt) {
    struct sigaction action {};
    action.sa_handler = [](int) { gSignals.fetch_add(1); };
    sigemptyset(&action.sa_mask);
    struct sigaction previous {};
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);
    const pthread_t waiter = ::pthread_self();
    const auto deadline = Clock::now() + 150ms;
    std::thread interrupter([&] {
        for (int i = 0; i < 3; ++i) {
            std::this_thread::sleep_for(20ms);
            ::pthread_kill(waiter, SIGUSR1);
        }
    });
    waitUntil(deadline);
    const auto returned = Clock::now();
    interrupter.join();
    ::sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_GE(gSignals.load(), 1) << "no signal arrived during the pause";
    EXPECT_GE(returned, deadline);
}

}  // namespace
}  // namespace vantari
