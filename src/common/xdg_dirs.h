// The freedesktop base directories, worked out by one rule: a variable counts only when it
// holds an absolute path (relative values are ignored, as the Base Directory specification
// says), else the documented default under $HOME. Read afresh on every call.
#pragma once

#include <string>
#include <vector>

#include "common/outcome.h"

namespace vantari::xdg {

// $XDG_CONFIG_HOME, else $HOME/.config. Fails when neither gives an absolute path.
Expected<std::string> configHome();
// $XDG_STATE_HOME, else $HOME/.local/state.
Expected<std::string> stateHome();
// $XDG_CACHE_HOME, else $HOME/.cache.
Expected<std::string> cacheHome();
// $XDG_DATA_HOME, else $HOME/.local/share.
Expected<std::string> dataHome();
// $XDG_RUNTIME_DIR; fails when it is unset, empty or relative (it has no default).
Expected<std::string> runtimeDir();
// The absolute entries of $XDG_CONFIG_DIRS, most important first; /etc/xdg when none.
std::vector<std::string> configDirs();
// The absolute entries of $XDG_DATA_DIRS, most important first; /usr/local/share and
// /usr/share when none.
std::vector<std::string> dataDirs();

// A session bus to talk to: named in $DBUS_SESSION_BUS_ADDRESS, or the user's bus socket
// $XDG_RUNTIME_DIR/bus. Without one, Qt would start a bus of its own that nobody listens on.
bool sessionBusReachable();

}  // namespace vantari::xdg
