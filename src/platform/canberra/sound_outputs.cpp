#include "platform/canberra/sound_outputs.h"

#include <sys/stat.h>

#include <cstdlib>

namespace vantari {

namespace {

SoundOutputs::Place lookAt(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return {};
    // A node added to the folder changes its time; a server started again makes a new socket.
    return {true, info.st_ino,
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

}  // namespace

SoundOutputs lookAtSoundOutputs(const std::string& deviceFolder, const std::string& runtimeFolder) {
    SoundOutputs outputs;
    outputs.places[0] = lookAt(deviceFolder);
    if (!runtimeFolder.empty()) {
        outputs.places[1] = lookAt(runtimeFolder + "/pipewire-0");
        outputs.places[2] = lookAt(runtimeFolder + "/pulse/native");
    }
    return outputs;
}

SoundOutputs lookAtSoundOutputs() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return lookAtSoundOutputs("/dev/snd", runtime ? runtime : "");
}

}  // namespace vantari
