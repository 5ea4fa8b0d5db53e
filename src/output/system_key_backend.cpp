/*
 * Builds the desktop's real key and sound backends. systemKeyRouteProviders fills a
 * KeyRouteProviders with callbacks that probe the environment and make each route's backend when
 * asked. makeSystemKeyBackend hands these callbacks to a RoutingKeyBackend. portalPresence and
 * recheckPortal share one portal presence check. It is made at their first use once a session bus
 * is found, and kept from then on.
 */
#include "output/system_key_backend.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include "output/keyboard_portal.h"
#include "output/keyboard_uinput.h"
#include "output/keyboard_wayland.h"
#include "output/keyboard_xtest.h"
#include "output/sound_canberra.h"
#include "output/uinput_device.h"

namespace vantari {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable reads as empty, the same as one set to nothing.
    return value ? value : "";
}

// A session bus to ask for the portal: named in the environment, or the per-user bus socket.
bool sessionBusReachable() {
    // A named address is taken as reachable without connecting to it.
    if (!environment("DBUS_SESSION_BUS_ADDRESS").empty()) return true;
    const std::string runtimeDir = environment("XDG_RUNTIME_DIR");
    struct stat info {};
    // Otherwise there must be a socket at $XDG_RUNTIME_DIR/bus.
    return !runtimeDir.empty() && ::stat((runtimeDir + "/bus").c_str(), &info) == 0 &&
           S_ISSOCK(info.st_mode);
}

}  // namespace

bool isWaylandSession() {
    return environment("XDG_SESSION_TYPE") == "wayland" || !environment("WAYLAND_DISPLAY").empty();
}

KeyRouteProviders systemKeyRouteProviders(WarningSink warn, PortalTokenStore portalTokens) {
    KeyRouteProviders providers;
    providers.waylandSession = isWaylandSession;
    // Joins the three variables with newlines, so a change in any one of them gives a different
    // string.
    providers.sessionIdentity = [] {
        return environment("XDG_SESSION_TYPE") + '\n' + environment("WAYLAND_DISPLAY") + '\n' +
               environment("DISPLAY");
    };
    // The empty display name means $DISPLAY.
    providers.makeXTest = [warn] { return std::make_shared<XTestKeyBackend>("", warn); };
    providers.virtualKeyboardOffered = [] { return virtualKeyboardOffered(); };
    providers.makeVirtualKeyboard = [] { return makeVirtualKeyboardBackend(); };
    // One check per session, made at its first use (on the GUI thread, where its answer
    // arrives); without a session bus there is no portal to ask.
    auto portal = std::make_shared<std::shared_ptr<PortalPresenceCheck>>();
    const auto check = [portal]() -> PortalPresenceCheck* {
        // Stays empty while no bus is reachable or while the factory returns null, so later calls
        // try again.
        if (!*portal && sessionBusReachable()) *portal = makePortalPresenceCheck();
        return portal->get();
    };
    providers.portalPresence = [check] {
        PortalPresenceCheck* portalCheck = check();
        // With no check, the portal counts as absent.
        return portalCheck ? portalCheck->presence() : PortalPresence::absent;
    };
    providers.recheckPortal = [check] {
        // Without a session bus there is nothing to recheck.
        if (PortalPresenceCheck* portalCheck = check()) portalCheck->recheck();
    };
    providers.makePortal = [portalTokens] { return makePortalKeyBackend(portalTokens); };
    providers.uinputWritable = [] { return uinputWritable(); };
    providers.makeUinput = [warn] { return makeUinputKeyBackend(warn); };
    return providers;
}

std::shared_ptr<KeyBackend> makeSystemKeyBackend(WarningSink warn, PortalTokenStore portalTokens) {
    return std::make_shared<RoutingKeyBackend>(
        systemKeyRouteProviders(std::move(warn), std::move(portalTokens)));
}

std::shared_ptr<SoundBackend> makeSystemSoundBackend(std::function<void()> bell) {
    return std::make_shared<CanberraSoundBackend>(std::move(bell));
}

}  // namespace vantari
