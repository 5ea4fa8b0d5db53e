// Keeps an X protocol error from ending the test process while a test walks another client's
// windows. Such a window can close between two requests (a menu, a dialog, a tray icon going
// away); Xlib's own handler then prints "X Error of failed request" and exits. While a trap
// lives, the request that met the error fails (returns 0, or a status other than Success) and
// the walk goes on.
//
//     const XErrorTrap trap;
//     if (!XGetWindowAttributes(connection, window, &attributes)) continue;  // it closed
#pragma once

namespace vantari::testing {

class XErrorTrap {
public:
    XErrorTrap();
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

private:
    // The handler that was there, kept without Xlib's types: Xlib's macros (None, Status, ...)
    // would reach every file that includes this one.
    using AnyFunction = void (*)();
    AnyFunction previous_;
};

}  // namespace vantari::testing
