// Why typing cannot reach the focused window in this session, so that the warning row, the
// alert and the help page can name the missing route and the one step that fixes it.
#pragma once

namespace vantari {

enum class TypingBlock {
    none,            // the chosen route types into the focused window now
    noSession,       // neither an X11 display nor a Wayland compositor could be reached
    xtestMissing,    // X11 session whose server lacks the XTEST extension
    portalDeclined,  // Wayland: the desktop's remote-control request was declined or ended
    uinputNoAccess,  // Wayland, no other route: /dev/uinput is missing or not writable
    uinputFailed,    // the uinput virtual keyboard stopped taking events
};

}  // namespace vantari
