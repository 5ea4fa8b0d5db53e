// The whole keyboard map of a display as text, to show that typing left it as it was; and
// the group switch of a layout change.
#pragma once

#include <string>

namespace vantari::testing {

// One line per keycode with its keysyms (XGetKeyboardMapping), then the modifier map.
// Empty when the display cannot be opened.
std::string keyboardMappingDump(const std::string& display);

// The server's whole XKB keymap as `xkbcomp -xkb` writes it (key types, symbols, actions).
// Empty when xkbcomp cannot run.
std::string xkbKeymapDump(const std::string& display);

// Locks the keyboard's group to `group`, as a desktop's layout switch does. False when the
// display cannot be opened.
bool lockKeyboardGroup(const std::string& display, unsigned int group);

}  // namespace vantari::testing
