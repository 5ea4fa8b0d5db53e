#include "app/qt/output_backends.h"

#include <QApplication>

#include "app/syslog_system_log.h"
#include "output/keyboard.h"
#include "output/sound.h"
#include "output/system_key_backend.h"

namespace vantari {

void installOutputBackends() {
    // What a key backend could not do (a character no key types, a lost uinput device) goes to
    // the system log.
    Keyboard::setBackend(
        makeSystemKeyBackend([](const std::string& message) { SyslogSystemLog().write(message); }));
    Sound::setBackend(makeSystemSoundBackend([] { QApplication::beep(); }));
}

void removeOutputBackends() {
    Keyboard::setBackend(nullptr);
    Sound::setBackend(nullptr);
}

}  // namespace vantari
