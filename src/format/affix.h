// The fixed texts typed before and after the number, for a receiving program that needs them.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/outcome.h"

namespace vantari {

inline constexpr std::size_t kMaxAffixCharacters = 32;

// Success for at most kMaxAffixCharacters characters of well-formed UTF-8 with no control
// character (C0, DEL, C1): what could be typed as it stands. The failure says what is wrong,
// in words for the person who wrote it.
Outcome checkAffix(std::string_view text);

}  // namespace vantari
