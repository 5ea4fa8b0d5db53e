#include "probe/probe_lines.h"

#include "format/uid_format.h"

namespace vantari {

std::string oneField(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) c = ' ';
    }
    return out;
}

std::string statusLine(std::int64_t count, std::string_view text) {
    return "status\t" + std::to_string(count) + "\t" + oneField(text) + "\n";
}

std::string cardLine(std::span<const std::uint8_t> uid, std::string_view readerName) {
    return "card\t" + oneField(readerName) + "\t" + hexString(uid) + "\t" +
           formatUID(uid, ByteOrder::normal, 0) + "\t" + formatUID(uid, ByteOrder::reversed, 0) +
           "\n";
}

}  // namespace vantari
