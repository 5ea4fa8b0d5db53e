// The libcanberra scan sound: the user's sound theme, and the bell where no sound can be played.
#include "platform/canberra/canberra_sound_backend.h"

#include <glob.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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

TEST(SoundThemeTest, TheUsersThemeComesFromTheGtkSettings) {
    const struct {
        const char* text;
        std::optional<std::string> theme;
    } cases[] = {
        {"[Settings]\ngtk-theme-name=Breeze\ngtk-sound-theme-name=ocean\n", "ocean"},
        {"[Settings]\n  gtk-sound-theme-name = \"Yaru\" \r\n", "Yaru"},
        {"[Settings]\n# gtk-sound-theme-name=ocean\n", std::nullopt},
        {"[Other]\ngtk-sound-theme-name=ocean\n", std::nullopt},
        {"[Settings]\ngtk-sound-theme-name=\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(soundThemeFromGtkSettings(c.text), c.theme) << c.text;

    char config[] = "/tmp/vantari-config-XXXXXX";
    ASSERT_TRUE(mkdtemp(config));
    ScopedEnvironment configHome("XDG_CONFIG_HOME", config);
    EXPECT_EQ(userSoundTheme(), std::nullopt);
    const std::string gtk4 = std::string(config) + "/gtk-4.0";
    ASSERT_EQ(mkdir(gtk4.c_str(), 0700), 0);
    std::ofstream(gtk4 + "/settings.ini") << "[Settings]\ngtk-sound-theme-name=ocean\n";
    EXPECT_EQ(userSoundTheme(), "ocean");
    ASSERT_EQ(system((std::string("rm -rf ") + config).c_str()), 0);
}

class CanberraSoundTest : public ::testing::Test {
protected:
    int bells = 0;
};

TEST_F(CanberraSoundTest, ASoundMissingFromTheThemeRingsTheBellEveryTime) {
    // libcanberra reports the sound missing when it is asked to play it (or, on a machine
    // without a sound device, that it cannot play at all): the bell either way.
    auto backend = std::make_shared<CanberraSoundBackend>([this] { ++bells; }, "no-such-sound");
    const ScopedSoundBackend installed(backend);
    Sound::playScan();
    Sound::playScan();
    EXPECT_EQ(bells, 2);
}

TEST_F(CanberraSoundTest, WithoutASoundDeviceTheRealPathRingsTheBell) {
    if (soundDeviceMayExist()) GTEST_SKIP() << "a sound device exists here; the sound may play";
    auto backend = std::make_shared<CanberraSoundBackend>([this] { ++bells; });
    const ScopedSoundBackend installed(backend);
    Sound::playScan();
    Sound::playScan();
    EXPECT_EQ(bells, 2);
}

// A temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        char path[] = "/tmp/vantari-sound-XXXXXX";
        if (mkdtemp(path)) path_ = path;
    }
    ~TemporaryFolder() {
        if (!path_.empty()) std::filesystem::remove_all(path_);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Where nothing can play, libcanberra is asked once, not at every scan, until an output
// appears (here a sound server's socket in the runtime folder).
TEST_F(CanberraSoundTest, WithoutAnOutputLibcanberraIsAskedAgainOnlyWhenOneAppears) {
    if (exists("/dev/snd/pcmC*p")) GTEST_SKIP() << "this machine has a sound device";
    TemporaryFolder runtime;
    ASSERT_FALSE(runtime.path().empty());
    ScopedEnvironment runtimeDir("XDG_RUNTIME_DIR", runtime.path().c_str());
    auto backend = std::make_shared<CanberraSoundBackend>([this] { ++bells; });
    const ScopedSoundBackend installed(backend);
    for (int scan = 0; scan < 3; ++scan) Sound::playScan();
    EXPECT_EQ(bells, 3);
    EXPECT_EQ(backend->playAttempts(), 1);

    std::ofstream(runtime.path() + "/pipewire-0") << "";  // a server that does not answer
    Sound::playScan();
    Sound::playScan();
    EXPECT_EQ(bells, 5);
    EXPECT_EQ(backend->playAttempts(), 2) << "tried once more after the output appeared";
}

// With an output (ALSA's null device, which takes any sound) every scan plays.
TEST_F(CanberraSoundTest, WithAnOutputEveryScanPlays) {
    TemporaryFolder home;
    ASSERT_FALSE(home.path().empty());
    std::ofstream(home.path() + "/.asoundrc") << "pcm.!default {\n    type null\n}\n";
    ScopedEnvironment homeDir("HOME", home.path().c_str());
    auto backend = std::make_shared<CanberraSoundBackend>([this] { ++bells; });
    const ScopedSoundBackend installed(backend);
    for (int scan = 0; scan < 3; ++scan) Sound::playScan();
    EXPECT_EQ(bells, 0);
    EXPECT_EQ(backend->playAttempts(), 3);
}

}  // namespace
}  // namespace vantari
