#include "platform/x11/x11_keyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <xkbcommon/xkbcommon-x11.h>

#include <map>
#include <mutex>

namespace vantari {
namespace {

// Xlib's default handlers end the process on any error, and an I/O error handler is one per
// process. Ours answer for our own connections only (count the error, keep running) and pass
// every other connection's errors to whoever had installed a handler before.
struct XErrorRegistry {
    std::mutex mutex;
    std::map<Display*, int> errorCounts;  // our open connections
    XErrorHandler previous = nullptr;
    XIOErrorHandler previousIO = nullptr;
};

XErrorRegistry& errorRegistry() {
    // Never destroyed: a connection closed during exit (by a static destructor) still reaches
    // its handlers.
    static auto* registry = new XErrorRegistry;
    return *registry;
}

int handleXError(Display* display, XErrorEvent* error) {
    XErrorRegistry& registry = errorRegistry();
    XErrorHandler previous = nullptr;
    {
        std::lock_guard lock(registry.mutex);
        const auto ours = registry.errorCounts.find(display);
        if (ours != registry.errorCounts.end()) {
            ++ours->second;
            return 0;
        }
        previous = registry.previous;
    }
    return previous ? previous(display, error) : 0;
}

int handleIOError(Display* display) {
    XErrorRegistry& registry = errorRegistry();
    XIOErrorHandler previous = nullptr;
    {
        std::lock_guard lock(registry.mutex);
        if (registry.errorCounts.count(display)) return 0;  // the exit handler follows
        previous = registry.previousIO;
    }
    return previous ? previous(display) : 0;
}

void registerDisplay(Display* display) {
    XErrorRegistry& registry = errorRegistry();
    static std::once_flag once;
    std::call_once(once, [&registry] {
        registry.previous = XSetErrorHandler(handleXError);
        registry.previousIO = XSetIOErrorHandler(handleIOError);
    });
    std::lock_guard lock(registry.mutex);
    registry.errorCounts[display] = 0;
}

void unregisterDisplay(Display* display) {
    XErrorRegistry& registry = errorRegistry();
    std::lock_guard lock(registry.mutex);
    registry.errorCounts.erase(display);
}

}  // namespace

void X11Keyboard::markBroken(Display*, void* self) {
    // Returning (instead of exiting, as Xlib's own handler does) leaves the connection marked
    // broken; every later call on it fails quietly.
    static_cast<X11Keyboard*>(self)->broken_ = true;
}

Expected<std::unique_ptr<X11Keyboard>> X11Keyboard::open(const std::string& displayName) {
    using Result = Expected<std::unique_ptr<X11Keyboard>>;
    Display* display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (!display) {
        return Result::failure("cannot open the X display \"" +
                               std::string(XDisplayName(displayName.c_str())) + "\"");
    }
    std::unique_ptr<X11Keyboard> keyboard(new X11Keyboard);
    keyboard->display_ = display;
    registerDisplay(display);
    XSetIOErrorExitHandler(display, markBroken, keyboard.get());

    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    keyboard->hasXTest_ = XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor);
    int opcode = 0, xkbMajor = XkbMajorVersion, xkbMinor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &keyboard->xkbEventBase_, &errorBase, &xkbMajor,
                           &xkbMinor))
        return Result::failure("the X server has no XKB extension");
    xcb_connection_t* connection = XGetXCBConnection(display);
    if (!xkb_x11_setup_xkb_extension(
            connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return Result::failure("the X server's XKB extension is too old");
    keyboard->deviceId_ = xkb_x11_get_core_keyboard_device_id(connection);
    if (keyboard->deviceId_ < 0) return Result::failure("the X server names no core keyboard");
    // What makes the keymap stale, and the group and lock changes typing must start from.
    const unsigned long keymapEvents = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;
    XkbSelectEvents(display, XkbUseCoreKbd, keymapEvents, keymapEvents);
    const unsigned long stateDetails = XkbGroupStateMask | XkbModifierLockMask;
    XkbSelectEventDetails(display, XkbUseCoreKbd, XkbStateNotify, stateDetails, stateDetails);

    keyboard->context_.reset(xkb_context_new(static_cast<xkb_context_flags>(
        XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES)));
    if (!keyboard->context_) return Result::failure("cannot create an xkb context");
    xkb_context_set_log_fn(keyboard->context_.get(),
                           [](xkb_context*, xkb_log_level, const char*, va_list) {});
    if (Outcome read = keyboard->readKeyboard(); !read) return Result::failure(read);
    return keyboard;
}

X11Keyboard::~X11Keyboard() {
    if (!display_) return;
    XCloseDisplay(display_);
    unregisterDisplay(display_);
}

Outcome X11Keyboard::readKeyboard() {
    xcb_connection_t* connection = XGetXCBConnection(display_);
    XkbKeymapPtr keymap(xkb_x11_keymap_new_from_device(context_.get(), connection, deviceId_,
                                                       XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) return Outcome::failure("cannot read the X server's keyboard map");
    const XkbStatePtr state(xkb_x11_state_new_from_device(keymap.get(), connection, deviceId_));
    if (!state) return Outcome::failure("cannot read the X server's keyboard state");
    locks_.group = xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE);
    locks_.lockedModifiers = xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_LOCKED);
    planner_ = std::make_shared<const KeyPlanner>(std::move(keymap));
    keymapStale_ = false;
    return Outcome::success();
}

bool X11Keyboard::refresh() {
    if (broken_) return false;
    // XPending reads what has arrived without a round trip; a closed connection shows here.
    while (!broken_ && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type != xkbEventBase_) continue;
        const auto& xkb = reinterpret_cast<const XkbEvent&>(event);
        if (xkb.any.xkb_type == XkbStateNotify) {
            locks_.group = static_cast<std::uint32_t>(xkb.state.group);
            locks_.lockedModifiers = xkb.state.locked_mods;
        } else {
            keymapStale_ = true;
        }
    }
    if (broken_) return false;
    if (keymapStale_ && !readKeyboard()) return !broken_;  // the old keymap stays in use
    return !broken_;
}

int X11Keyboard::errorCount() const {
    XErrorRegistry& registry = errorRegistry();
    std::lock_guard lock(registry.mutex);
    const auto ours = registry.errorCounts.find(display_);
    return ours == registry.errorCounts.end() ? 0 : ours->second;
}

}  // namespace vantari
