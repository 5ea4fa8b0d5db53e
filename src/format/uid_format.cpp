/*
 * Converts ByteOrder to and from its stored text, and turns UID bytes into an exact decimal string
 * or colon-joined hex. formatUID applies the byte order by copying the bytes reversed, passes them
 * to bytesToDecimal, then zero-fills the result.
 */
#include "format/uid_format.h"

#include <algorithm>
#include <vector>

namespace vantari {

std::string_view rawValue(ByteOrder order) {
    return order == ByteOrder::reversed ? "reversed" : "normal";
}

std::optional<ByteOrder> byteOrderFromRawValue(std::string_view text) {
    if (text == "normal") return ByteOrder::normal;
    if (text == "reversed") return ByteOrder::reversed;
    return std::nullopt;
}

std::string bytesToDecimal(std::span<const std::uint8_t> bytes) {
    // Decimal digits, least significant first. Each byte multiplies the number held so far
    // by 256 and adds itself; the carry stays below 256 because 9 * 256 + 255 < 2560.
    std::vector<std::uint8_t> digits{0};
    // E.g. bytes 01 00: the first byte leaves digits [1]. The second turns 1 into 256, keeping 6
    // with carry 25, then pushes 5 and 2, which read back as "256". An empty span keeps the
    // initial 0 and gives "0".
    for (std::uint8_t byte : bytes) {
        unsigned carry = byte;
        for (std::uint8_t& digit : digits) {
            const unsigned v = digit * 256u + carry;
            digit = static_cast<std::uint8_t>(v % 10);
            carry = v / 10;
        }
        while (carry >= 1) {
            digits.push_back(static_cast<std::uint8_t>(carry % 10));
            carry /= 10;
        }
    }
    std::string text(digits.size(), '0');
    std::transform(digits.rbegin(), digits.rend(), text.begin(),
                   [](std::uint8_t d) { return static_cast<char>('0' + d); });
    return text;
}

std::string formatUID(std::span<const std::uint8_t> bytes, ByteOrder order, std::int64_t padWidth) {
    std::string number;
    if (order == ByteOrder::reversed) {
        const std::vector<std::uint8_t> lastFirst(bytes.rbegin(), bytes.rend());
        number = bytesToDecimal(lastFirst);
    } else {
        number = bytesToDecimal(bytes);
    }
    // E.g. "256" with padWidth 5 becomes "00256", while padWidth 2 or -3 leaves "256".
    if (padWidth < 1 || static_cast<std::int64_t>(number.size()) >= padWidth) return number;
    return std::string(static_cast<std::size_t>(padWidth) - number.size(), '0') + number;
}

std::string hexString(std::span<const std::uint8_t> bytes) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string text;
    // Each byte takes 3 characters except the last, which has no ':' after it, so 3 bytes make 8.
    text.reserve(bytes.empty() ? 0 : bytes.size() * 3 - 1);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) text += ':';
        text += kHexDigits[bytes[i] >> 4];
        text += kHexDigits[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace vantari
