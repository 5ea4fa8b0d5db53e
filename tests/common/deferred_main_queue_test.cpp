// What the reader posts before the event loop exists reaches it in order, once, and nothing
// posted later overtakes it.
#include "common/deferred_main_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "common/task_queue.h"

namespace vantari {
namespace {

using namespace std::chrono_literals;

TEST(DeferredMainQueueTest, HoldsTasksUntilAttachedThenRunsThemInOrderOnTheTarget) {
    DeferredMainQueue early;
    std::vector<std::string> ran;
    early.post([&] { ran.push_back("status"); });
    early.post([&] { ran.push_back("scan"); });
    EXPECT_TRUE(ran.empty());

    TaskQueue target;
    early.attach(target);
    EXPECT_TRUE(ran.empty()) << "attach() must not run tasks itself";
    early.post([&] { ran.push_back("after"); });
    target.runPending();
    EXPECT_EQ(ran, (std::vector<std::string>{"status", "scan", "after"}));
    target.runPending();
    EXPECT_EQ(ran.size(), 3u);
}

TEST(DeferredMainQueueTest, ADelayPostedBeforeAttachingCountsFromItsPost) {
    DeferredMainQueue early;
    bool ran = false;
    early.postAfter(30ms, [&] { ran = true; });
    std::this_thread::sleep_for(40ms);
    TaskQueue target;
    early.attach(target);
    // Already due: the first round of the loop runs it, without waiting the delay again.
    target.runPending();
    EXPECT_TRUE(ran);
}

// A reader thread posting while the main thread attaches: every task arrives once, in order.
TEST(DeferredMainQueueTest, PostsFromAnotherThreadDuringAttachKeepTheirOrder) {
    DeferredMainQueue early;
    std::vector<int> ran;
    constexpr int kTasks = 2000;
    std::thread poster([&] {
        for (int i = 0; i < kTasks; ++i) early.post([&ran, i] { ran.push_back(i); });
    });
    std::this_thread::sleep_for(1ms);
    TaskQueue target;
    early.attach(target);
    poster.join();
    target.runPending();
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(kTasks));
    for (int i = 0; i < kTasks; ++i) ASSERT_EQ(ran[static_cast<std::size_t>(i)], i);
}

}  // namespace
}  // namespace vantari
