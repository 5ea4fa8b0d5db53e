#include <sys/utsname.h>

#include <fstream>
#include <string>

#include "app/app_log.h"
#include "common/text.h"

namespace vantari {

namespace {

// PRETTY_NAME from os-release, unquoted; empty when there is none.
std::string distributionName() {
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream file(path);
        std::string line;
        while (std::getline(file, line)) {
            if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
            return std::string(stripQuotes(std::string_view(line).substr(12)));
        }
    }
    return {};
}

}  // namespace

std::string systemVersionText() {
    std::string text = distributionName();
    struct utsname uts {};
    if (::uname(&uts) == 0) {
        if (!text.empty()) text += ", ";
        text += uts.sysname;
        text += ' ';
        text += uts.release;
    }
    if (text.empty()) text = "Linux";
    // The text is the first field of a log line and must never break it.
    return oneLine(text);
}

}  // namespace vantari
