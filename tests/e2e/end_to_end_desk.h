// The set-up every end-to-end test of the tray application shares: a desk as a user has it.
// A private pcscd with the virtual readers, a temporary home, a display (an Xvfb of the desk's
// own, or one a whole test program shares) with a tray host or panel and a session bus, a
// window of ours holding the focus, and the vantari program started into all of them.
//
//     EndToEndDesk desk;
//     ASSERT_TRUE(desk.start({.ownDisplay = true}, why)) << why;
//     auto vantari = desk.startVantari(why);
//     ASSERT_TRUE(desk.tap({0x2A}, why)) << why;
//     ASSERT_TRUE(desk.receiver->waitForText("42", 10s));
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "private_pcsc.h"
#include "support/app/desktop_session.h"
#include "support/app/sni_hosts.h"
#include "support/app/tray_host.h"
#include "sway_session.h"
#include "test_receiver.h"
#include "xvfb_server.h"

namespace vantari::testing {

using Environment = std::vector<std::pair<std::string, std::string>>;

// Where the end-to-end tests leave their screenshots, for a person to look at.
std::string artifactsDir();

// What the tests of one program share, started once in the private namespaces.
struct SharedDesktop {
    enum class Kind {
        none,         // each test makes its own
        x11WithTray,  // Xvfb, trayer and a session bus (Qt asks for one, works without)
        swayWithBar,  // headless sway whose swaybar is the tray, on a bus every user may use
    };
    bool inNamespace = false;
    std::string whyNot;  // why a part is missing
    std::unique_ptr<XvfbServer> xvfb;
    std::unique_ptr<TrayHost> tray;
    std::unique_ptr<OpenSessionBusConfig> busConfig;
    std::unique_ptr<SessionBus> bus;
    std::unique_ptr<SwaySession> sway;

    std::string busAddress() const { return bus ? bus->address() : ""; }
};

// The main of an end-to-end test program: gtest, the C.UTF-8 locale, the private namespaces
// and `shared` started as `kind` (not to list the tests: that needs none of the servers);
// `shared` is stopped after the last test.
int runEndToEndTests(int argc, char** argv, SharedDesktop::Kind kind, SharedDesktop& shared);

class EndToEndDesk {
public:
    struct Parts {  // each with a default: a desk names only what it changes
        // An Xvfb of the desk's own; otherwise `display` (empty: none, e.g. on Wayland).
        bool ownDisplay = false;
        std::string display{};
        bool xembedTray = false;  // trayer on the desk's own display
        bool xfcePanel = false;   // xfce4-panel on it, a StatusNotifierItem host (needs ownBus)
        // The session bus: the desk's own (`ownBus`, or with the panel), else this address.
        bool ownBus = false;
        std::string busAddress{};
        bool pcscd = true;  // the card service running from the start
        // Its readers named as real ones (each entry lists two slots); none: the Virtual PCD.
        std::vector<PrivatePcscd::NamedReader> namedReaders{};
        bool receiver = true;               // the focused window, on the display
        bool receiverKeepsFocus = true;     // false: it lets our windows take the focus
        const SwaySession* sway = nullptr;  // the receiver as a Wayland window there
    };

    EndToEndDesk() = default;
    EndToEndDesk(const EndToEndDesk&) = delete;
    EndToEndDesk& operator=(const EndToEndDesk&) = delete;

    // Starts the parts in order; false with the reason of the first that did not start.
    bool start(const Parts& parts, std::string& whyNot);
    // xfce4-panel on the display, later than the rest (as at login, after Vantari).
    bool startPanel(std::string& whyNot);

    const std::string& display() const { return display_; }
    const std::string& busAddress() const { return busAddress_; }
    // The client of the desk's bus, as a panel reads it.
    BusClient bus() const { return {busAddress_, {}}; }

    // vantari on this desk: the display, the home and the bus, with `environment` added last.
    std::unique_ptr<VantariProcess> startVantari(std::string& whyNot,
                                                 const Environment& environment = {},
                                                 const std::vector<std::string>& arguments = {});

    // A card on the first reader until the reader asked for its UID, then away; true once the
    // reader saw it leave (a next tap before that would not be a new card).
    bool tap(const std::vector<std::uint8_t>& uid, std::string& whyNot);

    // A left click on the one icon in the desk's XEmbed tray, once the icon has settled there.
    bool clickTrayIcon(std::string& whyNot) const;

    // The key names of every press the receiver saw, in order; awaitPresses waits until it
    // has seen at least `count` (the terminator follows the digits by a few milliseconds).
    std::vector<std::string> pressedKeys() const;
    std::vector<std::string> awaitPresses(
        std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // The presses that type `digits` and then the key `last` (none when empty).
    static std::vector<std::string> keysFor(const std::string& digits, const std::string& last);

    // A picture of the whole display into artifactsDir().
    void screenshot(const std::string& name) const;

    // Declared in the order they start; they stop the other way round.
    std::unique_ptr<XvfbServer> xvfb;
    PrivatePcscd pcscd;
    TemporaryHome home;
    std::unique_ptr<SessionBus> ownBus;
    std::unique_ptr<TrayHost> tray;
    std::unique_ptr<XfcePanel> panel;
    std::unique_ptr<TestReceiver> receiver;

private:
    std::string display_;
    std::string busAddress_;
};

}  // namespace vantari::testing
