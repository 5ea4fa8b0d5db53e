/*
 * Finds the typing-permission help page: the installed copy when it is readable, else the copy in
 * the source tree.
 */
#include "output/typing_permission_help.h"

#include <unistd.h>

#ifndef VANTARI_TYPING_HELP_INSTALLED
#error "VANTARI_TYPING_HELP_INSTALLED must name the installed help page"
#endif
#ifndef VANTARI_TYPING_HELP_SOURCE
#error "VANTARI_TYPING_HELP_SOURCE must name the help page in the source tree"
#endif

namespace vantari {

std::string typingPermissionHelpPath() {
    if (access(VANTARI_TYPING_HELP_INSTALLED, R_OK) == 0) return VANTARI_TYPING_HELP_INSTALLED;
    if (access(VANTARI_TYPING_HELP_SOURCE, R_OK) == 0) return VANTARI_TYPING_HELP_SOURCE;
    // When neither copy can be read, the installed path is still returned, so a caller always gets
    // a path to show.
    return VANTARI_TYPING_HELP_INSTALLED;
}

}  // namespace vantari
