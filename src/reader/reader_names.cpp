/*
 * Cuts a listed reader name to its stable part at the length pcsc_stable_name_length gives, and
 * for display also drops a trailing bracketed interface.
 */
#include "reader/reader_names.h"

#include "pcsc/pcsc.h"

namespace vantari {

std::string stableReaderName(std::string_view name) {
    const std::string whole(name);
    return whole.substr(0, static_cast<std::size_t>(pcsc_stable_name_length(whole.c_str())));
}

std::string readerDisplayName(std::string_view name) {
    std::string stable = stableReaderName(name);
    if (stable.empty() || stable.back() != ']') return stable;
    const std::size_t open = stable.rfind(" [");
    // A name that starts with " [" (open is 0) keeps its brackets, so a non-empty stable name
    // never yields an empty display name.
    if (open == std::string::npos || open == 0) return stable;
    return stable.substr(0, open);
}

}  // namespace vantari
