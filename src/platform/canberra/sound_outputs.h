// Where a sound output shows up on Linux: ALSA's device nodes (/dev/snd) and the sockets of
// the sound servers (PipeWire, PulseAudio) in the user's runtime folder. A look is three stat
// calls, cheap enough for every scan; two looks compare equal while nothing came or went.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <string>

namespace vantari {

struct SoundOutputs {
    struct Place {
        bool exists = false;
        ino_t inode = 0;
        std::int64_t modifiedNs = 0;
        bool operator==(const Place&) const = default;
    };
    std::array<Place, 3> places;  // the device folder, the PipeWire and the PulseAudio socket
    bool operator==(const SoundOutputs&) const = default;
};

// What is there now. `deviceFolder` is ALSA's; `runtimeFolder` the user's runtime folder
// ($XDG_RUNTIME_DIR), empty when there is none.
SoundOutputs lookAtSoundOutputs(const std::string& deviceFolder, const std::string& runtimeFolder);
// The same for this machine and session.
SoundOutputs lookAtSoundOutputs();

}  // namespace vantari
