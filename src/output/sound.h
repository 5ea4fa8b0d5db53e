// The acknowledgement sound of a scan.
#pragma once

#include <memory>
#include <utility>

namespace vantari {

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Looks the scan sound up; called once per installed backend. False: no such sound.
    virtual bool lookUpScanSound() = 0;
    virtual void stopScanSound() = 0;
    virtual void playScanSound() = 0;  // never blocks
    virtual void beep() = 0;           // the desktop bell
};

class Sound {
public:
    Sound() = delete;

    // Stops the scan sound and plays it again from the start; the bell when there is none.
    // Returns at once.
    static void playScan();

    // The one door to the sound backend (main, or a test's fake); the next playScan looks the
    // sound up again. Prefer ScopedSoundBackend, which puts the previous backend back.
    static void setBackend(std::shared_ptr<SoundBackend> backend);
    static std::shared_ptr<SoundBackend> backend();
};

// Installs a sound backend for its own lifetime, then puts back the one that was there.
class ScopedSoundBackend {
public:
    explicit ScopedSoundBackend(std::shared_ptr<SoundBackend> backend)
        : previous_(Sound::backend()) {
        Sound::setBackend(std::move(backend));
    }
    ~ScopedSoundBackend() { Sound::setBackend(std::move(previous_)); }
    ScopedSoundBackend(const ScopedSoundBackend&) = delete;
    ScopedSoundBackend& operator=(const ScopedSoundBackend&) = delete;

private:
    std::shared_ptr<SoundBackend> previous_;
};

}  // namespace vantari
