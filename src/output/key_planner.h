// Which key, with which modifier keys held, types a character under a keyboard map. One
// planner for every route: the X server's map (XTEST) and the layout a compositor applies to a
// uinput keyboard are both read as libxkbcommon keymaps.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/outcome.h"
#include "output/key_backend.h"
#include "output/xkb_handles.h"

namespace vantari {

// Key codes are XKB keycodes: X11 keycodes, and evdev codes plus 8.
struct KeyPlan {
    std::uint32_t keycode = 0;
    std::vector<std::uint32_t> modifiers;  // held, in this order, around the key
    bool operator==(const KeyPlan&) const = default;
};

inline constexpr std::uint32_t kEvdevKeycodeOffset = 8;

// The keyboard's state that typing starts from and leaves alone: the active group and the
// locked modifiers (Caps Lock, Num Lock), as a serialized xkb layout index and mod mask.
struct KeyboardLocks {
    std::uint32_t group = 0;
    std::uint32_t lockedModifiers = 0;
};

class KeyPlanner {
public:
    explicit KeyPlanner(XkbKeymapPtr keymap);
    KeyPlanner(KeyPlanner&&) = default;
    KeyPlanner& operator=(KeyPlanner&&) = default;

    // The key and the fewest modifiers that type `scalar` in the active group, with the locks
    // as they are; "no key produces U+XXXX" where none does (dead keys and compose are not
    // used).
    Expected<KeyPlan> planCharacter(char32_t scalar, const KeyboardLocks& locks = {}) const;
    // The same for a keysym (XKB_KEY_Return, XKB_KEY_Tab).
    Expected<KeyPlan> planKeysym(std::uint32_t keysym, const KeyboardLocks& locks = {}) const;

    // Every keycode a plan may use, to declare on a virtual device.
    std::vector<std::uint32_t> usedKeycodes() const;
    // True when the keymap gives `keycode` no symbols at all (a spare key X11 may borrow).
    bool isEmpty(std::uint32_t keycode) const;
    std::uint32_t minKeycode() const;
    std::uint32_t maxKeycode() const;

private:
    // A (keycode, layout, level) that carries a keysym.
    struct Place {
        std::uint32_t keycode;
        std::uint32_t layout;
        std::uint32_t level;
    };
    void index();
    std::optional<KeyPlan> verifiedPlan(const Place& place, const KeyboardLocks& locks) const;
    std::optional<KeyPlan> bestPlan(const std::vector<Place>& places,
                                    const KeyboardLocks& locks) const;

    XkbKeymapPtr keymap_;
    // For each modifier bit, a keycode that holds exactly that modifier and locks nothing.
    std::map<unsigned, std::uint32_t> modifierKeys_;
    std::map<std::uint32_t, std::vector<Place>> byKeysym_;
    std::map<char32_t, std::vector<Place>> byCharacter_;
};

// "U+00E9": how a character is named in messages.
std::string describeScalar(char32_t scalar);

// The keysym of a named key (XKB_KEY_Return, XKB_KEY_Tab): the one mapping every route uses.
std::uint32_t keysymOf(NamedKey key);

}  // namespace vantari
