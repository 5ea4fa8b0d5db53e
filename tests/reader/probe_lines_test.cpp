// The lines of vantari-probe.
#include "probe/probe_lines.h"

#include "probe/format_finder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantari {
namespace {

// Lines are tab-separated and newline-terminated. Tabs and newlines inside the text become spaces,
// so each record stays on one line with a fixed number of fields.
TEST(ProbeLines, StatusAndCardLines) {
    EXPECT_EQ(statusLine(2, "2 readers connected"), "status\t2\t2 readers connected\n");
    EXPECT_EQ(statusLine(0, "Reader error: x\ty\nz"), "status\t0\tReader error: x y z\n");
    // Both decimals read the UID bytes as one big-endian number. DE AD BE EF gives 3735928559, and
    // the reversed order EF BE AD DE gives 4022250974.
    const std::vector<std::uint8_t> uid{0xDE, 0xAD, 0xBE, 0xEF};
    EXPECT_EQ(cardLine(uid, "Virtual PCD 00 00"),
              "card\tVirtual PCD 00 00\tDE:AD:BE:EF\t3735928559\t4022250974\n");
    const std::vector<std::uint8_t> leadingZero{0x00, 0x01};
    // 00 01 reads as 1 and reversed 01 00 reads as 256. The tab inside the reader name becomes a
    // space.
    EXPECT_EQ(cardLine(leadingZero, "R\t1"), "card\tR 1\t00:01\t1\t256\n");
}

}  // namespace
}  // namespace vantari

namespace vantari {
namespace {

TEST(ProbeFormatLines, EveryFormatInBothOrdersAndTheBadgeOnce) {
    const std::vector<std::uint8_t> uid{0xDE, 0xAD, 0xBE, 0xEF};
    // For DE AD BE EF, lowest3 takes AD BE EF (11386607), or BE AD DE reversed (12496350).
    // facilityCard splits the lowest three bytes into the third byte and the last two: 0xAD=173
    // and 0xBEEF=48879. odooBadge appears only once, in normal order.
    EXPECT_EQ(formatLines(uid),
              "format\tdecimal\tnormal\t3735928559\n"
              "format\tdecimal\treversed\t4022250974\n"
              "format\tlowest3\tnormal\t11386607\n"
              "format\tlowest3\treversed\t12496350\n"
              "format\tlowest4\tnormal\t3735928559\n"
              "format\tlowest4\treversed\t4022250974\n"
              "format\tfacilityCard\tnormal\t173,48879\n"
              "format\tfacilityCard\treversed\t190,44510\n"
              "format\thex\tnormal\tDEADBEEF\n"
              "format\thex\treversed\tEFBEADDE\n"
              "format\todooBadge\tnormal\t041DEADBEEF\n");
    const std::vector<std::uint8_t> tenBytes(10, 0x11);
    // A ten-byte UID produces no odooBadge line.
    EXPECT_EQ(formatLines(tenBytes).find("odooBadge"), std::string::npos);
}

// Each match names the settings whose output equals the number: leading zeros add padWidth, and
// separators and hex case are read from the text. Several matches come in format order. A number
// nothing produces, or empty text, gives none.
TEST(ProbeFindFormats, NamesTheSettingsThatMakeTheNumber) {
    const std::vector<std::uint8_t> uid{0xDE, 0xAD, 0xBE, 0xEF};
    struct Case {
        const char* number;
        std::vector<std::string> settings;
    };
    const Case cases[] = {
        {"11386607", {"numberFormat=lowest3 byteOrder=normal"}},
        {"0011386607", {"numberFormat=lowest3 byteOrder=normal padWidth=10"}},
        // The whole UID and its lowest 4 bytes are the same number for a 4-byte card.
        {"4022250974",
         {"numberFormat=decimal byteOrder=reversed", "numberFormat=lowest4 byteOrder=reversed"}},
        {"173,48879", {"numberFormat=facilityCard byteOrder=normal facilitySeparator=comma"}},
        {"190:44510", {"numberFormat=facilityCard byteOrder=reversed facilitySeparator=colon"}},
        {"de:ad:be:ef", {"numberFormat=hex byteOrder=normal hexCase=lower hexSeparator=colon"}},
        {"EF-BE-AD-DE", {"numberFormat=hex byteOrder=reversed hexCase=upper hexSeparator=dash"}},
        {"041deadbeef", {"numberFormat=odooBadge"}},
        {"12345", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        std::vector<std::string> found;
        for (const FormatMatch& match : findFormats(uid, c.number)) found.push_back(match.settings);
        EXPECT_EQ(found, c.settings);
    }
}

}  // namespace
}  // namespace vantari
