/*
 * Plays the scan sound through libcanberra from a file found in the freedesktop sound theme.
 * lookUpScanSound resolves the file and creates the context. Until it has done both, playScanSound
 * has no context and rings the bell instead. Every play and cancel uses one id, so stopScanSound
 * cuts off the previous scan sound before the next one starts.
 */
#include "output/sound_canberra.h"

#include <canberra.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace vantari {
namespace {

// Every scan sound carries this id, so cancelling it stops the previous one.
constexpr std::uint32_t kScanSoundId = 1;

// Returns the user's data directory first, from $XDG_DATA_HOME or else $HOME/.local/share, and
// then each entry of $XDG_DATA_DIRS, so a sound in the user's theme is found before a system one.
std::vector<std::string> soundDataDirs() {
    std::vector<std::string> dirs;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome && *dataHome) {
        dirs.emplace_back(dataHome);
    } else if (home && *home) {
        dirs.push_back(std::string(home) + "/.local/share");
    }
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    // An unset or empty list falls back to /usr/local/share and /usr/share. Empty entries between
    // colons are skipped.
    std::istringstream list(dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share");
    for (std::string dir; std::getline(list, dir, ':');) {
        if (!dir.empty()) dirs.push_back(dir);
    }
    return dirs;
}

}  // namespace

struct CanberraSoundBackend::Context {
    ca_context* handle = nullptr;
    ~Context() {
        if (handle) ca_context_destroy(handle);
    }
};

std::string findThemeSound(const std::string& soundName) {
    // A name with a slash could reach outside the stereo folder, so it finds nothing, as does an
    // empty name.
    if (soundName.empty() || soundName.find('/') != std::string::npos) return {};
    for (const std::string& dir : soundDataDirs()) {
        // The first readable file wins, with the directory order first and then .oga before .ogg
        // before .wav.
        for (const char* extension : {".oga", ".ogg", ".wav"}) {
            const std::string path = dir + "/sounds/freedesktop/stereo/" + soundName + extension;
            if (access(path.c_str(), R_OK) == 0) return path;
        }
    }
    return {};
}

CanberraSoundBackend::CanberraSoundBackend(std::function<void()> bell, std::string soundName)
    : bell_(std::move(bell)), soundName_(std::move(soundName)) {}

CanberraSoundBackend::~CanberraSoundBackend() = default;

bool CanberraSoundBackend::lookUpScanSound() {
    soundFile_ = findThemeSound(soundName_);
    if (soundFile_.empty()) return false;
    auto context = std::make_unique<Context>();
    // On failure the handle stays null, so the Context's destructor destroys nothing. context_
    // keeps what it held before.
    if (ca_context_create(&context->handle) != CA_SUCCESS) return false;
    ca_context_change_props(context->handle, CA_PROP_APPLICATION_NAME, "Vantari",
                            CA_PROP_APPLICATION_ID, "vantari", nullptr);
    context_ = std::move(context);
    return true;
}

void CanberraSoundBackend::stopScanSound() {
    if (context_) ca_context_cancel(context_->handle, kScanSoundId);
}

void CanberraSoundBackend::playScanSound() {
    // Without a context the result counts as a failure, so the bell sounds instead.
    const int result =
        context_ ? ca_context_play(context_->handle, kScanSoundId, CA_PROP_MEDIA_FILENAME,
                                   soundFile_.c_str(), CA_PROP_EVENT_ID, soundName_.c_str(),
                                   CA_PROP_MEDIA_ROLE, "event", nullptr)
                 : CA_ERROR_STATE;
    if (result != CA_SUCCESS) beep();
}

void CanberraSoundBackend::beep() {
    if (bell_) bell_();
}

}  // namespace vantari
