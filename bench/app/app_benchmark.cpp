// How quickly a tapped card's number reaches the focused window, next to what a bare PC/SC
// listener sees of the same taps; vantari's CPU time when idle; its memory after many taps.
// Prints figures only. Needs root (a private pcscd in its own namespaces); says so and ends
// with status 0 without it. The test run's short form takes the taps and 10 idle seconds;
// scripts/bench --long watches 30 idle seconds and the memory after 100 and 1000 scans.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bare_listener.h"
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

// One tap: the card goes in, stays until its terminator has arrived, then goes away and the
// reader sees it gone. The time from "in" to the terminator, and to the bare listener's view.
bool tap(t::TestReceiver& receiver, BareListener& listener, std::size_t index, double* vantariMs,
         double* floorMs) {
    VirtualCard card(PrivatePcscd::kSlot0Port, {0x04, 0xA1, 0xB2, 0xC3});
    const auto start = Clock::now();
    std::string why;
    if (!card.present(&why)) {
        std::fprintf(stderr, "card: %s\n", why.c_str());
        return false;
    }
    const auto deadline = start + 10s;
    while (returnPresses(receiver) < index) {
        if (Clock::now() > deadline) return false;
        receiver.sync(2s);
    }
    const auto typed = Clock::now();
    Clock::time_point seen;
    if (!listener.arrival(index, &seen, 5s)) return false;
    card.remove();
    t::pollUntil([&] { return !listener.cardPresent(); }, 5s);
    *vantariMs = ms(typed - start);
    *floorMs = ms(seen - start);
    return true;
}

}  // namespace

int main() {
    int status = 0;
    auto stage = vantari::bench::openBenchDesktop(status);
    if (!stage) return status;
    std::string why;
    auto& xvfb = stage->xvfb;
    auto& receiver = stage->receiver;
    t::TemporaryHome home;
    home.writeSettings("[General]\nbeepOnScan=false\n");
    auto vantari = receiver
                       ? t::VantariProcess::start(xvfb->display(), home, stage->busAddress(), why)
                       : nullptr;
    if (!vantari) {
        std::printf("failed: %s\n", why.c_str());
        return 1;
    }
    t::pollUntil([&] { return t::trayIconRects(xvfb->display()).size() == 1; }, 15s);
    std::this_thread::sleep_for(1500ms);
    const long rssStart = rssKiB(vantari->pid());
    BareListener listener;
    std::this_thread::sleep_for(500ms);

    std::vector<double> vantariMs;
    std::vector<double> floorMs;
    std::size_t taps = 0;
    const int tapsToTake = samples(12, 20);
    for (int i = 0; i < tapsToTake; ++i) {
        double v = 0;
        double f = 0;
        if (!tap(*receiver, listener, ++taps, &v, &f)) {
            std::printf("failed: tap %zu did not arrive\n", taps);
            return 1;
        }
        vantariMs.push_back(v);
        floorMs.push_back(f);
    }
    std::printf(
        "Tap of a 4-byte UID to its terminator (8 digits + Return, 3 ms pacing per key):\n");
    printFigure("vantari: card in -> Return in the window", vantariMs, "taps");
    printFigure("bare SCardGetStatusChange: card in -> seen", floorMs, "taps");
    std::vector<double> extra;
    for (std::size_t i = 0; i < vantariMs.size(); ++i) extra.push_back(vantariMs[i] - floorMs[i]);
    printFigure("vantari beyond the bare listener", extra, "taps");

    const bool full = longRun();
    const auto idle = full ? 30s : 10s;
    const std::size_t firstCount = 100;
    const std::size_t scansInAll = 1000;
    const double idleSeconds = std::chrono::duration<double>(idle).count();
    const ThreadTimes idleStart = threadTimes(vantari->pid());
    const auto idleClock = Clock::now();
    std::this_thread::sleep_for(idle);
    const ThreadTimes idleEnd = threadTimes(vantari->pid());
    std::printf("CPU time over %.0f idle seconds, per thread (schedstat run time):\n", idleSeconds);
    printThreadTimes(idleStart, idleEnd, ms(Clock::now() - idleClock) / 1000, "  ");
    if (!full) return 0;

    while (taps < firstCount) {
        double v = 0;
        double f = 0;
        if (!tap(*receiver, listener, ++taps, &v, &f)) {
            std::printf("failed: tap %zu did not arrive\n", taps);
            return 1;
        }
    }
    const long rssFirst = rssKiB(vantari->pid());
    // Memory must stay flat however many cards are read: the rest of the scans are
    // taps the reader has answered (the typing goes on as before; nobody waits for it).
    const auto started = Clock::now();
    // The two slots take turns, so one card leaving overlaps with the next one being read.
    const char* names[] = {PrivatePcscd::kSlot0Name, PrivatePcscd::kSlot1Name};
    const std::uint16_t ports[] = {PrivatePcscd::kSlot0Port, PrivatePcscd::kSlot1Port};
    bool mayBeInField[] = {true, false};  // slot 0 was just used by the taps above
    for (int slot = 0; taps < scansInAll; ++taps, slot ^= 1) {
        if (mayBeInField[slot] && !PrivatePcscd::awaitCard(names[slot], false)) {
            std::printf("failed: card %zu did not leave\n", taps);
            return 1;
        }
        VirtualCard card(ports[slot], {0x04, 0xA1, 0xB2, static_cast<std::uint8_t>(taps)});
        if (!card.present(&why) || !card.awaitUidRequests(1, 5s)) {
            std::printf("failed: scan %zu was not read\n", taps + 1);
            return 1;
        }
        card.remove();
        mayBeInField[slot] = true;
    }
    std::this_thread::sleep_for(1s);
    std::printf(
        "Resident memory: %ld KiB after start, %ld KiB after %zu scans, %ld KiB after %zu "
        "scans (the last %zu in %.0f s)\n",
        rssStart, rssFirst, firstCount, rssKiB(vantari->pid()), taps, taps - firstCount,
        ms(Clock::now() - started) / 1000.0);
    return 0;
}
