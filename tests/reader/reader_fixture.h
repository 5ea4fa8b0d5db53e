// The Reader against the scripted fake of the PC/SC client library, with the pauses injected:
// the fixture the reader's unit tests share.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/task_queue.h"
#include "fake_scard.h"
#include "reader/reader.h"

namespace vantari::testing {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

inline std::string hex(const Bytes& bytes) {
    std::string out;
    char buf[4];
    for (auto b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", b);
        out += buf;
    }
    return out;
}

class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake().reset();
        fake().setMaxBlock(10ms);
    }

    void TearDown() override {
        if (reader_) {
            reader_->stop();
            fake().reset();  // ends an exchange with a silent card, if a test left one running
            reader_->join();
        }
        reader_.reset();
        queue_.runPending();
        fake().reset();
    }

    static FakeScard& fake() { return FakeScard::instance(); }

    // Pauses are recorded and shortened a hundredfold.
    Reader::Options fastOptions() {
        Reader::Options options;
        // Passes as short as the tests count them in.
        options.waitTimeout = std::chrono::milliseconds(400);
        options.sleep = [this](std::chrono::milliseconds pause) {
            {
                std::lock_guard lock(sleepMutex_);
                sleeps_.push_back(pause);
            }
            std::this_thread::sleep_for(pause / 100);
        };
        return options;
    }

    void startReader(Reader::Options options) {
        reader_ = Reader::create(queue_, std::move(options));
        reader_->onStatus = [this](const ReaderStatus& status) {
            events_.push_back("status " + std::to_string(status.count) + " " + status.text);
            statuses_.push_back(status);
        };
        reader_->onScan = [this](Bytes uid, std::string name) {
            events_.push_back("scan " + hex(uid) + " " + name + " (" + std::to_string(uid.size()) +
                              " bytes)");
        };
        reader_->onNotice = [this](const CardNotice& notice) {
            events_.push_back("notice " + notice.text);
            notices_.push_back(notice);
        };
        reader_->start();
    }
    void startReader() { startReader(fastOptions()); }

    // Runs queued events until `count` have arrived.
    bool awaitEvents(std::size_t count, std::chrono::milliseconds timeout = 5s) {
        return queue_.runUntil([&] { return events_.size() >= count; }, timeout);
    }

    // Lets the worker make `passes` more waits, then delivers what they produced.
    void letWorkerRun(int passes) {
        ASSERT_TRUE(fake().awaitWaitCount(fake().counts().wait + passes, 5s));
        queue_.runPending();
    }

    std::vector<std::chrono::milliseconds> sleeps() {
        std::lock_guard lock(sleepMutex_);
        return sleeps_;
    }

    // Options whose clock is the test's, starting at an arbitrary point.
    Reader::Options clockedOptions() {
        Reader::Options options = fastOptions();
        options.now = [this] {
            std::lock_guard lock(clockMutex_);
            return clock_;
        };
        options.log = [this](const std::string& line) {
            std::lock_guard lock(clockMutex_);
            logLines_.push_back(line);
        };
        return options;
    }
    void advanceClock(std::chrono::milliseconds by) {
        std::lock_guard lock(clockMutex_);
        clock_ += by;
    }
    std::vector<std::string> logLines() {
        std::lock_guard lock(clockMutex_);
        return logLines_;
    }

    TaskQueue queue_;
    std::shared_ptr<Reader> reader_;
    std::vector<std::string> events_;
    std::vector<ReaderStatus> statuses_;
    std::vector<CardNotice> notices_;
    std::mutex clockMutex_;
    std::chrono::steady_clock::time_point clock_ = std::chrono::steady_clock::time_point() + 1h;
    std::vector<std::string> logLines_;
    std::mutex sleepMutex_;
    std::vector<std::chrono::milliseconds> sleeps_;
};

}  // namespace vantari::testing
