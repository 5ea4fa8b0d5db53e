/*
 * Renders a display's keyboard state as text in two forms, so a test can compare them before and
 * after typing. It also changes the locked layout group. The core keycode-to-keysym table and the
 * modifier map are read through Xlib. The full XKB keymap comes from running xkbcomp into a
 * temporary file.
 */
#include "keymap_dump.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "child_process.h"
#include "common/deleter.h"

namespace vantari::testing {

std::string keyboardMappingDump(const std::string& displayName) {
    const CHandle<Display, XCloseDisplay> display(XOpenDisplay(displayName.c_str()));
    if (!display) return {};
    int minKeycode = 0;
    int maxKeycode = 0;
    XDisplayKeycodes(display.get(), &minKeycode, &maxKeycode);
    int perKeycode = 0;
    const CHandle<KeySym, XFree> keysyms(XGetKeyboardMapping(
        display.get(), static_cast<KeyCode>(minKeycode), maxKeycode - minKeycode + 1, &perKeycode));
    std::string dump;
    // If the mapping cannot be fetched, no keycode lines are written and only the modifier map
    // follows.
    for (int keycode = minKeycode; keycode <= maxKeycode && keysyms; ++keycode) {
        dump += std::to_string(keycode) + ":";
        for (int i = 0; i < perKeycode; ++i) {
            dump += " " + std::to_string(keysyms.get()[(keycode - minKeycode) * perKeycode + i]);
        }
        dump += "\n";
    }
    if (XModifierKeymap* modifiers = XGetModifierMapping(display.get())) {
        // The map has 8 modifiers, each with max_keypermod slots. With 2 slots, entries 0–1 belong
        // to mod0 and 2–3 to mod1. Unused slots print as 0.
        for (int i = 0; i < 8 * modifiers->max_keypermod; ++i) {
            dump += "mod" + std::to_string(i / modifiers->max_keypermod) + ": " +
                    std::to_string(modifiers->modifiermap[i]) + "\n";
        }
        XFreeModifiermap(modifiers);
    }
    return dump;
}

std::string xkbKeymapDump(const std::string& display) {
    char path[] = "/tmp/vantari-keymap-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return {};
    // Only the unique name is needed; xkbcomp writes the file by path.
    close(fd);
    std::string dump;
    if (runOnDisplay(display, {"xkbcomp", "-xkb", display, path}) == 0) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        dump = text.str();
    }
    // The file is removed whether or not xkbcomp succeeded.
    unlink(path);
    return dump;
}

bool lockKeyboardGroup(const std::string& display, unsigned int group) {
    const CHandle<Display, XCloseDisplay> connection(XOpenDisplay(display.c_str()));
    if (!connection) return false;
    XkbLockGroup(connection.get(), XkbUseCoreKbd, group);
    // XSync waits until the server has handled the lock before the connection closes.
    XSync(connection.get(), False);
    return true;
}

}  // namespace vantari::testing
