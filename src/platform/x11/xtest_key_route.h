// XTEST as a typing route: the X11 session's only one.
#pragma once

#include "output/key_route.h"
#include "platform/shared/key_route_context.h"

namespace vantari {

KeyRouteRegistration xtestKeyRoute(const KeyRouteContext& context);

}  // namespace vantari
