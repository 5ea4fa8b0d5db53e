#include "app/help_page.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#ifndef VANTARI_TYPING_HELP_RELATIVE
#error "VANTARI_TYPING_HELP_RELATIVE must name the help page below the install prefix"
#endif
#ifndef VANTARI_TYPING_HELP_INSTALLED
#error "VANTARI_TYPING_HELP_INSTALLED must name the installed help page"
#endif
#ifndef VANTARI_TYPING_HELP_SOURCE
#error "VANTARI_TYPING_HELP_SOURCE must name the help page in the source tree"
#endif

namespace vantari {

namespace fs = std::filesystem;

namespace {

bool readable(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error) && ::access(path.c_str(), R_OK) == 0;
}

}  // namespace

std::string fileUrl(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' ||
                           c == '~' || c == '/';
        if (plain) {
            url += c;
        } else {
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 0xF];
        }
    }
    return url;
}

std::string typingHelpUrl() {
    std::error_code error;
    const fs::path binary = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path moved = binary.parent_path().parent_path() / VANTARI_TYPING_HELP_RELATIVE;
        if (readable(moved)) return fileUrl(fs::weakly_canonical(moved, error).string());
    }
    for (const char* candidate : {VANTARI_TYPING_HELP_INSTALLED, VANTARI_TYPING_HELP_SOURCE}) {
        if (readable(candidate)) return fileUrl(candidate);
    }
    return {};
}

}  // namespace vantari
