// Splitting UTF-8 text into the Unicode scalars that are typed one key press each.
#pragma once

#include <string_view>
#include <vector>

namespace vantari {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// The scalars of `text` in order. Each maximal ill-formed subsequence (a stray continuation
// byte, a truncated sequence, an overlong form, a surrogate, a value above U+10FFFF) becomes one
// U+FFFD, as Unicode recommends, so what is typed never depends on bytes past the damage.
std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace vantari
