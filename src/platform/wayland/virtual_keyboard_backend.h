// Key backend for wlroots compositors (sway, labwc, Wayfire, Hyprland, river): a virtual
// keyboard of the zwp_virtual_keyboard_v1 protocol that carries a keymap of our own, so every
// character arrives exactly whatever layout the user has, and the user's keyboard is untouched.
#pragma once

#include <memory>
#include <string>

#include "output/key_backend.h"

namespace vantari {

// The compositor at `display` (empty: $WAYLAND_DISPLAY) is reachable and offers both
// zwp_virtual_keyboard_manager_v1 and a wl_seat. Opens a connection just to ask.
bool virtualKeyboardOffered(const std::string& display = {});

// One connection to the compositor, kept between type calls and made again when the
// compositor went away; the device is made with it (a digits keymap). A type call whose
// announced characters the current keymap lacks uploads a keymap holding exactly those; each
// character is one key press; the call ends with one round trip so that every key has reached
// the compositor.
std::shared_ptr<KeyBackend> makeVirtualKeyboardBackend(const std::string& display = {});

}  // namespace vantari
