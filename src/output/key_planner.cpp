#include "output/key_planner.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <iterator>

namespace vantari {
namespace {

// The keys of a real keyboard come before the layout's virtual ones (such as <LVL3>, which
// also holds the third level), so a plan reads like what a person would press.
int modifierRank(std::uint32_t keycode) {
    constexpr std::uint32_t kPreferred[] = {KEY_LEFTSHIFT, KEY_RIGHTALT, KEY_LEFTCTRL,
                                            KEY_LEFTALT,   KEY_LEFTMETA, KEY_RIGHTSHIFT};
    for (std::size_t i = 0; i < std::size(kPreferred); ++i) {
        if (kPreferred[i] + kEvdevKeycodeOffset == keycode) return static_cast<int>(i);
    }
    return 100 + static_cast<int>(keycode);
}

bool isKeypad(xkb_keysym_t keysym) {
    return keysym >= XKB_KEY_KP_Space && keysym <= XKB_KEY_KP_9;
}

// A state with the keyboard's group and locks as typing finds them.
XkbStatePtr lockedState(xkb_keymap* keymap, const KeyboardLocks& locks) {
    XkbStatePtr state(xkb_state_new(keymap));
    if (state) xkb_state_update_mask(state.get(), 0, 0, locks.lockedModifiers, 0, 0, locks.group);
    return state;
}

}  // namespace

std::string describeScalar(char32_t scalar) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(scalar));
    return text;
}

KeyPlanner::KeyPlanner(XkbKeymapPtr keymap) : keymap_(std::move(keymap)) {
    index();
}

std::uint32_t KeyPlanner::minKeycode() const {
    return xkb_keymap_min_keycode(keymap_.get());
}

std::uint32_t KeyPlanner::maxKeycode() const {
    return xkb_keymap_max_keycode(keymap_.get());
}

bool KeyPlanner::isEmpty(std::uint32_t keycode) const {
    return xkb_keymap_num_layouts_for_key(keymap_.get(), keycode) == 0;
}

void KeyPlanner::index() {
    xkb_keymap* keymap = keymap_.get();
    const xkb_keycode_t min = std::max<xkb_keycode_t>(minKeycode(), kEvdevKeycodeOffset);
    for (xkb_keycode_t keycode = min; keycode <= maxKeycode(); ++keycode) {
        // Modifier keys: what a key holds while pressed alone. A key that also locks (Caps
        // Lock, Num Lock) would leave its lock behind, so it is never used.
        XkbStatePtr state(xkb_state_new(keymap));
        xkb_state_update_key(state.get(), keycode, XKB_KEY_DOWN);
        const xkb_mod_mask_t held = xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_DEPRESSED);
        const xkb_mod_mask_t locked = xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_LOCKED);
        if (std::popcount(held) == 1 && locked == 0) {
            const auto bit = static_cast<unsigned>(std::countr_zero(held));
            const auto current = modifierKeys_.find(bit);
            if (current == modifierKeys_.end() ||
                modifierRank(keycode) < modifierRank(current->second))
                modifierKeys_[bit] = keycode;
        }
        const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, keycode);
        for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
            const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap, keycode, layout);
            for (xkb_level_index_t level = 0; level < levels; ++level) {
                const xkb_keysym_t* syms = nullptr;
                if (xkb_keymap_key_get_syms_by_level(keymap, keycode, layout, level, &syms) != 1)
                    continue;
                byKeysym_[syms[0]].push_back({keycode, layout, level});
                if (const char32_t scalar = xkb_keysym_to_utf32(syms[0]); scalar != 0)
                    byCharacter_[scalar].push_back({keycode, layout, level});
            }
        }
    }
}

std::optional<KeyPlan> KeyPlanner::verifiedPlan(const Place& place,
                                                const KeyboardLocks& locks) const {
    xkb_keymap* keymap = keymap_.get();
    // What may be held: nothing, or any modifier combination the key's type maps to a level.
    // With Caps Lock on, "a" needs Shift, which the type maps to level 2 only without Lock.
    std::vector<xkb_mod_mask_t> candidates{0};
    const xkb_level_index_t levels =
        xkb_keymap_num_levels_for_key(keymap, place.keycode, place.layout);
    for (xkb_level_index_t level = 0; level < levels; ++level) {
        xkb_mod_mask_t masks[16];
        const std::size_t count = xkb_keymap_key_get_mods_for_level(
            keymap, place.keycode, place.layout, level, masks, std::size(masks));
        candidates.insert(candidates.end(), masks, masks + count);
    }
    std::optional<KeyPlan> best;
    for (const xkb_mod_mask_t mask : candidates) {
        KeyPlan plan{place.keycode, {}};
        bool holdable = true;
        for (xkb_mod_mask_t rest = mask; rest != 0; rest &= rest - 1) {
            const auto found = modifierKeys_.find(static_cast<unsigned>(std::countr_zero(rest)));
            if (found == modifierKeys_.end()) {
                holdable = false;  // Caps Lock and Num Lock only lock: never used
                break;
            }
            plan.modifiers.push_back(found->second);
        }
        if (!holdable || (best && plan.modifiers.size() >= best->modifiers.size())) continue;
        // Replay the plan from the keyboard's state: it must land on the wanted symbol.
        const XkbStatePtr state = lockedState(keymap, locks);
        for (const std::uint32_t modifier : plan.modifiers)
            xkb_state_update_key(state.get(), modifier, XKB_KEY_DOWN);
        if (xkb_state_key_get_layout(state.get(), place.keycode) != place.layout ||
            xkb_state_key_get_level(state.get(), place.keycode, place.layout) != place.level)
            continue;
        best = std::move(plan);
    }
    return best;
}

std::optional<KeyPlan> KeyPlanner::bestPlan(const std::vector<Place>& places,
                                            const KeyboardLocks& locks) const {
    std::optional<KeyPlan> best;
    int bestRank = 0;
    for (const Place& place : places) {
        auto plan = verifiedPlan(place, locks);
        if (!plan) continue;
        const xkb_keysym_t* syms = nullptr;
        xkb_keymap_key_get_syms_by_level(keymap_.get(), place.keycode, place.layout, place.level,
                                         &syms);
        // Keys X11 can name (keycode up to 255, for XWayland clients) before the rest, the
        // main block before the keypad, then the fewest modifiers, then the lower level.
        const int rank = (place.keycode > 255 ? 2000 : 0) + (syms && isKeypad(syms[0]) ? 1000 : 0) +
                         static_cast<int>(plan->modifiers.size()) * 10 +
                         static_cast<int>(place.level);
        if (!best || rank < bestRank) {
            best = std::move(plan);
            bestRank = rank;
        }
    }
    return best;
}

Expected<KeyPlan> KeyPlanner::planCharacter(char32_t scalar, const KeyboardLocks& locks) const {
    const auto found = byCharacter_.find(scalar);
    if (found != byCharacter_.end()) {
        if (auto plan = bestPlan(found->second, locks)) return std::move(*plan);
    }
    return Expected<KeyPlan>::failure("no key produces " + describeScalar(scalar));
}

Expected<KeyPlan> KeyPlanner::planKeysym(std::uint32_t keysym, const KeyboardLocks& locks) const {
    const auto found = byKeysym_.find(keysym);
    if (found != byKeysym_.end()) {
        if (auto plan = bestPlan(found->second, locks)) return std::move(*plan);
    }
    char name[64];
    xkb_keysym_get_name(keysym, name, sizeof name);
    return Expected<KeyPlan>::failure(std::string("no key produces ") + name);
}

std::vector<std::uint32_t> KeyPlanner::usedKeycodes() const {
    std::vector<std::uint32_t> keys;
    for (const auto& [keysym, places] : byKeysym_) {
        for (const Place& place : places) keys.push_back(place.keycode);
    }
    for (const auto& [bit, keycode] : modifierKeys_) keys.push_back(keycode);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

std::uint32_t keysymOf(NamedKey key) {
    return key == NamedKey::returnKey ? XKB_KEY_Return : XKB_KEY_Tab;
}

}  // namespace vantari
