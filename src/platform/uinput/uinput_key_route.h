// uinput as a typing route: the last resort of a Wayland session, where /dev/uinput opens for
// writing.
#pragma once

#include "output/key_route.h"
#include "platform/shared/key_route_context.h"

namespace vantari {

KeyRouteRegistration uinputKeyRoute(const KeyRouteContext& context);

}  // namespace vantari
