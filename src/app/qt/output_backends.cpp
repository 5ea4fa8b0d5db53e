#include "app/qt/output_backends.h"

#include <QApplication>

#include <memory>

#include "output/keyboard.h"
#include "output/keyboard_xtest.h"
#include "output/sound.h"

namespace vantari {

namespace {

// Until a themed sound can be played: the desktop bell.
class BellSoundBackend final : public SoundBackend {
  public:
    bool lookUpScanSound() override { return false; }
    void stopScanSound() override {}
    void playScanSound() override {}
    void beep() override { QApplication::beep(); }
};

}  // namespace

void installOutputBackends() {
    Keyboard::setBackend(std::make_shared<XTestKeyBackend>());
    Sound::setBackend(std::make_shared<BellSoundBackend>());
}

void removeOutputBackends() {
    Keyboard::setBackend(nullptr);
    Sound::setBackend(nullptr);
}

}  // namespace vantari
