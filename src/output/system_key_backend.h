// The key and sound backends of this desktop: a routing key backend over the real routes.
#pragma once

#include <functional>
#include <memory>

#include "output/key_backend.h"
#include "output/key_route.h"
#include "output/keyboard_portal.h"
#include "output/sound.h"
#include "output/warning_sink.h"

namespace vantari {

// XDG_SESSION_TYPE=wayland, or WAYLAND_DISPLAY set.
bool isWaylandSession();

// The real routes of this machine: XTEST on $DISPLAY, the compositor's virtual keyboard on
// $WAYLAND_DISPLAY, the RemoteDesktop portal on the session bus (its restore token kept by
// `portalTokens`), uinput on /dev/uinput with the layout the desktop applies. `warn` receives
// what a backend could not do.
KeyRouteProviders systemKeyRouteProviders(WarningSink warn, PortalTokenStore portalTokens = {});

// The backend for Keyboard::setBackend: the route is chosen again at every scan. Made on the
// thread that runs the Qt event loop (the portal's answers arrive there).
std::shared_ptr<KeyBackend> makeSystemKeyBackend(WarningSink warn = {},
                                                 PortalTokenStore portalTokens = {});

// The libcanberra scan sound; `bell` sounds the desktop bell (e.g. QApplication::beep).
std::shared_ptr<SoundBackend> makeSystemSoundBackend(std::function<void()> bell);

}  // namespace vantari
