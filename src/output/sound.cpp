#include "output/sound.h"

#include <mutex>
#include <utility>

namespace vantari {
namespace {

// The installed backend and what its one look-up found. playScan may be called from any
// thread; the look-up happens once per installed backend, under the mutex.
struct InstalledSound {
    std::mutex mutex;
    std::shared_ptr<SoundBackend> backend;
    bool lookedUp = false;
    bool found = false;
};

InstalledSound& installed() {
    static InstalledSound instance;
    return instance;
}

// The backend to play through, with the mutex held: null when none is installed, or when it
// found no sound in the theme (it has rung the bell instead).
SoundBackend* themedBackend(InstalledSound& slot) {
    if (!slot.backend) return nullptr;
    if (!slot.lookedUp) {
        slot.found = slot.backend->lookUpScanSound();
        slot.lookedUp = true;
    }
    if (!slot.found) {
        slot.backend->beep();
        return nullptr;
    }
    return slot.backend.get();
}

}  // namespace

void Sound::playScan() {
    auto& slot = installed();
    std::lock_guard lock(slot.mutex);
    if (SoundBackend* backend = themedBackend(slot)) {
        backend->stopScanSound();
        backend->playScanSound();
    }
}

void Sound::playError() {
    auto& slot = installed();
    std::lock_guard lock(slot.mutex);
    if (SoundBackend* backend = themedBackend(slot)) backend->playErrorSound();
}

void Sound::setBackend(std::shared_ptr<SoundBackend> backend) {
    auto& slot = installed();
    std::shared_ptr<SoundBackend> previous;
    {
        std::lock_guard lock(slot.mutex);
        previous = std::exchange(slot.backend, std::move(backend));
        slot.lookedUp = false;
        slot.found = false;
    }
}

std::shared_ptr<SoundBackend> Sound::backend() {
    auto& slot = installed();
    std::lock_guard lock(slot.mutex);
    return slot.backend;
}

}  // namespace vantari
