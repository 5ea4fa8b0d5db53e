// The scan sound through libcanberra: a short event sound of the user's XDG sound theme.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "output/sound.h"
#include "platform/canberra/sound_outputs.h"

namespace vantari {

// The event sound played on a scan: "message", a third of a second long.
inline constexpr const char* kScanSoundName = "message";

class CanberraSoundBackend final : public SoundBackend {
public:
    // `bell` sounds the desktop bell (the tray application passes QApplication::beep); it is
    // used where the sound is missing from the theme or cannot be played (no sound device).
    // `lookAtOutputs` tells whether a sound output came or went (lookAtSoundOutputs by default).
    explicit CanberraSoundBackend(std::function<void()> bell, std::string eventId = kScanSoundName,
                                  std::function<SoundOutputs()> lookAtOutputs = {});
    ~CanberraSoundBackend() override;
    CanberraSoundBackend(const CanberraSoundBackend&) = delete;
    CanberraSoundBackend& operator=(const CanberraSoundBackend&) = delete;

    // Opens a libcanberra context on the user's sound theme. libcanberra finds the sound by its
    // event id when it plays it, so a sound missing from the theme shows there.
    bool lookUpScanSound() override;
    void stopScanSound() override;
    // Starts the sound and returns at once; the bell instead when libcanberra reports the sound
    // missing or cannot play it. Once it could not play, libcanberra is asked again only after
    // a sound output came or went: on a machine without one, each try costs milliseconds of
    // its drivers looking for a device.
    void playScanSound() override;
    // The theme's "dialog-error"; the bell when libcanberra cannot play it.
    void playErrorSound() override;
    void beep() override;

    // How often libcanberra was asked to play.
    int playAttempts() const { return playAttempts_; }

private:
    struct Context;
    std::function<void()> bell_;
    std::string eventId_;
    std::function<SoundOutputs()> lookAtOutputs_;
    std::unique_ptr<Context> context_;
    // The sound outputs as they were when the sound could not be played; none while it can.
    std::optional<SoundOutputs> silentWith_;
    int playAttempts_ = 0;
};

// The value of gtk-sound-theme-name in a GTK settings.ini text (where GTK, and the desktops
// that keep GTK in step with their own setting, record the user's sound theme); none when the
// text does not name one.
std::optional<std::string> soundThemeFromGtkSettings(std::string_view text);

// The user's sound theme from $XDG_CONFIG_HOME/gtk-3.0/settings.ini, then gtk-4.0; none: the
// freedesktop theme, libcanberra's default.
std::optional<std::string> userSoundTheme();

}  // namespace vantari
