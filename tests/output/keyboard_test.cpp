#include "output/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/terminator.h"
#include "support/output/recording_backends.h"

namespace vantari {
namespace {

using Calls = std::vector<std::string>;
using testing::RecordingKeyBackend;

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = std::make_shared<RecordingKeyBackend>();
        installed.emplace(backend);
    }

    std::shared_ptr<RecordingKeyBackend> backend;
    std::optional<ScopedKeyBackend> installed;
};

struct TypingCase {
    const char* name;
    std::string text;
    Terminator terminator;
    Calls expected;
};

const TypingCase kTypingCases[] = {
    {"DigitsThenEnter",
     "12",
     Terminator::enter,
     {"begin", "key 1", "pause 3000", "key 2", "pause 3000", "key <Return>", "pause 3000", "end"}},
    {"EmptyWithTab", "", Terminator::tab, {"begin", "key <Tab>", "pause 3000", "end"}},
    {"EmptyWithNone", "", Terminator::none, {"begin", "end"}},
    {"NoneEndsAfterLastPause", "7", Terminator::none, {"begin", "key 7", "pause 3000", "end"}},
    {"AboveBmpIsOnePress",
     "\xF0\x9F\x98\x80",
     Terminator::none,
     {"begin", "key \xF0\x9F\x98\x80", "pause 3000", "end"}},
    {"CombiningMarkIsItsOwnPress",
     "e\xCC\x81",
     Terminator::none,
     {"begin", "key e", "pause 3000", "key \xCC\x81", "pause 3000", "end"}},
    {"IllFormedIsReplacement",
     "1\xFF"
     "2",
     Terminator::enter,
     {"begin", "key 1", "pause 3000", "key \xEF\xBF\xBD", "pause 3000", "key 2", "pause 3000",
      "key <Return>", "pause 3000", "end"}},
};

class KeyboardTypingTest : public KeyboardTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(KeyboardTypingTest, PressesEachScalarThenTheTerminatorWithAPauseAfterEach) {
    const TypingCase& c = GetParam();
    Keyboard::type(c.text, c.terminator);
    EXPECT_EQ(backend->calls, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sequences, KeyboardTypingTest, ::testing::ValuesIn(kTypingCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(KeyboardTest, TrustComesFromTheBackendAskedEachTime) {
    EXPECT_TRUE(Keyboard::isTrusted());
    backend->trusted = false;
    EXPECT_FALSE(Keyboard::isTrusted());
    EXPECT_FALSE(Keyboard::promptForTrust());
    EXPECT_EQ(backend->prompts, 1);
}

TEST_F(KeyboardTest, WithoutABackendNothingIsTrustedAndTypingDoesNothing) {
    Keyboard::setBackend(nullptr);
    EXPECT_FALSE(Keyboard::isTrusted());
    EXPECT_FALSE(Keyboard::promptForTrust());
    Keyboard::type("123", Terminator::enter);
    EXPECT_TRUE(backend->calls.empty());
    EXPECT_EQ(Keyboard::backend(), nullptr);
}

}  // namespace
TEST(ScopedKeyBackendTest, PutsBackTheBackendThatWasInstalledBefore) {
    const auto outer = std::make_shared<RecordingKeyBackend>();
    const ScopedKeyBackend outerInstalled(outer);
    {
        const auto inner = std::make_shared<RecordingKeyBackend>();
        const ScopedKeyBackend innerInstalled(inner);
        Keyboard::type("1", Terminator::none);
        EXPECT_EQ(inner->typed, "1");
    }
    EXPECT_EQ(Keyboard::backend(), outer);
    Keyboard::type("2", Terminator::none);
    EXPECT_EQ(outer->typed, "2");
}

}  // namespace vantari
