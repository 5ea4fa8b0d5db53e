#include "output/sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/output/recording_backends.h"

namespace vantari {
namespace {

using Calls = std::vector<std::string>;
using testing::RecordingSoundBackend;

class SoundTest : public ::testing::Test {
protected:
    void TearDown() override { Sound::setBackend(nullptr); }
};

TEST_F(SoundTest, LooksUpOnceThenStopsBeforeEveryPlay) {
    auto backend = std::make_shared<RecordingSoundBackend>();
    Sound::setBackend(backend);
    Sound::playScan();
    Sound::playScan();
    EXPECT_EQ(backend->calls, (Calls{"lookup", "stop", "play", "stop", "play"}));
}

TEST_F(SoundTest, WithoutTheSoundEveryCallBeepsAndTheLookUpIsNotRepeated) {
    auto backend = std::make_shared<RecordingSoundBackend>(false);
    Sound::setBackend(backend);
    Sound::playScan();
    Sound::playScan();
    Sound::playScan();
    EXPECT_EQ(backend->calls, (Calls{"lookup", "beep", "beep", "beep"}));
}

TEST_F(SoundTest, TheErrorSoundSharesTheOneLookUpAndFallsBackToTheBell) {
    auto withSound = std::make_shared<RecordingSoundBackend>(true);
    Sound::setBackend(withSound);
    Sound::playError();
    Sound::playScan();
    Sound::playError();
    EXPECT_EQ(withSound->calls, (Calls{"lookup", "error", "stop", "play", "error"}));

    auto without = std::make_shared<RecordingSoundBackend>(false);
    Sound::setBackend(without);
    Sound::playError();
    Sound::playError();
    EXPECT_EQ(without->calls, (Calls{"lookup", "beep", "beep"}));
}

TEST_F(SoundTest, ANewBackendIsLookedUpAfreshAndTheOldOneIsLeftAlone) {
    auto first = std::make_shared<RecordingSoundBackend>(false);
    Sound::setBackend(first);
    Sound::playScan();
    auto second = std::make_shared<RecordingSoundBackend>(true);
    Sound::setBackend(second);
    Sound::playScan();
    EXPECT_EQ(first->calls, (Calls{"lookup", "beep"}));
    EXPECT_EQ(second->calls, (Calls{"lookup", "stop", "play"}));
}

TEST_F(SoundTest, RemovingTheBackendSilencesPlayScan) {
    auto backend = std::make_shared<RecordingSoundBackend>();
    Sound::setBackend(backend);
    Sound::setBackend(nullptr);
    Sound::playScan();
    EXPECT_TRUE(backend->calls.empty());
}

}  // namespace
TEST_F(SoundTest, AScopedBackendPutsBackTheOneBeforeIt) {
    auto outer = std::make_shared<RecordingSoundBackend>();
    const ScopedSoundBackend outerInstalled(outer);
    {
        auto inner = std::make_shared<RecordingSoundBackend>(false);
        const ScopedSoundBackend innerInstalled(inner);
        Sound::playScan();
        EXPECT_EQ(inner->calls, (Calls{"lookup", "beep"}));
    }
    EXPECT_EQ(Sound::backend(), outer);
    Sound::playScan();
    EXPECT_EQ(outer->calls, (Calls{"lookup", "stop", "play"}));
}

}  // namespace vantari
