#include "platform/portal/portal_key_route.h"

#include <memory>

#include "common/xdg_dirs.h"
#include "platform/portal/portal_key_backend.h"
#include "platform/portal/portal_presence_check.h"

namespace vantari {

KeyRouteRegistration portalKeyRoute(const KeyRouteContext& context) {
    // One check, made at its first use (on the GUI thread, where its answer arrives); without
    // a session bus there is no portal to ask.
    auto holder = std::make_shared<std::shared_ptr<PortalPresenceCheck>>();
    const auto check = [holder]() -> PortalPresenceCheck* {
        if (!*holder && xdg::sessionBusReachable()) *holder = makePortalPresenceCheck();
        return holder->get();
    };
    const auto offered = [check] {
        PortalPresenceCheck* portal = check();
        const PortalPresence presence = portal ? portal->presence() : PortalPresence::absent;
        if (presence == PortalPresence::present) return RouteOffer::offered;
        return presence == PortalPresence::checking ? RouteOffer::answerPending
                                                    : RouteOffer::notOffered;
    };
    return {.name = "remote-desktop-portal",
            .session = KeySession::wayland,
            .order = 20,
            .offered = offered,
            // Its service is often started on demand, sometimes after us: a portal not (yet)
            // found is asked for again while nothing else types; one found is kept.
            .offerLasts = OfferLasts::untilOffered,
            .askAgain =
                [check] {
                    if (PortalPresenceCheck* portal = check()) portal->recheck();
                },
            .make = [tokens = context.portalTokens] { return makePortalKeyBackend(tokens); }};
}

}  // namespace vantari
