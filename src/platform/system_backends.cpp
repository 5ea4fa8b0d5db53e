#include "platform/system_backends.h"

#include <cstdlib>
#include <string_view>

#include "common/xdg_dirs.h"

#if VANTARI_WITH_X11
#include "platform/x11/xtest_key_backend.h"
#endif
#if VANTARI_WITH_WAYLAND
#include "platform/wayland/virtual_keyboard_backend.h"
#endif
#if VANTARI_WITH_PORTAL
#include "platform/portal/portal_key_backend.h"
#include "platform/portal/portal_presence_check.h"
#endif
#if VANTARI_WITH_UINPUT
#include "platform/uinput/uinput_device.h"
#include "platform/uinput/uinput_key_backend.h"
#endif
#if VANTARI_WITH_CANBERRA
#include "platform/canberra/canberra_sound_backend.h"
#endif

namespace vantari {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

#if !VANTARI_WITH_CANBERRA
// Without libcanberra every scan sounds the desktop bell.
class BellOnlySoundBackend final : public SoundBackend {
public:
    explicit BellOnlySoundBackend(std::function<void()> bell) : bell_(std::move(bell)) {}
    bool lookUpScanSound() override { return false; }
    void stopScanSound() override {}
    void playScanSound() override {}
    void beep() override {
        if (bell_) bell_();
    }

private:
    std::function<void()> bell_;
};
#endif

}  // namespace

bool isWaylandSession() {
    return environment("XDG_SESSION_TYPE") == "wayland" || !environment("WAYLAND_DISPLAY").empty();
}

KeyRouteProviders systemKeyRouteProviders([[maybe_unused]] WarningSink warn,
                                          [[maybe_unused]] PortalTokenStore portalTokens) {
    KeyRouteProviders providers;
    providers.waylandSession = isWaylandSession;
    providers.sessionIdentity = [] {
        return environment("XDG_SESSION_TYPE") + '\n' + environment("WAYLAND_DISPLAY") + '\n' +
               environment("DISPLAY");
    };
#if VANTARI_WITH_X11
    providers.makeXTest = [warn] { return std::make_shared<XTestKeyBackend>("", warn); };
#endif
#if VANTARI_WITH_WAYLAND
    providers.virtualKeyboardOffered = [] { return virtualKeyboardOffered(); };
    providers.makeVirtualKeyboard = [] { return makeVirtualKeyboardBackend(); };
#endif
#if VANTARI_WITH_PORTAL
    // One check per session, made at its first use (on the GUI thread, where its answer
    // arrives); without a session bus there is no portal to ask.
    auto portal = std::make_shared<std::shared_ptr<PortalPresenceCheck>>();
    const auto check = [portal]() -> PortalPresenceCheck* {
        if (!*portal && xdg::sessionBusReachable()) *portal = makePortalPresenceCheck();
        return portal->get();
    };
    providers.portalPresence = [check] {
        PortalPresenceCheck* portalCheck = check();
        return portalCheck ? portalCheck->presence() : PortalPresence::absent;
    };
    providers.recheckPortal = [check] {
        if (PortalPresenceCheck* portalCheck = check()) portalCheck->recheck();
    };
    providers.makePortal = [portalTokens] { return makePortalKeyBackend(portalTokens); };
#endif
#if VANTARI_WITH_UINPUT
    providers.uinputWritable = [] { return uinputWritable(); };
    providers.makeUinput = [warn] { return makeUinputKeyBackend(warn); };
#endif
    return providers;
}

std::shared_ptr<KeyBackend> makeSystemKeyBackend(WarningSink warn, PortalTokenStore portalTokens) {
    return std::make_shared<RoutingKeyBackend>(
        systemKeyRouteProviders(std::move(warn), std::move(portalTokens)));
}

std::shared_ptr<SoundBackend> makeSystemSoundBackend(std::function<void()> bell) {
#if VANTARI_WITH_CANBERRA
    return std::make_shared<CanberraSoundBackend>(std::move(bell));
#else
    return std::make_shared<BellOnlySoundBackend>(std::move(bell));
#endif
}

std::string builtRoutesDescription() {
    std::string routes;
    const auto add = [&routes](bool built, std::string_view name) {
        if (!built) return;
        if (!routes.empty()) routes += ", ";
        routes += name;
    };
    add(VANTARI_WITH_X11, "xtest");
    add(VANTARI_WITH_WAYLAND, "wayland-virtual-keyboard");
    add(VANTARI_WITH_PORTAL, "remote-desktop-portal");
    add(VANTARI_WITH_UINPUT, "uinput");
    if (routes.empty()) routes = "none";
    return "typing routes: " + routes +
           "; scan sound: " + (VANTARI_WITH_CANBERRA ? "libcanberra" : "desktop bell only");
}

}  // namespace vantari
