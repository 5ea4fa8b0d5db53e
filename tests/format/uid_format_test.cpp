/*
 * Checks formatUID, bytesToDecimal and hexString against hand-worked examples and against a
 * separate long-division reference over random UIDs. The random UIDs cover every length up to
 * sixty-four bytes, plus one of a thousand. formatUID reads the bytes in the chosen order as one
 * big-endian number and zero-fills its decimal to padWidth. hexString prints the bytes as given,
 * upper case and colon-separated, whatever the order.
 */
#include "format/uid_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace vantari {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct WorkedExample {
    Bytes bytes;
    ByteOrder order;
    // This is a minimum digit count. A width at or below the number of digits, or a negative one,
    // leaves the number as it is: 3735928559 comes out the same with 8, 10 or -3.
    std::int64_t padWidth;
    std::string number;
    // The hex text never follows the order: both orders of 04 A1 … F6 list the bytes as given.
    std::string hex;
};

// The worked examples; "either" order rows appear once per order.
const WorkedExample kWorkedExamples[] = {
    {{0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6},
     ByteOrder::normal,
     0,
     "1303689068602870",
     "04:A1:B2:C3:D4:E5:F6"},
    {{0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6},
     ByteOrder::reversed,
     0,
     "69495546249912580",
     "04:A1:B2:C3:D4:E5:F6"},
    {{0xDE, 0xAD, 0xBE, 0xEF}, ByteOrder::normal, 0, "3735928559", "DE:AD:BE:EF"},
    {{0xDE, 0xAD, 0xBE, 0xEF}, ByteOrder::reversed, 0, "4022250974", "DE:AD:BE:EF"},
    {{0xDE, 0xAD, 0xBE, 0xEF}, ByteOrder::normal, 8, "3735928559", "DE:AD:BE:EF"},
    {{0xDE, 0xAD, 0xBE, 0xEF}, ByteOrder::normal, -3, "3735928559", "DE:AD:BE:EF"},
    {{0x01, 0x02, 0x03, 0x04}, ByteOrder::normal, 10, "0016909060", "01:02:03:04"},
    {{0x01, 0x02, 0x03, 0x04}, ByteOrder::reversed, 10, "0067305985", "01:02:03:04"},
    {{0x00, 0x00, 0x01, 0x00}, ByteOrder::normal, 0, "256", "00:00:01:00"},
    {{0x00, 0x00, 0x01, 0x00}, ByteOrder::reversed, 0, "65536", "00:00:01:00"},
    {{0x00, 0x00, 0x01, 0x00}, ByteOrder::normal, 10, "0000000256", "00:00:01:00"},
    {{0x00}, ByteOrder::normal, 0, "0", "00"},
    {{0x00}, ByteOrder::reversed, 0, "0", "00"},
    {{0x00, 0x00, 0x00}, ByteOrder::normal, 2, "00", "00:00:00"},
    {{0x00, 0x00, 0x00}, ByteOrder::reversed, 2, "00", "00:00:00"},
    {{}, ByteOrder::normal, 0, "0", ""},
    {{}, ByteOrder::reversed, 3, "000", ""},
    {Bytes(10, 0xFF), ByteOrder::normal, 0, "1208925819614629174706175",
     "FF:FF:FF:FF:FF:FF:FF:FF:FF:FF"},
    {Bytes(10, 0xFF), ByteOrder::reversed, 0, "1208925819614629174706175",
     "FF:FF:FF:FF:FF:FF:FF:FF:FF:FF"},
    // Leading zero bytes add no leading zeros; the width equal to the length changes nothing.
    {{0x00, 0x05}, ByteOrder::normal, 0, "5", "00:05"},
    {{0x00, 0x05}, ByteOrder::reversed, 0, "1280", "00:05"},
    {{0xDE, 0xAD, 0xBE, 0xEF}, ByteOrder::normal, 10, "3735928559", "DE:AD:BE:EF"},
    {{0x0A}, ByteOrder::reversed, 0, "10", "0A"},
    {{0x12, 0x34, 0x12}, ByteOrder::reversed, 0, "1192978", "12:34:12"},
};

TEST(UidFormatTest, WorkedExamples) {
    for (const auto& example : kWorkedExamples) {
        SCOPED_TRACE(hexString(example.bytes) + " " + std::string(rawValue(example.order)) +
                     " width " + std::to_string(example.padWidth));
        // Copying the bytes first lets the test prove that formatUID does not reverse the caller's
        // bytes in place.
        const Bytes before = example.bytes;
        EXPECT_EQ(formatUID(example.bytes, example.order, example.padWidth), example.number);
        EXPECT_EQ(hexString(example.bytes), example.hex);
        EXPECT_EQ(example.bytes, before) << "the caller's bytes must stay as they were";
    }
    // Nine zero bytes still give a single 0, not nine zeros.
    EXPECT_EQ(bytesToDecimal(Bytes{}), "0");
    EXPECT_EQ(bytesToDecimal(Bytes(9, 0x00)), "0");
}

// Independent reference: long division of the big-endian byte string by 10.
std::string decimalByLongDivision(Bytes number) {
    std::string digits;
    auto isZero = [&] {
        return std::all_of(number.begin(), number.end(), [](auto b) { return b == 0; });
    };
    if (isZero()) return "0";
    while (!isZero()) {
        unsigned remainder = 0;
        for (auto& byte : number) {
            // Carries the previous remainder into the next byte, as in schoolbook division.
            // Dividing 01 00 (256) leaves quotient bytes 00 19 (25) and remainder 6.
            const unsigned value = remainder * 256 + byte;
            byte = static_cast<std::uint8_t>(value / 10);
            remainder = value % 10;
        }
        // Remainders come out least significant first, so each one is prepended.
        digits.insert(digits.begin(), static_cast<char>('0' + remainder));
    }
    return digits;
}

TEST(UidFormatTest, AgreesWithLongDivisionForEveryLength) {
    // A fixed seed makes the samples the same on every run, so a failure can be replayed.
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> byte(0, 255);
    auto randomBytes = [&](std::size_t length) {
        Bytes bytes(length);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(random));
        // Every fourth sample starts with zero bytes, which must not show as leading zeros.
        if (length > 2 && length % 4 == 0) bytes[0] = bytes[1] = 0;
        return bytes;
    };
    std::vector<std::size_t> lengths;
    // Twenty samples for each length from 0 to 64, then one 1000-byte UID far past the table's
    // longest.
    for (std::size_t n = 0; n <= 64; ++n) lengths.insert(lengths.end(), 20, n);
    lengths.push_back(1000);
    for (std::size_t length : lengths) {
        const Bytes bytes = randomBytes(length);
        // The reversed order must equal the reference applied to the bytes read last-first.
        const Bytes lastFirst(bytes.rbegin(), bytes.rend());
        ASSERT_EQ(formatUID(bytes, ByteOrder::normal, 0), decimalByLongDivision(bytes))
            << hexString(bytes);
        ASSERT_EQ(formatUID(bytes, ByteOrder::reversed, 0), decimalByLongDivision(lastFirst))
            << hexString(bytes);
    }
}

TEST(UidFormatTest, HexStringHasTwoUpperCaseDigitsPerByte) {
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    const std::string hex = hexString(all);
    // Two digits per byte plus one colon between neighbours: 256 × 2 + 255 = 767.
    ASSERT_EQ(hex.size(), 256u * 3 - 1);
    for (int i = 0; i < 256; ++i) {
        char expected[3];
        std::snprintf(expected, sizeof expected, "%02X", i);
        EXPECT_EQ(hex.substr(static_cast<std::size_t>(i) * 3, 2), expected);
        if (i < 255) {
            EXPECT_EQ(hex[static_cast<std::size_t>(i) * 3 + 2], ':');
        }
    }
}

TEST(UidFormatTest, ByteOrderTextValues) {
    for (ByteOrder order : {ByteOrder::normal, ByteOrder::reversed})
        EXPECT_EQ(byteOrderFromRawValue(rawValue(order)), order);
    EXPECT_EQ(rawValue(ByteOrder::normal), "normal");
    EXPECT_EQ(rawValue(ByteOrder::reversed), "reversed");
    // These differ from a valid value by case, whitespace or a shortened word, so matching must be
    // exact.
    for (const char* text : {"Reversed", "reverse", "", " normal", "normal ", "NORMAL"})
        EXPECT_FALSE(byteOrderFromRawValue(text).has_value()) << '"' << text << '"';
}

}  // namespace
}  // namespace vantari
