// The key and sound backends for this desktop, chosen once at start-up.
#pragma once

#include <functional>
#include <memory>

#include "output/key_backend.h"
#include "output/keyboard_portal.h"
#include "output/sound.h"

namespace vantari {

enum class KeyBackendKind { xtest, uinput, virtualKeyboard, portal };

// What the choice depends on, read from the environment and the machine.
struct KeySessionFacts {
    bool wayland = false;         // XDG_SESSION_TYPE=wayland or WAYLAND_DISPLAY set
    bool xtestReachable = false;  // $DISPLAY opens and has XTEST
    bool uinputWritable = false;  // /dev/uinput opens for writing
    // Wayland: the compositor offers zwp_virtual_keyboard_v1.
    bool virtualKeyboardOffered = false;
    // Wayland: the RemoteDesktop portal offers a keyboard (asked only without the above).
    bool portalAvailable = false;
};

KeySessionFacts currentKeySessionFacts();

// On Wayland the compositor's virtual keyboard where offered, else the RemoteDesktop portal
// where present, else uinput when /dev/uinput can be used (XTEST would reach XWayland windows
// only); else XTEST where an X display with XTEST is reachable; else uinput, which is then
// untrusted until the user has been given access to /dev/uinput.
KeyBackendKind chooseKeyBackend(const KeySessionFacts& facts);

// The backend for this session, for Keyboard::setBackend; `portalTokens` keeps the portal's
// restore token (the application's settings).
std::shared_ptr<KeyBackend> makeSystemKeyBackend(PortalTokenStore portalTokens = {});

// The libcanberra scan sound; `bell` sounds the desktop bell (e.g. QApplication::beep).
std::shared_ptr<SoundBackend> makeSystemSoundBackend(std::function<void()> bell);

}  // namespace vantari
