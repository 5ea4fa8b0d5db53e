#include "output/system_key_backend.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "output/keyboard_portal.h"
#include "output/keyboard_uinput.h"
#include "output/keyboard_wayland.h"
#include "output/keyboard_xtest.h"
#include "output/sound_canberra.h"
#include "output/uinput_device.h"

namespace vantari {
namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// A session bus to ask for the portal: named in the environment, or the per-user bus socket.
bool sessionBusReachable() {
    if (isSet("DBUS_SESSION_BUS_ADDRESS")) return true;
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    return runtimeDir && *runtimeDir &&
           ::stat((std::string(runtimeDir) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace

KeySessionFacts currentKeySessionFacts() {
    KeySessionFacts facts;
    const char* sessionType = std::getenv("XDG_SESSION_TYPE");
    facts.wayland =
        (sessionType && std::strcmp(sessionType, "wayland") == 0) || isSet("WAYLAND_DISPLAY");
    facts.xtestReachable = isSet("DISPLAY") && xtestAvailable();
    facts.uinputWritable = uinputWritable();
    facts.virtualKeyboardOffered = facts.wayland && virtualKeyboardOffered();
    facts.portalAvailable = facts.wayland && !facts.virtualKeyboardOffered &&
                            sessionBusReachable() && remoteDesktopPortalAvailable();
    return facts;
}

KeyBackendKind chooseKeyBackend(const KeySessionFacts& facts) {
    if (facts.wayland && facts.virtualKeyboardOffered) return KeyBackendKind::virtualKeyboard;
    if (facts.wayland && facts.portalAvailable) return KeyBackendKind::portal;
    if (facts.wayland && facts.uinputWritable) return KeyBackendKind::uinput;
    if (facts.xtestReachable) return KeyBackendKind::xtest;
    return KeyBackendKind::uinput;
}

std::shared_ptr<KeyBackend> makeSystemKeyBackend(PortalTokenStore portalTokens) {
    switch (chooseKeyBackend(currentKeySessionFacts())) {
        case KeyBackendKind::xtest:
            return std::make_shared<XTestKeyBackend>();
        case KeyBackendKind::virtualKeyboard:
            return makeVirtualKeyboardBackend();
        case KeyBackendKind::portal:
            return makePortalKeyBackend(std::move(portalTokens));
        case KeyBackendKind::uinput:
            break;
    }
    return makeUinputKeyBackend();
}

std::shared_ptr<SoundBackend> makeSystemSoundBackend(std::function<void()> bell) {
    return std::make_shared<CanberraSoundBackend>(std::move(bell));
}

}  // namespace vantari
