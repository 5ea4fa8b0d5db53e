// Which route types into the focused window in this session, chosen again at every scan, and
// the key backend that follows that choice. The choice is a pure function of the session's
// facts; the facts and the backends of each route come from injected providers, so that the
// routing is tested with fakes and production wires the real ones.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output/key_backend.h"

namespace vantari {

enum class KeyRoute { none, xtest, virtualKeyboard, portal, uinput };

// What is known of the RemoteDesktop portal on the session bus. Its service is often started on
// demand and can take seconds to answer, so the answer comes later: checking until then.
enum class PortalPresence { checking, present, absent };

// What the choice depends on. Reading them is cheap: no new connection unless the session
// changed.
struct KeySessionFacts {
    bool wayland = false;                        // a Wayland session
    TypingBlock xtest = TypingBlock::noSession;  // the X display: none = answers with XTEST
    bool virtualKeyboardOffered = false;         // zwp_virtual_keyboard_v1
    bool portalAvailable = false;                // org.freedesktop.portal.RemoteDesktop
    bool portalDeclined = false;                 // the user declined, or the session ended
    bool uinputWritable = false;                 // /dev/uinput opens for writing
    bool portalChecking = false;                 // asked, no answer yet
    bool operator==(const KeySessionFacts&) const = default;
};

struct KeyRouteChoice {
    KeyRoute route = KeyRoute::none;
    TypingBlock block = TypingBlock::noSession;  // none exactly when a route was chosen
    bool operator==(const KeyRouteChoice&) const = default;
};

// X11 session: XTEST. Wayland session: the virtual keyboard where the compositor offers it,
// else the portal where it is there and was not declined, else uinput where writable, else the
// portal while it is still being asked for (its backend holds the keys until it answers), else
// nothing. Never XTEST in a Wayland session: it reaches XWayland windows only.
KeyRouteChoice chooseKeyRoute(const KeySessionFacts& facts);

// The providers of one route: a factory for its backend (made once, kept while the session
// lasts) and, for the Wayland routes, the probe that says whether the session offers it.
struct KeyRouteProviders {
    // True in a Wayland session (XDG_SESSION_TYPE=wayland or WAYLAND_DISPLAY set), and a text
    // that changes when the session does (the display names), read on every choice.
    std::function<bool()> waylandSession;
    std::function<std::string()> sessionIdentity;

    std::function<std::shared_ptr<KeyBackend>()> makeXTest;

    std::function<bool()> virtualKeyboardOffered;  // empty: never offered
    std::function<std::shared_ptr<KeyBackend>()> makeVirtualKeyboard;

    // The last answer about the portal; the first call starts asking, without waiting.
    // Empty: never there.
    std::function<PortalPresence()> portalPresence;
    // Asks again (a portal that was absent may have started since); the answer comes later.
    std::function<void()> recheckPortal;
    // Its typingBlock() says portalDeclined after a decline.
    std::function<std::shared_ptr<KeyBackend>()> makePortal;

    std::function<bool()> uinputWritable;
    std::function<std::shared_ptr<KeyBackend>()> makeUinput;
};

// A key backend that asks for the session's facts each time trust is asked (every scan asks
// once), chooses the route and forwards to that route's backend. The route of a type call is
// fixed at beginTyping: the one the trust question just found, or chosen afresh.
class RoutingKeyBackend final : public KeyBackend {
public:
    explicit RoutingKeyBackend(KeyRouteProviders providers);

    bool isTrusted() override;
    TypingBlock typingBlock() override;
    // Lets the blocked route try again: the portal asks for consent anew, a failed uinput
    // device is made again.
    bool promptForTrust() override;

    void pressCharacter(char32_t scalar) override;
    void pressKey(NamedKey key) override;
    void pause(std::chrono::microseconds duration) override;
    // Handed to the chosen route's backend at beginTyping.
    void announceCharacters(const std::vector<char32_t>& characters) override;
    void beginTyping() override;
    void endTyping() override;

    // The facts and choice as of now (tests and diagnostics).
    KeySessionFacts currentFacts();
    KeyRouteChoice currentChoice();

private:
    std::shared_ptr<KeyBackend>& slot(KeyRoute route);
    std::shared_ptr<KeyBackend> backendFor(KeyRoute route);
    void forgetSessionIfChanged();
    PortalPresence portalPresence();

    KeyRouteProviders providers_;
    std::optional<std::string> session_;
    // Probed once per session: a compositor's protocols do not come and go. A portal found is
    // kept; one not (yet) found is asked for again while nothing else can type.
    std::optional<bool> virtualKeyboardOffered_;
    bool portalPresent_ = false;
    std::shared_ptr<KeyBackend> xtest_, virtualKeyboard_, portal_, uinput_;
    // The route the last trust question found, and when: a type call that follows at once
    // uses it rather than look again.
    static constexpr std::chrono::milliseconds kLookStillCurrent{100};
    struct Look {
        KeyRoute route = KeyRoute::none;
        std::chrono::steady_clock::time_point at;
    };
    Look lastLook_;
    std::shared_ptr<KeyBackend> typing_;  // the route of the type call under way
    std::vector<char32_t> announced_;     // the characters of the coming type call
};

}  // namespace vantari
