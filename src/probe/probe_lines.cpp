/*
 * Builds the status and card lines that vantari-probe prints; reader names and status texts go
 * through oneLine, so a tab or newline inside them cannot split a line or add a field.
 */
#include "probe/probe_lines.h"

#include "common/text.h"
#include "format/uid_format.h"

namespace vantari {

std::string statusLine(std::int64_t count, std::string_view text) {
    return "status\t" + std::to_string(count) + "\t" + oneLine(text) + "\n";
}

std::string cardLine(std::span<const std::uint8_t> uid, std::string_view readerName) {
    // A width of 0 means no zero fill, so DE:AD:BE:EF gives 3735928559 in normal order and
    // 4022250974 in reversed order.
    return "card\t" + oneLine(readerName) + "\t" + hexString(uid) + "\t" +
           formatUID(uid, ByteOrder::normal, 0) + "\t" + formatUID(uid, ByteOrder::reversed, 0) +
           "\n";
}

}  // namespace vantari
