// The libcanberra scan sound: theme look-up, and the bell where no sound can be played.
#include "output/sound_canberra.h"

#include <glob.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "output/sound.h"
#include "support/output/scoped_environment.h"

namespace vantari {
namespace {

using testing::ScopedEnvironment;

bool exists(const std::string& pattern) {
    glob_t found{};
    const bool any = glob(pattern.c_str(), 0, nullptr, &found) == 0 && found.gl_pathc > 0;
    globfree(&found);
    return any;
}

// A machine where libcanberra could reach a speaker: an ALSA playback device or a sound server.
bool soundDeviceMayExist() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return exists("/dev/snd/pcmC*p") ||
           (runtime && (exists(std::string(runtime) + "/pulse/native") ||
                        exists(std::string(runtime) + "/pipewire-0")));
}

TEST(ThemeSoundTest, FoundInTheFreedesktopThemeAndTheUsersDataFirst) {
    ScopedEnvironment dataDirs("XDG_DATA_DIRS", "/usr/share");
    char home[] = "/tmp/vantari-sounds-XXXXXX";
    ASSERT_TRUE(mkdtemp(home));
    ScopedEnvironment dataHome("XDG_DATA_HOME", home);

    EXPECT_EQ(findThemeSound(kScanSoundName), "/usr/share/sounds/freedesktop/stereo/message.oga");
    EXPECT_EQ(findThemeSound("no-such-sound"), "");
    EXPECT_EQ(findThemeSound("../stereo/message"), "");

    const std::string userDir = std::string(home) + "/sounds/freedesktop/stereo";
    ASSERT_EQ(system(("mkdir -p " + userDir).c_str()), 0);
    std::ofstream(userDir + "/message.wav") << "RIFF";
    EXPECT_EQ(findThemeSound(kScanSoundName), userDir + "/message.wav");
    ASSERT_EQ(system((std::string("rm -rf ") + home).c_str()), 0);
}

class CanberraSoundTest : public ::testing::Test {
protected:
    void TearDown() override { Sound::setBackend(nullptr); }
    int bells = 0;
};

TEST_F(CanberraSoundTest, ASoundMissingFromTheThemeRingsTheBellEveryTime) {
    auto backend = std::make_shared<CanberraSoundBackend>([this] { ++bells; }, "no-such-sound");
    EXPECT_FALSE(backend->lookUpScanSound());
    Sound::setBackend(backend);
    Sound::playScan();
    Sound::playScan();
    EXPECT_EQ(bells, 2);
}

TEST_F(CanberraSoundTest, WithoutASoundDeviceTheRealPathRingsTheBell) {
    if (soundDeviceMayExist()) GTEST_SKIP() << "a sound device exists here; the sound may play";
    ScopedEnvironment dataDirs("XDG_DATA_DIRS", "/usr/share");
    auto backend = std::make_shared<CanberraSoundBackend>([this] { ++bells; });
    ASSERT_TRUE(backend->lookUpScanSound()) << "sound-theme-freedesktop is not installed";
    Sound::setBackend(backend);
    Sound::playScan();
    Sound::playScan();
    EXPECT_EQ(bells, 2);
}

}  // namespace
}  // namespace vantari
