// Small text helpers shared by every layer.
#pragma once

#include <string>
#include <string_view>

namespace vantari {

// `value` without one pair of matching surrounding quotes ("..." or '...'), as shell-style
// files (os-release, /etc/default/keyboard) write them; spaces and tabs after the closing
// quote are dropped first. Anything else comes back as it is.
std::string_view stripQuotes(std::string_view value);

// `text` with every control character (below U+0020, and DEL) replaced by a space, so that it
// stays one field of one line.
std::string oneLine(std::string_view text);

// `text` without the blanks (" \t\r\f\v") at either end.
std::string_view trim(std::string_view text);

// "<path>: <the text of errno>", for the error a failed system call on `path` just left.
std::string errnoText(std::string_view path);

}  // namespace vantari
