// The lines vantari-probe prints: one per event, fields separated by tabs.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vantari {

// "status\t<count>\t<text>\n"
std::string statusLine(std::int64_t count, std::string_view text);

// "card\t<reader name>\t<hex>\t<number, normal order>\t<number, reversed order>\n"
std::string cardLine(std::span<const std::uint8_t> uid, std::string_view readerName);

// Text from the daemon or a reader with tabs, line breaks and other control characters turned
// into spaces, so that one event stays one line of fixed columns.
std::string oneField(std::string_view text);

}  // namespace vantari
