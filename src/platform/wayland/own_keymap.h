// A keymap of our own for the Wayland virtual keyboard: one key per distinct character about
// to be typed, plus Return and Tab, each producing its keysym at the only level. Sent to the
// compositor for our virtual device alone, so the user's layout plays no part and is never
// touched.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "output/key_backend.h"

namespace vantari {

class OwnKeymap {
public:
    // X clients (XWayland) see keycodes up to 255 only, evdev codes up to 247.
    static constexpr std::size_t kMaxCharacters = 240;

    // Keys for the distinct characters of `characters` that have a keysym, in first-seen
    // order, up to kMaxCharacters; control characters, unpaired surrogate halves and values
    // beyond Unicode are left out and have no key.
    explicit OwnKeymap(const std::vector<char32_t>& characters);

    // The XKB keymap text (xkb_v1), without the terminating NUL the protocol wants.
    const std::string& text() const { return text_; }

    // The evdev key code that produces `character`, or 0 when this keymap has none.
    std::uint32_t keyFor(char32_t character) const;
    std::uint32_t keyFor(NamedKey key) const;

    // The characters that have a key here, in key order.
    const std::vector<char32_t>& characters() const { return characters_; }

private:
    std::vector<char32_t> characters_;
    std::map<char32_t, std::uint32_t> keys_;
    std::uint32_t returnKey_ = 0;
    std::uint32_t tabKey_ = 0;
    std::string text_;
};

}  // namespace vantari
