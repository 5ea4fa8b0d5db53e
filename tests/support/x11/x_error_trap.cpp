#include "x_error_trap.h"

#include <X11/Xlib.h>

namespace vantari::testing {

namespace {

int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

// Xlib's handler is one for the process; the walks that take a trap run on the test's own
// thread, one at a time, and put back whatever handler was there.
XErrorTrap::XErrorTrap()
    : previous_(reinterpret_cast<AnyFunction>(XSetErrorHandler(ignoreError))) {}

XErrorTrap::~XErrorTrap() {
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(previous_));
}

}  // namespace vantari::testing
