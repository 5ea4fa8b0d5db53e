// How long our side takes from the PC/SC wait returning with a new card to the scan event
// being queued for the main thread: the GET UID exchange, the copy of the UID, the decoding of
// the reader name and the post. The PC/SC client library is the scripted fake (its exchange
// costs next to nothing), so the figure is the Reader's and the access layer's own time.
// Prints figures; asserts nothing.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <vector>

#include "common/task_queue.h"
#include "fake_scard.h"
#include "figures.h"
#include "reader/reader.h"

namespace {

using vantari::bench::Clock;

// Notes when each task was posted, then hands it on.
class TimingQueue final : public vantari::MainQueue {
public:
    void post(std::function<void()> task) override {
        const auto now = Clock::now();
        {
            std::lock_guard lock(mutex_);
            posted_.push_back(now);
        }
        inner.post(std::move(task));
    }
    void postAfter(std::chrono::milliseconds delay, std::function<void()> task) override {
        inner.postAfter(delay, std::move(task));
    }
    Clock::time_point lastPost() {
        std::lock_guard lock(mutex_);
        return posted_.back();
    }

    vantari::TaskQueue inner;

private:
    std::mutex mutex_;
    std::vector<Clock::time_point> posted_;
};

}  // namespace

int main() {
    using vantari::testing::FakeCard;
    using vantari::testing::FakeScard;
    constexpr int kScans = 2000;
    const char* readerName = "ACS ACR1252 1S CL Reader [ACR1252 Reader PICC] 00 00";

    FakeScard& fake = FakeScard::instance();
    fake.reset();
    fake.setMaxBlock(std::chrono::milliseconds(50));
    fake.setReaders({readerName});
    std::atomic<Clock::rep> lastReturn{0};
    fake.setOnWaitReturn([&](LONG) { lastReturn.store(Clock::now().time_since_epoch().count()); });

    TimingQueue queue;
    auto reader = vantari::Reader::create(queue);
    int scans = 0;
    reader->onScan = [&](std::vector<std::uint8_t>, std::string) { ++scans; };
    reader->start();

    std::vector<double> micros;
    micros.reserve(kScans);
    const FakeCard card = FakeCard::withUid({0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6});
    for (int i = 0; i < kScans; ++i) {
        fake.presentCard(readerName, card);
        if (!queue.inner.runUntil([&] { return scans > i; }, std::chrono::seconds(5))) {
            std::fprintf(stderr, "no scan arrived\n");
            return 1;
        }
        const auto returned = Clock::time_point(Clock::duration(lastReturn.load()));
        micros.push_back(
            std::chrono::duration<double, std::micro>(queue.lastPost() - returned).count());
        // Let the worker see the reader empty before the next card.
        fake.removeCard(readerName);
        fake.awaitSettled(std::chrono::seconds(5));
    }
    reader->stop();
    reader->join();
    queue.inner.runPending();

    const vantari::bench::Summary s = vantari::bench::summarize(micros);
    std::printf("wait returned -> scan queued (scripted PC/SC fake), %d scans, microseconds:\n",
                kScans);
    std::printf("  min %.1f  median %.1f  p90 %.1f  p99 %.1f  max %.1f\n", s.min, s.median, s.p90,
                s.p99, s.max);
    return 0;
}
