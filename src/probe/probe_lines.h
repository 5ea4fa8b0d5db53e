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

}  // namespace vantari
