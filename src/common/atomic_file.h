// Replacing a whole file so that a crash or power cut leaves the old content or the new one,
// never half of either.
#pragma once

#include <string>
#include <string_view>

#include "common/outcome.h"

namespace vantari {

// Writes `text` to a new file beside `path`, flushes it, renames it over `path` and flushes the
// folder. A symbolic link at `path` is kept and the file it points to is replaced; missing
// folders are created (with the umask). A new file gets mode 0666 less the umask; an existing
// one keeps its mode. Refuses a path that is not a regular file, or a file its owner made
// read-only (no owner write bit), even for root. The failure names the path and the cause.
Outcome replaceFileAtomically(const std::string& path, std::string_view text);

}  // namespace vantari
