/*
 * Checks the UID number formats against hand-worked and independently computed renderings, and
 * checks the affix text rules. A table of UIDs from zero to sixty-four bytes, each in both byte
 * orders, gives what every format yields with default options. Further cases vary style options
 * over DE AD BE EF to show which ones each format honours. Other tests check that raw text values
 * round-trip exactly, that each catalogue entry agrees with what formatNumber does, which UIDs
 * count as random, and which affix texts checkAffix refuses and with what reason.
 */
#include "format/number_format.h"

#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "format/affix.h"

namespace vantari {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds size consecutive byte values starting at first, wrapping past 0xFF. counting(10, 1) gives
// 01 02 … 0A, and counting(64, 0) gives 00 … 3F.
Bytes counting(std::size_t size, std::uint8_t first) {
    Bytes bytes(size);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

// Empty and one-byte UIDs probe the edges, three and four bytes fit inside lowest3 and lowest4,
// and ten and sixty-four bytes are long enough to be refused as badges.
const Bytes kEmpty;
const Bytes kOne{0x2A};
const Bytes kThree{0x12, 0x34, 0x56};
const Bytes kFour{0xDE, 0xAD, 0xBE, 0xEF};
const Bytes kSeven{0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6};
const Bytes kTen = counting(10, 1);
const Bytes kSixtyFour = counting(64, 0);

// One UID in one byte order, and what each format (with the default options) makes of it.
struct Rendering {
    Bytes uid;
    // This is the order the bytes are read in before formatting. The badge ignores it: the rows of
    // each UID give the same badge in both orders.
    ByteOrder order;
    std::string decimal;
    std::string lowest3;
    // lowest3 keeps the last three bytes of the ordered UID and lowest4 the last four. For kSeven
    // normal, D4 E5 F6 = 212 × 65536 + 58870 = 13952502.
    std::string lowest4;
    // The third-last byte, a comma, then the last two bytes as one number, zero-filled to three
    // and five digits. For 12 34 56 normal, 0x12 = 18 and 0x3456 = 13398, so the result is
    // 018,13398.
    std::string facilityCard;
    std::string hexadecimal;
    // The badge is 041 followed by the hex of the bytes as read. kSeven gives 17 characters, while
    // kTen would give 23, which is past the 18 the test allows.
    std::optional<std::string> odooBadge;  // nothing: too long for a badge
};

// Worked by hand for the short UIDs (DE AD BE EF: AD BE EF = 173 * 65536 + 48879); the long
// numbers were checked with an independent big-integer calculation.
const Rendering kRenderings[] = {
    {kEmpty, ByteOrder::normal, "0", "0", "0", "000,00000", "", "041"},
    {kEmpty, ByteOrder::reversed, "0", "0", "0", "000,00000", "", "041"},
    {kOne, ByteOrder::normal, "42", "42", "42", "000,00042", "2A", "0412A"},
    {kOne, ByteOrder::reversed, "42", "42", "42", "000,00042", "2A", "0412A"},
    {kThree, ByteOrder::normal, "1193046", "1193046", "1193046", "018,13398", "123456",
     "041123456"},
    {kThree, ByteOrder::reversed, "5649426", "5649426", "5649426", "086,13330", "563412",
     "041123456"},
    {kFour, ByteOrder::normal, "3735928559", "11386607", "3735928559", "173,48879", "DEADBEEF",
     "041DEADBEEF"},
    {kFour, ByteOrder::reversed, "4022250974", "12496350", "4022250974", "190,44510", "EFBEADDE",
     "041DEADBEEF"},
    {kSeven, ByteOrder::normal, "1303689068602870", "13952502", "3285509622", "212,58870",
     "04A1B2C3D4E5F6", "04104A1B2C3D4E5F6"},
    {kSeven, ByteOrder::reversed, "69495546249912580", "11706628", "3283263748", "178,41220",
     "F6E5D4C3B2A104", "04104A1B2C3D4E5F6"},
    {kTen, ByteOrder::normal, "4759477275222530853130", "526602", "117967114", "008,02314",
     "0102030405060708090A", std::nullopt},
    {kTen, ByteOrder::reversed, "47390263963055590408705", "197121", "67305985", "003,00513",
     "0A090807060504030201", std::nullopt},
    {kSixtyFour, ByteOrder::normal,
     "20619466251353474970509842365560701464789489920172846409417241743516745913223447868976354"
     "1686534462555786726000561108048500636413870766166035119554111",
     "4013631", "1010646591", "061,15935",
     "000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F202122232425262728292A2B2C2D"
     "2E2F303132333435363738393A3B3C3D3E3F",
     std::nullopt},
    {kSixtyFour, ByteOrder::reversed,
     "33123110586174222192627010776036710833037836607765660472087857136785300635002146656723615"
     "33652489606496157966473013639691114223352419987691188160517243136",
     "131328", "50462976", "002,00256",
     "3F3E3D3C3B3A393837363534333231302F2E2D2C2B2A292827262524232221201F1E1D1C1B1A19181716151413"
     "1211100F0E0D0C0B0A09080706050403020100",
     std::nullopt},
};

// Renders each table row in all six formats, and SCOPED_TRACE names the length and order so a
// failure points at its row. The five non-badge results are dereferenced directly, so they must
// succeed for every length, empty and 64 bytes included; only the badge may refuse.
TEST(NumberFormatTest, EveryFormatOfEveryUidLengthInBothOrders) {
    for (const Rendering& r : kRenderings) {
        SCOPED_TRACE(std::to_string(r.uid.size()) + " bytes, " + std::string(rawValue(r.order)));
        const auto render = [&](NumberFormat format) {
            NumberStyle style;
            style.format = format;
            style.order = r.order;
            return formatNumber(r.uid, style);
        };
        EXPECT_EQ(*render(NumberFormat::decimal), r.decimal);
        EXPECT_EQ(*render(NumberFormat::lowest3), r.lowest3);
        EXPECT_EQ(*render(NumberFormat::lowest4), r.lowest4);
        EXPECT_EQ(*render(NumberFormat::facilityCard), r.facilityCard);
        EXPECT_EQ(*render(NumberFormat::hexadecimal), r.hexadecimal);
        const Expected<std::string> badge = render(NumberFormat::odooBadge);
        if (r.odooBadge) {
            ASSERT_TRUE(badge) << badge.reason();
            EXPECT_EQ(*badge, *r.odooBadge);
            EXPECT_LE(badge->size(), 18u);  // Odoo's Badge ID limit
        } else {
            // A refusal must carry a reason that mentions the badge, not merely fail.
            ASSERT_FALSE(badge);
            EXPECT_NE(badge.reason().find("too long for an Odoo badge"), std::string::npos)
                << badge.reason();
        }
    }
}

// Each case sets one or a few style fields away from their defaults and formats DE AD BE EF. The
// expected text shows whether the format honoured the option or ignored it.
TEST(NumberFormatTest, OptionsOfEachFormat) {
    struct Case {
        NumberStyle style;
        std::string expected;
    };
    // Starts from a default NumberStyle, so every field that tweak leaves alone keeps its default.
    const auto style = [](NumberFormat format, auto tweak) {
        NumberStyle s;
        s.format = format;
        tweak(s);
        return s;
    };
    const Case cases[] = {
        {style(NumberFormat::hexadecimal, [](NumberStyle& s) { s.hexCase = HexCase::lower; }),
         "deadbeef"},
        {style(NumberFormat::hexadecimal,
               [](NumberStyle& s) { s.hexSeparator = HexSeparator::colon; }),
         "DE:AD:BE:EF"},
        {style(NumberFormat::hexadecimal,
               [](NumberStyle& s) {
                   // The order applies before case and separator: the reversed bytes EF BE AD DE
                   // come out lower case and dash-separated.
                   s.hexSeparator = HexSeparator::dash;
                   s.hexCase = HexCase::lower;
                   s.order = ByteOrder::reversed;
               }),
         "ef-be-ad-de"},
        {style(NumberFormat::hexadecimal,
               [](NumberStyle& s) { s.hexSeparator = HexSeparator::space; }),
         "DE AD BE EF"},
        {style(NumberFormat::facilityCard,
               [](NumberStyle& s) { s.facilitySeparator = FacilitySeparator::colon; }),
         "173:48879"},
        {style(NumberFormat::facilityCard,
               [](NumberStyle& s) { s.facilitySeparator = FacilitySeparator::none; }),
         "17348879"},
        // The zero fill applies to the decimal formats and to no other.
        {style(NumberFormat::lowest3, [](NumberStyle& s) { s.padWidth = 10; }), "0011386607"},
        {style(NumberFormat::lowest4, [](NumberStyle& s) { s.padWidth = 12; }), "003735928559"},
        {style(NumberFormat::decimal, [](NumberStyle& s) { s.padWidth = 12; }), "003735928559"},
        {style(NumberFormat::hexadecimal, [](NumberStyle& s) { s.padWidth = 12; }), "DEADBEEF"},
        {style(NumberFormat::facilityCard, [](NumberStyle& s) { s.padWidth = 12; }), "173,48879"},
        // The badge is the card as read, whatever the order, case and separator chosen.
        {style(NumberFormat::odooBadge,
               [](NumberStyle& s) {
                   // Every option here is moved off its default. The badge still reading
                   // 041DEADBEEF shows that it ignores all of them.
                   s.order = ByteOrder::reversed;
                   s.hexCase = HexCase::lower;
                   s.hexSeparator = HexSeparator::colon;
                   s.padWidth = 20;
               }),
         "041DEADBEEF"},
    };
    for (const Case& c : cases) {
        // The expected text serves as the trace label, since the cases carry no name.
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(*formatNumber(kFour, c.style), c.expected);
    }
}

// Raw values are exact lower-case words. The rejected texts differ only by case, a trailing space,
// a shortened word or an empty string, so matching must be exact.
TEST(NumberFormatTest, RawValuesRoundTripAndRejectAnythingElse) {
    for (const NumberFormatInfo& info : numberFormats()) {
        EXPECT_EQ(numberFormatFromRawValue(rawValue(info.format)), info.format);
    }
    for (const std::string_view bad : {"", "Decimal", "hex ", "odoo", "HEX"}) {
        EXPECT_EQ(numberFormatFromRawValue(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(hexCaseFromRawValue("lower"), HexCase::lower);
    EXPECT_EQ(hexCaseFromRawValue("Lower"), std::nullopt);
    EXPECT_EQ(hexSeparatorFromRawValue("space"), HexSeparator::space);
    // A separator's raw value is its name, not the character it inserts, so ":" and "," are
    // refused.
    EXPECT_EQ(hexSeparatorFromRawValue(":"), std::nullopt);
    EXPECT_EQ(facilitySeparatorFromRawValue("none"), FacilitySeparator::none);
    EXPECT_EQ(facilitySeparatorFromRawValue(","), std::nullopt);
}

// The menu, the probe and the help read each format's entry instead of knowing the format: an
// entry must say truly what its function does.
TEST(NumberFormatTest, EachEntryDescribesItsFormatTruly) {
    // The sets catch two entries that share a key or a menu label.
    std::set<std::string_view> keys;
    std::set<std::string_view> labels;
    // numberFormatHelpLines(2) indents by two spaces. The leading newline lets the first help line
    // match the same "\n  key " pattern as the others.
    const std::string help = "\n" + numberFormatHelpLines(2);
    for (const NumberFormatInfo& info : numberFormats()) {
        SCOPED_TRACE(std::string(info.key));
        EXPECT_TRUE(keys.insert(info.key).second) << "a key names one format";
        EXPECT_TRUE(labels.insert(info.label.text).second) << "a label names one row";
        // The address comparison requires numberFormatInfo to return the very entry held in
        // numberFormats(), not an equal copy.
        EXPECT_EQ(&numberFormatInfo(info.format), &info);
        EXPECT_NE(help.find("\n  " + std::string(info.key) + " "), std::string::npos) << help;

        const auto render = [&](const Bytes& uid, ByteOrder order, std::int64_t padWidth) {
            NumberStyle style;
            style.format = info.format;
            style.order = order;
            style.padWidth = padWidth;
            return formatNumber(uid, style);
        };
        // followsByteOrder must hold exactly when DE AD BE EF renders differently reversed. For
        // the badge both orders give 041DEADBEEF, so its entry must say false.
        EXPECT_EQ(*render(kFour, ByteOrder::normal, 0) != *render(kFour, ByteOrder::reversed, 0),
                  info.followsByteOrder);
        // No default rendering of the four bytes is longer than ten digits, so width 20 changes a
        // zero-filled format. Hex, facility and badge output stays the same.
        EXPECT_EQ(*render(kFour, ByteOrder::normal, 0) != *render(kFour, ByteOrder::normal, 20),
                  info.zeroFilled);
        // A format that refuses some card has the words its menu row shows for one.
        if (!render(kSixtyFour, ByteOrder::normal, 0)) {
            // A format that refuses the 64-byte UID must supply the words its menu row shows
            // instead of a preview. A format that accepts it must supply none.
            EXPECT_TRUE(info.cannotCarryPreview.has_value());
        } else {
            EXPECT_FALSE(info.cannotCarryPreview.has_value());
        }
    }
    // NumberFormat{} is the enum's zero value, and the first catalogue entry must be that format.
    EXPECT_EQ(numberFormats().front().format, NumberFormat{}) << "the first is the default";
}

// The three- and seven-byte cases show the length must be exactly four. The 0x80 case shows the
// whole first byte must equal 0x08, not merely contain a set bit.
TEST(NumberFormatTest, RandomUidIsFourBytesStartingWith08) {
    EXPECT_TRUE(isRandomUid(Bytes{0x08, 0x12, 0x34, 0x56}));
    EXPECT_FALSE(isRandomUid(Bytes{0x08, 0x12, 0x34}));
    EXPECT_FALSE(isRandomUid(Bytes{0x08, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}));
    EXPECT_FALSE(isRandomUid(Bytes{0x80, 0x12, 0x34, 0x56}));
    EXPECT_FALSE(isRandomUid(kEmpty));
}

// Empty text is accepted, and each UTF-8 code point counts as one character however many bytes it
// takes.
TEST(AffixTest, AcceptsPrintableTextUpToThirtyTwoCharacters) {
    EXPECT_TRUE(checkAffix(""));
    EXPECT_TRUE(checkAffix("\u00E9\u20AC"));  // "é€": two characters, five bytes
    EXPECT_TRUE(checkAffix("ID "));
    EXPECT_TRUE(checkAffix(std::string(32, 'x')));
    // 32 characters of three bytes each: the limit counts characters, not bytes.
    std::string euros;
    for (int i = 0; i < 32; ++i) euros += "\u20AC";
    EXPECT_TRUE(checkAffix(euros));
}

// Each reason names the length in characters, the offending code point as U+XXXX, or invalid
// UTF-8. The cases cover C0 controls including NUL, DEL, a C1 control, a lone lead byte and an
// encoded surrogate.
TEST(AffixTest, RefusesLongTextControlCharactersAndBrokenUtf8WithTheReason) {
    struct Case {
        std::string text;
        std::string reasonPart;
    };
    const Case cases[] = {
        {std::string(33, 'x'), "33 characters"},
        {"a\tb", "U+0009"},
        {"line\n", "U+000A"},
        {std::string("a\0b", 3), "U+0000"},
        {"\x7F", "U+007F"},
        {"\xC2\x85", "U+0085"},  // NEL, a C1 control
        {"\xC3", "not valid UTF-8"},
        {"\xED\xA0\x80", "not valid UTF-8"},  // a surrogate
    };
    for (const Case& c : cases) {
        // An Outcome converts to false on refusal and carries reason(). The ASSERT stops before
        // reason() is read if a text was accepted.
        const Outcome checked = checkAffix(c.text);
        ASSERT_FALSE(checked) << c.reasonPart;
        EXPECT_NE(checked.reason().find(c.reasonPart), std::string::npos) << checked.reason();
    }
}

}  // namespace
}  // namespace vantari
