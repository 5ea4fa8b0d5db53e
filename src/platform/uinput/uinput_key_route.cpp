#include "platform/uinput/uinput_key_route.h"

#include "platform/uinput/uinput_device.h"
#include "platform/uinput/uinput_key_backend.h"

namespace vantari {

KeyRouteRegistration uinputKeyRoute(const KeyRouteContext& context) {
    return {
        .name = "uinput",
        .session = KeySession::wayland,
        .order = 30,
        .offered = [] { return uinputWritable() ? RouteOffer::offered : RouteOffer::notOffered; },
        // The udev rule or a new login may grant the access at any time.
        .offerLasts = OfferLasts::oneLook,
        // With nothing else to type through, the access to /dev/uinput is what the user
        // can fix.
        .blockWhenNotOffered = TypingBlock::uinputNoAccess,
        .make = [warn = context.warn] { return makeUinputKeyBackend(warn); }};
}

}  // namespace vantari
