// Card in to terminator on the Wayland virtual keyboard route, with real parts: a private
// pcscd with the virtual reader and a virtual card, the Reader, the UID formatting and
// Keyboard::type into a Wayland-native window on a headless sway. 20 taps of a 7-byte UID
// (16 digits and Enter); median and max, next to the same text typed alone and the pacing
// alone (17 keys x 3 ms). Card in -> scan is pcscd noticing the card (it polls the virtual
// reader), the GET UID exchange and the reader's hand-over. Prints figures; asserts nothing. Needs
// root for the private namespaces; says why and exits 0 otherwise.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "format/uid_format.h"
#include "output/keyboard.h"
#include "output/keyboard_wayland.h"
#include "private_pcsc.h"
#include "reader/reader.h"
#include "reader/task_queue.h"
#include "sway_session.h"
#include "test_receiver.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using vantari::test::PrivatePcscd;
using vantari::test::VirtualCard;

constexpr int kTaps = 20;
const std::vector<std::uint8_t> kUid = {0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6};
constexpr char kNumber[] = "1303689068602870";
constexpr double kPacingMs = (16 + 1) * 3.0;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void print(const char* what, std::vector<double> ms) {
    if (ms.empty()) {
        std::printf("  %-44s no figures\n", what);
        return;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("  %-44s median %6.2f ms  max %6.2f ms  (%zu)\n", what, ms[ms.size() / 2],
                ms.back(), ms.size());
}

int skip(const std::string& why) {
    std::printf("wayland_tap_benchmark: skipped: %s\n", why.c_str());
    return 0;
}

}  // namespace

int main() {
    using namespace vantari;
    std::string why;
    if (!test::PrivatePcscNamespace::enter(&why)) return skip(why);
    PrivatePcscd pcscd;
    if (!pcscd.start(&why)) return skip(why);
    auto sway = testing::SwaySession::start({}, why);
    if (!sway) return skip(why);
    auto receiver = testing::startWaylandReceiver(*sway, why);
    if (!receiver) return skip(why);
    Keyboard::setBackend(makeVirtualKeyboardBackend(sway->socketPath()));
    if (!Keyboard::isTrusted()) return skip("the virtual keyboard is not offered");
    std::this_thread::sleep_for(1s);  // the new keyboard taken up, as it is long before a scan

    // Typing alone: Keyboard::type to the terminator's arrival.
    std::vector<double> typed;
    for (int i = 0; i < kTaps; ++i) {
        receiver->clear();
        const auto start = Clock::now();
        Keyboard::type(kNumber, Terminator::enter);
        if (!receiver->waitForPress("Return")) return skip("a terminator did not arrive");
        typed.push_back(millisecondsSince(start));
    }

    // Card in to terminator.
    TaskQueue queue;
    auto reader = Reader::create(queue);
    Clock::time_point scanned;
    reader->onScan = [&](std::vector<std::uint8_t> uid, std::string) {
        scanned = Clock::now();
        Keyboard::type(formatUID(uid, ByteOrder::normal, 0), Terminator::enter);
    };
    reader->start();
    queue.runUntil([] { return false; }, 1500ms);  // the reader's first look at the readers
    std::vector<double> tapped;
    std::vector<double> toScan;
    for (int i = 0; i < kTaps; ++i) {
        receiver->clear();
        VirtualCard card(PrivatePcscd::kSlot0Port, kUid);
        const auto start = Clock::now();
        if (!card.present(&why)) return skip(why);
        bool arrived = false;
        queue.runUntil(
            [&] {
                arrived = receiver->waitForPress("Return", 1ms);
                return arrived;
            },
            10s);
        if (!arrived) return skip("a tap's terminator did not arrive");
        tapped.push_back(millisecondsSince(start));
        toScan.push_back(std::chrono::duration<double, std::milli>(scanned - start).count());
        card.remove();
        PrivatePcscd::awaitCard(PrivatePcscd::kSlot0Name, false);
        queue.runUntil([] { return false; }, 100ms);
    }
    reader->stop();
    reader->join();
    queue.runPending();
    Keyboard::setBackend(nullptr);

    std::printf("Virtual keyboard route on headless sway, \"%s\" and Enter, %d each:\n", kNumber,
                kTaps);
    print("card in -> terminator arrives", tapped);
    print("card in -> scan on the main thread", toScan);
    print("Keyboard::type -> terminator arrives", typed);
    std::printf("  %-44s %6.2f ms\n", "pacing alone (17 keys x 3 ms)", kPacingMs);
    return 0;
}
