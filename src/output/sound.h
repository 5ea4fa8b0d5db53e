// The acknowledgement sound of a scan.
#pragma once

#include <memory>

#include "output/scoped_backend.h"

namespace vantari {

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Looks the scan sound up; called once per installed backend. False: no such sound.
    virtual bool lookUpScanSound() = 0;
    virtual void stopScanSound() = 0;
    virtual void playScanSound() = 0;  // never blocks
    // The sound theme's error sound; the bell without one. Never blocks.
    virtual void playErrorSound() = 0;
    virtual void beep() = 0;  // the desktop bell
};

class Sound {
public:
    Sound() = delete;

    // Stops the scan sound and plays it again from the start; the bell when there is none.
    // Returns at once.
    static void playScan();
    // A card that was presented but could not be read; the bell when there is no sound.
    // Returns at once.
    static void playError();

    // The one door to the sound backend (main, or a test's fake); the next playScan looks the
    // sound up again. Prefer ScopedSoundBackend, which puts the previous backend back.
    static void setBackend(std::shared_ptr<SoundBackend> backend);
    static std::shared_ptr<SoundBackend> backend();
};

using ScopedSoundBackend = ScopedBackend<Sound, SoundBackend>;

}  // namespace vantari
