// Turning bytes from outside (reader names) into valid UTF-8 text.
#pragma once

#include <string>
#include <string_view>

namespace vantari {

// `bytes` decoded as UTF-8, with every maximal ill-formed subsequence replaced by one U+FFFD
// (overlong forms, surrogates, code points above U+10FFFF, stray or missing continuation bytes).
std::string decodeUtf8Lossy(std::string_view bytes);

}  // namespace vantari
