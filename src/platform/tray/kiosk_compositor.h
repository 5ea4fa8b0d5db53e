// Whether the session is a kiosk compositor's: one that shows every window full screen and has
// no panel, so a dialog there covers the kiosk's one application and takes its keyboard.
#pragma once

#include <string>
#include <string_view>

namespace vantari {

// The process name (as /proc/PID/comm gives it) of the Wayland compositor that
// $WAYLAND_DISPLAY names, found as the peer of a fresh connection to its socket; empty when
// there is none or it cannot be told. Also right for a client of the compositor's XWayland.
std::string waylandCompositorName();

// Compositors that show every toplevel full screen: cage.
bool isKioskCompositor(std::string_view processName);

}  // namespace vantari
