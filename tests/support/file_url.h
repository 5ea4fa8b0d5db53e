// The file that a file:// address names, for tests that follow an address the program made.
#pragma once

#include <string>

namespace vantari::testing {

// `url` without "file://" and with its %XX escapes undone (a checkout may lie under a path with
// spaces). Anything from a '#' on is kept: callers cut the fragment off first.
inline std::string filePathOf(const std::string& url) {
    const std::string escaped = url.substr(std::string("file://").size());
    std::string path;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] == '%' && i + 2 < escaped.size()) {
            path += static_cast<char>(std::stoi(escaped.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += escaped[i];
        }
    }
    return path;
}

}  // namespace vantari::testing
