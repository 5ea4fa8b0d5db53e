// The keymap the virtual keyboard sends: compiled here by libxkbcommon as a compositor would,
// every character must come out of its own key at the only level.
#include "platform/wayland/own_keymap.h"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <vector>

#include "output/xkb_handles.h"

namespace vantari {
namespace {

// The keysym the compiled keymap gives evdev key `key` with no modifier held.
class CompiledKeymap {
public:
    explicit CompiledKeymap(const OwnKeymap& own)
        : context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)),
          keymap_(xkb_keymap_new_from_string(context_.get(), own.text().c_str(),
                                             XKB_KEYMAP_FORMAT_TEXT_V1,
                                             XKB_KEYMAP_COMPILE_NO_FLAGS)) {}
    bool compiled() const { return keymap_ != nullptr; }
    xkb_keysym_t keysymOf(std::uint32_t evdevKey) const {
        const xkb_keysym_t* syms = nullptr;
        if (xkb_keymap_key_get_syms_by_level(keymap_.get(), evdevKey + 8, 0, 0, &syms) != 1)
            return XKB_KEY_NoSymbol;
        return syms[0];
    }

private:
    XkbContextPtr context_;
    XkbKeymapPtr keymap_;
};

struct KeymapCase {
    const char* name;
    std::vector<char32_t> characters;
    std::vector<char32_t> withKeys;  // distinct, in first-seen order
};

const KeymapCase kCases[] = {
    {"Digits", {U'1', U'3', U'0', U'3', U'6', U'1'}, {U'1', U'3', U'0', U'6'}},
    {"Empty", {}, {}},
    {"BeyondLatin1AndBmp", {U'é', U'€', U'😀', U'é'}, {U'é', U'€', U'😀'}},
    // No keysym for NUL, an unpaired surrogate, a scalar beyond Unicode or a bare control.
    {"NoKeysymLeftOut", {U'a', 0x0, 0xD800, 0x110000, 0x01, U'b'}, {U'a', U'b'}},
    {"SpaceAndPunctuation", {U' ', U'<', U'"', U'\\'}, {U' ', U'<', U'"', U'\\'}},
};

class OwnKeymapTest : public ::testing::TestWithParam<KeymapCase> {};

TEST_P(OwnKeymapTest, EachCharacterHasItsOwnKeyAndReturnAndTabAreThere) {
    const OwnKeymap own(GetParam().characters);
    const CompiledKeymap compiled(own);
    ASSERT_TRUE(compiled.compiled()) << own.text();
    EXPECT_EQ(own.characters(), GetParam().withKeys);
    for (const char32_t character : GetParam().withKeys) {
        const std::uint32_t key = own.keyFor(character);
        ASSERT_NE(key, 0u) << static_cast<std::uint32_t>(character);
        EXPECT_EQ(xkb_keysym_to_utf32(compiled.keysymOf(key)), character) << own.text();
    }
    for (const char32_t character : GetParam().characters) {
        const bool expected = std::find(GetParam().withKeys.begin(), GetParam().withKeys.end(),
                                        character) != GetParam().withKeys.end();
        EXPECT_EQ(own.keyFor(character) != 0, expected) << static_cast<std::uint32_t>(character);
    }
    EXPECT_EQ(compiled.keysymOf(own.keyFor(NamedKey::returnKey)), XKB_KEY_Return);
    EXPECT_EQ(compiled.keysymOf(own.keyFor(NamedKey::tab)), XKB_KEY_Tab);
}

INSTANTIATE_TEST_SUITE_P(Keymaps, OwnKeymapTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KeymapCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(OwnKeymapLimits, KeepsToKeycodesThatXClientsCanSee) {
    std::vector<char32_t> many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 400; ++c) many.push_back(c);
    const OwnKeymap own(many);
    const CompiledKeymap compiled(own);
    ASSERT_TRUE(compiled.compiled());
    EXPECT_EQ(own.characters().size(), OwnKeymap::kMaxCharacters);
    EXPECT_LE(own.keyFor(NamedKey::tab) + 8, 255u);
    EXPECT_EQ(own.keyFor(many.back()), 0u);
}

}  // namespace
}  // namespace vantari
