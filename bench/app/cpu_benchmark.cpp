// Vantari's CPU time (all its threads) per scan with the scan sound on, and at rest, on a
// machine without a sound output and with one (ALSA's null device, which takes any sound and
// plays it nowhere), the resting time per thread; then, as the floor under it, a bare client's
// 400 ms waits on the same readers alone. Prints figures only. Needs root (a private pcscd in
// its own namespaces); says so and ends with status 0 without it. VANTARI_BENCH_LONG=1
// (scripts/bench --long) watches longer: 60 resting seconds and 50 scans instead of 15 seconds and
// 20 scans.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <PCSC/winscard.h>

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

    const ThreadTimes restStart = threadTimes(vantari->pid());
    const auto restClock = Clock::now();
    std::this_thread::sleep_for(rest);
    const ThreadTimes restEnd = threadTimes(vantari->pid());
    const double restSeconds = ms(Clock::now() - restClock) / 1000;
    const double restMs = ranMs(restStart, restEnd);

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
    std::printf("  at rest, per thread (schedstat run time):\n");
    printThreadTimes(restStart, restEnd, restSeconds, "    ");
    std::printf("  per scan, sound on: %.2f ms CPU (%.2f ms beyond the resting rate; %zu scans)\n",
                scanMs / static_cast<double>(scans),
                (scanMs - restRate * scanSeconds) / static_cast<double>(scans), scans);
    return true;
}

// The floor under Vantari's resting figure: what a bare client spends over `window` on the
// same waits as Vantari's reader thread (both readers and the plug-and-play entry, 400 ms each,
// ending in time-outs), in milliseconds of its thread's run time; negative when it could not
// wait.
double bareWaitMs(std::chrono::seconds window) {
    double ranMs = -1;
    std::thread waiter([&] {
        SCARDCONTEXT context = 0;
        if (SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &context) !=
            SCARD_S_SUCCESS)
            return;
        SCARD_READERSTATE states[3]{};
        states[0].szReader = PrivatePcscd::kSlot0Name;
        states[1].szReader = PrivatePcscd::kSlot1Name;
        states[2].szReader = "\\\\?PnP?\\Notification";
        // The first wait returns at once with the states as they are.
        SCardGetStatusChange(context, 0, states, 3);
        for (auto& state : states) state.dwCurrentState = state.dwEventState & ~SCARD_STATE_CHANGED;
        const auto start = ownThreadRunNs();
        const auto end = Clock::now() + window;
        bool waited = true;
        while (waited && Clock::now() < end) {
            const LONG rv = SCardGetStatusChange(context, 400, states, 3);
            waited = rv == SCARD_E_TIMEOUT || rv == SCARD_S_SUCCESS;
            for (auto& state : states)
                state.dwCurrentState = state.dwEventState & ~SCARD_STATE_CHANGED;
        }
        if (waited) ranMs = static_cast<double>(ownThreadRunNs() - start) / 1e6;
        SCardReleaseContext(context);
    });
    waiter.join();
    return ranMs;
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
    const double floorMs = bareWaitMs(rest);
    if (floorMs < 0) {
        std::printf("failed: the bare client could not wait\n");
        return 1;
    }
    const double restSeconds = std::chrono::duration<double>(rest).count();
    std::printf(
        "A bare client's SCardGetStatusChange(400 ms) loop on the same readers, alone: %.3f ms "
        "CPU over %.0f s (%.4f%% of one core)\n",
        floorMs, restSeconds, floorMs / (restSeconds * 1000) * 100);
    return 0;
}
