// Key backend for GNOME and KDE Plasma on Wayland: a RemoteDesktop portal session with the
// keyboard device, keys sent as keysyms so the compositor applies its own layout. The user's
// consent is asked once; where the portal offers persistence its restore token is kept.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "output/key_backend.h"
#include "output/key_route.h"

namespace vantari {

// Where the portal's restore token lives between runs (the application's settings).
struct PortalTokenStore {
    std::function<std::string()> load;
    std::function<void(const std::string&)> save;
};

struct PortalOptions {
    // The D-Bus bus to use; empty: the session bus.
    std::string busAddress;
    // A scan typed while the consent is still being asked waits this long for the answer;
    // after that it is dropped rather than typed into whatever has the focus by then.
    std::chrono::milliseconds consentWait{15'000};
    // A consent question unanswered this long is asked anew by the next scan.
    std::chrono::milliseconds answerWait{120'000};
    // How long a call may take while the portal service is being started on demand (it took
    // up to two seconds at a cold login).
    std::chrono::milliseconds activationWait{25'000};
    // After the desktop starts a session, the time until its new input device takes keys. No
    // signal says so to a portal client; keys sent earlier are lost. Measured on GNOME 43 with
    // two busy cores: the focus was back 80 ms after the answer, yet keys sent 355 ms after it
    // were still lost in one session of two; a second is a safe margin, paid once a session.
    std::chrono::milliseconds settleWait{1000};
    // After the priming key, before the first character.
    std::chrono::milliseconds primeWait{100};
};

// The portal frontend on the session bus offers RemoteDesktop with a keyboard. Asks the bus
// and waits for the answer (at most `timeout`); for tools and tests, not the GUI thread.
bool remoteDesktopPortalAvailable(const std::string& busAddress = {},
                                  std::chrono::milliseconds timeout = std::chrono::seconds(1));

// Asks the bus for the portal without waiting: presence() is checking until the answer has come
// (through the Qt event loop of the thread that made it), then present or absent. recheck()
// asks again unless a question is under way. Tolerates a service that takes
// PortalOptions::activationWait to start.
class PortalPresenceCheck {
public:
    virtual ~PortalPresenceCheck() = default;
    virtual PortalPresence presence() = 0;
    virtual void recheck() = 0;
};
std::shared_ptr<PortalPresenceCheck> makePortalPresenceCheck(PortalOptions options = {});

// Must be made and used on a thread that runs a Qt event loop (the GUI thread): the portal's
// answers arrive there.
//
// No session yet: the first type call starts one (CreateSession, SelectDevices, Start; all
// asynchronous, the menu never waits) and holds its keys until the answer: typed when consent
// comes within PortalOptions::consentWait, dropped otherwise. A new session gets its keys only
// after PortalOptions::settleWait and one press and release of Shift: GNOME loses the first key
// event of every new session, and keys sent while its consent dialog is still going away;
// Shift alone types nothing. Declined, or the
// session closed by the desktop: typingBlock() is portalDeclined and nothing is asked until
// promptForTrust() (the alert's button) or the next type call.
std::shared_ptr<KeyBackend> makePortalKeyBackend(PortalTokenStore tokens,
                                                 PortalOptions options = {});

}  // namespace vantari
