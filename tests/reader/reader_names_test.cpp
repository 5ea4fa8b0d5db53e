/*
 * Checks, row by row, that stableReaderName drops a trailing pair of two-hex-digit fields from a
 * listed reader name and that readerDisplayName also drops the bracketed part after it; names not
 * ending in exactly that form come back unchanged from both.
 */
#include "reader/reader_names.h"

#include <gtest/gtest.h>

namespace vantari {
namespace {

TEST(ReaderNamesTest, TheServiceNumbersAndThenTheInterfaceAreDropped) {
    struct Case {
        const char* listed;
        const char* stable;
        const char* display;
    };
    // " 00 00" shows that numbers with nothing before them are kept whole, and "[Only brackets]"
    // keeps its brackets for display when they are the whole name.
    const Case cases[] = {
        {"ACS ACR1252 1S CL Reader [ACR1252 Dual Reader PICC] 00 00",
         "ACS ACR1252 1S CL Reader [ACR1252 Dual Reader PICC]", "ACS ACR1252 1S CL Reader"},
        {"ACS ACR1252 1S CL Reader [ACR1252 Dual Reader SAM] 01 00",
         "ACS ACR1252 1S CL Reader [ACR1252 Dual Reader SAM]", "ACS ACR1252 1S CL Reader"},
        {"Yubico YubiKey OTP+FIDO+CCID 0A 1F", "Yubico YubiKey OTP+FIDO+CCID",
         "Yubico YubiKey OTP+FIDO+CCID"},
        // Not pcscd's numbers: kept whole.
        {"Virtual PCD 00 0", "Virtual PCD 00 0", "Virtual PCD 00 0"},
        {"Reader 0G 00", "Reader 0G 00", "Reader 0G 00"},
        {"Reader 00  00", "Reader 00  00", "Reader 00  00"},
        {" 00 00", " 00 00", " 00 00"},
        {"[Only brackets] 00 00", "[Only brackets]", "[Only brackets]"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // Tags each failure with the listed name, since all rows share one loop.
        SCOPED_TRACE(c.listed);
        EXPECT_EQ(stableReaderName(c.listed), c.stable);
        EXPECT_EQ(readerDisplayName(c.listed), c.display);
    }
}

}  // namespace
}  // namespace vantari
