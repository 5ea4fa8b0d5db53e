// Key backend for GNOME and KDE Plasma on Wayland: a RemoteDesktop portal session with the
// keyboard device, keys sent as keysyms so the compositor applies its own layout. The user's
// consent is asked once; where the portal offers persistence its restore token is kept.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "output/key_backend.h"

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
};

// The portal frontend on the session bus offers RemoteDesktop with a keyboard. Asks the bus
// (at most a second).
bool remoteDesktopPortalAvailable(const std::string& busAddress = {});

// Must be made and used on a thread that runs a Qt event loop (the GUI thread): the portal's
// answers arrive there.
//
// No session yet: the first type call starts one (CreateSession, SelectDevices, Start; all
// asynchronous, the menu never waits) and holds its keys until the answer: typed at once when
// consent comes within PortalOptions::consentWait, dropped otherwise. Declined, or the session
// closed by the desktop: typingBlock() is portalDeclined and nothing is asked until
// promptForTrust() (the alert's button) or the next type call.
std::shared_ptr<KeyBackend> makePortalKeyBackend(PortalTokenStore tokens,
                                                 PortalOptions options = {});

}  // namespace vantari
