#include "reader/utf8_lossy.h"

#include <gtest/gtest.h>

namespace vantari {
namespace {

TEST(DecodeUtf8Lossy, ValidTextIsKeptAndEachBadSequenceBecomesOneReplacement) {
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
