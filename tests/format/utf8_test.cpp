/*
 * Checks the UTF-8 routines from format/utf8.h against table-driven cases. decodeUtf8 must turn
 * each valid sequence into its scalar and each maximal ill-formed part into one
 * kReplacementCharacter. appendUtf8 must pick the right byte length at each length boundary and
 * round-trip through decodeUtf8. decodeUtf8Lossy must keep valid text byte for byte and write the
 * three bytes EF BF BD for each bad sequence.
 */
#include "format/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace vantari {
namespace {

// One table row: the suffix gtest shows for the test, the input bytes, and the exact scalars
// decodeUtf8 must return.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::vector<char32_t> scalars;
};

constexpr char32_t R = kReplacementCharacter;

// A byte that can neither start nor continue a valid prefix gets its own replacement, so
// "\xC0\xAF" gives two. E2 82 is a valid prefix cut short, so it gives one. In
// "BadSecondByteStartsNext" the second C3 ends the first sequence and is then read again as a
// lead.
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

// Each row's name becomes the test suffix, so names must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Texts, Utf8DecodeTest, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(AppendUtf8, EncodesEachLengthBoundaryAndDecodesBack) {
    // Pairs of a scalar and its encoded length, taken on both sides of each boundary (7F/80,
    // 7FF/800, FFFF/10000), plus the highest scalar.
    const std::pair<char32_t, std::size_t> cases[] = {
        {U'\0', 1},     {U'\x7F', 1},   {U'\x80', 2},       {U'\u07FF', 2},
        {U'\u0800', 3}, {U'\uFFFD', 3}, {U'\U00010000', 4}, {U'\U0010FFFF', 4}};
    for (const auto& [scalar, length] : cases) {
        // The leading "x" shows that appendUtf8 appends rather than overwrites; the size check 1 +
        // length then counts only the new bytes.
        std::string text = "x";
        appendUtf8(text, scalar);
        EXPECT_EQ(text.size(), 1 + length) << std::hex << static_cast<std::uint32_t>(scalar);
        EXPECT_EQ(decodeUtf8(text), (std::vector<char32_t>{U'x', scalar}));
    }
}

TEST(DecodeUtf8Lossy, ValidTextIsKeptAndEachBadSequenceBecomesOneReplacement) {
    // U+FFFD in UTF-8, written once per bad sequence.
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"ACS ACR1252 1S CL Reader [PICC] 00 00", "ACS ACR1252 1S CL Reader [PICC] 00 00"},
        {"Leser \xC3\xBC \xE2\x82\xAC \xF0\x9F\x92\xB3",
         "Leser \xC3\xBC \xE2\x82\xAC \xF0\x9F\x92\xB3"},
        {"Caf\xE9 Reader", "Caf" + r + " Reader"},  // Latin-1 byte
        {"\x80\xBF", r + r},                        // stray continuation bytes
        {"\xC0\xAF", r + r},                        // overlong: C0 is never a lead
        {"\xE0\x80\xAF", r + r + r},                // overlong three-byte form
        {"\xED\xA0\x80", r + r + r},                // surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},        // above U+10FFFF
        {"\xE2\x82", r},                            // cut short at the end
        {"\xE2\x82"
         "A",
         r + "A"},  // cut short before ASCII
        {"\xF0\x9F\x92"
         "\xF0\x9F\x92\xB3",
         r + "\xF0\x9F\x92\xB3"},
        {"\xFF", r},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeUtf8Lossy(c.in), c.out) << ::testing::PrintToString(c.in);
    }
}

}  // namespace
}  // namespace vantari
