/*
 * Checks that each terminator's raw text is exactly none, enter or tab and parses back to it, and
 * that every near miss parses to nothing.
 */
#include "format/terminator.h"

#include <gtest/gtest.h>

namespace vantari {
namespace {

TEST(TerminatorTest, TextValuesRoundTripAndNothingElseMatches) {
    const std::pair<Terminator, const char*> cases[] = {
        {Terminator::none, "none"}, {Terminator::enter, "enter"}, {Terminator::tab, "tab"}};
    for (const auto& [terminator, text] : cases) {
        EXPECT_EQ(rawValue(terminator), text);
        EXPECT_EQ(terminatorFromRawValue(text), terminator);
    }
    // These texts differ only by case, surrounding whitespace, a newline or a synonym, so parsing
    // must be exact.
    for (const char* text : {"Tab", "Enter", "return", "", " tab", "tab ", "NONE", "enter\n"})
        EXPECT_FALSE(terminatorFromRawValue(text).has_value()) << '"' << text << '"';
}

}  // namespace
}  // namespace vantari
