// What the composition hands every typing route when it registers: where a route reports what
// its backend could not do, and where the portal keeps its consent between runs.
#pragma once

#include "output/warning_sink.h"
#include "platform/shared/portal_token_store.h"

namespace vantari {

struct KeyRouteContext {
    WarningSink warn;
    PortalTokenStore portalTokens;
};

}  // namespace vantari
