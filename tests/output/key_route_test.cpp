// The choice of route as a table of session facts, and the routing backend over fake routes.
#include "output/key_route.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "output/keyboard.h"
#include "support/output/recording_backends.h"

namespace vantari {
namespace {

using testing::RecordingKeyBackend;

// The routes of a build that has them all, registered as their rooms register them: what each
// needs from the session, its place, and what it tells the user. Their questions and backends
// are the fakes' to fill in.
enum class KeyRoute { none, xtest, virtualKeyboard, portal, uinput };

std::string name(KeyRoute route) {
    switch (route) {
        case KeyRoute::none:
            return "none";
        case KeyRoute::xtest:
            return "xtest";
        case KeyRoute::virtualKeyboard:
            return "virtualKeyboard";
        case KeyRoute::portal:
            return "portal";
        case KeyRoute::uinput:
            return "uinput";
    }
    return "?";
}

std::map<KeyRoute, KeyRouteRegistration> registeredRoutes() {
    std::map<KeyRoute, KeyRouteRegistration> routes;
    auto& xtest = routes[KeyRoute::xtest];
    xtest.session = KeySession::x11;
    auto& virtualKeyboard = routes[KeyRoute::virtualKeyboard];
    virtualKeyboard.session = KeySession::wayland;
    virtualKeyboard.order = 10;
    virtualKeyboard.offerLasts = OfferLasts::wholeSession;
    auto& portal = routes[KeyRoute::portal];
    portal.session = KeySession::wayland;
    portal.order = 20;
    portal.offerLasts = OfferLasts::untilOffered;
    auto& uinput = routes[KeyRoute::uinput];
    uinput.session = KeySession::wayland;
    uinput.order = 30;
    uinput.blockWhenNotOffered = TypingBlock::uinputNoAccess;
    for (auto& [route, registration] : routes) registration.name = name(route);
    return routes;
}

// What a session is, as the routes' questions and backends would answer.
struct KeySessionFacts {
    bool wayland = false;                        // a Wayland session
    TypingBlock xtest = TypingBlock::noSession;  // the X display: none = answers with XTEST
    bool virtualKeyboardOffered = false;         // zwp_virtual_keyboard_v1
    bool portalAvailable = false;                // org.freedesktop.portal.RemoteDesktop
    bool portalDeclined = false;                 // the user declined, or the session ended
    bool uinputWritable = false;                 // /dev/uinput opens for writing
    bool portalChecking = false;                 // asked, no answer yet
};

struct Choice {
    KeyRoute route = KeyRoute::none;
    TypingBlock block = TypingBlock::noSession;
};

// Each route of the session looked at with the facts as its answers, then the choice.
Choice choiceFor(const KeySessionFacts& facts) {
    const auto offer = [](bool offered) {
        return offered ? RouteOffer::offered : RouteOffer::notOffered;
    };
    const std::map<KeyRoute, std::pair<RouteOffer, TypingBlock>> answers = {
        {KeyRoute::xtest, {RouteOffer::offered, facts.xtest}},
        {KeyRoute::virtualKeyboard, {offer(facts.virtualKeyboardOffered), TypingBlock::none}},
        {KeyRoute::portal,
         {facts.portalChecking ? RouteOffer::answerPending : offer(facts.portalAvailable),
          facts.portalDeclined ? TypingBlock::portalDeclined : TypingBlock::none}},
        {KeyRoute::uinput, {offer(facts.uinputWritable), TypingBlock::none}},
    };
    auto routes = registeredRoutes();
    routes[KeyRoute::virtualKeyboard].offered = [] { return RouteOffer::offered; };
    routes[KeyRoute::portal].offered = [] { return RouteOffer::offered; };
    routes[KeyRoute::uinput].offered = [] { return RouteOffer::offered; };
    const KeySession session = facts.wayland ? KeySession::wayland : KeySession::x11;
    std::vector<KeyRoute> order;
    std::vector<KeyRouteLook> looks;
    for (const KeyRoute route :
         {KeyRoute::xtest, KeyRoute::virtualKeyboard, KeyRoute::portal, KeyRoute::uinput}) {
        if (routes[route].session != session) continue;
        const auto& [offered, backendBlock] = answers.at(route);
        order.push_back(route);
        looks.push_back(lookAtRoute(routes[route], offered, backendBlock));
    }
    const KeyRouteChoice choice = chooseKeyRoute(looks);
    return {choice.route ? order[*choice.route] : KeyRoute::none, choice.block};
}

TEST(ChooseKeyRouteTest, TheRouteOfEverySession) {
    constexpr auto ok = TypingBlock::none;
    struct Case {
        const char* session;
        KeySessionFacts facts;
        Choice choice;
    };
    // {wayland, xtest, virtualKeyboardOffered, portalAvailable, portalDeclined, uinputWritable,
    //  portalChecking}
    const Case cases[] = {
        {"X11 with XTEST", {false, ok, false, false, false, false}, {KeyRoute::xtest, ok}},
        {"X11, uinput writable too", {false, ok, false, false, false, true}, {KeyRoute::xtest, ok}},
        {"X11 without XTEST",
         {false, TypingBlock::xtestMissing, false, false, false, true},
         {KeyRoute::none, TypingBlock::xtestMissing}},
        {"no display at all",
         {false, TypingBlock::noSession, false, false, false, true},
         {KeyRoute::none, TypingBlock::noSession}},
        {"wlroots", {true, ok, true, false, false, true}, {KeyRoute::virtualKeyboard, ok}},
        {"wlroots with a portal too",
         {true, ok, true, true, false, false},
         {KeyRoute::virtualKeyboard, ok}},
        {"GNOME or KDE", {true, ok, false, true, false, true}, {KeyRoute::portal, ok}},
        {"portal declined, uinput writable",
         {true, ok, false, true, true, true},
         {KeyRoute::uinput, ok}},
        {"portal declined, no uinput",
         {true, ok, false, true, true, false},
         {KeyRoute::none, TypingBlock::portalDeclined}},
        {"kiosk with uinput", {true, ok, false, false, false, true}, {KeyRoute::uinput, ok}},
        // XWayland answers with XTEST, but XTEST would reach XWayland windows only.
        {"Wayland, XWayland only",
         {true, ok, false, false, false, false},
         {KeyRoute::none, TypingBlock::uinputNoAccess}},
        {"Wayland, nothing",
         {true, TypingBlock::noSession, false, false, false, false},
         {KeyRoute::none, TypingBlock::uinputNoAccess}},
        // The portal service is still starting: the scan waits for it in its backend...
        {"GNOME at login, portal still starting",
         {true, ok, false, false, false, false, true},
         {KeyRoute::portal, ok}},
        // ...unless a route that types now is there.
        {"portal still starting, uinput writable",
         {true, ok, false, false, false, true, true},
         {KeyRoute::uinput, ok}},
        {"wlroots, portal still starting",
         {true, ok, true, false, false, false, true},
         {KeyRoute::virtualKeyboard, ok}},
        {"portal found after starting late",
         {true, ok, false, true, false, false, false},
         {KeyRoute::portal, ok}},
    };
    for (const Case& c : cases) {
        const Choice choice = choiceFor(c.facts);
        EXPECT_EQ(name(choice.route), name(c.choice.route)) << c.session;
        EXPECT_EQ(choice.block, c.choice.block) << c.session;
    }
}

// A session whose facts the test sets, with a recording backend per route and a count of
// every probe and every backend made.
struct FakeSession {
    bool wayland = false;
    std::string identity = "session 1";
    bool virtualKeyboardOffered = false;
    bool uinputWritable = false;
    // What a recheck of the portal leads to, as seen by the next look.
    RouteOffer portalAfterRecheck = RouteOffer::notOffered;
    int portalRechecks = 0;
    RouteOffer portalPresence = RouteOffer::notOffered;
    std::map<std::string, int> probes;
    std::map<std::string, int> made;
    std::map<std::string, std::shared_ptr<RecordingKeyBackend>> backends;

    std::function<std::shared_ptr<KeyBackend>()> factory(const std::string& route) {
        return [this, route]() -> std::shared_ptr<KeyBackend> {
            ++made[route];
            auto backend = std::make_shared<RecordingKeyBackend>();
            if (const auto preset = backends.find(route); preset != backends.end())
                backend = preset->second;
            backends[route] = backend;
            return backend;
        };
    }
    std::function<RouteOffer()> offer(const std::string& fact, const bool& value) {
        return [this, fact, &value] {
            ++probes[fact];
            return value ? RouteOffer::offered : RouteOffer::notOffered;
        };
    }
    KeySessionProviders sessionProviders() {
        return {[this] { return wayland; }, [this] { return identity; }};
    }
    std::vector<KeyRouteRegistration> routes() {
        auto routes = registeredRoutes();
        routes[KeyRoute::xtest].make = factory("xtest");
        routes[KeyRoute::virtualKeyboard].offered =
            offer("virtualKeyboard", virtualKeyboardOffered);
        routes[KeyRoute::virtualKeyboard].make = factory("virtualKeyboard");
        routes[KeyRoute::portal].offered = [this] {
            ++probes["portal"];
            return portalPresence;
        };
        routes[KeyRoute::portal].askAgain = [this] {
            ++portalRechecks;
            portalPresence = portalAfterRecheck;
        };
        routes[KeyRoute::portal].make = factory("portal");
        routes[KeyRoute::uinput].offered = offer("uinput", uinputWritable);
        routes[KeyRoute::uinput].make = factory("uinput");
        // Handed over in no particular order: the routing puts them in theirs.
        std::vector<KeyRouteRegistration> registered;
        for (auto it = routes.rbegin(); it != routes.rend(); ++it) registered.push_back(it->second);
        return registered;
    }
};

class RoutingKeyBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        routing = std::make_shared<RoutingKeyBackend>(session.sessionProviders(), session.routes());
        installed.emplace(routing);
    }
    std::optional<ScopedKeyBackend> installed;
    std::string typedBy(const std::string& route) {
        const auto found = session.backends.find(route);
        return found == session.backends.end() ? "" : found->second->typed;
    }

    FakeSession session;
    std::shared_ptr<RoutingKeyBackend> routing;
};

// A scan asks once whether it may type and then types: the session is looked at once, and a
// type call with no question just before it looks for itself.
TEST_F(RoutingKeyBackendTest, AScanLooksAtTheSessionOnce) {
    session.wayland = true;
    session.uinputWritable = true;
    ASSERT_TRUE(Keyboard::isTrusted());
    Keyboard::type("1", Terminator::none);
    EXPECT_EQ(session.probes["uinput"], 1);
    Keyboard::type("2", Terminator::none);
    EXPECT_EQ(session.probes["uinput"], 2);
    EXPECT_EQ(typedBy("uinput"), "12");
}

TEST_F(RoutingKeyBackendTest, AnX11SessionTypesThroughXTestAndKeepsItsBackend) {
    ASSERT_TRUE(Keyboard::isTrusted());
    Keyboard::type("12", Terminator::enter);
    Keyboard::type("3", Terminator::tab);
    EXPECT_EQ(typedBy("xtest"), "12<Return>3<Tab>");
    EXPECT_EQ(session.backends["xtest"]->calls.front(), "begin");
    EXPECT_EQ(session.backends["xtest"]->calls.back(), "end");
    EXPECT_EQ(session.made["xtest"], 1);
    // No Wayland route is even asked about.
    EXPECT_TRUE(session.probes.empty());
}

TEST_F(RoutingKeyBackendTest, AWaylandSessionWithXWaylandOnlyIsNotAllowedAndTypesNothing) {
    session.wayland = true;
    EXPECT_FALSE(Keyboard::isTrusted());
    EXPECT_EQ(Keyboard::typingBlock(), TypingBlock::uinputNoAccess);
    Keyboard::type("12", Terminator::enter);
    EXPECT_EQ(session.made["xtest"], 0);
    EXPECT_TRUE(session.backends.empty());
}

TEST_F(RoutingKeyBackendTest, TheChoiceIsMadeAgainAtEveryScan) {
    session.wayland = true;
    EXPECT_EQ(Keyboard::typingBlock(), TypingBlock::uinputNoAccess);
    // The user is given /dev/uinput (the udev rule, a new login of the group): the next scan
    // types through it, without a restart.
    session.uinputWritable = true;
    ASSERT_TRUE(Keyboard::isTrusted());
    Keyboard::type("7", Terminator::none);
    EXPECT_EQ(typedBy("uinput"), "7");

    // The uinput device fails for good: its own reason is the session's.
    session.backends["uinput"]->trusted = false;
    session.backends["uinput"]->block = TypingBlock::uinputFailed;
    EXPECT_FALSE(Keyboard::isTrusted());
    EXPECT_EQ(Keyboard::typingBlock(), TypingBlock::uinputFailed);
    EXPECT_FALSE(Keyboard::promptForTrust());
    EXPECT_EQ(session.backends["uinput"]->prompts, 1);  // asked to make its device again
}

TEST_F(RoutingKeyBackendTest, APortalDeclineFallsToUinputOrSaysSoAndIsAskedAgainOnPrompt) {
    session.wayland = true;
    session.portalPresence = RouteOffer::offered;
    auto portal = std::make_shared<RecordingKeyBackend>();
    session.backends["portal"] = portal;
    ASSERT_TRUE(Keyboard::isTrusted());
    Keyboard::type("1", Terminator::none);
    EXPECT_EQ(portal->typed, "1");

    portal->trusted = false;
    portal->block = TypingBlock::portalDeclined;
    EXPECT_EQ(Keyboard::typingBlock(), TypingBlock::portalDeclined);
    Keyboard::promptForTrust();
    EXPECT_EQ(portal->prompts, 1);  // consent asked again, once per prompt, not in a loop

    session.uinputWritable = true;
    ASSERT_TRUE(Keyboard::isTrusted());
    Keyboard::type("2", Terminator::none);
    EXPECT_EQ(typedBy("uinput"), "2");
    EXPECT_EQ(portal->typed, "1");
}

TEST_F(RoutingKeyBackendTest, TheVirtualKeyboardComesFirstAndProbesRunOncePerSession) {
    session.wayland = true;
    session.virtualKeyboardOffered = true;
    session.portalPresence = RouteOffer::offered;
    for (int scan = 0; scan < 3; ++scan) {
        ASSERT_TRUE(Keyboard::isTrusted());
        Keyboard::type("5", Terminator::none);
    }
    EXPECT_EQ(typedBy("virtualKeyboard"), "555");
    EXPECT_EQ(session.probes["virtualKeyboard"], 1);
    EXPECT_EQ(session.probes["portal"], 0) << "the virtual keyboard wins: nothing more is asked";
    EXPECT_EQ(session.probes["uinput"], 0);
    EXPECT_EQ(session.made["virtualKeyboard"], 1);

    // A new session (another compositor, display or session type): probed and made afresh.
    session.identity = "session 2";
    session.virtualKeyboardOffered = false;
    ASSERT_TRUE(Keyboard::isTrusted());
    Keyboard::type("6", Terminator::none);
    EXPECT_EQ(session.probes["virtualKeyboard"], 2);
    EXPECT_EQ(typedBy("portal"), "6");
}

TEST_F(RoutingKeyBackendTest, TheChosenRouteHearsWhichCharactersAreComing) {
    session.wayland = true;
    session.virtualKeyboardOffered = true;
    Keyboard::type("é€1", Terminator::enter);
    EXPECT_EQ(typedBy("virtualKeyboard"), "é€1<Return>");
    EXPECT_EQ(session.backends["virtualKeyboard"]->announced,
              (std::vector<char32_t>{U'é', U'€', U'1'}));
}

TEST_F(RoutingKeyBackendTest, TheRouteOfATypeCallHoldsUntilItEnds) {
    session.wayland = true;
    session.uinputWritable = true;
    Keyboard::backend()->beginTyping();
    session.virtualKeyboardOffered = true;  // the facts change mid-call; the call keeps its route
    session.identity = "session 2";
    Keyboard::backend()->pressCharacter(U'9');
    Keyboard::backend()->endTyping();
    EXPECT_EQ(typedBy("uinput"), "9");
}

TEST_F(RoutingKeyBackendTest, APortalThatStartsAfterUsIsAskedForAtEveryScanUntilFound) {
    session.wayland = true;
    // At start nothing types: the portal's service had not started yet.
    EXPECT_FALSE(Keyboard::isTrusted());
    EXPECT_EQ(Keyboard::typingBlock(), TypingBlock::uinputNoAccess);
    const int rechecksWhileAbsent = session.portalRechecks;
    EXPECT_GE(rechecksWhileAbsent, 1) << "never asked again";
    EXPECT_TRUE(session.backends.empty());

    // The service has started: the next scan's question is under way, and the scan goes to
    // the portal's backend, which holds it until the answer.
    session.portalAfterRecheck = RouteOffer::answerPending;
    ASSERT_TRUE(Keyboard::isTrusted());
    Keyboard::type("12", Terminator::enter);
    EXPECT_EQ(typedBy("portal"), "12<Return>");
    EXPECT_GT(session.portalRechecks, rechecksWhileAbsent);

    // Found: kept for the session, never asked about again.
    session.portalPresence = RouteOffer::offered;
    for (int scan = 0; scan < 3; ++scan) {
        ASSERT_TRUE(Keyboard::isTrusted());
        Keyboard::type("3", Terminator::none);
    }
    const int probesOnceFound = session.probes["portal"];
    const int rechecksOnceFound = session.portalRechecks;
    Keyboard::type("4", Terminator::none);
    EXPECT_TRUE(Keyboard::isTrusted());
    EXPECT_EQ(session.probes["portal"], probesOnceFound);
    EXPECT_EQ(session.portalRechecks, rechecksOnceFound);
    EXPECT_EQ(typedBy("portal"), "12<Return>3334");
    EXPECT_EQ(session.made["portal"], 1);
}

TEST_F(RoutingKeyBackendTest, NoPortalIsAskedForWhileAnotherRouteTypes) {
    session.wayland = true;
    session.uinputWritable = true;
    for (int scan = 0; scan < 3; ++scan) {
        ASSERT_TRUE(Keyboard::isTrusted());
        Keyboard::type("8", Terminator::none);
    }
    EXPECT_EQ(typedBy("uinput"), "888");
    EXPECT_EQ(session.portalRechecks, 0);
}

TEST_F(RoutingKeyBackendTest, APortalBackendThatLostItsPortalIsMadeAgainAfterAFreshCheck) {
    session.wayland = true;
    session.portalPresence = RouteOffer::offered;
    ASSERT_TRUE(Keyboard::isTrusted());
    Keyboard::type("1", Terminator::none);
    auto first = session.backends["portal"];
    session.backends.erase("portal");  // the next one made is a new backend
    // The portal's service went away under the started backend.
    first->trusted = false;
    first->block = TypingBlock::noSession;
    session.portalPresence = RouteOffer::notOffered;
    session.portalAfterRecheck = RouteOffer::offered;  // and came back
    ASSERT_TRUE(Keyboard::isTrusted());
    Keyboard::type("2", Terminator::none);
    EXPECT_GE(session.portalRechecks, 1);
    EXPECT_EQ(session.made["portal"], 2);
    EXPECT_EQ(first->typed, "1");
    EXPECT_EQ(typedBy("portal"), "2");
}

}  // namespace
}  // namespace vantari
