// Key backend for X11: fake key events through the XTEST extension, typed layout-proof.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "output/key_backend.h"
#include "output/pacer.h"
#include "output/warning_sink.h"

namespace vantari {

class X11Keyboard;
struct KeyPlan;

class XTestKeyBackend final : public KeyBackend {
public:
    // `displayName` empty: $DISPLAY. Nothing is opened until it is used; from then on one
    // connection is kept, and opened again only once the server has gone away.
    explicit XTestKeyBackend(std::string displayName = {}, WarningSink warn = {});
    ~XTestKeyBackend() override;  // restores any key still remapped
    XTestKeyBackend(const XTestKeyBackend&) = delete;
    XTestKeyBackend& operator=(const XTestKeyBackend&) = delete;

    // The display answers and has XTEST.
    bool isTrusted() override;
    // noSession without a display, xtestMissing where the server lacks XTEST.
    TypingBlock typingBlock() override;

    // Each character is pressed on the key and level that produce it in the server's map, with
    // Shift/AltGr (or whatever modifiers that level needs) held around it. Where no key
    // produces it, a spare keycode is mapped to it for the press; the map is restored in
    // endTyping, after a short grace period that lets clients translate the press first.
    void pressCharacter(char32_t scalar) override;
    void pressKey(NamedKey key) override;
    // Runs from the moment the last key was sent, not from when the server had it: the one
    // round trip of a type call is in endTyping.
    void pause(std::chrono::microseconds duration) override;

    void beginTyping() override;
    void endTyping() override;

private:
    struct Remap {
        std::uint32_t keycode;
        std::vector<unsigned long> original;
    };
    X11Keyboard* keyboard();
    void press(const KeyPlan& plan);
    std::optional<std::uint32_t> remap(char32_t scalar);
    std::optional<std::uint32_t> spareKeycode() const;
    void restoreRemappedKeys();

    std::string displayName_;
    WarningSink warn_;
    std::unique_ptr<X11Keyboard> keyboard_;
    std::vector<Remap> remapped_;
    std::map<char32_t, std::uint32_t> remappedFor_;
    std::set<char32_t> reportedMissing_;
    std::optional<std::chrono::steady_clock::time_point> lastSent_;
    Pacer pacer_;
};

}  // namespace vantari
