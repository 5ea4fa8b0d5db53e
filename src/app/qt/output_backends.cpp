#include "app/qt/output_backends.h"

#include <QApplication>

#include "output/keyboard.h"
#include "output/sound.h"
#include "output/system_key_backend.h"

namespace vantari {

void installOutputBackends() {
    Keyboard::setBackend(makeSystemKeyBackend());
    Sound::setBackend(makeSystemSoundBackend([] { QApplication::beep(); }));
}

void removeOutputBackends() {
    Keyboard::setBackend(nullptr);
    Sound::setBackend(nullptr);
}

}  // namespace vantari
