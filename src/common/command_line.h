// The two options every Vantari program answers before doing anything else.
#pragma once

#include <cstdio>
#include <string_view>

#include "common/version.h"

namespace vantari {

// Prints `help` for --help or -h, "<program> <version>" for --version (then the line
// `versionDetails`, when given), and returns true; false for any other argument. Needs no
// display, no bus and no card service.
inline bool answerHelpOrVersion(std::string_view arg, std::string_view program,
                                std::string_view help, std::string_view versionDetails = {}) {
    if (arg == "--help" || arg == "-h") {
        std::fwrite(help.data(), 1, help.size(), stdout);
        return true;
    }
    if (arg == "--version") {
        std::printf("%.*s %.*s\n", static_cast<int>(program.size()), program.data(),
                    static_cast<int>(kVersion.size()), kVersion.data());
        if (!versionDetails.empty())
            std::printf("%.*s\n", static_cast<int>(versionDetails.size()), versionDetails.data());
        return true;
    }
    return false;
}

}  // namespace vantari
