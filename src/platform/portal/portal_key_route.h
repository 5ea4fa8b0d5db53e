// The RemoteDesktop portal as a typing route: after the compositor's own virtual keyboard,
// before uinput, in a Wayland session whose session bus has the portal (GNOME, KDE Plasma).
#pragma once

#include "output/key_route.h"
#include "platform/shared/key_route_context.h"

namespace vantari {

// Must be used on the thread that runs the Qt event loop: the portal's answers arrive there.
KeyRouteRegistration portalKeyRoute(const KeyRouteContext& context);

}  // namespace vantari
