// The number formats: what a scan types in each, the format submenu that previews them, the
// texts before and after, and the cards whose number cannot serve.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "delegate_fixture.h"

namespace vantari::testing {
namespace {

// 0xDEADBEEF read as one number is 3735928559, the decimal result in the cases below.
const std::vector<std::uint8_t> kDeadBeef = {0xDE, 0xAD, 0xBE, 0xEF};
// Ten bytes, which the Odoo badge format refuses as too long.
const std::vector<std::uint8_t> kTenBytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// Typed as 135340595, which is 0x08112233 read whole. The delegate flags this UID as random.
const std::vector<std::uint8_t> kRandom = {0x08, 0x11, 0x22, 0x33};

TEST_F(DelegateTest, EachFormatTypesItsNumberBetweenPrefixAndSuffix) {
    // Non-ASCII affixes check that the prefix and suffix are typed exactly as stored.
    ASSERT_TRUE(store->setString("prefix", "\u00E9"));
    ASSERT_TRUE(store->setString("suffix", " \u20AC"));
    ASSERT_TRUE(store->setString("terminator", "tab"));
    launch();
    struct Case {
        MenuAction action;
        std::int64_t tag;
        std::string typed;
    };
    // The cases run in order and each setting stays, so later cases carry the earlier choices. Tag
    // 1 gives 11386607 (0xADBEEF). Tag 3 gives 173,48879 (0xAD and 0xBEEF). Separator 1 then turns
    // the comma into a colon.
    const Case cases[] = {
        {MenuAction::setNumberFormat, 0, "\u00E93735928559 \u20AC<Tab>"},
        {MenuAction::setNumberFormat, 1, "\u00E911386607 \u20AC<Tab>"},
        {MenuAction::setNumberFormat, 3, "\u00E9173,48879 \u20AC<Tab>"},
        {MenuAction::setFacilitySeparator, 1, "\u00E9173:48879 \u20AC<Tab>"},
        {MenuAction::setNumberFormat, 4, "\u00E9DEADBEEF \u20AC<Tab>"},
        {MenuAction::setHexSeparator, 2, "\u00E9DE-AD-BE-EF \u20AC<Tab>"},
        {MenuAction::setHexCase, 1, "\u00E9de-ad-be-ef \u20AC<Tab>"},
        {MenuAction::setOrderReversed, 0, "\u00E9ef-be-ad-de \u20AC<Tab>"},
        {MenuAction::setNumberFormat, 5, "\u00E9041DEADBEEF \u20AC<Tab>"},
        // A stale or forged tag changes nothing.
        {MenuAction::setNumberFormat, 6, "\u00E9041DEADBEEF \u20AC<Tab>"},
        {MenuAction::setHexCase, -1, "\u00E9041DEADBEEF \u20AC<Tab>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each choice is applied before a fresh scan, so the typed text shows that choice together
        // with the earlier ones.
        delegate->perform(c.action, c.tag);
        keys->typed.clear();
        reader->deliverScan(kDeadBeef);
        EXPECT_EQ(keys->typed, c.typed);
        // Drops the last 5 characters, the length of "<Tab>", leaving the number with its affixes.
        const std::string withoutTerminator = c.typed.substr(0, c.typed.size() - 5);
        EXPECT_EQ(delegate->lastValue(), withoutTerminator) << "what \"Type last\" types again";
    }
    // Rereading shows the last accepted format and separator saved under their text names. The
    // refused tag 6 did not overwrite odooBadge.
    SettingsFileStore reread(directory + "/Vantari.conf");
    EXPECT_EQ(reread.stringForKey("numberFormat"), "odooBadge");
    EXPECT_EQ(reread.stringForKey("hexSeparator"), "dash");
}

TEST_F(DelegateTest, AnOdooBadgeTooLongForOdooIsNotTypedAndSaidOnce) {
    ASSERT_TRUE(store->setString("numberFormat", "odooBadge"));
    launch();
    reader->deliverScan(kDeadBeef);
    // The 4-byte card fits the badge format.
    ASSERT_EQ(keys->typed, "041DEADBEEF<Return>");
    keys->typed.clear();
    // The ten-byte card is tapped twice, and neither tap is typed.
    for (int tap = 0; tap < 2; ++tap) reader->deliverScan(kTenBytes);
    EXPECT_EQ(keys->typed, "");
    EXPECT_EQ(delegate->lastValue(), std::nullopt) << "the card before must not be typed again";
    EXPECT_FALSE(*row("Type last number now").enabled);
    const auto titles = menuTitles();
    EXPECT_NE(std::find(titles.begin(), titles.end(),
                        "\u26A0\uFE0E Not typed: this card\u2019s number is too long for an "
                        "Odoo badge"),
              titles.end());
    EXPECT_EQ(alerts.shown.size(), 1u) << "told once, not at every tap";
    EXPECT_EQ(alerts.shown.at(0).message, "This card cannot be an Odoo badge");

    // A card that fits types again and clears the too-long row.
    reader->deliverScan(kDeadBeef);
    EXPECT_EQ(keys->typed, "041DEADBEEF<Return>");
    const auto after = menuTitles();
    EXPECT_EQ(std::count_if(after.begin(), after.end(),
                            [](const std::string& t) { return t.find("too long") != t.npos; }),
              0);
}

TEST_F(DelegateTest, ARandomUidIsTypedWithAWarningOrSkippedWhenChosen) {
    launch();
    const std::string warning =
        "\u26A0\uFE0E This card gives a different number at each tap: it cannot serve as a badge";
    reader->deliverScan(kRandom);
    // While skipping is off, a random UID is still typed, and only a warning row marks it.
    EXPECT_EQ(keys->typed, "135340595<Return>");
    auto titles = menuTitles();
    EXPECT_NE(std::find(titles.begin(), titles.end(), warning), titles.end());

    // The next ordinary card removes the warning.
    reader->deliverScan(kDeadBeef);
    titles = menuTitles();
    EXPECT_EQ(std::find(titles.begin(), titles.end(), warning), titles.end());

    delegate->perform(MenuAction::toggleSkipRandomUids);
    EXPECT_TRUE(*row("Skip cards with a random UID").checked);
    keys->typed.clear();
    log.clear();
    reader->deliverScan(kRandom);
    EXPECT_EQ(keys->typed, "");
    // A skipped card plays no sound either.
    EXPECT_EQ(log.withPrefix("sound"), std::vector<std::string>{});
    EXPECT_EQ(delegate->lastValue(), "3735928559") << "the last real card stays";
    titles = menuTitles();
    EXPECT_NE(std::find(titles.begin(), titles.end(),
                        "\u26A0\uFE0E Skipped a card with a random UID (a new number at each "
                        "tap)"),
              titles.end());
}

TEST_F(DelegateTest, AffixDialogPreviewsAndRefusesWhatCannotBeTyped) {
    launch();
    delegate->perform(MenuAction::editAffixes);
    ASSERT_EQ(affixDialog.opened, 1);
    EXPECT_EQ(affixDialog.shownWith, (Affixes{"", ""}));
    // Before any scan the preview has no number to show.
    EXPECT_EQ(affixDialog.preview(Affixes{"A", "B"}), "(no card read yet)");

    reader->deliverScan(kDeadBeef);
    EXPECT_EQ(affixDialog.preview(Affixes{"ID:", ";"}), "ID:3735928559;");

    // A 33-character suffix is refused. The reason names the refused field and the length first.
    const Outcome refused = affixDialog.apply(Affixes{"ok", std::string(33, 'x')});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.reason().rfind("The text after the number is refused: it has 33", 0), 0u)
        << refused.reason();
    // A control character is refused, with its code point named in the reason.
    const Outcome control = affixDialog.apply(Affixes{"a\nb", ""});
    ASSERT_FALSE(control);
    EXPECT_NE(control.reason().find("U+000A"), std::string::npos) << control.reason();
    EXPECT_EQ(settings->prefix(), "") << "a refusal stores neither text";

    ASSERT_TRUE(affixDialog.apply(Affixes{"\u00E9", "\u20AC"}));
    EXPECT_EQ(settings->prefix(), "\u00E9");
    EXPECT_EQ(settings->suffix(), "\u20AC");
    EXPECT_EQ(keys->typed, "") << "the card read while the window was open went into it";
    affixDialog.close();  // as the window does once its texts are kept
    // Runs the queue for up to 2 seconds until the held card is typed.
    ASSERT_TRUE(queue.runUntil([&] { return !keys->typed.empty(); }, std::chrono::seconds(2)))
        << "the card held while the window was open was never typed";
    EXPECT_EQ(keys->typed, "3735928559<Return>") << "as it was when read";
    keys->typed.clear();
    reader->deliverScan(kDeadBeef);
    // Only a card read after the texts were kept is typed with them.
    EXPECT_EQ(keys->typed, "\u00E93735928559\u20AC<Return>");
    // The format submenu's first row previews decimal with the new affixes.
    EXPECT_EQ(menuTitles("format")[0], "Decimal \u2014 \u00E93735928559\u20AC");
}

}  // namespace
}  // namespace vantari::testing
