#include "app/help_page.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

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

// True only for a regular file (symlinks followed) that this process may read; the error_code
// overload turns a missing path into false instead of an exception.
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
            // High nibble then low nibble: byte 0xC3 gives "%C3".
            url += kHex[byte >> 4];
            url += kHex[byte & 0xF];
        }
    }
    return url;
}

fs::path localizedPage(const fs::path& englishPage, std::string_view language) {
    std::vector<std::string> names;
    // Only a plain language name can become part of a file name: nothing that climbs out.
    const bool plain =
        !language.empty() && language.find_first_not_of(
                                 "abcdefghijklmnopqrstuvwxyz"
                                 "ABCDEFGHIJKLMNOPQRSTUVWXYZ_") == std::string_view::npos;
    // "en" adds no candidates because the English page is the base itself; "pt_BR" adds "pt_BR"
    // and then "pt".
    if (plain && language != "en") {
        names.push_back(std::string(language));
        const auto region = language.find('_');
        if (region != std::string_view::npos) names.emplace_back(language.substr(0, region));
    }
    for (const std::string& name : names) {
        fs::path page = englishPage;
        // For "/x/typing-permission.html" and "pt", ".html" becomes ".pt.html", giving
        // "/x/typing-permission.pt.html".
        page.replace_extension(name + englishPage.extension().string());
        if (readable(page)) return page;
    }
    if (readable(englishPage)) return englishPage;
    return {};
}

std::string typingHelpUrl(std::string_view language) {
    std::error_code error;
    // Linux-only link to the running binary; if it cannot be read, the relocated lookup is
    // skipped.
    const fs::path binary = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        // Two parent_path steps go from the binary up two directories, e.g. "<prefix>/bin/app" to
        // "<prefix>".
        const fs::path moved = binary.parent_path().parent_path() / VANTARI_TYPING_HELP_RELATIVE;
        const fs::path page = localizedPage(moved, language);
        if (!page.empty()) return fileUrl(fs::weakly_canonical(page, error).string());
    }
    // Compile-time paths, tried only after the relocated copy; these are used as they stand,
    // without canonicalizing.
    for (const char* candidate : {VANTARI_TYPING_HELP_INSTALLED, VANTARI_TYPING_HELP_SOURCE}) {
        const fs::path page = localizedPage(candidate, language);
        if (!page.empty()) return fileUrl(page.string());
    }
    return {};
}

}  // namespace vantari
