#include "platform/wayland/virtual_keyboard_route.h"

#include "platform/wayland/virtual_keyboard_backend.h"

namespace vantari {

KeyRouteRegistration virtualKeyboardRoute(const KeyRouteContext& /*context*/) {
    return {
        .name = "wayland-virtual-keyboard",
        .session = KeySession::wayland,
        .order = 10,
        .offered =
            [] { return virtualKeyboardOffered() ? RouteOffer::offered : RouteOffer::notOffered; },
        // Asking opens a connection to the compositor; its protocols do not come and go.
        .offerLasts = OfferLasts::wholeSession,
        .make = [] { return makeVirtualKeyboardBackend(); }};
}

}  // namespace vantari
