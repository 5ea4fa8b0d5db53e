// Which keyboard layout a virtual keyboard's keys are read with when no X server can tell:
// the names a compositor compiles its keymap from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/outcome.h"
#include "output/xkb_handles.h"

namespace vantari {

// RMLVO names of a layout; empty fields take libxkbcommon's defaults.
struct KeyLayoutNames {
    std::string rules;
    std::string model;
    std::string layout;
    std::string variant;
    std::string options;
    bool operator==(const KeyLayoutNames&) const = default;
};

// The layout from the XKB_DEFAULT_RULES/MODEL/LAYOUT/VARIANT/OPTIONS variables when
// XKB_DEFAULT_LAYOUT is set (what wlroots compositors read), else from `defaultKeyboardFile`
// (Debian's /etc/default/keyboard), else "us".
KeyLayoutNames systemKeyLayout(const char* defaultKeyboardFile = "/etc/default/keyboard");

// XKBMODEL, XKBLAYOUT, XKBVARIANT and XKBOPTIONS of a /etc/default/keyboard text (shell
// assignments, values optionally in double or single quotes). No XKBLAYOUT: no value.
std::optional<KeyLayoutNames> parseDefaultKeyboard(std::string_view text);

// The keymap of `names`, compiled from the xkb data installed here (xkb-data).
Expected<XkbKeymapPtr> compileKeymap(const KeyLayoutNames& names);

}  // namespace vantari
