#include "output/system_key_backend.h"

#include <cstdlib>
#include <cstring>

#include "output/keyboard_uinput.h"
#include "output/keyboard_xtest.h"
#include "output/sound_canberra.h"
#include "output/uinput_device.h"

namespace vantari {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

bool isWaylandSession() {
    return environment("XDG_SESSION_TYPE") == "wayland" || !environment("WAYLAND_DISPLAY").empty();
}

KeyRouteProviders systemKeyRouteProviders(WarningSink warn) {
    KeyRouteProviders providers;
    providers.waylandSession = isWaylandSession;
    providers.sessionIdentity = [] {
        return environment("XDG_SESSION_TYPE") + '\n' + environment("WAYLAND_DISPLAY") + '\n' +
               environment("DISPLAY");
    };
    providers.makeXTest = [warn] { return std::make_shared<XTestKeyBackend>("", warn); };
    providers.uinputWritable = [] { return uinputWritable(); };
    providers.makeUinput = [warn] { return makeUinputKeyBackend(warn); };
    return providers;
}

std::shared_ptr<KeyBackend> makeSystemKeyBackend(WarningSink warn) {
    return std::make_shared<RoutingKeyBackend>(systemKeyRouteProviders(std::move(warn)));
}

std::shared_ptr<SoundBackend> makeSystemSoundBackend(std::function<void()> bell) {
    return std::make_shared<CanberraSoundBackend>(std::move(bell));
}

}  // namespace vantari
