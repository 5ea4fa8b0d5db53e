// Card in to terminator, per typing route: a private pcscd with the virtual reader and card,
// the real Reader, and Keyboard::type through the route's backend into a real focused window.
// Next to it, the parts that are not ours: the card being seen and its GET UID exchange, and
// the pacing (3 ms after each key, on purpose). What is left is Vantari's own share.
// Then the same taps into the installed program as a user runs it (vantari itself, sound on,
// default settings), measured from outside: from pcscd's report of the card (a bare PC/SC
// listener) to the terminator in the window, less the GET UID exchange as a bare client sees it
// and the pacing; that own share includes everything the program does in a scan (the icon and
// menu, the sound, the X or Wayland round trips). Its CPU time per scan, all threads, is printed
// next to it.
// Prints figures; asserts nothing. Needs root for the private pcscd; says so without it.
//
// A route is a RouteUnderTest: bring up what it types into, hand out its key backend, say when
// the terminator has arrived. Add a route by adding one to routes() below.
#include <PCSC/winscard.h>
#include <PCSC/wintypes.h>
#include <dirent.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bare_listener.h"
#include "format/uid_format.h"
#include "output/keyboard.h"
#include "output/keyboard_wayland.h"
#include "output/keyboard_xtest.h"
#include "private_pcsc.h"
#include "reader/reader.h"
#include "reader/task_queue.h"
#include "support/app/desktop_session.h"
#include "sway_session.h"
#include "test_receiver.h"
#include "xvfb_server.h"

namespace {

using namespace std::chrono_literals;
using vantari::bench::BareListener;
using vantari::bench::Clock;
using vantari::bench::ms;
using vantari::testing::PrivatePcscd;
using vantari::testing::VirtualCard;

// 7 bytes: a 16-digit number, as long as 1303689068602870.
const std::vector<std::uint8_t> kUid = {0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6};
constexpr int kTaps = 20;
constexpr double kPauseMs = 3.0;

class RouteUnderTest {
public:
    virtual ~RouteUnderTest() = default;
    virtual std::shared_ptr<vantari::KeyBackend> backend() = 0;
    // Starts the vantari program on this route's display, in `home`, on the session bus `bus`.
    virtual std::unique_ptr<vantari::testing::VantariProcess> startProgram(
        const vantari::testing::TemporaryHome& home, const std::string& bus,
        std::string& whyNot) = 0;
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
        std::string& whyNot) override {
        return vantari::testing::VantariProcess::start(xvfb_->display(), home, bus, whyNot);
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
        std::string& whyNot) override {
        return vantari::testing::VantariProcess::start("", home, bus, whyNot,
                                                       {{"WAYLAND_DISPLAY", sway_->socketPath()},
                                                        {"XDG_SESSION_TYPE", "wayland"},
                                                        {"QT_QPA_PLATFORM", "wayland"}});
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

// The route's backend with the pauses left out: what the keys cost without the pacing.
class Unpaced final : public vantari::KeyBackend {
public:
    explicit Unpaced(std::shared_ptr<vantari::KeyBackend> inner) : inner_(std::move(inner)) {}
    bool isTrusted() override { return inner_->isTrusted(); }
    void pressCharacter(char32_t scalar) override { inner_->pressCharacter(scalar); }
    void pressKey(vantari::NamedKey key) override { inner_->pressKey(key); }
    void pause(std::chrono::microseconds) override {}
    void announceCharacters(const std::vector<char32_t>& characters) override {
        inner_->announceCharacters(characters);
    }
    void beginTyping() override { inner_->beginTyping(); }
    void endTyping() override { inner_->endTyping(); }

private:
    std::shared_ptr<vantari::KeyBackend> inner_;
};

struct Route {
    const char* name;
    std::function<std::unique_ptr<RouteUnderTest>(std::string& whyNot)> start;
};

std::vector<Route> routes() {
    return {{"XTEST on Xvfb", XTestRoute::start},
            {"virtual keyboard on headless sway", VirtualKeyboardRoute::start}};
}

void print(const char* what, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    std::printf("  %-48s median %8.2f ms   max %8.2f ms\n", what, median, values.back());
}

// CPU time of every thread of `pid` so far, in milliseconds (nanosecond run times from
// schedstat; the clock ticks of /proc/<pid>/stat are too coarse for one scan).
double cpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total = 0;
    if (DIR* dir = ::opendir(tasks.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_name[0] == '.') continue;
            std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
            unsigned long long runNs = 0;
            if (stat >> runNs) total += static_cast<double>(runNs) / 1e6;
        }
        ::closedir(dir);
    }
    return total;
}

// One card on the reader until `returns` terminators have arrived, then off again. Times from
// pcscd's report to the terminator, and the bare exchange of that tap when the listener does one.
bool tapOnce(RouteUnderTest& route, BareListener& listener, std::size_t index, std::size_t returns,
             double* reportToTerminatorMs, double* exchangeMs) {
    std::string why;
    VirtualCard card(PrivatePcscd::kSlot0Port, kUid);
    if (!card.present(&why)) {
        std::printf("  card: %s\n", why.c_str());
        return false;
    }
    Clock::time_point reported;
    bool ok = returns == 0 || route.awaitTerminators(returns, 10s);
    const auto arrived = Clock::now();
    ok = listener.arrival(index, &reported, exchangeMs, 10s) && ok;
    if (ok && reportToTerminatorMs) *reportToTerminatorMs = ms(arrived - reported);
    card.remove();
    return PrivatePcscd::awaitCard(PrivatePcscd::kSlot0Name, false) && ok;
}

// The installed program on this route: own share from outside and CPU time per scan.
bool measureProgram(const Route& route, RouteUnderTest& underTest, std::size_t returnsSoFar,
                    std::size_t digits) {
    // The exchange as a bare client sees it, with nothing else reading the card.
    std::vector<double> exchange;
    {
        BareListener reader(true);
        std::this_thread::sleep_for(300ms);
        for (std::size_t i = 1; i <= kTaps; ++i) {
            double took = 0;
            if (!tapOnce(underTest, reader, i, 0, nullptr, &took)) {
                std::printf("%s, program: the bare exchange failed\n", route.name);
                return false;
            }
            exchange.push_back(took);
        }
    }
    std::string why;
    auto bus = vantari::testing::SessionBus::start(why);
    vantari::testing::TemporaryHome home;  // default settings: the sound is on
    auto program = underTest.startProgram(home, bus ? bus->address() : "", why);
    if (!program) {
        std::printf("%s, program: not started: %s\n", route.name, why.c_str());
        return false;
    }
    std::this_thread::sleep_for(2s);  // start-up, and the reader's first look at the readers
    BareListener listener(false);
    std::this_thread::sleep_for(300ms);
    std::vector<double> total;
    const double cpuBefore = cpuMs(program->pid());
    for (std::size_t i = 1; i <= kTaps; ++i) {
        double took = 0;
        if (!tapOnce(underTest, listener, i, returnsSoFar + i, &took, nullptr)) {
            std::printf("%s, program: tap %zu did not arrive\n", route.name, i);
            return false;
        }
        total.push_back(took);
    }
    const double cpuPerScan = (cpuMs(program->pid()) - cpuBefore) / kTaps;
    program->signal(SIGTERM);
    int status = -1;
    program->waitForExit(5s, &status);

    std::sort(exchange.begin(), exchange.end());
    const double exchangeMedian = exchange[exchange.size() / 2];
    const double pacing = static_cast<double>(digits + 1) * kPauseMs;
    std::vector<double> own;
    for (double t : total) own.push_back(t - exchangeMedian - pacing);
    std::printf("%s, the vantari program (sound on, default settings), %zu taps:\n", route.name,
                total.size());
    print("pcscd's report -> terminator in the window", total);
    print("GET UID exchange of a bare client", exchange);
    std::vector<double> ownSorted = own;
    std::sort(ownSorted.begin(), ownSorted.end());
    std::printf("  %-48s median %8.2f ms   max %8.2f ms   CPU %6.2f ms per scan\n",
                "own share (report -> terminator - exchange - pacing)",
                ownSorted.size() % 2
                    ? ownSorted[ownSorted.size() / 2]
                    : (ownSorted[ownSorted.size() / 2 - 1] + ownSorted[ownSorted.size() / 2]) / 2,
                ownSorted.back(), cpuPerScan);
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
    for (int i = 0; i < kTaps && ok; ++i) {
        VirtualCard card(PrivatePcscd::kSlot0Port, kUid);
        cardIn = Clock::now();
        if (!card.present(&why)) {
            std::printf("%s: card: %s\n", route.name, why.c_str());
            ok = false;
            break;
        }
        ok = queue.runUntil([&] { return taps.size() > static_cast<std::size_t>(i); }, 10s) &&
             underTest->awaitTerminators(static_cast<std::size_t>(i) + 1, 10s);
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
    vantari::Keyboard::setBackend(std::make_shared<Unpaced>(underTest->backend()));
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
    print("card in -> terminator in the window", terminator);
    print("card in -> UID read (detection + GET UID)", uidRead);
    print("UID read -> every key at the server", typing);
    print("own share (the line above minus the pacing)", own);
    print("every key at the server, pauses left out", unpaced);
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
