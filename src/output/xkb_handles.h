// Owned libxkbcommon objects: each handle drops its one reference when it goes.
#pragma once

#include <xkbcommon/xkbcommon.h>

#include "common/deleter.h"

namespace vantari {

using XkbContextPtr = CHandle<xkb_context, xkb_context_unref>;
using XkbKeymapPtr = CHandle<xkb_keymap, xkb_keymap_unref>;
using XkbStatePtr = CHandle<xkb_state, xkb_state_unref>;

}  // namespace vantari
