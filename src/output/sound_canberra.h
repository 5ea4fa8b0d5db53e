// The scan sound through libcanberra: a short event sound of the freedesktop sound theme.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "output/sound.h"

namespace vantari {

// The event sound played on a scan: "message", a third of a second long.
inline constexpr const char* kScanSoundName = "message";

class CanberraSoundBackend final : public SoundBackend {
  public:
    // `bell` sounds the desktop bell (the tray application passes QApplication::beep); it is
    // used where the sound cannot be found or cannot be played (no sound device).
    explicit CanberraSoundBackend(std::function<void()> bell,
                                  std::string soundName = kScanSoundName);
    ~CanberraSoundBackend() override;
    CanberraSoundBackend(const CanberraSoundBackend&) = delete;
    CanberraSoundBackend& operator=(const CanberraSoundBackend&) = delete;

    // Finds the sound's file in the freedesktop theme and opens a libcanberra context.
    bool lookUpScanSound() override;
    void stopScanSound() override;
    // Starts the sound and returns at once; the bell instead when libcanberra cannot play it.
    void playScanSound() override;
    void beep() override;

  private:
    struct Context;
    std::function<void()> bell_;
    std::string soundName_;
    std::string soundFile_;
    std::unique_ptr<Context> context_;
};

// The file of `soundName` in the freedesktop sound theme ("stereo" subfolder, .oga/.ogg/.wav)
// under $XDG_DATA_HOME and $XDG_DATA_DIRS, as the sound theme specification lays it out;
// empty when there is none.
std::string findThemeSound(const std::string& soundName);

}  // namespace vantari
