// Which route types into the focused window in this session, chosen again at every scan, and
// the key backend that follows that choice. The choice is a pure function of the session's
// facts; the facts and the backends of each route come from injected providers, so that the
// routing is tested with fakes and production wires the real ones.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output/key_backend.h"

namespace vantari {

enum class KeyRoute { none, xtest, virtualKeyboard, portal, uinput };

// What the choice depends on. Reading them is cheap: no new connection unless the session
// changed.
struct KeySessionFacts {
    bool wayland = false;                        // a Wayland session
    TypingBlock xtest = TypingBlock::noSession;  // the X display: none = answers with XTEST
    bool virtualKeyboardOffered = false;         // zwp_virtual_keyboard_v1
    bool portalAvailable = false;                // org.freedesktop.portal.RemoteDesktop
    bool portalDeclined = false;                 // the user declined, or the session ended
    bool uinputWritable = false;                 // /dev/uinput opens for writing
    bool operator==(const KeySessionFacts&) const = default;
};

struct KeyRouteChoice {
    KeyRoute route = KeyRoute::none;
    TypingBlock block = TypingBlock::noSession;  // none exactly when a route was chosen
    bool operator==(const KeyRouteChoice&) const = default;
};

// X11 session: XTEST. Wayland session: the virtual keyboard where the compositor offers it,
// else the portal where it is there and was not declined, else uinput where writable, else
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

    std::function<bool()> portalAvailable;  // empty: never there
    // Its typingBlock() says portalDeclined after a decline.
    std::function<std::shared_ptr<KeyBackend>()> makePortal;

    std::function<bool()> uinputWritable;
    std::function<std::shared_ptr<KeyBackend>()> makeUinput;
};

// A key backend that asks for the session's facts each time trust is asked (every scan asks),
// chooses the route and forwards to that route's backend. The route of a type call is fixed
// at beginTyping.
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

    KeyRouteProviders providers_;
    std::optional<std::string> session_;
    // Probed once per session: a compositor's protocols and the portal do not come and go.
    std::optional<bool> virtualKeyboardOffered_;
    std::optional<bool> portalAvailable_;
    std::shared_ptr<KeyBackend> xtest_, virtualKeyboard_, portal_, uinput_;
    std::shared_ptr<KeyBackend> typing_;  // the route of the type call under way
    std::vector<char32_t> announced_;     // the characters of the coming type call
};

}  // namespace vantari
