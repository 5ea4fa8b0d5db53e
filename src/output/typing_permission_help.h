// Where the help page on the typing permission (X11 and Wayland) is.
#pragma once

#include <string>

namespace vantari {

// The installed page (<datadir>/doc/vantari/typing-permission.html); in a build that has not
// been installed, the page in the source tree. An absolute path.
std::string typingPermissionHelpPath();

}  // namespace vantari
