/*
 * Adapts PortalSession to KeyBackend. Between beginTyping and endTyping, keys either go straight
 * to a started session or collect in a list. endTyping hands that list to the session with a
 * consent deadline, then asks for consent. Characters and named keys both become keysyms, pauses
 * are timed from the session's last key release, and the session state alone decides typingBlock.
 */
#include "platform/portal/portal_key_backend.h"

#include <xkbcommon/xkbcommon.h>

#include <utility>
#include <vector>

#include "output/key_planner.h"
#include "output/pacer.h"
#include "platform/portal/portal_session.h"

namespace vantari {
namespace {

class PortalKeyBackend final : public KeyBackend {
public:
    PortalKeyBackend(PortalTokenStore tokens, PortalOptions options)
        : consentWait_(options.consentWait),
          session_(std::make_unique<PortalSession>(std::move(tokens), std::move(options))) {}

    // Until the user declines, typing goes ahead: the first type call asks for consent.
    bool isTrusted() override { return typingBlock() == TypingBlock::none; }

    TypingBlock typingBlock() override {
        switch (session_->state()) {
            case PortalSession::State::declined:
                return TypingBlock::portalDeclined;
            case PortalSession::State::unavailable:
                return TypingBlock::noSession;
            default:
                return TypingBlock::none;
        }
    }

    bool promptForTrust() override {
        session_->ask();
        // ask returns without waiting, so this is true only when the session was already started;
        // otherwise the answer arrives later through the event loop.
        return session_->state() == PortalSession::State::started;
    }

    void beginTyping() override {
        // Decided once per text, so a session that starts partway through still gets this whole
        // text through hold rather than half of it sent directly.
        holding_ = session_->state() != PortalSession::State::started;
        held_.clear();
    }

    void pressCharacter(char32_t scalar) override {
        const xkb_keysym_t keysym = xkb_utf32_to_keysym(scalar);
        // Control characters (below 0x20 and 0x7F to 0x9F) and scalars with no keysym are skipped
        // rather than sent.
        if (keysym == XKB_KEY_NoSymbol || scalar < 0x20 || (scalar >= 0x7F && scalar < 0xA0))
            return;
        press(static_cast<Keysym>(keysym));
    }

    void pressKey(NamedKey key) override { press(static_cast<Keysym>(keysymOf(key))); }

    // The pause runs from the moment the key up was sent; its round trip is part of it.
    void pause(std::chrono::microseconds duration) override {
        if (!holding_) pacer_.waitUntil(session_->keyUpSent() + duration);
    }

    void endTyping() override {
        if (!holding_) return;
        holding_ = false;
        // With the default consentWait the deadline is now plus 15 s; typeHeld drops this text if
        // the session starts later than that.
        session_->hold(std::move(held_), std::chrono::steady_clock::now() + consentWait_);
        held_.clear();
        session_->ask();
    }

private:
    void press(Keysym keysym) {
        if (holding_) {
            held_.push_back(keysym);
            return;
        }
        session_->sendKey(keysym);
    }

    std::chrono::milliseconds consentWait_;
    std::unique_ptr<PortalSession> session_;
    bool holding_ = false;
    std::vector<Keysym> held_;
    Pacer pacer_;
};

}  // namespace

std::shared_ptr<KeyBackend> makePortalKeyBackend(PortalTokenStore tokens, PortalOptions options) {
    return std::make_shared<PortalKeyBackend>(std::move(tokens), std::move(options));
}

}  // namespace vantari
