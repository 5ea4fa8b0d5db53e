/*
 * Picks the platform backends at build time and at run time. The session type comes from
 * environment variables, and the typing routes in the build are wrapped in one RoutingKeyBackend.
 * Sound comes from libcanberra or, without it, from a backend that only rings the bell.
 * builtRoutesDescription lists the built routes in the order they are tried.
 */
#include "platform/system_backends.h"

#include <cstdlib>

#include "platform/built_key_routes.h"

#if VANTARI_WITH_CANBERRA
#include "platform/canberra/canberra_sound_backend.h"
#endif

namespace vantari {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable reads as empty, so callers compare strings without checking for null.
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
    void playErrorSound() override {}
    void beep() override {
        if (bell_) bell_();
    }

private:
    std::function<void()> bell_;
};
#endif

}  // namespace

bool isWaylandSession() {
    // Either signal is enough: XDG_SESSION_TYPE equal to wayland, or any non-empty WAYLAND_DISPLAY
    // even when the session type says otherwise.
    return environment("XDG_SESSION_TYPE") == "wayland" || !environment("WAYLAND_DISPLAY").empty();
}

KeySessionProviders systemKeySession() {
    return {isWaylandSession, [] {
                // The three variables joined by newlines, for example "wayland\nwayland-0\n:0".
                return environment("XDG_SESSION_TYPE") + '\n' + environment("WAYLAND_DISPLAY") +
                       '\n' + environment("DISPLAY");
            }};
}

std::shared_ptr<RoutingKeyBackend> makeSystemKeyBackend(WarningSink warn,
                                                        PortalTokenStore portalTokens) {
    return std::make_shared<RoutingKeyBackend>(
        systemKeySession(), builtKeyRoutes({std::move(warn), std::move(portalTokens)}));
}

std::shared_ptr<SoundBackend> makeSystemSoundBackend(std::function<void()> bell) {
#if VANTARI_WITH_CANBERRA
    return std::make_shared<CanberraSoundBackend>(std::move(bell));
#else
    return std::make_shared<BellOnlySoundBackend>(std::move(bell));
#endif
}

std::string builtRoutesDescription() {
    // An empty context is enough to read the route names; no backend is made here.
    auto routes = builtKeyRoutes({});
    sortKeyRoutes(routes);  // named as they are tried
    std::string names;
    for (const KeyRouteRegistration& route : routes) {
        if (!names.empty()) names += ", ";
        names += route.name;
    }
    // A build with no typing route reports "typing routes: none".
    if (names.empty()) names = "none";
    return "typing routes: " + names +
           "; scan sound: " + (VANTARI_WITH_CANBERRA ? "libcanberra" : "desktop bell only");
}

}  // namespace vantari
