// How long Keyboard::type takes for a 10-digit number and Enter through XTEST on a private Xvfb,
// next to the 11 × 3 ms of pacing it sleeps on purpose. Figures only; skips without Xvfb.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "output/keyboard.h"
#include "platform/x11/xtest_key_backend.h"
#include "test_receiver.h"
#include "unpaced_backend.h"
#include "xvfb_server.h"

namespace vantari {
namespace {

// Ten digits plus Enter make 11 keys; at 3 ms of pacing each, that is 33 ms.
constexpr const char* kNumber = "3735928559";
constexpr double kPacingMs = 11 * 3.0;

struct Desktop {
    std::unique_ptr<testing::XvfbServer> xvfb;
    std::unique_ptr<testing::TestReceiver> receiver;
    std::string whyNot;
};

// A function-local static, so Xvfb and the receiver start once, on first use, and both benchmarks
// share them. When either fails to start, the receiver stays null and whyNot holds the reason.
Desktop& desktop() {
    static Desktop instance = [] {
        Desktop made;
        made.xvfb = testing::XvfbServer::start(made.whyNot);
        if (made.xvfb)
            made.receiver = testing::TestReceiver::start(made.xvfb->display(), made.whyNot);
        return made;
    }();
    return instance;
}

void typeNumber(benchmark::State& state, bool paced) {
    Desktop& d = desktop();
    // The receiver is only made when Xvfb started, so this one check covers both failures.
    if (!d.receiver) {
        state.SkipWithError(("no X server: " + d.whyNot).c_str());
        return;
    }
    std::shared_ptr<KeyBackend> backend = std::make_shared<XTestKeyBackend>(d.xvfb->display());
    // Wraps the XTEST backend so the same keys go out without the pauses.
    if (!paced) backend = std::make_shared<bench::UnpacedBackend>(backend);
    Keyboard::setBackend(backend);
    for (auto _ : state) {
        Keyboard::type(kNumber, Terminator::enter);
        // Draining the receiver is left out of the timing, so only Keyboard::type is measured.
        state.PauseTiming();
        d.receiver->sync();  // drain what arrived so the receiver never stalls
        d.receiver->clear();
        state.ResumeTiming();
    }
    // Clears the process-wide backend so the next benchmark starts without this one.
    Keyboard::setBackend(nullptr);
    // Reports 33 or 0 ms next to each time so the pacing can be subtracted.
    state.counters["pacing_ms"] = paced ? kPacingMs : 0.0;
}

void BM_TypeTenDigitsAndEnter(benchmark::State& state) {
    typeNumber(state, true);
}
void BM_TypeTenDigitsAndEnterWithoutPacing(benchmark::State& state) {
    typeNumber(state, false);
}

// Real time, because the pacing is spent asleep and CPU time would not count it.
BENCHMARK(BM_TypeTenDigitsAndEnter)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TypeTenDigitsAndEnterWithoutPacing)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vantari

int main(int argc, char** argv) {
    std::printf(
        "Typing \"%s\" and Enter through XTEST on Xvfb; the pacing alone is 11 x 3 ms = "
        "%.0f ms.\n",
        vantari::kNumber, vantari::kPacingMs);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
