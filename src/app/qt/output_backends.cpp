#include "app/qt/output_backends.h"

#include <QApplication>

#include <memory>

#include "output/keyboard.h"
#include "output/keyboard_xtest.h"
#include "output/sound.h"
#include "output/sound_canberra.h"

namespace vantari {

void installOutputBackends() {
    Keyboard::setBackend(std::make_shared<XTestKeyBackend>());
    Sound::setBackend(std::make_shared<CanberraSoundBackend>([] { QApplication::beep(); }));
}

void removeOutputBackends() {
    Keyboard::setBackend(nullptr);
    Sound::setBackend(nullptr);
}

}  // namespace vantari
