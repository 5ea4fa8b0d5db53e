// One connection to an X server and its keyboard as libxkbcommon reads it: the keymap, the
// active group and the locks, kept up to date from the server's XKB events so that a scan
// costs no round trip unless the keyboard changed. Used by XTEST typing, and by uinput typing
// to learn the layout XWayland mirrors from the compositor.
#pragma once

#include <memory>
#include <string>

#include "common/outcome.h"
#include "output/key_planner.h"

typedef struct _XDisplay Display;

namespace vantari {

class X11Keyboard {
public:
    // Connects to `displayName` (empty: $DISPLAY) and reads its keyboard. Errors on this
    // connection are counted, never fatal, and the process survives the server going away.
    static Expected<std::unique_ptr<X11Keyboard>> open(const std::string& displayName);
    ~X11Keyboard();
    X11Keyboard(const X11Keyboard&) = delete;
    X11Keyboard& operator=(const X11Keyboard&) = delete;

    Display* display() const { return display_; }
    bool hasXTest() const { return hasXTest_; }

    // Takes in what the server said since the last call (keymap changes, group and lock
    // changes) without waiting for it, and reads the keymap again if it changed. False once the
    // server has gone away; the connection is then of no further use.
    bool refresh();
    bool broken() const { return broken_; }

    // The planner on the server's current keymap.
    const std::shared_ptr<const KeyPlanner>& planner() const { return planner_; }
    KeyboardLocks locks() const { return locks_; }

    // Protocol errors this connection has received so far (a refused keyboard mapping change).
    int errorCount() const;

private:
    X11Keyboard() = default;
    Outcome readKeyboard();
    static void markBroken(Display*, void* self);

    Display* display_ = nullptr;
    int xkbEventBase_ = 0;
    bool hasXTest_ = false;
    bool broken_ = false;
    bool keymapStale_ = false;
    int deviceId_ = -1;
    XkbContextPtr context_;
    std::shared_ptr<const KeyPlanner> planner_;
    KeyboardLocks locks_;
};

}  // namespace vantari
