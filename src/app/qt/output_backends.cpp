#include "app/qt/output_backends.h"

#include <QApplication>

#include "output/keyboard.h"
#include "output/sound.h"
#include "output/system_key_backend.h"
#include "settings/settings.h"

namespace vantari {

void installOutputBackends() {
    Keyboard::setBackend(makeSystemKeyBackend(
        {[] { return Settings::shared().portalRestoreToken(); },
         [](const std::string& token) { Settings::shared().setPortalRestoreToken(token); }}));
    Sound::setBackend(makeSystemSoundBackend([] { QApplication::beep(); }));
}

void removeOutputBackends() {
    Keyboard::setBackend(nullptr);
    Sound::setBackend(nullptr);
}

}  // namespace vantari
