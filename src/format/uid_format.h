// Turning card UID bytes into the decimal number that is typed, and into hex for display.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantari {

enum class ByteOrder {
    normal,    // first byte is the most significant
    reversed,  // last byte is the most significant
};

// "normal" or "reversed". The settings store keeps the order by this text.
std::string_view rawValue(ByteOrder order);

// Exact, case-sensitive match against the two text values; anything else gives no value.
std::optional<ByteOrder> byteOrderFromRawValue(std::string_view text);

// The bytes read as one unsigned big-endian integer of any length, in decimal.
// Never passes through a fixed-width integer, so 10- and 64-byte UIDs convert exactly.
std::string bytesToDecimal(std::span<const std::uint8_t> bytes);

// The decimal number for `order`, left-filled with '0' up to `padWidth` characters.
// A width below 1, or a number already as long as the width, leaves it unchanged; never cut.
std::string formatUID(std::span<const std::uint8_t> bytes, ByteOrder order, std::int64_t padWidth);

// "04:A1:B2": two upper-case hex digits per byte, in the order read, joined by ':'.
std::string hexString(std::span<const std::uint8_t> bytes);

}  // namespace vantari
