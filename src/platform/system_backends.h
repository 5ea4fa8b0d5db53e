// The key and sound backends of this machine, from the routes this build has: a routing key
// backend over the real routes, and the scan sound. main puts them behind Keyboard and Sound.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "output/key_backend.h"
#include "output/key_route.h"
#include "output/sound.h"
#include "output/warning_sink.h"
#include "platform/shared/portal_token_store.h"

namespace vantari {

// XDG_SESSION_TYPE=wayland, or WAYLAND_DISPLAY set.
bool isWaylandSession();

// The session as the routing sees it: Wayland or not, and the display names that make it.
KeySessionProviders systemKeySession();

// The backend for Keyboard over the real routes of this machine that the build has (each
// registered itself with the build); the route is chosen again at every scan. `warn` receives
// what a backend could not do; the portal's restore token is kept by `portalTokens`. Made on
// the thread that runs the Qt event loop (the portal's answers arrive there).
std::shared_ptr<RoutingKeyBackend> makeSystemKeyBackend(WarningSink warn = {},
                                                        PortalTokenStore portalTokens = {});

// The libcanberra scan sound; `bell` sounds the desktop bell (e.g. QApplication::beep), and is
// all there is in a build without libcanberra.
std::shared_ptr<SoundBackend> makeSystemSoundBackend(std::function<void()> bell);

// The routes and the sound of this build, for --version: "typing routes: xtest, ...; sound: ...".
std::string builtRoutesDescription();

}  // namespace vantari
