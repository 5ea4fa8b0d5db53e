// Which evdev keys, with which modifier keys held, type a character under a keyboard layout.
// The layout is compiled with libxkbcommon, as the compositor reading our virtual keyboard
// compiles it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct xkb_context;
struct xkb_keymap;

namespace vantari {

// RMLVO names of a layout; empty fields take libxkbcommon's defaults.
struct KeyLayoutNames {
    std::string rules;
    std::string model;
    std::string layout;
    std::string variant;
    std::string options;
    bool operator==(const KeyLayoutNames&) const = default;
};

// The layout from the XKB_DEFAULT_RULES/MODEL/LAYOUT/VARIANT/OPTIONS variables when
// XKB_DEFAULT_LAYOUT is set, else from `defaultKeyboardFile` (Debian's /etc/default/keyboard),
// else "us".
KeyLayoutNames systemKeyLayout(const char* defaultKeyboardFile = "/etc/default/keyboard");

// XKBMODEL, XKBLAYOUT, XKBVARIANT and XKBOPTIONS of a /etc/default/keyboard text (shell
// assignments, values optionally in double or single quotes). No XKBLAYOUT: no value.
std::optional<KeyLayoutNames> parseDefaultKeyboard(std::string_view text);

// Key codes are evdev codes (linux/input-event-codes.h), not XKB keycodes.
struct KeyPlan {
    std::uint16_t key = 0;
    std::vector<std::uint16_t> modifiers;  // held, in this order, around the key
    bool operator==(const KeyPlan&) const = default;
};

class UinputKeyPlanner {
  public:
    // Null with `whyNot` set when the layout cannot be compiled (unknown name, no xkb data).
    static std::unique_ptr<UinputKeyPlanner> create(const KeyLayoutNames& names,
                                                    std::string& whyNot);
    ~UinputKeyPlanner();
    UinputKeyPlanner(const UinputKeyPlanner&) = delete;
    UinputKeyPlanner& operator=(const UinputKeyPlanner&) = delete;

    // The key and modifiers that type `scalar` in the layout's first group; no value when no
    // key of the layout produces it (dead-key sequences and compose are not used).
    std::optional<KeyPlan> planCharacter(char32_t scalar) const;
    // The same for a keysym (XKB_KEY_Return, XKB_KEY_Tab).
    std::optional<KeyPlan> planKeysym(std::uint32_t keysym) const;

    // Every evdev key a plan may use, to declare on the virtual device.
    std::vector<std::uint16_t> usedKeys() const;

  private:
    UinputKeyPlanner(xkb_context* context, xkb_keymap* keymap);
    void index();
    std::optional<KeyPlan> verifiedPlan(std::uint32_t keycode, std::uint32_t level) const;
    std::optional<KeyPlan> bestPlan(
        const std::vector<std::pair<std::uint32_t, std::uint32_t>>& candidates) const;

    xkb_context* context_;
    xkb_keymap* keymap_;
    // For each modifier bit, an XKB keycode that holds exactly that modifier.
    std::map<unsigned, std::uint32_t> modifierKeys_;
    // (keycode, level) of each keysym and each character of the first group, in key order.
    std::map<std::uint32_t, std::vector<std::pair<std::uint32_t, std::uint32_t>>> byKeysym_;
    std::map<char32_t, std::vector<std::pair<std::uint32_t, std::uint32_t>>> byCharacter_;
};

}  // namespace vantari
