// The one key planner, on real keymaps compiled from xkb-data: no server involved.
#include "output/key_planner.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "output/key_layout.h"

namespace vantari {
namespace {

// Plans are written with evdev codes (KEY_1, KEY_LEFTSHIFT); the planner speaks XKB keycodes.
struct EvdevPlan {
    int key;
    std::vector<int> modifiers;
};

KeyPlan xkb(const EvdevPlan& plan) {
    KeyPlan result{static_cast<std::uint32_t>(plan.key) + kEvdevKeycodeOffset, {}};
    for (const int modifier : plan.modifiers)
        result.modifiers.push_back(static_cast<std::uint32_t>(modifier) + kEvdevKeycodeOffset);
    return result;
}

const KeyPlanner& plannerFor(const std::string& layout) {
    static std::map<std::string, KeyPlanner> planners;
    auto found = planners.find(layout);
    if (found == planners.end()) {
        auto keymap = compileKeymap({"", "", layout, "", ""});
        EXPECT_TRUE(keymap) << keymap.reason();
        if (!keymap) std::abort();
        found = planners.emplace(layout, KeyPlanner(std::move(*keymap))).first;
    }
    return found->second;
}

constexpr std::uint32_t kCapsLock = 1u << 1;  // the Lock modifier's bit in every xkb keymap

struct PlanCase {
    const char* layout;
    char32_t scalar;
    std::optional<EvdevPlan> plan;  // none: "no key produces U+XXXX"
    KeyboardLocks locks = {};
};

TEST(KeyPlannerTest, CharactersOnUsFrDeAndAra) {
    const PlanCase cases[] = {
        // Digits: plain on QWERTY, QWERTZ and Arabic; Shift on AZERTY.
        {"us", U'1', EvdevPlan{KEY_1, {}}},
        {"us", U'0', EvdevPlan{KEY_0, {}}},
        {"de", U'7', EvdevPlan{KEY_7, {}}},
        {"fr", U'1', EvdevPlan{KEY_1, {KEY_LEFTSHIFT}}},
        {"fr", U'0', EvdevPlan{KEY_0, {KEY_LEFTSHIFT}}},
        {"ara", U'1', EvdevPlan{KEY_1, {}}},
        // Letters move with the layout; Shift for capitals.
        {"us", U'a', EvdevPlan{KEY_A, {}}},
        {"us", U'A', EvdevPlan{KEY_A, {KEY_LEFTSHIFT}}},
        {"fr", U'a', EvdevPlan{KEY_Q, {}}},
        {"de", U'z', EvdevPlan{KEY_Y, {}}},
        {"ara", U'\u0628', EvdevPlan{KEY_F, {}}},  // ب
        {"ara", U'\u0627', EvdevPlan{KEY_H, {}}},  // ا
        // The third level through AltGr.
        {"fr", U'\u20AC', EvdevPlan{KEY_E, {KEY_RIGHTALT}}},  // €
        {"de", U'@', EvdevPlan{KEY_Q, {KEY_RIGHTALT}}},
        {"ara", U'\u0661', EvdevPlan{KEY_1, {KEY_RIGHTALT}}},  // Arabic-Indic one
        {"fr", U'\u00E9', EvdevPlan{KEY_2, {}}},               // é has its own key
        // With Caps Lock on, the small letter needs Shift and the capital none.
        {"us", U'a', EvdevPlan{KEY_A, {KEY_LEFTSHIFT}}, {0, kCapsLock}},
        {"us", U'A', EvdevPlan{KEY_A, {}}, {0, kCapsLock}},
        {"us", U'1', EvdevPlan{KEY_1, {}}, {0, kCapsLock}},
        // The active group decides: with "us,ara" switched to Arabic there is no "a".
        {"us,ara", U'\u0628', EvdevPlan{KEY_F, {}}, {1, 0}},
        {"us,ara", U'a', std::nullopt, {1, 0}},
        {"us,ara", U'\u0628', std::nullopt, {0, 0}},
        // No key: only through a dead key, above the BMP, a lone combining mark, Latin on ara.
        {"us", U'\u00E9', std::nullopt},
        {"de", U'\u00E9', std::nullopt},
        {"us", U'\U0001F600', std::nullopt},
        {"us", U'\u0301', std::nullopt},
        {"ara", U'a', std::nullopt},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + describeScalar(c.scalar) + " group " +
                     std::to_string(c.locks.group) + " locks " +
                     std::to_string(c.locks.lockedModifiers));
        const auto plan = plannerFor(c.layout).planCharacter(c.scalar, c.locks);
        if (c.plan) {
            ASSERT_TRUE(plan) << plan.reason();
            EXPECT_EQ(*plan, xkb(*c.plan));
        } else {
            ASSERT_FALSE(plan);
            EXPECT_EQ(plan.reason(), "no key produces " + describeScalar(c.scalar));
        }
    }
}

TEST(KeyPlannerTest, ReturnAndTabArePlainKeysOnEveryLayout) {
    for (const char* layout : {"us", "fr", "de", "ara"}) {
        SCOPED_TRACE(layout);
        const KeyPlanner& planner = plannerFor(layout);
        const auto enter = planner.planKeysym(XKB_KEY_Return);
        const auto tab = planner.planKeysym(XKB_KEY_Tab);
        ASSERT_TRUE(enter && tab);
        EXPECT_EQ(*enter, xkb({KEY_ENTER, {}}));
        EXPECT_EQ(*tab, xkb({KEY_TAB, {}}));
    }
    const auto none = plannerFor("us").planKeysym(XKB_KEY_Greek_alpha);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.reason(), "no key produces Greek_alpha");
}

TEST(KeyPlannerTest, UsedKeysHoldEveryPlannedKeyAndModifier) {
    const KeyPlanner& planner = plannerFor("fr");
    const auto used = planner.usedKeycodes();
    for (const int key : {KEY_1, KEY_Q, KEY_E, KEY_ENTER, KEY_LEFTSHIFT, KEY_RIGHTALT}) {
        EXPECT_NE(std::find(used.begin(), used.end(), key + kEvdevKeycodeOffset), used.end())
            << key;
    }
    EXPECT_FALSE(planner.isEmpty(KEY_A + kEvdevKeycodeOffset));
}

TEST(KeyLayoutTest, AnUnknownLayoutIsRefusedWithAReason) {
    const auto keymap = compileKeymap({"", "", "no-such-layout", "", ""});
    ASSERT_FALSE(keymap);
    EXPECT_NE(keymap.reason().find("no-such-layout"), std::string::npos);
}

}  // namespace
}  // namespace vantari
