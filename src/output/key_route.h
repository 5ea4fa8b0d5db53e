// Which route types into the focused window in this session, chosen again at every scan, and
// the key backend that follows that choice. The routes are not known here: each one registers
// with the composition what it needs from the session, its place in the order and what it
// tells the user when it cannot type, and the routing below works over those registrations.
// The choice is a pure function of what each route can do now, so that it is tested with fake
// routes and production wires the real ones.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output/key_backend.h"

namespace vantari {

// The kind of desktop session a route types into; a route never serves the other kind (XTEST
// in a Wayland session would reach XWayland's windows only).
enum class KeySession { x11, wayland };

// Whether the session offers a route. A service that is started on demand can take seconds to
// answer: its answer is pending until then.
enum class RouteOffer { offered, answerPending, notOffered };

// How long a route's answer to "offered?" holds.
enum class OfferLasts {
    oneLook,       // asked at every look: cheap, and it may change at any time
    untilOffered,  // kept once offered; asked again while not
    wholeSession,  // a compositor's protocols do not come and go
};

// A route as it registers itself with the composition. Every member has a default, so that a
// registration names only what it sets.
struct KeyRouteRegistration {
    std::string name{};  // as `vantari --version` and diagnostics name it
    KeySession session = KeySession::x11;
    int order = 0;  // among the routes of its session, lower is tried first

    // Whether the session offers the route. Empty: its backend is made to look, and its
    // typingBlock() alone says whether it types.
    std::function<RouteOffer()> offered{};
    OfferLasts offerLasts = OfferLasts::oneLook;
    // Asks again whether the route is offered, answered later through `offered`. Called when
    // nothing types, and when the route's backend found nothing behind it (typingBlock()
    // noSession): that backend is then dropped and the route counts as unknown again. Empty:
    // asking again would find nothing new.
    std::function<void()> askAgain{};
    // What the user is told when the route is not offered and no route types; none: nothing
    // the user could do about this route.
    TypingBlock blockWhenNotOffered = TypingBlock::none;

    // Made once, at first need, and kept while the session lasts. For a route that is offered,
    // its typingBlock() other than none or noSession (a decline, a failed device) keeps the
    // route from being chosen and is what the user is told.
    std::function<std::shared_ptr<KeyBackend>()> make{};
};

// Puts `routes` in the order they are tried: X11's, then Wayland's, each by its place.
void sortKeyRoutes(std::vector<KeyRouteRegistration>& routes);

// What the routing needs of the session itself.
struct KeySessionProviders {
    // True in a Wayland session (XDG_SESSION_TYPE=wayland or WAYLAND_DISPLAY set), and a text
    // that changes when the session does (the display names), read on every choice.
    std::function<bool()> waylandSession;
    std::function<std::string()> sessionIdentity;
};

// What one route can do in the session now.
struct KeyRouteLook {
    enum class Readiness {
        types,  // types into the focused window now
        waits,  // may type once its service answers; its backend holds the keys until then
        cannot,
    };
    Readiness readiness = Readiness::cannot;
    TypingBlock block = TypingBlock::none;  // cannot: why, none when the user can do nothing
    bool operator==(const KeyRouteLook&) const = default;
};

// A route's look from what was found: its answer to "offered?" (ignored for a route that has
// no such question) and what its backend says, noSession when it has none yet.
KeyRouteLook lookAtRoute(const KeyRouteRegistration& route, RouteOffer offer,
                         TypingBlock backendBlock);

struct KeyRouteChoice {
    std::optional<std::size_t> route;            // an index into the looks; none: no route
    TypingBlock block = TypingBlock::noSession;  // none exactly when a route was chosen
    std::optional<std::size_t> blockedBy;        // the route whose reason `block` is
    bool operator==(const KeyRouteChoice&) const = default;
};

// `looks` are those of the session's routes, in their order. The first route that types;
// else the first that waits for its service (its backend holds the keys until it answers);
// else no route, with the reason of the first route that gives one (the one the user can act
// on: a declined consent comes before a missing device), noSession when none does.
KeyRouteChoice chooseKeyRoute(const std::vector<KeyRouteLook>& looks);

// A key backend that looks at the session's routes each time trust is asked (every scan asks
// once), chooses one and forwards to that route's backend. The route of a type call is fixed
// at beginTyping: the one the trust question just found, or chosen afresh.
class RoutingKeyBackend final : public KeyBackend {
public:
    RoutingKeyBackend(KeySessionProviders session, std::vector<KeyRouteRegistration> routes);

    bool isTrusted() override;
    TypingBlock typingBlock() override;
    // Lets the route that blocks try again: the portal asks for consent anew, a failed uinput
    // device is made again.
    bool promptForTrust() override;

    void pressCharacter(char32_t scalar) override;
    void pressKey(NamedKey key) override;
    void pause(std::chrono::microseconds duration) override;
    // Handed to the chosen route's backend at beginTyping.
    void announceCharacters(const std::vector<char32_t>& characters) override;
    void beginTyping() override;
    void endTyping() override;

    // The name of the route chosen now, empty when none (tests and diagnostics).
    std::string currentRoute();

private:
    struct Route {
        KeyRouteRegistration registration;
        // Both kept while the session lasts.
        std::shared_ptr<KeyBackend> backend;
        std::optional<RouteOffer> offer;
    };
    struct Choice {
        Route* route = nullptr;
        TypingBlock block = TypingBlock::noSession;
        Route* blockedBy = nullptr;
    };

    Choice choose();
    KeyRouteLook look(Route& route);
    RouteOffer offer(Route& route);
    std::shared_ptr<KeyBackend> backendOf(Route* route);
    void forgetSessionIfChanged();

    KeySessionProviders session_;
    std::vector<Route> routes_;  // in their order
    std::optional<std::string> identity_;
    // The route the last trust question found, and when: a type call that follows at once
    // uses it rather than look again.
    static constexpr std::chrono::milliseconds kLookStillCurrent{100};
    struct LastLook {
        Route* route = nullptr;
        std::chrono::steady_clock::time_point at;
    };
    LastLook lastLook_;
    std::shared_ptr<KeyBackend> typing_;  // the route of the type call under way
    std::vector<char32_t> announced_;     // the characters of the coming type call
};

}  // namespace vantari
