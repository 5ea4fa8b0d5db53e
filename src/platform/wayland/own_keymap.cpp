#include "platform/wayland/own_keymap.h"

#include <xkbcommon/xkbcommon.h>

#include <string>

#include "output/key_planner.h"

namespace vantari {
namespace {

// XKB keycodes are evdev codes plus 8.
constexpr std::uint32_t kXkbOffset = 8;

std::string keysymName(xkb_keysym_t keysym) {
    char name[64] = {};
    if (xkb_keysym_get_name(keysym, name, sizeof name) <= 0) return {};
    return name;
}

// Control characters, surrogate halves and values beyond Unicode are no text to type, though
// libxkbcommon gives them a keysym of the U+XXXX form.
bool typable(char32_t character) {
    if (character < 0x20 || (character >= 0x7F && character < 0xA0)) return false;
    if (character >= 0xD800 && character < 0xE000) return false;
    return character <= 0x10FFFF;
}

}  // namespace

OwnKeymap::OwnKeymap(const std::vector<char32_t>& characters) {
    std::vector<std::string> symbols;
    for (const char32_t character : characters) {
        if (characters_.size() == kMaxCharacters) break;
        if (!typable(character) || keys_.count(character)) continue;
        const xkb_keysym_t keysym = xkb_utf32_to_keysym(character);
        if (keysym == XKB_KEY_NoSymbol) continue;
        const std::string name = keysymName(keysym);
        if (name.empty()) continue;
        characters_.push_back(character);
        keys_[character] = static_cast<std::uint32_t>(characters_.size());
        symbols.push_back(name);
    }
    returnKey_ = static_cast<std::uint32_t>(characters_.size() + 1);
    tabKey_ = returnKey_ + 1;
    symbols.push_back(keysymName(keysymOf(NamedKey::returnKey)));
    symbols.push_back(keysymName(keysymOf(NamedKey::tab)));

    // Types and compatibility come from the compositor's own XKB data ("complete" exists in
    // every xkeyboard-config); keycodes and symbols are ours alone.
    std::string keycodes;
    std::string keys;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        const std::string keyName = "<K" + std::to_string(i + 1) + ">";
        keycodes += "        " + keyName + " = " + std::to_string(i + 1 + kXkbOffset) + ";\n";
        keys += "        key " + keyName + " { [ " + symbols[i] + " ] };\n";
    }
    text_ =
        "xkb_keymap {\n"
        "    xkb_keycodes \"vantari\" {\n"
        "        minimum = 8;\n"
        "        maximum = " +
        std::to_string(symbols.size() + kXkbOffset) + ";\n" + keycodes +
        "    };\n"
        "    xkb_types \"vantari\" { include \"complete\" };\n"
        "    xkb_compatibility \"vantari\" { include \"complete\" };\n"
        "    xkb_symbols \"vantari\" {\n" +
        keys +
        "    };\n"
        "};\n";
}

std::uint32_t OwnKeymap::keyFor(char32_t character) const {
    const auto found = keys_.find(character);
    return found == keys_.end() ? 0 : found->second;
}

std::uint32_t OwnKeymap::keyFor(NamedKey key) const {
    return key == NamedKey::returnKey ? returnKey_ : tabKey_;
}

}  // namespace vantari
