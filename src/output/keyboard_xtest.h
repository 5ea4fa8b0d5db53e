// Key backend for X11: fake key events through the XTEST extension, typed layout-proof.
#pragma once

#include <memory>
#include <string>

#include "output/key_backend.h"

namespace vantari {

class XTestKeyBackend final : public KeyBackend {
  public:
    // `displayName` empty: $DISPLAY. Nothing is opened until it is used.
    explicit XTestKeyBackend(std::string displayName = {});
    ~XTestKeyBackend() override;  // restores any key still remapped
    XTestKeyBackend(const XTestKeyBackend&) = delete;
    XTestKeyBackend& operator=(const XTestKeyBackend&) = delete;

    // The display can be opened and has XTEST. Opens a connection just to ask.
    bool isTrusted() override;

    // Each character is pressed on the key and level that produce it in the current map, with
    // Shift/AltGr (or whatever modifiers that level needs) held around it. Where no key
    // produces it, a spare keycode is mapped to it for the press; the map is restored in
    // endTyping, after a short grace period that lets clients translate the press first.
    void pressCharacter(char32_t scalar) override;
    void pressKey(NamedKey key) override;

    // One X connection and one read of the keyboard map per type call.
    void beginTyping() override;
    void endTyping() override;

  private:
    class Session;
    Session* session();
    std::string displayName_;
    std::unique_ptr<Session> session_;
};

// True when `displayName` (empty: $DISPLAY) can be opened and has the XTEST extension.
bool xtestAvailable(const std::string& displayName = {});

}  // namespace vantari
