/*
 * Converts Terminator values to and from the fixed strings the settings store keeps, matching
 * exactly.
 */
#include "format/terminator.h"

namespace vantari {

std::string_view rawValue(Terminator terminator) {
    switch (terminator) {
        case Terminator::none:
            return "none";
        case Terminator::enter:
            return "enter";
        case Terminator::tab:
            return "tab";
    }
    // Reached only for a value outside the enumerators, which maps to "enter".
    return "enter";
}

std::optional<Terminator> terminatorFromRawValue(std::string_view text) {
    if (text == "none") return Terminator::none;
    if (text == "enter") return Terminator::enter;
    if (text == "tab") return Terminator::tab;
    return std::nullopt;
}

}  // namespace vantari
