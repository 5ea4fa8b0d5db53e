// Key backend for GNOME and KDE Plasma on Wayland: a RemoteDesktop portal session with the
// keyboard device, keys sent as keysyms so the compositor applies its own layout. The user's
// consent is asked once; where the portal offers persistence its restore token is kept.
#pragma once

#include <memory>

#include "output/key_backend.h"
#include "platform/portal/portal_options.h"

namespace vantari {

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
