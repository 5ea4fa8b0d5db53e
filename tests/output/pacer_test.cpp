// The pauses between keys: as long as asked, never shorter, and without the kernel's wake-up
// lateness added to each. The scripted clock wakes every sleep as late as its script says.
#include "output/pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <vector>

namespace vantari {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct ScriptedClock {
    Clock::time_point now = Clock::time_point{} + 1h;
    std::deque<std::chrono::microseconds> lateness;  // per sleep; the last one repeats
    std::vector<Clock::time_point> asked;
    Pacer pacer{[this] { return now; },
                [this](Clock::time_point until) {
                    asked.push_back(until);
                    const auto late = lateness.front();
                    if (lateness.size() > 1) lateness.pop_front();
                    now = std::max(now, until) + late;
                }};

    // One pause of 3 ms from now; how long past its deadline it returned.
    std::chrono::microseconds pause() {
        const auto deadline = now + 3ms;
        pacer.waitUntil(deadline);
        EXPECT_GE(now, deadline) << "returned before the deadline";
        return std::chrono::duration_cast<std::chrono::microseconds>(now - deadline);
    }
};

TEST(PacerTest, LearnsHowLateTheKernelWakesAndAsksThatMuchSooner) {
    ScriptedClock clock;
    clock.lateness = {60us};
    EXPECT_EQ(clock.pause(), 60us)
        << "nothing learnt yet: the first pause is as late as the kernel";
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const auto sleepsBefore = clock.asked.size();
        EXPECT_EQ(clock.pause(), Pacer::kLeadMargin);
        EXPECT_EQ(clock.asked.size(), sleepsBefore + 1) << "one sleep per pause";
    }
    EXPECT_EQ(clock.pacer.lead(), 55us);
}

TEST(PacerTest, AWakeUpTooSoonSleepsAgainToTheDeadline) {
    ScriptedClock clock;
    clock.lateness = {60us, 60us, 10us};  // the machine got quicker after two pauses
    clock.pause();
    clock.pause();
    const auto deadline = clock.now + 3ms;
    clock.pacer.waitUntil(deadline);
    ASSERT_EQ(clock.asked.size(), 4u);
    EXPECT_EQ(clock.asked[2], deadline - 55us);
    EXPECT_EQ(clock.asked[3], deadline) << "the second sleep is to the deadline itself";
    EXPECT_GE(clock.now, deadline);
    EXPECT_EQ(clock.pacer.lead(), 55us) << "one quick wake-up among slow ones moves nothing";
    for (int i = 0; i < 16; ++i) clock.pause();
    EXPECT_EQ(clock.pacer.lead(), 5us) << "quick wake-ups that became the rule are learnt";
    EXPECT_EQ(clock.pause(), Pacer::kLeadMargin);
}

TEST(PacerTest, OddWakeUpsMoveTheLeadLittle) {
    struct Case {
        const char* what;
        std::deque<std::chrono::microseconds> lateness;
        std::chrono::nanoseconds lead;
    };
    const Case cases[] = {
        {"one busy moment among usual wake-ups", {60us, 60us, 5ms, 60us}, 55us},
        {"one quick wake-up among usual ones", {60us, 10us, 60us}, 55us},
        {"a machine that always wakes late", {5ms}, Pacer::kMostLead},
        {"a machine that wakes on time", {0us}, 0us},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedClock clock;
        clock.lateness = c.lateness;
        for (int i = 0; i < 6; ++i) clock.pause();
        EXPECT_EQ(clock.pacer.lead(), c.lead);
    }
}

TEST(PacerTest, APauseWhoseTimeHasComeLearnsNothing) {
    ScriptedClock clock;
    clock.lateness = {60us};
    clock.pause();
    clock.pause();
    ASSERT_EQ(clock.pacer.lead(), 55us);
    clock.lateness = {0us};
    // Past its aim but not its deadline: it sleeps to the deadline, and learns nothing from it.
    const auto sleepsBefore = clock.asked.size();
    clock.pacer.waitUntil(clock.now + 20us);
    EXPECT_EQ(clock.asked.size(), sleepsBefore + 1);
    // Past its deadline: no sleep at all.
    clock.pacer.waitUntil(clock.now - 1ms);
    EXPECT_EQ(clock.asked.size(), sleepsBefore + 1);
    EXPECT_EQ(clock.pacer.lead(), 55us);
}

// On this machine's own clock and kernel, over enough pauses for the lead to be learnt.
TEST(PacerTest, OnTheRealClockNoPauseEndsBeforeItsDeadline) {
    Pacer pacer;
    auto deadline = Clock::now();
    for (int i = 0; i < 40; ++i) {
        deadline += 3ms;
        pacer.waitUntil(deadline);
        ASSERT_GE(Clock::now(), deadline) << "pause " << i;
    }
}

}  // namespace
}  // namespace vantari
