// Vantari's CPU time (all its threads) per scan with the scan sound on, and at rest, on a
// machine without a sound output and with one (ALSA's null device, which takes any sound and
// plays it nowhere). Prints figures only. Needs root (a private pcscd in its own namespaces);
// says so and ends with status 0 without it. VANTARI_BENCH_LONG=1 (scripts/bench --long)
// watches longer: 60 resting seconds and 50 scans instead of 15 seconds and 20 scans.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "bench_desktop.h"
#include "figures.h"
#include "process_stats.h"

namespace {

using namespace std::chrono_literals;
using vantari::testing::PrivatePcscd;
using vantari::testing::VirtualCard;
namespace t = vantari::testing;
using namespace vantari::bench;

std::size_t returnPresses(const t::TestReceiver& receiver) {
    return static_cast<std::size_t>(
        std::count_if(receiver.keys().begin(), receiver.keys().end(),
                      [](const t::KeyReport& k) { return k.press && k.keysym == "Return"; }));
}

// One tap, typed whole: the card stays until its Return arrived and the reader saw it leave.
bool tap(t::TestReceiver& receiver, std::size_t index) {
    VirtualCard card(PrivatePcscd::kSlot0Port, {0x04, 0xA1, 0xB2, 0xC3});
    std::string why;
    if (!card.present(&why)) {
        std::fprintf(stderr, "card: %s\n", why.c_str());
        return false;
    }
    const auto deadline = Clock::now() + 10s;
    while (returnPresses(receiver) < index) {
        if (Clock::now() > deadline) return false;
        receiver.sync(2s);
    }
    card.remove();
    return PrivatePcscd::awaitCard(PrivatePcscd::kSlot0Name, false);
}

// Rest first (after the start has settled), then the scans; false when a scan failed.
bool measure(BenchDesktop& stage, const char* situation, bool soundOutput,
             std::chrono::seconds rest, std::size_t scans) {
    t::TemporaryHome home;
    if (soundOutput)
        std::ofstream(home.root() + "/.asoundrc") << "pcm.!default {\n    type null\n}\n";
    std::string why;
    auto vantari = t::VantariProcess::start(stage.xvfb->display(), home, stage.busAddress(), why);
    if (!vantari) {
        std::printf("failed: %s\n", why.c_str());
        return false;
    }
    t::pollUntil([&] { return t::trayIconRects(stage.xvfb->display()).size() == 1; }, 15s);
    // The first scan loads the sound's libraries: it is not what every scan costs.
    const std::size_t typedBefore = returnPresses(*stage.receiver);
    if (!tap(*stage.receiver, typedBefore + 1)) {
        std::printf("failed: the first tap did not arrive\n");
        return false;
    }
    std::this_thread::sleep_for(2s);

    const double restSeconds = std::chrono::duration<double>(rest).count();
    const double restStart = cpuMs(vantari->pid());
    std::this_thread::sleep_for(rest);
    const double restMs = cpuMs(vantari->pid()) - restStart;

    const double scanStart = cpuMs(vantari->pid());
    const auto scanClock = Clock::now();
    for (std::size_t i = 1; i <= scans; ++i) {
        if (!tap(*stage.receiver, typedBefore + 1 + i)) {
            std::printf("failed: tap %zu did not arrive\n", i);
            return false;
        }
    }
    const double scanMs = cpuMs(vantari->pid()) - scanStart;
    const double scanSeconds = ms(Clock::now() - scanClock) / 1000;
    // What the same time at rest would have cost is not the scans' doing.
    const double restRate = restMs / restSeconds;
    std::printf("%s:\n", situation);
    std::printf("  at rest: %.1f ms CPU over %.0f s (%.3f%% of one core)\n", restMs, restSeconds,
                restRate / 10.0);
    std::printf("  per scan, sound on: %.2f ms CPU (%.2f ms beyond the resting rate; %zu scans)\n",
                scanMs / static_cast<double>(scans),
                (scanMs - restRate * scanSeconds) / static_cast<double>(scans), scans);
    return true;
}

}  // namespace

int main() {
    int status = 0;
    auto stage = openBenchDesktop(status);
    if (!stage) return status;
    if (!stage->receiver) {
        std::printf("failed: no receiver window\n");
        return 1;
    }
    const char* longRun = std::getenv("VANTARI_BENCH_LONG");
    const bool full = longRun && std::string(longRun) == "1";
    const auto rest = full ? 60s : 15s;
    const std::size_t scans = full ? 50 : 20;
    std::printf("Vantari's CPU time, all threads (a 4-byte UID: 8 digits + Return):\n");
    if (!measure(*stage, "without a sound output", false, rest, scans)) return 1;
    if (!measure(*stage, "with a sound output (ALSA null device)", true, rest, scans)) return 1;
    return 0;
}
