// Shared by the real-stack tests: skipping where a private pcscd cannot run, and waiting for
// the daemon's view of a reader.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "private_pcsc.h"

namespace vantari::testing {

inline constexpr char kVpcdDriver[] = "/usr/lib/pcsc/drivers/serial/libifdvpcd.so";

class RealStackTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Before any thread of ours exists: threads started later inherit the namespaces.
        entered_ = PrivatePcscNamespace::enter(&why_);
    }

    void SetUp() override {
        if (!entered_) GTEST_SKIP() << why_;
        if (access(PrivatePcscd::daemonPath().c_str(), X_OK) != 0) GTEST_SKIP() << "no pcscd";
        if (access(kVpcdDriver, R_OK) != 0) GTEST_SKIP() << "no vpcd driver (vsmartcard-vpcd)";
    }

    // Takes the card away and waits until the daemon, and so a running Reader, has seen it go.
    static void removeAndSettle(VirtualCard& card, const char* reader) {
        card.remove();
        ASSERT_TRUE(PrivatePcscd::awaitCard(reader, false));
        // The Reader's wait returns on the same event; give it a moment to take it in.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    static inline bool entered_ = false;
    static inline std::string why_;
};

}  // namespace vantari::testing
