// Where the typing-permission help page is, installed or in the source tree.
#pragma once

#include <string>

namespace vantari {

// A file:// address of the first copy of the page that exists; the installed location when
// none does.
std::string typingHelpUrl();

}  // namespace vantari
