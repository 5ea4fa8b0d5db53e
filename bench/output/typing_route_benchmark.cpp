// Card in to terminator, per typing route: a private pcscd with the virtual reader and card,
// the real Reader, and Keyboard::type through the route's backend into a real focused window.
// Next to it, the parts that are not ours: the card being seen and its GET UID exchange, and
// the pacing (3 ms after each key, on purpose). What is left is Vantari's own share.
// Then the same taps into the installed program as a user runs it (vantari itself, sound on,
// default settings), measured from outside: from pcscd's report of the card (a bare PC/SC
// listener) to the terminator in the window. The program's own GET UID exchange of those same
// scans is timed inside it by a preloaded clock (bench/support/scan_clock*) and taken out as
// far as it lies in that stretch, and so is the pacing, as asked for (3 ms after each key); what
// is left is its own share and includes everything else the program does in a scan (the icon
// and menu, the sound, the X or Wayland round trips, however late the pauses end). Its CPU time
// per scan, all threads, is printed next to it. The own share is given with the pauses as the
// clock saw them slept too, next to how late the kernel wakes a bare thread on the same
// machine, and where it goes along the scan.
// The test run (scripts/bench) takes only the program's part; scripts/bench --long both.
// Prints figures; asserts nothing. Needs root for the private pcscd; says so without it.
//
// A route is a RouteUnderTest: bring up what it types into, hand out its key backend, say when
// the terminator has arrived. Add a route by adding one to routes() below.
#include <PCSC/winscard.h>
#include <PCSC/wintypes.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bare_listener.h"
#include "common/task_queue.h"
#include "figures.h"
#include "format/uid_format.h"
#include "output/key_backend.h"
#include "output/keyboard.h"
#include "output/pacer.h"
#include "platform/wayland/virtual_keyboard_backend.h"
#include "platform/x11/xtest_key_backend.h"
#include "private_pcsc.h"
#include "process_stats.h"
#include "reader/reader.h"
#include "scan_clock.h"
#include "support/app/desktop_session.h"
#include "sway_session.h"
#include "test_receiver.h"
#include "unpaced_backend.h"
#include "xvfb_server.h"

namespace {

using namespace std::chrono_literals;
using namespace vantari::bench;
using Environment = std::vector<std::pair<std::string, std::string>>;
using vantari::testing::PrivatePcscd;
using vantari::testing::VirtualCard;

// 7 bytes: a 16-digit number, as long as 1303689068602870.
const std::vector<std::uint8_t> kUid = {0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6};
constexpr double kPauseMs = 3.0;

// Taps per route: the short form's medians, or --long's.
std::size_t tapCount() {
    return static_cast<std::size_t>(samples(12, 20));
}

class RouteUnderTest {
public:
    virtual ~RouteUnderTest() = default;
    virtual std::shared_ptr<vantari::KeyBackend> backend() = 0;
    // Starts the vantari program on this route's display, in `home`, on the session bus `bus`.
    virtual std::unique_ptr<vantari::testing::VantariProcess> startProgram(
        const vantari::testing::TemporaryHome& home, const std::string& bus,
        const Environment& extra, std::string& whyNot) = 0;
    // Waits until the window has received `count` terminators (Return) in all.
    virtual bool awaitTerminators(std::size_t count, std::chrono::milliseconds timeout) = 0;
};

// XTEST into a window of ours on a private Xvfb.
class XTestRoute final : public RouteUnderTest {
public:
    static std::unique_ptr<RouteUnderTest> start(std::string& whyNot) {
        auto route = std::unique_ptr<XTestRoute>(new XTestRoute);
        route->xvfb_ = vantari::testing::XvfbServer::start(whyNot);
        if (!route->xvfb_) return nullptr;
        route->receiver_ = vantari::testing::TestReceiver::start(route->xvfb_->display(), whyNot);
        if (!route->receiver_) return nullptr;
        route->backend_ = std::make_shared<vantari::XTestKeyBackend>(route->xvfb_->display());
        return route;
    }
    std::shared_ptr<vantari::KeyBackend> backend() override { return backend_; }
    std::unique_ptr<vantari::testing::VantariProcess> startProgram(
        const vantari::testing::TemporaryHome& home, const std::string& bus,
        const Environment& extra, std::string& whyNot) override {
        return vantari::testing::VantariProcess::start(xvfb_->display(), home, bus, whyNot, extra);
    }
    bool awaitTerminators(std::size_t count, std::chrono::milliseconds timeout) override {
        const auto deadline = Clock::now() + timeout;
        while (Clock::now() < deadline) {
            receiver_->sync(timeout);
            const auto returns = std::count_if(receiver_->keys().begin(), receiver_->keys().end(),
                                               [](const vantari::testing::KeyReport& key) {
                                                   return key.press && key.keysym == "Return";
                                               });
            if (static_cast<std::size_t>(returns) >= count) return true;
        }
        return false;
    }

private:
    XTestRoute() = default;
    std::unique_ptr<vantari::testing::XvfbServer> xvfb_;
    std::unique_ptr<vantari::testing::TestReceiver> receiver_;
    std::shared_ptr<vantari::KeyBackend> backend_;
};

// The compositor's virtual keyboard into a Wayland-native window of ours on a headless sway.
class VirtualKeyboardRoute final : public RouteUnderTest {
public:
    static std::unique_ptr<RouteUnderTest> start(std::string& whyNot) {
        auto route = std::unique_ptr<VirtualKeyboardRoute>(new VirtualKeyboardRoute);
        route->sway_ = vantari::testing::SwaySession::start({}, whyNot);
        if (!route->sway_) return nullptr;
        route->receiver_ = vantari::testing::startWaylandReceiver(*route->sway_, whyNot);
        if (!route->receiver_) return nullptr;
        route->backend_ = vantari::makeVirtualKeyboardBackend(route->sway_->socketPath());
        if (!route->backend_->isTrusted()) {
            whyNot = "the compositor offers no virtual keyboard";
            return nullptr;
        }
        // The program makes its keyboard at launch, long before the first scan.
        std::this_thread::sleep_for(1s);
        return route;
    }
    std::shared_ptr<vantari::KeyBackend> backend() override { return backend_; }
    std::unique_ptr<vantari::testing::VantariProcess> startProgram(
        const vantari::testing::TemporaryHome& home, const std::string& bus,
        const Environment& extra, std::string& whyNot) override {
        Environment environment = {{"WAYLAND_DISPLAY", sway_->socketPath()},
                                   {"XDG_SESSION_TYPE", "wayland"},
                                   {"QT_QPA_PLATFORM", "wayland"}};
        environment.insert(environment.end(), extra.begin(), extra.end());
        return vantari::testing::VantariProcess::start("", home, bus, whyNot, environment);
    }
    bool awaitTerminators(std::size_t count, std::chrono::milliseconds timeout) override {
        return receiver_->waitForPresses("Return", count, timeout);
    }

private:
    VirtualKeyboardRoute() = default;
    std::unique_ptr<vantari::testing::SwaySession> sway_;
    std::unique_ptr<vantari::testing::TestReceiver> receiver_;
    std::shared_ptr<vantari::KeyBackend> backend_;
};

struct Route {
    const char* name;
    std::function<std::unique_ptr<RouteUnderTest>(std::string& whyNot)> start;
};

std::vector<Route> routes() {
    return {{"XTEST on Xvfb", XTestRoute::start},
            {"virtual keyboard on headless sway", VirtualKeyboardRoute::start}};
}

// What the machine itself adds to a pause, in a thread that does nothing else: a plain sleep
// to an absolute deadline, and the program's paced one.
struct BareLateness {
    std::vector<double> plain, paced;
};
BareLateness bareSleepLateness() {
    BareLateness late;
    std::thread([&late] {
        vantari::Pacer pacer;
        auto deadline = Clock::now();
        for (int i = 0; i < 200; ++i) {
            deadline += vantari::kPauseAfterKey;
            vantari::waitUntil(deadline);
            late.plain.push_back(ms(Clock::now() - deadline));
        }
        for (int i = 0; i < 200; ++i) {
            deadline += vantari::kPauseAfterKey;
            pacer.waitUntil(deadline);
            late.paced.push_back(ms(Clock::now() - deadline));
        }
    }).join();
    return late;
}

// The sleeps of one pause as one: a pause that woke before its deadline sleeps again, to a
// deadline well within a pause of the first.
std::vector<Pause> pausesOf(std::vector<Pause> sleeps, std::size_t* sleptAgain) {
    std::sort(sleeps.begin(), sleeps.end(),
              [](const Pause& a, const Pause& b) { return a.start < b.start; });
    std::vector<Pause> pauses;
    for (const Pause& sleep : sleeps) {
        if (!pauses.empty() && sleep.start >= pauses.back().end &&
            sleep.deadline - pauses.back().deadline < vantari::kPauseAfterKey / 2) {
            pauses.back().deadline = sleep.deadline;
            pauses.back().end = sleep.end;
            ++*sleptAgain;
        } else {
            pauses.push_back(sleep);
        }
    }
    return pauses;
}

// One card on the reader until `returns` terminators have arrived, then off again. When pcscd
// reported the card and when the terminator arrived.
bool tapOnce(RouteUnderTest& route, BareListener& listener, std::size_t index, std::size_t returns,
             Clock::time_point* reported, Clock::time_point* arrived) {
    std::string why;
    VirtualCard card(PrivatePcscd::kSlot0Port, kUid);
    if (!card.present(&why)) {
        std::printf("  card: %s\n", why.c_str());
        return false;
    }
    bool ok = route.awaitTerminators(returns, 10s);
    *arrived = Clock::now();
    ok = listener.arrival(index, reported, 10s) && ok;
    card.remove();
    return PrivatePcscd::awaitCard(PrivatePcscd::kSlot0Name, false) && ok;
}

// The installed program on this route, measured from outside: from pcscd's report to the
// terminator in the window. The program's own GET UID exchange comes from the scan clock
// preloaded into it, in the same scans, as far as it lies inside that stretch; the own share is
// what is left after it and 3 ms for each key before the terminator. Each pause runs from its
// key and the terminator comes after the last one, so it cannot come out negative.
bool measureProgram(const Route& route, RouteUnderTest& underTest, std::size_t returnsSoFar,
                    std::size_t digits) {
    const std::size_t taps = tapCount();
    std::string why;
    auto bus = vantari::testing::SessionBus::start(why);
    vantari::testing::TemporaryHome home;  // default settings: the sound is on
    ScanClock scanClock;
    if (scanClock.environment().empty()) {
        std::printf("%s, program: no scan clock (no temporary folder)\n", route.name);
        return false;
    }
    auto program =
        underTest.startProgram(home, bus ? bus->address() : "", scanClock.environment(), why);
    if (!program) {
        std::printf("%s, program: not started: %s\n", route.name, why.c_str());
        return false;
    }
    std::this_thread::sleep_for(2s);  // start-up, and the reader's first look at the readers
    const BareLateness bareLate = bareSleepLateness();
    BareListener listener;
    std::this_thread::sleep_for(300ms);
    std::vector<Clock::time_point> reported(taps), arrived(taps);
    std::vector<double> cpu;
    double cpuBefore = cpuMs(program->pid());
    for (std::size_t i = 1; i <= taps; ++i) {
        if (!tapOnce(underTest, listener, i, returnsSoFar + i, &reported[i - 1], &arrived[i - 1])) {
            std::printf("%s, program: tap %zu did not arrive\n", route.name, i);
            return false;
        }
        const double cpuAfter = cpuMs(program->pid());
        cpu.push_back(cpuAfter - cpuBefore);
        cpuBefore = cpuAfter;
    }
    const ScanClockRecords records = scanClock.read(program->pid());
    program->signal(SIGTERM);
    int status = -1;
    program->waitForExit(5s, &status);

    std::vector<double> total, exchange, own, ownAsSlept, late;
    for (const Pause& sleep : records.pauses) late.push_back(ms(sleep.end - sleep.deadline));
    std::size_t sleptAgain = 0;
    const std::vector<Pause> pauses = pausesOf(records.pauses, &sleptAgain);
    const Clock::duration pacing = static_cast<int>(digits) * vantari::kPauseAfterKey;
    // Where the own share goes, along one scan: pcscd's report to the program's SCardConnect
    // (the reader thread waking), its SCardDisconnect to the first pause (the hand-off to the
    // main thread, the settings, the route's look and the first key), the keys between pauses,
    // the pauses beyond their 3 ms, and the last pause to the terminator in the window (its
    // key, and the display server and the window taking it). They add up to the own share. A
    // pause counts from its key, which is sent inside it, so its part can come out below zero.
    std::vector<double> toExchange, toFirstPause, betweenPauses, pausesBeyond, toArrival;
    std::size_t withoutExchange = 0, pauseCountOff = 0;
    for (std::size_t i = 0; i < taps; ++i) {
        const auto from = reported[i];
        const auto to = arrived[i];
        // The pauses after the keys before the terminator. The one after the terminator starts
        // while its key is still on the way to the window: that wait is not pacing.
        std::vector<Pause> inside;
        for (const Pause& pause : pauses)
            if (pause.start >= from && pause.start < to) inside.push_back(pause);
        if (inside.size() < digits) ++pauseCountOff;
        if (inside.size() > digits) inside.resize(digits);
        std::vector<Span> slept;
        for (const Pause& pause : inside) slept.push_back({pause.start, pause.end});
        const auto exchangeOfTap =
            std::find_if(records.exchanges.begin(), records.exchanges.end(),
                         [&](const Span& span) { return span.end > from && span.start < to; });
        if (exchangeOfTap != records.exchanges.end() && inside.size() == digits) {
            toExchange.push_back(ms(std::max(exchangeOfTap->start - from, Clock::duration{})));
            toFirstPause.push_back(ms(inside.front().start - exchangeOfTap->end));
            Clock::duration between{}, asSlept{};
            for (std::size_t k = 0; k < inside.size(); ++k) {
                asSlept += inside[k].end - inside[k].start;
                if (k > 0) between += inside[k].start - inside[k - 1].end;
            }
            betweenPauses.push_back(ms(between));
            pausesBeyond.push_back(ms(asSlept - pacing));
            toArrival.push_back(ms(to - inside.back().end));
        }
        total.push_back(ms(to - from));
        exchange.push_back(ms(covered(records.exchanges, from, to)));
        own.push_back(ms(to - from - covered(records.exchanges, from, to) - pacing));
        std::vector<Span> notOwnAsSlept = records.exchanges;
        notOwnAsSlept.insert(notOwnAsSlept.end(), slept.begin(), slept.end());
        ownAsSlept.push_back(ms(to - from - covered(notOwnAsSlept, from, to)));
        if (exchange.back() == 0) ++withoutExchange;
    }
    std::printf("%s, the vantari program (sound on, default settings), %zu taps:\n", route.name,
                taps);
    printFigure("pcscd's report -> terminator in the window", total);
    printFigure("its own GET UID exchange", exchange);
    std::printf("  its pacing: %zu pauses of 3 ms before the terminator = %.0f ms\n", digits,
                ms(pacing));
    printFigure("own share, the pacing as asked for", own);
    printFigure("own share, the pauses as slept", ownAsSlept);
    printFigure("CPU time per scan, all threads", cpu);
    if (!late.empty()) printFigure("each of its sleeps woke after its aim by", late);
    std::printf("  sleeps that woke before their pause's end and slept again: %zu of %zu\n",
                sleptAgain, records.pauses.size());
    printFigure("a bare thread's plain 3 ms sleep ended late by", bareLate.plain);
    printFigure("a bare thread's paced 3 ms pause ended late by", bareLate.paced);
    std::printf("  where the own share goes:\n");
    printFigure("  report -> its SCardConnect (reader wakes)", toExchange);
    printFigure("  SCardDisconnect -> first pause (1st key)", toFirstPause);
    printFigure("  the keys between the pauses", betweenPauses);
    printFigure("  the pauses beyond 3 ms each, summed", pausesBeyond);
    printFigure("  last pause -> terminator in the window", toArrival);
    if (withoutExchange > 0)
        std::printf("  FLAG: no exchange seen in %zu taps: the own share holds it there\n",
                    withoutExchange);
    if (pauseCountOff > 0)
        std::printf("  FLAG: %zu taps showed fewer than %zu pauses before the terminator\n",
                    pauseCountOff, digits);
    return true;
}

// Every figure of one tap, in milliseconds.
struct Tap {
    double uidRead;     // card in -> UID delivered on the main thread (detection + GET UID)
    double typing;      // UID delivered -> Keyboard::type returned (all keys at the server)
    double terminator;  // card in -> the terminator in the window
};

bool measure(const Route& route) {
    std::string why;
    auto underTest = route.start(why);
    if (!underTest) {
        std::printf("%s: skipped: %s\n", route.name, why.c_str());
        return true;
    }
    if (!longRun()) {
        // The test run's short form: the program on this route, its own share and CPU per
        // scan; the library-level parts below come with scripts/bench --long.
        const std::string number = vantari::formatUID(kUid, vantari::ByteOrder::normal, 0);
        return measureProgram(route, *underTest, 0, number.size());
    }
    vantari::Keyboard::setBackend(underTest->backend());
    vantari::TaskQueue queue;
    auto reader = vantari::Reader::create(queue);
    std::vector<Tap> taps;
    std::string number;
    Clock::time_point cardIn;
    Clock::time_point typed;
    reader->onScan = [&](std::vector<std::uint8_t> uid, std::string) {
        const auto delivered = Clock::now();
        number = vantari::formatUID(uid, vantari::ByteOrder::normal, 0);
        vantari::Keyboard::type(number, vantari::Terminator::enter);
        typed = Clock::now();
        taps.push_back({ms(delivered - cardIn), ms(typed - delivered), 0});
    };
    reader->start();
    std::this_thread::sleep_for(500ms);  // the reader's first look at the readers
    bool ok = true;
    const std::size_t tapsToTake = tapCount();
    for (std::size_t i = 0; i < tapsToTake && ok; ++i) {
        VirtualCard card(PrivatePcscd::kSlot0Port, kUid);
        cardIn = Clock::now();
        if (!card.present(&why)) {
            std::printf("%s: card: %s\n", route.name, why.c_str());
            ok = false;
            break;
        }
        ok = queue.runUntil([&] { return taps.size() > i; }, 10s) &&
             underTest->awaitTerminators(i + 1, 10s);
        if (ok) taps.back().terminator = ms(Clock::now() - cardIn);
        card.remove();
        ok = ok && PrivatePcscd::awaitCard(PrivatePcscd::kSlot0Name, false);
    }
    reader->stop();
    reader->join();
    queue.runPending();
    vantari::Keyboard::setBackend(nullptr);
    if (!ok) {
        std::printf("%s: failed after %zu taps\n", route.name, taps.size());
        return false;
    }
    // The same number typed with the pauses left out, as often as there were taps.
    std::vector<double> unpaced;
    vantari::Keyboard::setBackend(
        std::make_shared<vantari::bench::UnpacedBackend>(underTest->backend()));
    for (std::size_t i = 1; i <= taps.size(); ++i) {
        const auto start = Clock::now();
        vantari::Keyboard::type(number, vantari::Terminator::enter);
        unpaced.push_back(ms(Clock::now() - start));
        underTest->awaitTerminators(taps.size() + i, 10s);
    }
    vantari::Keyboard::setBackend(nullptr);
    const double keys = static_cast<double>(number.size() + 1);
    const double pacing = keys * kPauseMs;
    std::vector<double> uidRead, typing, own, terminator;
    for (const Tap& tap : taps) {
        uidRead.push_back(tap.uidRead);
        typing.push_back(tap.typing);
        own.push_back(tap.typing - pacing);
        terminator.push_back(tap.terminator);
    }
    std::printf(
        "%s: %zu taps of a %zu-digit number and Return (%.0f keys x 3 ms = %.0f ms "
        "pacing)\n",
        route.name, taps.size(), number.size(), keys, pacing);
    printFigure("card in -> terminator in the window", terminator);
    printFigure("card in -> UID read (detection + GET UID)", uidRead);
    printFigure("UID read -> every key at the server", typing);
    printFigure("own share (the line above minus the pacing)", own);
    printFigure("every key at the server, pauses left out", unpaced);
    return measureProgram(route, *underTest, 2 * taps.size(), number.size());
}

}  // namespace

int main() {
    std::setlocale(LC_ALL, "C.UTF-8");
    std::string why;
    if (!vantari::testing::PrivatePcscNamespace::enter(&why)) {
        std::printf("skipped: %s\n", why.c_str());
        return 0;
    }
    PrivatePcscd pcscd;
    if (!pcscd.start(&why)) {
        std::printf("skipped: %s\n", why.c_str());
        return 0;
    }
    bool ok = true;
    for (const Route& route : routes()) ok = measure(route) && ok;
    return ok ? 0 : 1;
}
