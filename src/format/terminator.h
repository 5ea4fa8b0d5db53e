// The key pressed after a typed number.
#pragma once

#include <optional>
#include <string_view>

namespace vantari {

enum class Terminator {
    none,   // no key
    enter,  // Return
    tab,    // Tab
};

// "none", "enter" or "tab". The settings store keeps the terminator by this text.
std::string_view rawValue(Terminator terminator);

// Exact, case-sensitive match against the three text values; anything else gives no value.
std::optional<Terminator> terminatorFromRawValue(std::string_view text);

}  // namespace vantari
