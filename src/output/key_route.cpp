#include "output/key_route.h"

namespace vantari {

KeyRouteChoice chooseKeyRoute(const KeySessionFacts& facts) {
    if (!facts.wayland) {
        if (facts.xtest == TypingBlock::none) return {KeyRoute::xtest, TypingBlock::none};
        return {KeyRoute::none, facts.xtest};
    }
    if (facts.virtualKeyboardOffered) return {KeyRoute::virtualKeyboard, TypingBlock::none};
    if (facts.portalAvailable && !facts.portalDeclined)
        return {KeyRoute::portal, TypingBlock::none};
    if (facts.uinputWritable) return {KeyRoute::uinput, TypingBlock::none};
    // A portal that may yet answer gets the scan: its backend holds the keys until it does.
    if (facts.portalChecking && !facts.portalDeclined) return {KeyRoute::portal, TypingBlock::none};
    // Say what the user can act on: consent asked for and refused, else the uinput access.
    if (facts.portalAvailable) return {KeyRoute::none, TypingBlock::portalDeclined};
    return {KeyRoute::none, TypingBlock::uinputNoAccess};
}

RoutingKeyBackend::RoutingKeyBackend(KeyRouteProviders providers)
    : providers_(std::move(providers)) {}

std::shared_ptr<KeyBackend>& RoutingKeyBackend::slot(KeyRoute route) {
    switch (route) {
        case KeyRoute::xtest:
            return xtest_;
        case KeyRoute::virtualKeyboard:
            return virtualKeyboard_;
        case KeyRoute::portal:
            return portal_;
        case KeyRoute::uinput:
        case KeyRoute::none:
            break;
    }
    return uinput_;
}

std::shared_ptr<KeyBackend> RoutingKeyBackend::backendFor(KeyRoute route) {
    if (route == KeyRoute::none) return nullptr;
    std::shared_ptr<KeyBackend>& backend = slot(route);
    if (!backend) {
        const auto& make = route == KeyRoute::xtest             ? providers_.makeXTest
                           : route == KeyRoute::virtualKeyboard ? providers_.makeVirtualKeyboard
                           : route == KeyRoute::portal          ? providers_.makePortal
                                                                : providers_.makeUinput;
        if (make) backend = make();
    }
    return backend;
}

void RoutingKeyBackend::forgetSessionIfChanged() {
    std::string identity = providers_.sessionIdentity ? providers_.sessionIdentity() : "";
    if (session_ == identity) return;
    session_ = std::move(identity);
    virtualKeyboardOffered_.reset();
    portalPresent_ = false;
    xtest_.reset();
    virtualKeyboard_.reset();
    portal_.reset();
    uinput_.reset();
}

KeySessionFacts RoutingKeyBackend::currentFacts() {
    forgetSessionIfChanged();
    KeySessionFacts facts;
    facts.wayland = providers_.waylandSession && providers_.waylandSession();
    if (!facts.wayland) {
        // Only here: an X connection in a Wayland session would reach XWayland alone.
        const auto xtest = backendFor(KeyRoute::xtest);
        facts.xtest = xtest ? xtest->typingBlock() : TypingBlock::noSession;
        return facts;
    }
    if (!virtualKeyboardOffered_) {
        virtualKeyboardOffered_ =
            providers_.virtualKeyboardOffered && providers_.virtualKeyboardOffered();
    }
    facts.virtualKeyboardOffered = *virtualKeyboardOffered_;
    // The compositor's own keyboard comes before every other route: a scan asks nothing more.
    if (facts.virtualKeyboardOffered) return facts;
    facts.uinputWritable = providers_.uinputWritable && providers_.uinputWritable();
    // A portal backend that found no portal behind it (the service went away): the portal
    // counts as unknown again and is asked for anew.
    if (portal_ && portal_->typingBlock() == TypingBlock::noSession) {
        portal_.reset();
        portalPresent_ = false;
        if (providers_.recheckPortal) providers_.recheckPortal();
    }
    PortalPresence presence = portalPresence();
    // Nothing else can type: a portal that was not there may have started since (login
    // starts it on demand, sometimes after us). The answer serves this scan if it comes in
    // time, and the next one otherwise.
    if (presence == PortalPresence::absent && !facts.virtualKeyboardOffered &&
        !facts.uinputWritable && providers_.recheckPortal) {
        providers_.recheckPortal();
        presence = portalPresence();
    }
    facts.portalAvailable = presence == PortalPresence::present;
    facts.portalChecking = presence == PortalPresence::checking;
    facts.portalDeclined = portal_ && portal_->typingBlock() == TypingBlock::portalDeclined;
    return facts;
}

PortalPresence RoutingKeyBackend::portalPresence() {
    if (portalPresent_) return PortalPresence::present;
    if (!providers_.portalPresence) return PortalPresence::absent;
    const PortalPresence presence = providers_.portalPresence();
    portalPresent_ = presence == PortalPresence::present;
    return presence;
}

KeyRouteChoice RoutingKeyBackend::currentChoice() {
    return chooseKeyRoute(currentFacts());
}

TypingBlock RoutingKeyBackend::typingBlock() {
    const KeyRouteChoice choice = currentChoice();
    lastLook_ = {choice.route, std::chrono::steady_clock::now()};
    if (choice.route == KeyRoute::none) return choice.block;
    const auto backend = backendFor(choice.route);
    return backend ? backend->typingBlock() : TypingBlock::noSession;
}

bool RoutingKeyBackend::isTrusted() {
    return typingBlock() == TypingBlock::none;
}

bool RoutingKeyBackend::promptForTrust() {
    const KeyRouteChoice choice = currentChoice();
    if (choice.route != KeyRoute::none) {
        if (const auto backend = backendFor(choice.route)) backend->promptForTrust();
    } else if (choice.block == TypingBlock::portalDeclined) {
        if (const auto portal = backendFor(KeyRoute::portal)) portal->promptForTrust();
    }
    return isTrusted();
}

void RoutingKeyBackend::announceCharacters(const std::vector<char32_t>& characters) {
    announced_ = characters;
}

void RoutingKeyBackend::beginTyping() {
    // A scan asks whether it may type and types at once: the route it was told is the route it
    // types on, without looking at the session a second time.
    const bool justLooked = lastLook_.route != KeyRoute::none &&
                            std::chrono::steady_clock::now() - lastLook_.at < kLookStillCurrent;
    typing_ = backendFor(justLooked ? lastLook_.route : currentChoice().route);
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
