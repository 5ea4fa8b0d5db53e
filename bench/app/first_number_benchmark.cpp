// A till switched on with a badge already on the reader: from exec of vantari to the number's
// Return in the focused window, and on the way there when the card got its GET UID and when
// the tray icon was docked. Real program, sound on as installed, X11 with a tray (trayer), a
// private pcscd with the virtual reader. Prints figures only. Needs root (a private pcscd in
// its own namespaces); says so and ends with status 0 without it.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bare_listener.h"
#include "bench_desktop.h"
#include "figures.h"

namespace {

using namespace std::chrono_literals;
using namespace vantari::bench;
using vantari::testing::PrivatePcscd;
using vantari::testing::VirtualCard;
namespace t = vantari::testing;

bool returnArrived(t::TestReceiver& receiver) {
    receiver.sync(2s);
    return std::any_of(receiver.keys().begin(), receiver.keys().end(),
                       [](const t::KeyReport& key) { return key.press && key.keysym == "Return"; });
}

struct Start {
    double uidRequested = 0;
    double returned = 0;
    std::optional<double> docked;
};

// One start: the card lies on the reader, vantari is started, and the times from its exec to
// the card's GET UID, the Return in the window and the icon in the tray are noted.
std::optional<Start> measureStart(const std::string& display, const std::string& bus,
                                  t::TestReceiver& receiver) {
    std::string why;
    VirtualCard card(PrivatePcscd::kSlot0Port, {0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6});
    if (!card.present(&why) || !PrivatePcscd::awaitCard(PrivatePcscd::kSlot0Name, true)) {
        std::printf("failed: the card is not on the reader: %s\n", why.c_str());
        return std::nullopt;
    }
    receiver.clear();
    t::TemporaryHome home;
    const auto exec = Clock::now();
    auto vantari = t::VantariProcess::start(display, home, bus, why);
    if (!vantari) {
        std::printf("failed: %s\n", why.c_str());
        return std::nullopt;
    }
    Start start;
    bool requested = false;
    bool returned = false;
    const auto deadline = exec + 10s;
    while ((!returned || !start.docked) && Clock::now() < deadline) {
        if (!requested && card.awaitUidRequests(1, 0ms)) {
            requested = true;
            start.uidRequested = ms(Clock::now() - exec);
        }
        if (!returned && returnArrived(receiver)) {
            returned = true;
            start.returned = ms(Clock::now() - exec);
        }
        if (!start.docked && t::trayIconRects(display).size() == 1)
            start.docked = ms(Clock::now() - exec);
        std::this_thread::sleep_for(200us);
    }
    vantari->signal(SIGTERM);
    int status = -1;
    if (!vantari->waitForExit(5s, &status)) {
        vantari->signal(SIGKILL);
        vantari->waitForExit(5s, &status);
    }
    card.remove();
    PrivatePcscd::awaitCard(PrivatePcscd::kSlot0Name, false);
    if (!returned) {
        std::printf("failed: no Return in the window within 10 s of exec (GET UID %s)\n",
                    requested ? "answered" : "never asked");
        return std::nullopt;
    }
    return start;
}

}  // namespace

int main() {
    int status = 0;
    auto stage = vantari::bench::openBenchDesktop(status);
    if (!stage) return status;
    auto& xvfb = stage->xvfb;
    auto& receiver = stage->receiver;
    // The first start reads the program and its libraries from disk; a till's later starts
    // find them cached, as this one does.
    std::vector<double> uid, returned, docked;
    const int runs = samples(5, 7);
    for (int i = 0; i <= runs; ++i) {
        const auto start = measureStart(xvfb->display(), stage->busAddress(), *receiver);
        if (!start) return 1;
        if (i == 0) continue;
        uid.push_back(start->uidRequested);
        returned.push_back(start->returned);
        if (start->docked) docked.push_back(*start->docked);
    }
    std::printf(
        "Start with a 7-byte card already on the reader (X11, sound on, %d starts after "
        "one to warm the caches):\n",
        runs);
    printFigure("exec -> GET UID at the card", uid, "starts");
    printFigure("exec -> Return in the focused window", returned, "starts");
    printFigure("exec -> icon docked in the tray", docked, "starts");
    return 0;
}
