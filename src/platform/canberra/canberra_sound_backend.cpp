/*
 * Plays the scan and error sounds through a libcanberra context on the user's GTK sound theme, and
 * rings the bell callback instead when there is no context or a play fails. lookUpScanSound must
 * succeed first; until then every play rings the bell. After a failed scan play, silentWith_ keeps
 * a snapshot of the sound outputs, and libcanberra is asked again only once a new snapshot differs
 * from it. While that snapshot is kept, stopScanSound and playErrorSound leave libcanberra alone
 * too.
 */
#include "platform/canberra/canberra_sound_backend.h"

#include <canberra.h>

#include <cstdint>
#include <fstream>
#include <sstream>

#include "common/text.h"
#include "common/xdg_dirs.h"

namespace vantari {
namespace {

// Every scan sound carries this id, so cancelling it stops the previous one.
constexpr std::uint32_t kScanSoundId = 1;
// A separate id, so cancelling an earlier error sound never stops a scan sound that is playing.
constexpr std::uint32_t kErrorSoundId = 2;

}  // namespace

std::optional<std::string> soundThemeFromGtkSettings(std::string_view text) {
    std::istringstream lines{std::string(text)};
    std::string line;
    bool inSettings = false;
    std::optional<std::string> theme;
    // Later matching lines override earlier ones: "gtk-sound-theme-name=a" followed by
    // "gtk-sound-theme-name=" gives none.
    while (std::getline(lines, line)) {
        const std::string entry(trim(line));
        if (entry.empty() || entry[0] == '#' || entry[0] == ';') continue;
        if (entry[0] == '[') {
            // Only an exact "[Settings]" header turns matching on, and any other header turns it
            // off.
            inSettings = entry == "[Settings]";
            continue;
        }
        const auto equals = entry.find('=');
        if (!inSettings || equals == std::string::npos) continue;
        // Both the key and the value are trimmed, so "gtk-sound-theme-name = freedesktop" also
        // matches.
        if (trim(std::string_view(entry).substr(0, equals)) != "gtk-sound-theme-name") continue;
        const std::string value(stripQuotes(trim(std::string_view(entry).substr(equals + 1))));
        theme = value.empty() ? std::nullopt : std::optional<std::string>(value);
    }
    return theme;
}

std::optional<std::string> userSoundTheme() {
    const auto configHome = xdg::configHome();
    if (!configHome) return std::nullopt;
    const std::string& config = *configHome;
    // gtk-4.0 is read only when the gtk-3.0 file is missing or names no theme.
    for (const char* gtk : {"/gtk-3.0/settings.ini", "/gtk-4.0/settings.ini"}) {
        std::ifstream file(config + gtk);
        if (!file) continue;
        std::stringstream text;
        text << file.rdbuf();
        if (auto theme = soundThemeFromGtkSettings(text.str())) return theme;
    }
    return std::nullopt;
}

struct CanberraSoundBackend::Context {
    ca_context* handle = nullptr;
    ~Context() {
        if (handle) ca_context_destroy(handle);
    }
};

CanberraSoundBackend::CanberraSoundBackend(std::function<void()> bell, std::string eventId,
                                           std::function<SoundOutputs()> lookAtOutputs)
    : bell_(std::move(bell)),
      eventId_(std::move(eventId)),
      lookAtOutputs_(lookAtOutputs ? std::move(lookAtOutputs) : std::function<SoundOutputs()>([] {
          return lookAtSoundOutputs();
      })) {}

CanberraSoundBackend::~CanberraSoundBackend() = default;

bool CanberraSoundBackend::lookUpScanSound() {
    // The context is built locally, so a failed create leaves context_ as it was; ~Context skips a
    // null handle.
    auto context = std::make_unique<Context>();
    if (ca_context_create(&context->handle) != CA_SUCCESS) return false;
    ca_context_change_props(context->handle, CA_PROP_APPLICATION_NAME, "Vantari",
                            CA_PROP_APPLICATION_ID, "vantari", nullptr);
    if (const auto theme = userSoundTheme()) {
        ca_context_change_props(context->handle, CA_PROP_CANBERRA_XDG_THEME_NAME, theme->c_str(),
                                nullptr);
    }
    context_ = std::move(context);
    return true;
}

void CanberraSoundBackend::stopScanSound() {
    // While silent, no libcanberra sound was started, so there is nothing to cancel.
    if (context_ && !silentWith_) ca_context_cancel(context_->handle, kScanSoundId);
}

void CanberraSoundBackend::playScanSound() {
    if (!context_) return beep();
    if (silentWith_) {
        SoundOutputs now = lookAtOutputs_();
        // Suppose the snapshot was taken with no /dev/snd node. Plugging in a device creates it
        // and changes the snapshot, so the sound is tried again.
        if (now == *silentWith_) return beep();
        silentWith_.reset();
    }
    // Looked at before the try, so an output that comes during it is tried next time.
    SoundOutputs before = lookAtOutputs_();
    ++playAttempts_;
    const int result = ca_context_play(context_->handle, kScanSoundId, CA_PROP_EVENT_ID,
                                       eventId_.c_str(), CA_PROP_MEDIA_ROLE, "event", nullptr);
    if (result == CA_SUCCESS) return;
    // CA_ERROR_NOTFOUND: neither the theme nor its fallbacks have the sound, which says
    // nothing about the outputs. Anything else: no output took it.
    if (result != CA_ERROR_NOTFOUND) silentWith_ = std::move(before);
    beep();
}

void CanberraSoundBackend::playErrorSound() {
    // Rare and never repeated quickly: it goes without the scan sound's output bookkeeping.
    if (!context_ || silentWith_) return beep();
    ca_context_cancel(context_->handle, kErrorSoundId);
    if (ca_context_play(context_->handle, kErrorSoundId, CA_PROP_EVENT_ID, "dialog-error",
                        CA_PROP_MEDIA_ROLE, "event", nullptr) != CA_SUCCESS)
        beep();
}

void CanberraSoundBackend::beep() {
    if (bell_) bell_();
}

}  // namespace vantari
