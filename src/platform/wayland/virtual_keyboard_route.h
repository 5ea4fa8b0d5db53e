// The compositor's virtual keyboard as a typing route: first in a Wayland session, where the
// compositor offers it (wlroots).
#pragma once

#include "output/key_route.h"
#include "platform/shared/key_route_context.h"

namespace vantari {

KeyRouteRegistration virtualKeyboardRoute(const KeyRouteContext& context);

}  // namespace vantari
