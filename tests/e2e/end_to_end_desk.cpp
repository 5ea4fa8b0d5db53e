/*
 * Sets up, drives and stops the desk that end-to-end tests run against. runEndToEndTests
 * initialises gtest, enters the private namespaces, starts the shared servers for a kind, runs
 * every test, then resets the shared parts. EndToEndDesk::start brings up its parts one at a time,
 * each able to use the display or bus address settled before it, and stops at the first failure
 * with its reason in whyNot. The tap, click, key and screenshot helpers then act on that display,
 * the first reader and the receiver.
 */
#include "end_to_end_desk.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <thread>

namespace vantari::testing {

using namespace std::chrono_literals;

// Called for each screenshot; create_directories does nothing when the folder exists, so the path
// always has its directory.
std::string artifactsDir() {
    const auto dir = std::filesystem::path(VANTARI_SOURCE_DIR) / "artifacts";
    std::filesystem::create_directories(dir);
    return dir.string();
}

namespace {

void startShared(SharedDesktop::Kind kind, SharedDesktop& shared) {
    switch (kind) {
        case SharedDesktop::Kind::none:
            return;
        case SharedDesktop::Kind::x11WithTray: {
            shared.xvfb = XvfbServer::start(shared.whyNot);
            if (shared.xvfb) shared.tray = TrayHost::start(shared.xvfb->display(), shared.whyNot);
            // A bus that fails here is no reason to skip: its message stays in this local string,
            // and shared.whyNot keeps only the display's or tray's failure.
            std::string busWhyNot;
            if (shared.tray) shared.bus = SessionBus::start(busWhyNot);
            return;
        }
        case SharedDesktop::Kind::swayWithBar: {
            // The bus comes first because sway is given its address; without a bus, sway stays
            // null and whyNot says why.
            shared.busConfig = std::make_unique<OpenSessionBusConfig>();
            shared.bus = SessionBus::start(shared.whyNot, shared.busConfig->path());
            if (!shared.bus) return;
            SwayOptions options;
            options.tray = true;
            options.busAddress = shared.bus->address();
            shared.sway = SwaySession::start(options, shared.whyNot);
            return;
        }
    }
}

}  // namespace

int runEndToEndTests(int argc, char** argv, SharedDesktop::Kind kind, SharedDesktop& shared) {
    ::testing::InitGoogleTest(&argc, argv);
    std::setlocale(LC_ALL, "C.UTF-8");
    // Everything the tests start (pcscd, the display, the bus, vantari) runs in the private
    // namespaces; listing the tests (at build time) needs none of it.
    shared.inNamespace = !GTEST_FLAG_GET(list_tests) && PrivatePcscNamespace::enter(&shared.whyNot);
    // Outside the namespaces every shared part stays null, and tests skip with shared.whyNot.
    if (shared.inNamespace) startShared(kind, shared);
    const int result = RUN_ALL_TESTS();
    // Reset only after RUN_ALL_TESTS, so the servers outlive every test; sway goes before the bus
    // and its config.
    shared.sway.reset();
    shared.tray.reset();
    shared.bus.reset();
    shared.busConfig.reset();
    shared.xvfb.reset();
    return result;
}

bool EndToEndDesk::start(const Parts& parts, std::string& whyNot) {
    // The given display holds unless ownDisplay replaces it, and the tray and receiver below need
    // the settled value.
    display_ = parts.display;
    if (parts.ownDisplay) {
        xvfb = XvfbServer::start(whyNot);
        if (!xvfb) return false;
        display_ = xvfb->display();
    }
    // The panel reads busAddress_, so it must be settled before startPanel runs.
    busAddress_ = parts.busAddress;
    if (parts.ownBus) {
        // With the home's XDG folders: the services it starts (a panel's settings) read them.
        ownBus = SessionBus::start(whyNot, {}, XfcePanel::busEnvironment(home));
        if (!ownBus) return false;
        busAddress_ = ownBus->address();
    }
    if (!parts.namedReaders.empty()) pcscd.nameReaders(parts.namedReaders);
    if (parts.pcscd && !pcscd.start(&whyNot)) return false;
    if (parts.xembedTray) {
        tray = TrayHost::start(display_, whyNot);
        if (!tray) return false;
    }
    if (parts.xfcePanel && !startPanel(whyNot)) return false;
    if (parts.receiver) {
        // With a sway session the receiver is a Wayland window there, and receiverKeepsFocus is
        // not used.
        receiver = parts.sway ? startWaylandReceiver(*parts.sway, whyNot)
                              : TestReceiver::start(display_, whyNot, parts.receiverKeepsFocus);
        if (!receiver) return false;
    }
    return true;
}

bool EndToEndDesk::startPanel(std::string& whyNot) {
    panel = XfcePanel::start(display_, home, busAddress_, whyNot);
    return panel != nullptr;
}

std::unique_ptr<VantariProcess> EndToEndDesk::startVantari(
    std::string& whyNot, const Environment& environment,
    const std::vector<std::string>& arguments) {
    return VantariProcess::start(display_, home, busAddress_, whyNot, environment, {}, arguments);
}

bool EndToEndDesk::tap(const std::vector<std::uint8_t>& uid, std::string& whyNot) {
    VirtualCard card(PrivatePcscd::kSlot0Port, uid);
    if (!card.present(&whyNot)) return false;
    // Waits up to 5 s for one UID request before the card is taken away.
    if (!card.awaitUidRequests(1, 5s)) {
        whyNot = "the reader did not ask the card for its UID";
        return false;
    }
    std::this_thread::sleep_for(200ms);
    card.remove();
    // Until the slot reads empty, a next tap would not count as a new card.
    if (!PrivatePcscd::awaitCard(PrivatePcscd::kSlot0Name, false)) {
        whyNot = "the reader did not see the card leave";
        return false;
    }
    return true;
}

bool EndToEndDesk::clickTrayIcon(std::string& whyNot) const {
    const auto icon = settledTrayIconRect(display(), 10s);
    if (!icon) {
        // The count is taken again after the wait, so it shows what the tray holds at the moment
        // of failure.
        whyNot = std::to_string(trayIconRects(display()).size()) +
                 " icons in the tray, or one that kept moving";
        return false;
    }
    const int status =
        runOnDisplay(display(), {"xdotool", "mousemove", std::to_string(icon->centerX()),
                                 std::to_string(icon->centerY()), "click", "1"});
    if (status != 0) whyNot = "xdotool's click ended with status " + std::to_string(status);
    return status == 0;
}

std::vector<std::string> EndToEndDesk::pressedKeys() const {
    std::vector<std::string> keys;
    for (const auto& key : receiver->keys())
        if (key.press) keys.push_back(key.keysym);
    return keys;
}

std::vector<std::string> EndToEndDesk::awaitPresses(std::size_t count,
                                                    std::chrono::milliseconds timeout) {
    // The result of the wait is dropped: on timeout the caller gets the shorter list and sees it
    // through its size.
    pollUntil(
        [&] {
            // Each check first syncs the receiver, so presses that already arrived are counted.
            receiver->sync();
            return pressedKeys().size() >= count;
        },
        timeout);
    return pressedKeys();
}

std::vector<std::string> EndToEndDesk::keysFor(const std::string& digits, const std::string& last) {
    std::vector<std::string> keys;
    // Each digit is its own key name: keysFor("42", "Return") gives {"4", "2", "Return"}.
    for (const char c : digits) keys.emplace_back(1, c);
    if (!last.empty()) keys.push_back(last);
    return keys;
}

void EndToEndDesk::screenshot(const std::string& name) const {
    // The name is appended as given, and import's exit status is not checked.
    runOnDisplay(display_, {"import", "-window", "root", artifactsDir() + "/" + name});
}

}  // namespace vantari::testing
