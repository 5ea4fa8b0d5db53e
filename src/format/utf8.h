// UTF-8 from outside (reader names, typed text) made safe: ill-formed bytes never reach a
// key press or a menu title as anything but U+FFFD.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantari {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// The scalars of `text` in order. Each maximal ill-formed subsequence (a stray continuation
// byte, a truncated sequence, an overlong form, a surrogate, a value above U+10FFFF) becomes one
// U+FFFD, as Unicode recommends, so what is typed never depends on bytes past the damage.
std::vector<char32_t> decodeUtf8(std::string_view text);

// Appends the UTF-8 form of `scalar` (a Unicode scalar value) to `text`.
void appendUtf8(std::string& text, char32_t scalar);

// `bytes` as valid UTF-8: well-formed sequences kept, each maximal ill-formed subsequence
// replaced by one U+FFFD, exactly as decodeUtf8 splits them.
std::string decodeUtf8Lossy(std::string_view bytes);

}  // namespace vantari
