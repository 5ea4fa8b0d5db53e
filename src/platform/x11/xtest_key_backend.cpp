#include "platform/x11/xtest_key_backend.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <xkbcommon/xkbcommon.h>

#include <thread>

#include "output/key_planner.h"
#include "platform/x11/x11_keyboard.h"

namespace vantari {
namespace {

// How long a remapped key keeps its meaning after its last press: clients translate a key
// with the map they hold when they handle the press.
constexpr std::chrono::milliseconds kRemapGracePeriod{50};

// XTEST and the core keyboard mapping name keycodes in one byte.
constexpr std::uint32_t kMaxX11Keycode = 255;

}  // namespace

XTestKeyBackend::XTestKeyBackend(std::string displayName, WarningSink warn)
    : displayName_(std::move(displayName)), warn_(std::move(warn)) {}

XTestKeyBackend::~XTestKeyBackend() {
    restoreRemappedKeys();
}

X11Keyboard* XTestKeyBackend::keyboard() {
    if (keyboard_ && keyboard_->refresh()) return keyboard_.get();
    // Never opened, or the server went away (a new one may be there now).
    remapped_.clear();
    remappedFor_.clear();
    keyboard_.reset();
    auto opened = X11Keyboard::open(displayName_);
    if (opened) keyboard_ = std::move(*opened);
    return keyboard_.get();
}

TypingBlock XTestKeyBackend::typingBlock() {
    const X11Keyboard* current = keyboard();
    if (!current) return TypingBlock::noSession;
    return current->hasXTest() ? TypingBlock::none : TypingBlock::xtestMissing;
}

bool XTestKeyBackend::isTrusted() {
    return typingBlock() == TypingBlock::none;
}

void XTestKeyBackend::beginTyping() {
    keyboard();
    lastSent_.reset();
}

void XTestKeyBackend::endTyping() {
    if (!keyboard_ || keyboard_->broken()) return;
    if (!remapped_.empty()) std::this_thread::sleep_for(kRemapGracePeriod);
    restoreRemappedKeys();
    // The one round trip of a type call: everything sent has reached the server.
    XSync(keyboard_->display(), False);
}

void XTestKeyBackend::pressCharacter(char32_t scalar) {
    if (!keyboard_ || keyboard_->broken() || !keyboard_->hasXTest()) return;
    if (const auto remapped = remappedFor_.find(scalar); remapped != remappedFor_.end()) {
        press(KeyPlan{remapped->second, {}});
        return;
    }
    const auto plan = keyboard_->planner()->planCharacter(scalar, keyboard_->locks());
    if (plan && plan->keycode <= kMaxX11Keycode) {
        press(*plan);
    } else if (const auto keycode = remap(scalar)) {
        press(KeyPlan{*keycode, {}});
    } else if (warn_ && reportedMissing_.insert(scalar).second) {
        warn_("cannot type " + describeScalar(scalar) +
              ": no key produces it and no spare key could be mapped to it");
    }
}

void XTestKeyBackend::pressKey(NamedKey key) {
    if (!keyboard_ || keyboard_->broken() || !keyboard_->hasXTest()) return;
    const auto plan = keyboard_->planner()->planKeysym(keysymOf(key), keyboard_->locks());
    if (plan) {
        press(*plan);
    } else if (warn_) {
        warn_("cannot type the terminator: " + plan.reason());
    }
}

void XTestKeyBackend::pause(std::chrono::microseconds duration) {
    const auto from = lastSent_.value_or(std::chrono::steady_clock::now());
    lastSent_.reset();
    pacer_.waitUntil(from + duration);
}

void XTestKeyBackend::press(const KeyPlan& plan) {
    Display* d = keyboard_->display();
    for (const std::uint32_t modifier : plan.modifiers) XTestFakeKeyEvent(d, modifier, True, 0);
    XTestFakeKeyEvent(d, plan.keycode, True, 0);
    XTestFakeKeyEvent(d, plan.keycode, False, 0);
    for (auto modifier = plan.modifiers.rbegin(); modifier != plan.modifiers.rend(); ++modifier)
        XTestFakeKeyEvent(d, *modifier, False, 0);
    // Sent as the flush hands the events over. Should the server take this CPU to handle them
    // before the flush returns, that handling is part of the pause, not added to it.
    lastSent_ = std::chrono::steady_clock::now();
    XFlush(d);
}

std::optional<std::uint32_t> XTestKeyBackend::spareKeycode() const {
    const KeyPlanner& planner = *keyboard_->planner();
    const std::uint32_t max = std::min(planner.maxKeycode(), kMaxX11Keycode);
    for (std::uint32_t keycode = max; keycode >= planner.minKeycode() && keycode > 0; --keycode) {
        if (!planner.isEmpty(keycode)) continue;
        bool borrowed = false;
        for (const Remap& remap : remapped_) borrowed |= remap.keycode == keycode;
        if (!borrowed) return keycode;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> XTestKeyBackend::remap(char32_t scalar) {
    const xkb_keysym_t keysym = xkb_utf32_to_keysym(scalar);
    if (keysym == XKB_KEY_NoSymbol) return std::nullopt;
    auto keycode = spareKeycode();
    if (!keycode && !remapped_.empty()) {
        // Every spare key is in use: let the earlier presses land, then start over.
        XFlush(keyboard_->display());
        std::this_thread::sleep_for(kRemapGracePeriod);
        restoreRemappedKeys();
        keycode = spareKeycode();
    }
    if (!keycode) return std::nullopt;
    Display* d = keyboard_->display();
    Remap record{*keycode, {}};
    int perKeycode = 0;
    if (KeySym* keysyms = XGetKeyboardMapping(d, static_cast<KeyCode>(*keycode), 1, &perKeycode)) {
        record.original.assign(keysyms, keysyms + perKeycode);
        XFree(keysyms);
    }
    // Both levels carry the character, so Shift or Caps Lock cannot change it.
    KeySym both[2] = {keysym, keysym};
    const int errorsBefore = keyboard_->errorCount();
    XChangeKeyboardMapping(d, static_cast<int>(*keycode), 2, both, 1);
    // The press must not reach the server before the new mapping has been taken.
    XSync(d, False);
    if (keyboard_->errorCount() != errorsBefore) return std::nullopt;  // refused
    remapped_.push_back(std::move(record));
    remappedFor_[scalar] = *keycode;
    return keycode;
}

void XTestKeyBackend::restoreRemappedKeys() {
    if (remapped_.empty() || !keyboard_ || keyboard_->broken()) {
        remapped_.clear();
        remappedFor_.clear();
        return;
    }
    Display* d = keyboard_->display();
    for (Remap& remap : remapped_) {
        if (remap.original.empty()) remap.original.assign(2, NoSymbol);
        XChangeKeyboardMapping(d, static_cast<int>(remap.keycode),
                               static_cast<int>(remap.original.size()), remap.original.data(), 1);
    }
    XSync(d, False);
    remapped_.clear();
    remappedFor_.clear();
}

}  // namespace vantari
