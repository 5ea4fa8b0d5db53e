// What the core does with a text on its own: placeholders filled in one pass, counts in ASCII
// digits, numbers isolated for display, and the texts as written where no catalogue is.
#include "common/translator.h"

#include <gtest/gtest.h>

namespace vantari {
namespace {

TEST(TranslatorTest, PlaceholdersAreFilledInOnePassWhateverTheirOrder) {
    const struct {
        const char* pattern;
        std::initializer_list<std::string_view> arguments;
        const char* filled;
    } cases[] = {
        {"Reader: %1", {"ACR1252 00 00"}, "Reader: ACR1252 00 00"},
        // Another language puts them the other way round.
        {"%2 \xE2\x80\x94 %1", {"3735928559", "Decimal"}, "Decimal \xE2\x80\x94 3735928559"},
        // An argument that holds a placeholder is not filled in again.
        {"%1 and %2", {"%2", "x"}, "%2 and x"},
        {"%1%1", {"ab"}, "abab"},
        // Without an argument, and any other percent, it stays as written.
        {"%1 of %3", {"a", "b"}, "a of %3"},
        {"100% sure: %1", {"yes"}, "100% sure: yes"},
        {"ends with %", {}, "ends with %"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fillIn(c.pattern, c.arguments), c.filled) << c.pattern;
    }
}

TEST(TranslatorTest, CountsAreAsciiDigitsAndTheSourceLanguageKeepsTheText) {
    EXPECT_EQ(withCount("%n readers connected", 12), "12 readers connected");
    EXPECT_EQ(withCount("%n of %n, %1", 3), "3 of 3, %1");
    const SourceLanguage english;
    const SourceText text = VANTARI_TR3("Menu", "Nothing", "pressed after the number");
    EXPECT_EQ(english.translate(text), "Nothing");
    EXPECT_EQ(english.translate(VANTARI_TR_N("Menu", "%n readers connected"), 0),
              "0 readers connected");
}

TEST(TranslatorTest, AnIsolatedNumberKeepsItsBytesBetweenTheMarks) {
    EXPECT_EQ(isolated("DE:AD:BE:EF"),
              "\xE2\x81\xA8"
              "DE:AD:BE:EF"
              "\xE2\x81\xA9");
    EXPECT_EQ(isolated(""), "\xE2\x81\xA8\xE2\x81\xA9");
}

}  // namespace
}  // namespace vantari
