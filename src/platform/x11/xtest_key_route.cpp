#include "platform/x11/xtest_key_route.h"

#include "platform/x11/xtest_key_backend.h"

namespace vantari {

KeyRouteRegistration xtestKeyRoute(const KeyRouteContext& context) {
    // No question of its own: the display either answers with XTEST or says why not.
    return {.name = "xtest", .session = KeySession::x11, .order = 0, .make = [warn = context.warn] {
                return std::make_shared<XTestKeyBackend>("", warn);
            }};
}

}  // namespace vantari
