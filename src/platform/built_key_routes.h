// The typing routes this build has, as each registered itself in its room's CMakeLists.txt
// (vantari_register_key_route): the composition names none of them.
#pragma once

#include <vector>

#include "output/key_route.h"
#include "platform/shared/key_route_context.h"

namespace vantari {

std::vector<KeyRouteRegistration> builtKeyRoutes(const KeyRouteContext& context);

}  // namespace vantari
