#include "output/key_route.h"

#include <algorithm>
#include <tuple>

namespace vantari {

using Readiness = KeyRouteLook::Readiness;

KeyRouteLook lookAtRoute(const KeyRouteRegistration& route, RouteOffer offer,
                         TypingBlock backendBlock) {
    if (!route.offered) {
        if (backendBlock == TypingBlock::none) return {Readiness::types, TypingBlock::none};
        return {Readiness::cannot, backendBlock};
    }
    if (offer == RouteOffer::notOffered) return {Readiness::cannot, route.blockWhenNotOffered};
    // The user declined, or the device failed: the backend's own reason. A backend that
    // reaches nothing yet may still reach it at its first type call.
    if (backendBlock != TypingBlock::none && backendBlock != TypingBlock::noSession)
        return {Readiness::cannot, backendBlock};
    if (offer == RouteOffer::answerPending) return {Readiness::waits, TypingBlock::none};
    return {Readiness::types, TypingBlock::none};
}

KeyRouteChoice chooseKeyRoute(const std::vector<KeyRouteLook>& looks) {
    const auto first = [&looks](auto matches) -> std::optional<std::size_t> {
        const auto found = std::find_if(looks.begin(), looks.end(), matches);
        if (found == looks.end()) return std::nullopt;
        return static_cast<std::size_t>(found - looks.begin());
    };
    for (const Readiness usable : {Readiness::types, Readiness::waits}) {
        const auto route =
            first([usable](const KeyRouteLook& look) { return look.readiness == usable; });
        if (route) return {route, TypingBlock::none, std::nullopt};
    }
    const auto blockedBy = first([](const KeyRouteLook& look) {
        return look.readiness == Readiness::cannot && look.block != TypingBlock::none;
    });
    return {std::nullopt, blockedBy ? looks[*blockedBy].block : TypingBlock::noSession, blockedBy};
}

void sortKeyRoutes(std::vector<KeyRouteRegistration>& routes) {
    std::stable_sort(routes.begin(), routes.end(), [](const auto& a, const auto& b) {
        return std::tie(a.session, a.order) < std::tie(b.session, b.order);
    });
}

RoutingKeyBackend::RoutingKeyBackend(KeySessionProviders session,
                                     std::vector<KeyRouteRegistration> routes)
    : session_(std::move(session)) {
    sortKeyRoutes(routes);
    routes_.reserve(routes.size());
    for (auto& registration : routes) routes_.push_back({std::move(registration), nullptr, {}});
}

std::shared_ptr<KeyBackend> RoutingKeyBackend::backendOf(Route* route) {
    if (!route) return nullptr;
    if (!route->backend && route->registration.make) route->backend = route->registration.make();
    return route->backend;
}

void RoutingKeyBackend::forgetSessionIfChanged() {
    std::string identity = session_.sessionIdentity ? session_.sessionIdentity() : "";
    if (identity_ == identity) return;
    identity_ = std::move(identity);
    for (Route& route : routes_) {
        route.backend.reset();
        route.offer.reset();
    }
}

RouteOffer RoutingKeyBackend::offer(Route& route) {
    const OfferLasts lasts = route.registration.offerLasts;
    const bool kept =
        route.offer && (lasts == OfferLasts::wholeSession ||
                        (lasts == OfferLasts::untilOffered && *route.offer == RouteOffer::offered));
    if (!kept) route.offer = route.registration.offered();
    return *route.offer;
}

KeyRouteLook RoutingKeyBackend::look(Route& route) {
    const KeyRouteRegistration& registration = route.registration;
    if (!registration.offered) {
        const auto backend = backendOf(&route);
        return lookAtRoute(registration, RouteOffer::offered,
                           backend ? backend->typingBlock() : TypingBlock::noSession);
    }
    // A backend that found nothing behind it (the service went away): the route counts as
    // unknown again and is asked for anew.
    if (route.backend && registration.askAgain &&
        route.backend->typingBlock() == TypingBlock::noSession) {
        route.backend.reset();
        route.offer.reset();
        registration.askAgain();
    }
    const RouteOffer offered = offer(route);
    return lookAtRoute(registration, offered,
                       route.backend ? route.backend->typingBlock() : TypingBlock::noSession);
}

RoutingKeyBackend::Choice RoutingKeyBackend::choose() {
    forgetSessionIfChanged();
    const KeySession session = session_.waylandSession && session_.waylandSession()
                                   ? KeySession::wayland
                                   : KeySession::x11;
    std::vector<Route*> candidates;
    std::vector<KeyRouteLook> looks;
    for (Route& route : routes_) {
        if (route.registration.session != session) continue;
        candidates.push_back(&route);
        looks.push_back(look(route));
        // A route that types now ends the look: nothing after it is asked.
        if (looks.back().readiness == Readiness::types) break;
    }
    if (looks.empty() || looks.back().readiness != Readiness::types) {
        // Nothing types: a service that was not there may have started since (login starts
        // it on demand, sometimes after us). The answer serves this scan if it comes in time,
        // and the next one otherwise.
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            Route& route = *candidates[i];
            if (!route.registration.askAgain || route.offer != RouteOffer::notOffered) continue;
            route.registration.askAgain();
            route.offer.reset();
            looks[i] = look(route);
        }
    }
    const KeyRouteChoice choice = chooseKeyRoute(looks);
    return {choice.route ? candidates[*choice.route] : nullptr, choice.block,
            choice.blockedBy ? candidates[*choice.blockedBy] : nullptr};
}

std::string RoutingKeyBackend::currentRoute() {
    const Choice choice = choose();
    return choice.route ? choice.route->registration.name : std::string();
}

TypingBlock RoutingKeyBackend::typingBlock() {
    const Choice choice = choose();
    lastLook_ = {choice.route, std::chrono::steady_clock::now()};
    if (!choice.route) return choice.block;
    const auto backend = backendOf(choice.route);
    return backend ? backend->typingBlock() : TypingBlock::noSession;
}

bool RoutingKeyBackend::isTrusted() {
    return typingBlock() == TypingBlock::none;
}

bool RoutingKeyBackend::promptForTrust() {
    const Choice choice = choose();
    if (choice.route) {
        if (const auto backend = backendOf(choice.route)) backend->promptForTrust();
    } else if (choice.blockedBy && choice.blockedBy->backend) {
        // Its backend said why it cannot type (a decline, a failed device): it may try again.
        choice.blockedBy->backend->promptForTrust();
    }
    return isTrusted();
}

void RoutingKeyBackend::announceCharacters(const std::vector<char32_t>& characters) {
    announced_ = characters;
}

void RoutingKeyBackend::beginTyping() {
    // A scan asks whether it may type and types at once: the route it was told is the route it
    // types on, without looking at the session a second time.
    const bool justLooked = lastLook_.route != nullptr &&
                            std::chrono::steady_clock::now() - lastLook_.at < kLookStillCurrent;
    typing_ = backendOf(justLooked ? lastLook_.route : choose().route);
    lastLook_ = {};
    if (typing_) {
        typing_->announceCharacters(announced_);
        typing_->beginTyping();
    }
    announced_.clear();
}

void RoutingKeyBackend::endTyping() {
    if (typing_) typing_->endTyping();
    typing_.reset();
}

void RoutingKeyBackend::pressCharacter(char32_t scalar) {
    if (typing_) typing_->pressCharacter(scalar);
}

void RoutingKeyBackend::pressKey(NamedKey key) {
    if (typing_) typing_->pressKey(key);
}

void RoutingKeyBackend::pause(std::chrono::microseconds duration) {
    if (typing_) typing_->pause(duration);
}

}  // namespace vantari
