// Where the help page on typing (X11 and Wayland) is.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vantari {

// The file:// address of the first copy of the page that exists: beside this binary's prefix
// (an installed tree that was moved), where `make install` put it, then the source tree (a
// build that was not installed); in `language` ("de", "pt_BR") where that copy has it. Empty
// when there is none.
std::string typingHelpUrl(std::string_view language = "en");

// The page in `language` beside `englishPage` (typing-permission.<language>.html, then the
// language without its region), else `englishPage` itself; empty when none of them can be read.
std::filesystem::path localizedPage(const std::filesystem::path& englishPage,
                                    std::string_view language);

// `path` (absolute) as a file:// address, every byte outside the unreserved set and '/'
// percent-encoded.
std::string fileUrl(const std::string& path);

}  // namespace vantari
