// Where the help page on typing (X11 and Wayland) is.
#pragma once

#include <string>

namespace vantari {

// The file:// address of the first copy of the page that exists: beside this binary's prefix
// (an installed tree that was moved), where `make install` put it, then the source tree (a
// build that was not installed). Empty when there is none.
std::string typingHelpUrl();

// `path` (absolute) as a file:// address, every byte outside the unreserved set and '/'
// percent-encoded.
std::string fileUrl(const std::string& path);

}  // namespace vantari
