#include "output/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/terminator.h"
#include "output/utf8_scalars.h"
#include "tests/output/fakes/recording_key_backend.h"

namespace vantari {
namespace {

using Calls = std::vector<std::string>;
using testing::RecordingKeyBackend;

class KeyboardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        backend = std::make_shared<RecordingKeyBackend>();
        Keyboard::setBackend(backend);
    }
    void TearDown() override { Keyboard::setBackend(nullptr); }

    std::shared_ptr<RecordingKeyBackend> backend;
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
     {"begin", "char U+0031", "pause 3000", "char U+0032", "pause 3000", "key return", "pause 3000",
      "end"}},
    {"EmptyWithTab", "", Terminator::tab, {"begin", "key tab", "pause 3000", "end"}},
    {"EmptyWithNone", "", Terminator::none, {"begin", "end"}},
    {"NoneEndsAfterLastPause",
     "7",
     Terminator::none,
     {"begin", "char U+0037", "pause 3000", "end"}},
    {"AboveBmpIsOnePress",
     "\xF0\x9F\x98\x80",
     Terminator::none,
     {"begin", "char U+1F600", "pause 3000", "end"}},
    {"CombiningMarkIsItsOwnPress",
     "e\xCC\x81",
     Terminator::none,
     {"begin", "char U+0065", "pause 3000", "char U+0301", "pause 3000", "end"}},
    {"IllFormedIsReplacement",
     "1\xFF"
     "2",
     Terminator::enter,
     {"begin", "char U+0031", "pause 3000", "char U+FFFD", "pause 3000", "char U+0032",
      "pause 3000", "key return", "pause 3000", "end"}},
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
    EXPECT_EQ(backend->promptCount, 1);
}

TEST_F(KeyboardTest, WithoutABackendNothingIsTrustedAndTypingDoesNothing) {
    Keyboard::setBackend(nullptr);
    EXPECT_FALSE(Keyboard::isTrusted());
    EXPECT_FALSE(Keyboard::promptForTrust());
    Keyboard::type("123", Terminator::enter);
    EXPECT_TRUE(backend->calls.empty());
    EXPECT_EQ(Keyboard::backend(), nullptr);
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::vector<char32_t> scalars;
};

constexpr char32_t R = kReplacementCharacter;

const DecodeCase kDecodeCases[] = {
    {"Ascii", "1303", {U'1', U'3', U'0', U'3'}},
    {"TwoByte", "\xC3\xA9", {U'\u00E9'}},
    {"ThreeByte", "\xE2\x82\xAC", {U'\u20AC'}},
    {"FourByte", "\xF0\x9F\x98\x80", {U'\U0001F600'}},
    {"LargestScalar", "\xF4\x8F\xBF\xBF", {U'\U0010FFFF'}},
    {"NulIsAScalar", std::string("a\0b", 3), {U'a', U'\0', U'b'}},
    {"StrayContinuation",
     "\x80"
     "a",
     {R, U'a'}},
    {"TruncatedAtEnd", "a\xE2\x82", {U'a', R}},
    {"TruncatedBeforeAscii",
     "\xE2\x82"
     "a",
     {R, U'a'}},
    {"OverlongSlash", "\xC0\xAF", {R, R}},
    {"OverlongThreeByte", "\xE0\x80\xAF", {R, R, R}},
    {"EncodedSurrogate", "\xED\xA0\x80", {R, R, R}},
    {"AboveUnicode", "\xF4\x90\x80\x80", {R, R, R, R}},
    {"InvalidLeadBytes", "\xF5\xFF", {R, R}},
    {"BadSecondByteStartsNext",
     "\xC3"
     "\xC3\xA9",
     {R, U'\u00E9'}},
};

class Utf8DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8DecodeTest, GivesScalarsAndOneReplacementPerMaximalIllFormedPart) {
    EXPECT_EQ(decodeUtf8(GetParam().bytes), GetParam().scalars);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8DecodeTest, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vantari
