/*
 * Plans how to type text on a uinput keyboard under a given XKB layout. The layout names come from
 * the environment, /etc/default/keyboard or "us". create compiles the keymap and index walks every
 * key of the first group once. That walk records which key holds each modifier bit and which
 * (keycode, level) pairs produce each keysym and each character. A plan lookup takes these
 * candidates and, for each one, builds the modifier masks that reach that level from the recorded
 * modifier keys. It keeps only the masks whose replay on a fresh state really lands on that level,
 * then ranks the surviving plans. usedKeys gathers every key any plan can press, so the device can
 * declare them.
 */
#include "output/uinput_key_planner.h"

#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/text.h"

namespace vantari {
namespace {

// XKB keycodes are evdev codes plus 8.
constexpr std::uint32_t kEvdevOffset = 8;

struct StateFree {
    void operator()(xkb_state* state) const { xkb_state_unref(state); }
};
using StatePtr = std::unique_ptr<xkb_state, StateFree>;

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The keys of a real keyboard come before the layout's virtual ones (such as <LVL3>, which
// also holds the third level), so a plan reads like what a person would press.
int modifierRank(std::uint32_t evdevKey) {
    constexpr std::uint32_t kPreferred[] = {KEY_LEFTSHIFT, KEY_RIGHTALT, KEY_LEFTCTRL,
                                            KEY_LEFTALT,   KEY_LEFTMETA, KEY_RIGHTSHIFT};
    for (std::size_t i = 0; i < std::size(kPreferred); ++i) {
        if (kPreferred[i] == evdevKey) return static_cast<int>(i);
    }
    // Keys not in the list rank after all six listed ones, ordered by evdev code.
    return 100 + static_cast<int>(evdevKey);
}

bool isKeypad(xkb_keysym_t keysym) {
    // The keypad keysyms form one contiguous range, from KP_Space through KP_9.
    return keysym >= XKB_KEY_KP_Space && keysym <= XKB_KEY_KP_9;
}

}  // namespace

std::optional<KeyLayoutNames> parseDefaultKeyboard(std::string_view text) {
    KeyLayoutNames names;
    bool hasLayout = false;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        const auto start = line.find_first_not_of(" \t");
        // Blank lines and lines whose first non-blank character is # are skipped.
        if (start == std::string::npos || line[start] == '#') continue;
        const auto equals = line.find('=', start);
        if (equals == std::string::npos) continue;
        const std::string name = line.substr(start, equals - start);
        // The name must sit directly before '=' with no spaces, because "XKBLAYOUT =de" yields the
        // name "XKBLAYOUT ".
        const std::string value(stripQuotes(std::string_view(line).substr(equals + 1)));
        if (name == "XKBMODEL") names.model = value;
        if (name == "XKBVARIANT") names.variant = value;
        if (name == "XKBOPTIONS") names.options = value;
        if (name == "XKBLAYOUT") {
            names.layout = value;
            // A later XKBLAYOUT line replaces an earlier one, and an empty value withdraws the
            // layout again. Rules are never read from the file, so they stay empty.
            hasLayout = !value.empty();
        }
    }
    if (!hasLayout) return std::nullopt;
    return names;
}

KeyLayoutNames systemKeyLayout(const char* defaultKeyboardFile) {
    // A non-empty XKB_DEFAULT_LAYOUT makes the environment the only source. The other variables
    // are taken as they are, even when they are unset and therefore empty.
    if (*environment("XKB_DEFAULT_LAYOUT") != '\0') {
        return {environment("XKB_DEFAULT_RULES"), environment("XKB_DEFAULT_MODEL"),
                environment("XKB_DEFAULT_LAYOUT"), environment("XKB_DEFAULT_VARIANT"),
                environment("XKB_DEFAULT_OPTIONS")};
    }
    if (defaultKeyboardFile) {
        std::ifstream file(defaultKeyboardFile);
        std::stringstream text;
        text << file.rdbuf();
        // A missing or unreadable file, or one without a non-empty XKBLAYOUT, falls through to
        // "us".
        if (file && text) {
            if (auto names = parseDefaultKeyboard(text.str())) return *names;
        }
    }
    return {"", "", "us", "", ""};
}

std::unique_ptr<UinputKeyPlanner> UinputKeyPlanner::create(const KeyLayoutNames& names,
                                                           std::string& whyNot) {
    // The names are passed explicitly; the XKB_DEFAULT_* variables were read by the caller.
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    if (!context) {
        whyNot = "cannot create an xkb context";
        return nullptr;
    }
    xkb_context_set_log_level(context, XKB_LOG_LEVEL_CRITICAL);
    // Empty fields become null, so libxkbcommon fills them with its built-in defaults.
    const xkb_rule_names rmlvo{
        names.rules.empty() ? nullptr : names.rules.c_str(),
        names.model.empty() ? nullptr : names.model.c_str(),
        names.layout.empty() ? nullptr : names.layout.c_str(),
        names.variant.empty() ? nullptr : names.variant.c_str(),
        names.options.empty() ? nullptr : names.options.c_str(),
    };
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &rmlvo, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) {
        xkb_context_unref(context);
        whyNot = "cannot compile the keyboard layout \"" + names.layout + "\" (variant \"" +
                 names.variant + "\")";
        return nullptr;
    }
    // The planner now owns one reference each to the context and the keymap, and its destructor
    // drops both. index must fill the maps before any plan is asked for.
    std::unique_ptr<UinputKeyPlanner> planner(new UinputKeyPlanner(context, keymap));
    planner->index();
    return planner;
}

UinputKeyPlanner::UinputKeyPlanner(xkb_context* context, xkb_keymap* keymap)
    : context_(context), keymap_(keymap) {}

UinputKeyPlanner::~UinputKeyPlanner() {
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
}

void UinputKeyPlanner::index() {
    const xkb_keycode_t min = xkb_keymap_min_keycode(keymap_);
    const xkb_keycode_t max = xkb_keymap_max_keycode(keymap_);
    // Starting at the offset keeps keycode minus 8 from underflowing for every key indexed. Each
    // key gets a fresh state, so earlier presses never carry over.
    for (xkb_keycode_t keycode = std::max<xkb_keycode_t>(min, kEvdevOffset); keycode <= max;
         ++keycode) {
        // Modifier keys: what a key holds while pressed alone. A key that also locks (Caps
        // Lock, Num Lock) would leave its lock behind, so it is never used.
        StatePtr state(xkb_state_new(keymap_));
        xkb_state_update_key(state.get(), keycode, XKB_KEY_DOWN);
        const xkb_mod_mask_t held = xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_DEPRESSED);
        const xkb_mod_mask_t locked = xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_LOCKED);
        // Only a key that holds exactly one modifier bit and locks nothing can serve as a held
        // modifier.
        if (std::popcount(held) == 1 && locked == 0) {
            const auto bit = static_cast<unsigned>(std::countr_zero(held));
            const auto current = modifierKeys_.find(bit);
            // For two keys holding the same bit, the lower rank wins. Left Shift (rank 0) beats
            // Right Shift (rank 5), and either beats a virtual key ranked 100 plus its code.
            if (current == modifierKeys_.end() ||
                modifierRank(keycode - kEvdevOffset) < modifierRank(current->second - kEvdevOffset))
                modifierKeys_[bit] = keycode;
        }
        // Group 0 only: other groups of the layout are never planned.
        const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap_, keycode, 0);
        for (xkb_level_index_t level = 0; level < levels; ++level) {
            const xkb_keysym_t* syms = nullptr;
            // Levels that produce no keysym or several keysyms are skipped.
            if (xkb_keymap_key_get_syms_by_level(keymap_, keycode, 0, level, &syms) != 1) continue;
            byKeysym_[syms[0]].emplace_back(keycode, level);
            // A keysym that maps to no character (result 0) is indexed by keysym only. Keycodes
            // are visited in ascending order, so each candidate list is in key order.
            if (const char32_t scalar = xkb_keysym_to_utf32(syms[0]); scalar != 0)
                byCharacter_[scalar].emplace_back(keycode, level);
        }
    }
}

std::optional<KeyPlan> UinputKeyPlanner::verifiedPlan(std::uint32_t keycode,
                                                      std::uint32_t level) const {
    // The library fills at most 16 masks and returns how many it wrote.
    xkb_mod_mask_t masks[16];
    const std::size_t count =
        xkb_keymap_key_get_mods_for_level(keymap_, keycode, 0, level, masks, std::size(masks));
    std::optional<KeyPlan> best;
    for (std::size_t i = 0; i < count; ++i) {
        KeyPlan plan{static_cast<std::uint16_t>(keycode - kEvdevOffset), {}};
        std::vector<xkb_keycode_t> modifierKeycodes;
        bool holdable = true;
        // This walks the set bits of the mask from the lowest upward, clearing one each turn.
        // Modifiers are therefore held in bit order, and each bit needs a key recorded in
        // modifierKeys_.
        for (xkb_mod_mask_t rest = masks[i]; rest != 0; rest &= rest - 1) {
            const auto found = modifierKeys_.find(static_cast<unsigned>(std::countr_zero(rest)));
            if (found == modifierKeys_.end()) {
                holdable = false;  // Caps Lock and Num Lock only lock: never used
                break;
            }
            modifierKeycodes.push_back(found->second);
        }
        if (!holdable) continue;
        // Replay the plan on a fresh state: it must land on the wanted level.
        StatePtr state(xkb_state_new(keymap_));
        for (const xkb_keycode_t modifier : modifierKeycodes) {
            xkb_state_update_key(state.get(), modifier, XKB_KEY_DOWN);
            plan.modifiers.push_back(static_cast<std::uint16_t>(modifier - kEvdevOffset));
        }
        // The mask comes from the key type, but the keys chosen for it must reproduce that level
        // on a real state. A plan that lands elsewhere would type the wrong symbol.
        if (xkb_state_key_get_level(state.get(), keycode, 0) != level) continue;
        // The fewest modifiers wins, and on a tie the earlier mask is kept.
        if (!best || plan.modifiers.size() < best->modifiers.size()) best = std::move(plan);
    }
    return best;
}

std::optional<KeyPlan> UinputKeyPlanner::bestPlan(
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& candidates) const {
    std::optional<KeyPlan> best;
    int bestRank = 0;
    for (const auto& [keycode, level] : candidates) {
        auto plan = verifiedPlan(keycode, level);
        if (!plan) continue;
        const xkb_keysym_t* syms = nullptr;
        xkb_keymap_key_get_syms_by_level(keymap_, keycode, 0, level, &syms);
        // Keys X11 can name (keycode up to 255, for XWayland clients) before the rest, the
        // main block before the keypad, then the fewest modifiers, then the lower level.
        const int rank = (keycode > 255 ? 2000 : 0) + (syms && isKeypad(syms[0]) ? 1000 : 0) +
                         static_cast<int>(plan->modifiers.size()) * 10 + static_cast<int>(level);
        // Example: a main-block key with keycode up to 255 at level 1 with one modifier ranks 10 +
        // 1 = 11. A keypad key at level 0 with no modifier ranks 1000. So the main-block key is
        // chosen. On equal ranks the earlier candidate, the lower keycode, stays.
        if (!best || rank < bestRank) {
            best = std::move(plan);
            bestRank = rank;
        }
    }
    return best;
}

std::optional<KeyPlan> UinputKeyPlanner::planCharacter(char32_t scalar) const {
    const auto found = byCharacter_.find(scalar);
    if (found == byCharacter_.end()) return std::nullopt;
    return bestPlan(found->second);
}

std::optional<KeyPlan> UinputKeyPlanner::planKeysym(std::uint32_t keysym) const {
    const auto found = byKeysym_.find(keysym);
    if (found == byKeysym_.end()) return std::nullopt;
    return bestPlan(found->second);
}

std::vector<std::uint16_t> UinputKeyPlanner::usedKeys() const {
    std::vector<std::uint16_t> keys;
    for (const auto& [keysym, places] : byKeysym_) {
        for (const auto& [keycode, level] : places)
            keys.push_back(static_cast<std::uint16_t>(keycode - kEvdevOffset));
    }
    for (const auto& [bit, keycode] : modifierKeys_)
        keys.push_back(static_cast<std::uint16_t>(keycode - kEvdevOffset));
    std::sort(keys.begin(), keys.end());
    // A key appears once for each of its levels, and may also be a modifier key. Sorting and
    // removing duplicates leaves each code once, in ascending order.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

}  // namespace vantari
