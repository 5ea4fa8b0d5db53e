// The menu model: the rows a state calls for, their ids, checks and locks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "app/menu_model.h"
#include "app/status_presenter.h"
#include "delegate_fixture.h"

namespace vantari::testing {
namespace {

// Checks the tray menu that buildMenuModel builds from a MenuState, the status texts from
// readerStatusText and statusLook, and the same menu as a running delegate shows it through the
// DelegateTest fixture. The model tests build a state by hand, build it in English or in a marking
// language, and find rows by id with rowWithId, because rows are matched by id, not by position.
// The delegate tests launch the fixture, feed it reader reports and scans, and read the items left
// in statusBar.item. The reader slots below cover a device with a badge slot and a second slot, a
// device that is not a badge reader, and a plain badge reader.
const SourceLanguage kEnglish;
// Four bytes whose previews the format tests spell out: decimal 3735928559, hexadecimal
// DE:AD:BE:EF.
const std::vector<std::uint8_t> kDeadBeef = {0xDE, 0xAD, 0xBE, 0xEF};
// Ten bytes, more than the badge format takes, so its preview says the number is too long.
const std::vector<std::uint8_t> kTenBytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// Linear search that returns the first row with that id, or nullptr. Ids are checked to be unique
// within a menu further down, so the first match is the row.
const MenuItem* rowWithId(const MenuModel& items, const std::string& id) {
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const MenuItem& item) { return item.id == id; });
    return found == items.end() ? nullptr : &*found;
}

// Keeps the ids of rows with no parent, in menu order, so that order checks leave submenu rows
// out.
std::vector<std::string> topLevelIds(const MenuModel& items) {
    std::vector<std::string> ids;
    for (const MenuItem& item : items) {
        if (item.parent.empty()) ids.push_back(item.id);
    }
    return ids;
}

// Builds a ReaderSlot from the service's full name with its trailing numbers, the name without
// them, the name shown to people, and whether the slot reads badges.
ReaderSlot slot(std::string name, std::string stable, std::string display, bool badge,
                bool ignored = false) {
    ReaderSlot made;
    made.name = std::move(name);
    made.stableName = std::move(stable);
    made.displayName = std::move(display);
    made.badge = badge;
    made.ignored = ignored;
    return made;
}

// Two slots of one device share a display name but not a stable name, and only the first reads
// badges.
const ReaderSlot kPicc =
    slot("ACS ACR1252 1S CL Reader [ACR1252 Dual Reader PICC] 00 00",
         "ACS ACR1252 1S CL Reader [ACR1252 Dual Reader PICC]", "ACS ACR1252 1S CL Reader", true);
const ReaderSlot kSam =
    slot("ACS ACR1252 1S CL Reader [ACR1252 Dual Reader SAM] 01 00",
         "ACS ACR1252 1S CL Reader [ACR1252 Dual Reader SAM]", "ACS ACR1252 1S CL Reader", false);
// A listed device that does not read badges.
const ReaderSlot kYubiKey =
    slot("Yubico YubiKey OTP+FIDO+CCID 00 00", "Yubico YubiKey OTP+FIDO+CCID",
         "Yubico YubiKey OTP+FIDO+CCID", false);
// A badge reader whose three names differ only by the trailing numbers, so its row title and its
// display name are the bare name.
const ReaderSlot kOther = slot("Other Reader 00 00", "Other Reader", "Other Reader", true);

// Returns a placeholder naming the id when the row is missing, so the comparison fails with a
// readable message instead of dereferencing null.
std::string titleOf(const MenuModel& menu, const std::string& id) {
    const MenuItem* row = rowWithId(menu, id);
    return row ? row->title : "<no row " + id + ">";
}

// The status row follows the report's count, not its slots. With count 1 and a listed badge slot
// that is not ignored, it names that slot's display name. With no such slot, or any other count,
// it gives the count sentence.
TEST(MenuModelTest, StatusRowNamesTheOneBadgeReaderAndCountsSeveral) {
    struct Case {
        std::int64_t count;
        std::vector<ReaderSlot> readers;
        std::string title;
    };
    // An ignored badge reader listed first must not be the one named, so the second case expects
    // the badge reader after it.
    ReaderSlot ignoredOther = kOther;
    ignoredOther.ignored = true;
    // The count decides the sentence: the fourth case lists three slots but counts two, and the
    // sixth lists slots but counts none.
    const Case cases[] = {
        {1, {kPicc, kSam, kYubiKey}, "Reader: ACS ACR1252 1S CL Reader"},
        {1, {ignoredOther, kPicc}, "Reader: ACS ACR1252 1S CL Reader"},
        // A report that names no slot still counts.
        {1, {}, "1 reader connected"},
        {2, {kPicc, kSam, kOther}, "2 readers connected"},
        {3, {kPicc, kOther, kOther}, "3 readers connected"},
        {0, {kSam, kYubiKey}, "No reader connected"},
        {0, {}, "No reader connected"},
    };
    for (const Case& c : cases) {
        // Each report carries a text the menu must not show, so each expected title proves the
        // sentence was built and not copied.
        MenuState state;
        // The row is the menu's own sentence, whatever the reader's words were.
        state.app.reader = {ReaderState::readers, c.count, 0, "reader's words", c.readers};
        EXPECT_EQ(titleOf(buildMenuModel(state, kEnglish), "status"), c.title) << c.count;
    }
    // Before the first report, and for a reader in trouble, the reader's own words stand.
    MenuState starting;
    // A default MenuState has no report yet and shows the starting text with an ellipsis.
    EXPECT_EQ(titleOf(buildMenuModel(starting, kEnglish), "status"), "Starting\u2026");
    MenuState failing;
    // In the readerError state, the report's own text becomes the title, whatever the count.
    failing.app.reader = {ReaderState::readerError, 0, 0x80100013, "Reader error: gone"};
    EXPECT_EQ(titleOf(buildMenuModel(failing, kEnglish), "status"), "Reader error: gone");
}

// The Readers submenu: one row per reader name without the service's numbers, checked while
// cards are read there.
TEST(MenuModelTest, ReadersSubmenuHasOneRowPerReaderNameCheckedWhileItIsRead) {
    // It has the same stable name as kOther but other trailing numbers, so the submenu must fold
    // both slots into one row.
    const ReaderSlot secondOther = slot("Other Reader 01 00", "Other Reader", "Other Reader", true);
    MenuState state;
    // The count is 2 while five slots are listed; the submenu is built from the slots.
    state.app.reader = {ReaderState::readers,
                        2,
                        0,
                        "2 readers connected",
                        {kPicc, kSam, kYubiKey, kOther, secondOther}};
    // Ignoring goes by stable name, so both Other Reader slots are ignored. Their shared row is
    // left unchecked but enabled.
    state.ignoredReaders = {"Other Reader"};
    const MenuModel menu = buildMenuModel(state, kEnglish);

    const MenuItem* submenu = rowWithId(menu, "readers");
    ASSERT_NE(submenu, nullptr);
    EXPECT_TRUE(submenu->submenu);
    EXPECT_EQ(submenu->title, "Readers");
    struct Row {
        std::string title;
        bool checked;
        bool enabled;
        std::string stableName;
    };
    std::vector<Row> rows;
    // Collects the submenu's rows in menu order. The id after the readers. prefix is the stable
    // name, and each row's tag is derived from that same name.
    for (const MenuItem& item : menu) {
        if (item.parent != "readers") continue;
        EXPECT_EQ(item.action, MenuAction::toggleReader);
        // An absent check reads as unchecked and an absent enabled flag reads as enabled.
        rows.push_back({item.title, item.checked.value_or(false), item.enabled.value_or(true),
                        item.id.substr(std::string("readers.").size())});
        EXPECT_EQ(item.tag, readerRowTag(rows.back().stableName)) << item.title;
    }
    // Five slots give four rows, because the two Other Reader slots share a stable name.
    ASSERT_EQ(rows.size(), 4u) << "the two Other Readers are one row";
    // A badge row is checked unless it is ignored. A slot that is not a badge reader gets a suffix
    // and is unchecked and disabled. Titles are stable names, so the two slots of one device stay
    // apart.
    const Row expected[] = {
        {"ACS ACR1252 1S CL Reader [ACR1252 Dual Reader PICC]", true, true, kPicc.stableName},
        {"ACS ACR1252 1S CL Reader [ACR1252 Dual Reader SAM] (not a badge reader)", false, false,
         kSam.stableName},
        {"Yubico YubiKey OTP+FIDO+CCID (not a badge reader)", false, false, kYubiKey.stableName},
        {"Other Reader", false, true, "Other Reader"},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(rows[i].title, expected[i].title);
        EXPECT_EQ(rows[i].checked, expected[i].checked);
        EXPECT_EQ(rows[i].enabled, expected[i].enabled);
        EXPECT_EQ(rows[i].stableName, expected[i].stableName);
    }
    // The disabled row that is not a badge reader says why in its tool tip.
    EXPECT_NE(rowWithId(menu, "readers." + kSam.stableName)->toolTip, "");
    // Tags follow stable names, so the two slots of one device get distinct tags.
    EXPECT_NE(readerRowTag(kPicc.stableName), readerRowTag(kSam.stableName));

    // Nothing listed, or a service that cannot be used: no submenu to open empty.
    MenuState none;
    // A readers report with no slots listed gives no Readers row at all.
    none.app.reader = {ReaderState::readers, 0, 0, "No reader connected"};
    EXPECT_EQ(rowWithId(buildMenuModel(none, kEnglish), "readers"), nullptr);
    // With the same slots as above, a state other than readers also removes the submenu.
    MenuState down = state;
    down.app.reader.state = ReaderState::serviceNotRunning;
    EXPECT_EQ(rowWithId(buildMenuModel(down, kEnglish), "readers"), nullptr);
}

// The reader's own beep: checked while the readers beep (their own default until a choice is
// stored), and disabled, saying why, while no reader listed can be told.
TEST(MenuModelTest, ReaderBeepSwitchIsOfferedOnlyWhereAReaderCanBeTold) {
    // Copies kOther and changes only the beep control and the ignored flag, so the cases differ in
    // those alone.
    auto slotWith = [](BeepControl beep, bool ignored = false) {
        ReaderSlot made = kOther;
        made.beep = beep;
        made.ignored = ignored;
        return made;
    };
    // Title used when no listed reader can be told; the reason is part of the title.
    const std::string unsupported = "Reader beeps on each card (no connected reader can be told)";
    const std::string refused =
        "Reader beeps on each card (the reader\u2019s driver refuses the command)";
    // Each case gives the slots, the stored choice (nullopt when none was stored), and the
    // expected title, enabled and checked states.
    struct Case {
        const char* name;
        std::vector<ReaderSlot> readers;
        std::optional<bool> stored;
        std::string title;
        bool enabled;
        bool checked;
    };
    // The cases show the rules. A slot that is none or ignored does not count. A driver refusal
    // gives the refused title, unless another slot is usable, as the waiting-for-card case shows.
    // With a usable slot, the stored choice sets the check, and no stored choice leaves it
    // checked.
    const Case cases[] = {
        {"no reader", {}, std::nullopt, unsupported, false, false},
        {"no command known", {slotWith(BeepControl::none)}, true, unsupported, false, false},
        {"driver refuses",
         {slotWith(BeepControl::none), slotWith(BeepControl::refusedByDriver)},
         true,
         refused,
         false,
         false},
        {"only an ignored reader could",
         {slotWith(BeepControl::available, true)},
         false,
         unsupported,
         false,
         false},
        {"never chosen",
         {slotWith(BeepControl::available)},
         std::nullopt,
         "Reader beeps on each card",
         true,
         true},
        {"silenced",
         {slotWith(BeepControl::applied)},
         false,
         "Reader beeps on each card",
         true,
         false},
        {"one refuses, one waits for a card",
         {slotWith(BeepControl::refusedByDriver), slotWith(BeepControl::waitingForCard)},
         true,
         "Reader beeps on each card",
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuState state;
        state.app.reader = {ReaderState::readers, 1, 0, "1 reader connected", c.readers};
        // readerBeep holds the stored choice; nullopt means nothing was stored.
        state.readerBeep = c.stored;
        const MenuModel menu = buildMenuModel(state, kEnglish);
        const MenuItem* row = rowWithId(menu, "readerBeep");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->title, c.title);
        EXPECT_EQ(row->enabled.value_or(true), c.enabled);
        EXPECT_EQ(row->checked, c.checked);
        EXPECT_EQ(row->action, MenuAction::toggleReaderBeep);
        // The tool tip is present exactly when the row is disabled, to say why.
        EXPECT_EQ(row->toolTip.empty(), c.enabled);
        const MenuItem* help = rowWithId(menu, "readerBeep.help");
        // The help row appears only under the driver-refused title, and it stays clickable.
        EXPECT_EQ(help != nullptr, c.title == refused);
        if (help) {
            EXPECT_EQ(help->title, "How an administrator allows it\u2026");
            EXPECT_EQ(help->action, MenuAction::openReaderBeepHelp);
            EXPECT_NE(help->enabled, false);
        }
    }
}

// The notice row turns the notice's full reader name into that slot's display name. When no listed
// slot has the name, as with Gone Reader, it keeps the name as given.
TEST(MenuModelTest, ACardNoticeShowsOneRowNamingTheReaderAsPeopleCallIt) {
    struct Case {
        CardNoticeKind kind;
        std::string reader;
        std::string title;
    };
    const Case cases[] = {
        {CardNoticeKind::notRead, kPicc.name,
         "Card not read: ACS ACR1252 1S CL Reader, hold it still"},
        {CardNoticeKind::notRead, "Gone Reader 00 00",
         "Card not read: Gone Reader 00 00, hold it still"},
        {CardNoticeKind::stillOnReader, kPicc.name,
         "Card still on ACS ACR1252 1S CL Reader: not typed again"},
        {CardNoticeKind::sameCardPaused, kPicc.name, "Same card again: not typed"},
    };
    for (const Case& c : cases) {
        MenuState state;
        state.app.reader = {ReaderState::readers, 1, 0, "1 reader connected", {kPicc, kSam}};
        // In every case the last field becomes the tool tip; the title depends only on the kind
        // and the reader name.
        state.app.notice = CardNotice{c.kind, c.reader, {}, 0x6300, "Card not read on X: 63 00"};
        const MenuModel menu = buildMenuModel(state, kEnglish);
        const MenuItem* row = rowWithId(menu, "cardNotice");
        ASSERT_NE(row, nullptr) << c.title;
        EXPECT_EQ(row->title, c.title);
        EXPECT_EQ(row->toolTip, "Card not read on X: 63 00");
        // The notice is only information, so the row is disabled.
        EXPECT_FALSE(row->enabled.value_or(true));
    }
}

// Every row that comes and goes, all at once: each group keeps its place.
TEST(MenuModelTest, EveryOptionalRowStandsInItsPlace) {
    // Turns on every optional row at once: a service error (which adds a hint row), a typing block
    // and refusal, an unsaved-settings reason, a last card with hex and UID but no value, a card
    // note, and a card notice.
    MenuState state;
    state.app.reader = {ReaderState::serviceError, 0, 0x80100006, "PC/SC unavailable: x"};
    state.app.typingBlock = TypingBlock::portalDeclined;
    state.app.typingRefusal = "no lock";
    state.app.unsavedReason = "disk full";
    state.last.hex = "01:02";
    state.last.uid = {1, 2};
    state.last.note = LastCard::Note::tooLongForOdoo;
    state.app.notice = CardNotice{CardNoticeKind::notRead, "R 00 00", {}, 0x6300, "x"};
    const MenuModel menu = buildMenuModel(state, kEnglish);
    // This is the top-level order with all of them present. There is no readers row because the
    // service is in error, no lastScan row while last.value is empty, and no openAtLogin row while
    // openAtLogin is unset.
    EXPECT_EQ(topLevelIds(menu), (std::vector<std::string>{"typing.refused",
                                                           "status",
                                                           "status.hint",
                                                           "cardNotice",
                                                           "uid",
                                                           "cardNote",
                                                           "settings.unsaved",
                                                           "typing.separator",
                                                           "typing.blocked",
                                                           "switches.separator",
                                                           "enabled",
                                                           "beep",
                                                           "readerBeep",
                                                           "sameCard",
                                                           "format.separator",
                                                           "order.heading",
                                                           "order.normal",
                                                           "order.reversed",
                                                           "pad.heading",
                                                           "pad.0",
                                                           "pad.8",
                                                           "pad.10",
                                                           "pad.12",
                                                           "terminator.heading",
                                                           "terminator.enter",
                                                           "terminator.tab",
                                                           "terminator.none",
                                                           "format",
                                                           "last.separator",
                                                           "copyLast",
                                                           "typeLast",
                                                           "app.separator",
                                                           "about",
                                                           "quit"}));
    // The hint for a service error carries the service's error code in hexadecimal.
    EXPECT_EQ(rowWithId(menu, "status.hint")->title,
              "Restart it: sudo systemctl restart pcscd (error 0x80100006)");
    EXPECT_EQ(rowWithId(menu, "cardNote")->title,
              "\u26A0\uFE0E Not typed: this card\u2019s number is too long for an Odoo badge");
    // copyLast is listed but disabled while the last card has no value.
    EXPECT_EQ(rowWithId(menu, "copyLast")->enabled, false) << "no value to copy";

    // Setting openAtLogin adds its row, checked to match the setting.
    state.openAtLogin = true;
    const MenuModel withLogin = buildMenuModel(state, kEnglish);
    const MenuItem* login = rowWithId(withLogin, "openAtLogin");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->checked, true);
}

// A lock disables the rows of its own key and no other; the text dialog edits both texts, so
// either lock closes it.
TEST(MenuModelTest, LocksDisableExactlyTheRowsOfTheirKey) {
    using Key = Settings::Key;
    // Each key maps to the exact ids that must become disabled with the administrator's tool tip.
    // prefix and suffix share the affixes row, and ignoredReaders locks every reader row that
    // would otherwise be enabled.
    const std::pair<Key, std::set<std::string>> cases[] = {
        {Key::enabled, {"enabled"}},
        {Key::padWidth, {"pad.0", "pad.8", "pad.10", "pad.12"}},
        {Key::terminator, {"terminator.enter", "terminator.tab", "terminator.none"}},
        {Key::hexCase, {"format.hexCase.upper", "format.hexCase.lower"}},
        {Key::skipRandomUids, {"format.skipRandom"}},
        {Key::prefix, {"format.affixes"}},
        {Key::suffix, {"format.affixes"}},
        {Key::readerBeep, {"readerBeep"}},
        {Key::ignoredReaders, {"readers." + kPicc.stableName, "readers.Other Reader"}},
    };
    // Readers whose rows are otherwise enabled: badge readers, one whose beep can be told.
    ReaderSlot picc = kPicc;
    // With a beep that can be told, readerBeep is enabled unless its own key is locked.
    picc.beep = BeepControl::available;
    for (const auto& [key, ids] : cases) {
        SCOPED_TRACE(std::string(Settings::keyName(key)));
        MenuState state;
        // Both listed slots read badges, so their rows start enabled and the readers lock has
        // something to disable.
        state.app.reader = {ReaderState::readers, 2, 0, "2 readers connected", {picc, kOther}};
        // locks maps a key to the file that sets it; the path is quoted in the tool tip.
        state.locks = {{key, "/etc/xdg/Vantari/Vantari.conf"}};
        std::set<std::string> locked;
        for (const MenuItem& item : buildMenuModel(state, kEnglish)) {
            // Only rows that are disabled with a tool tip count as locked; rows disabled without
            // one stay out of the set.
            if (item.enabled == false && !item.toolTip.empty()) {
                EXPECT_EQ(item.toolTip,
                          "Set by your administrator in /etc/xdg/Vantari/Vantari.conf");
                locked.insert(item.id);
            }
        }
        EXPECT_EQ(locked, ids);
    }
}

// A language that marks every word it gives, so that a row built from pieces, or a number put
// through the language, shows.
class MarkingTranslator final : public Translator {
public:
    // Wraps the source text in single angle quotation marks. Every string that went through the
    // language is then visible, and nested marks show where a sentence was built from pieces.
    std::string translate(const SourceText& text) const override {
        return "\u2039" + std::string(text.text) + "\u203A";
    }
    // The counted form wraps the result of withCount for that count, so a number given through the
    // language sits inside the marks, as pad.10's "10 digits" shows.
    std::string translate(const SourceText& text, int count) const override {
        return "\u2039" + withCount(text.text, count) + "\u203A";
    }
};

// Every row's words come from the language and only the words: the rows, their ids, checks
// and numbers are those of English; what is typed or read from the card is never translated.
TEST(MenuModelTest, TheLanguageGivesTheWordsAndNeverTheNumbers) {
    MenuState state;
    state.app.reader = {ReaderState::serviceError, 0, 0x80100006, "PC/SC unavailable: x"};
    state.app.typingBlock = TypingBlock::uinputNoAccess;
    state.app.typingRefusal = "no lock";
    state.app.unsavedReason = "disk full";
    state.last.value = "3735928559";
    state.last.hex = "DE:AD:BE:EF";
    state.last.uid = kDeadBeef;
    state.last.note = LastCard::Note::randomUidSkipped;
    state.style.padWidth = 10;
    // Affixes are put around previewed values and must come out untranslated.
    state.affixes = {"<", ">"};
    state.locks = {{Settings::Key::enabled, "/etc/xdg/Vantari/Vantari.conf"}};
    state.openAtLogin = false;
    const MarkingTranslator marking;
    // Builds the same state in English and in the marking language, to compare them row by row.
    const MenuModel english = buildMenuModel(state, kEnglish);
    const MenuModel marked = buildMenuModel(state, marking);

    ASSERT_EQ(marked.size(), english.size());
    for (std::size_t i = 0; i < marked.size(); ++i) {
        const MenuItem& row = marked[i];
        SCOPED_TRACE(row.id);
        // Ids, checks, enabled states and tags must not change with the language.
        EXPECT_EQ(row.id, english[i].id);
        EXPECT_EQ(row.checked, english[i].checked);
        EXPECT_EQ(row.enabled, english[i].enabled);
        EXPECT_EQ(row.tag, english[i].tag);
        if (row.separator) continue;
        // Each title must be one translated sentence, marked once at each end; separators carry no
        // title.
        EXPECT_TRUE(row.title.starts_with("\u2039") && row.title.ends_with("\u203A"))
            << "not one translated sentence: " << row.title;
        if (!row.toolTip.empty()) {
            EXPECT_TRUE(row.toolTip.starts_with("\u2039")) << row.toolTip;
        }
    }
    // In these titles, a format row translates the format name and then wraps "name — value" as a
    // whole. The name is marked twice, while the value and its affixes sit only inside the outer
    // marks. Card values and error codes stay as given.
    const std::map<std::string, std::string> exact = {
        {"typing.refused",
         "\u2039\u26A0\uFE0E Not typing scans: no one-instance lock: no lock\u203A"},
        {"status.hint", "\u2039Restart it: sudo systemctl restart pcscd (error 0x80100006)\u203A"},
        {"lastScan", "\u2039Last scan: 3735928559\u203A"},
        {"uid", "\u2039UID: DE:AD:BE:EF\u203A"},
        {"pad.10", "\u203910 digits\u203A"},
        {"pad.0", "\u2039Off\u203A"},
        {"format.decimal", "\u2039\u2039Decimal\u203A \u2014 <3735928559>\u203A"},
        {"format.hex", "\u2039\u2039Hexadecimal\u203A \u2014 <DEADBEEF>\u203A"},
        {"format.odooBadge", "\u2039\u2039Odoo cashier badge\u203A \u2014 <041DEADBEEF>\u203A"},
    };
    for (const auto& [id, title] : exact) {
        const MenuItem* row = rowWithId(marked, id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->title, title);
    }
    // The status tool tip is one sentence, with the report's raw text after a blank line inside
    // the marks.
    EXPECT_EQ(rowWithId(marked, "status")->toolTip,
              "\u2039Vantari could not open a connection to pcscd, the PC/SC card service. "
              "Restarting the service usually helps; Vantari finds it again within a "
              "second.\n\nPC/SC unavailable: x\u203A");
    EXPECT_EQ(rowWithId(marked, "enabled")->toolTip,
              "\u2039Set by your administrator in /etc/xdg/Vantari/Vantari.conf\u203A");
}

// The readers' rows are the language's sentences with the readers' names put in as they are.
TEST(MenuModelTest, TheReadersRowsComeFromTheLanguageWithTheNamesAsGiven) {
    // A badge slot whose driver refuses the beep command, listed beside a slot that is not a badge
    // reader.
    ReaderSlot refusing = kPicc;
    refusing.beep = BeepControl::refusedByDriver;
    MenuState one;
    one.app.reader = {ReaderState::readers, 1, 0, "1 reader connected", {refusing, kYubiKey}};
    // The notice names the slot by its full name; the row must show the display name.
    one.app.notice = CardNotice{CardNoticeKind::notRead, kPicc.name, {}, 0x6300, "x"};
    MenuState several;
    // Count 3 with two slots gives the count sentence, not a name.
    several.app.reader = {ReaderState::readers, 3, 0, "3 readers connected", {kPicc, kOther}};
    several.app.notice = CardNotice{CardNoticeKind::stillOnReader, kOther.name, {1}, 0, "x"};
    MenuState failed;
    // The last field holds the failed call and its code, and the title puts them inside the
    // language's sentence.
    failed.app.reader = {ReaderState::readerError,
                         0,
                         0x80100017,
                         "Reader error: SCardGetStatusChange: Reader unavailable (0x80100017)",
                         {},
                         "SCardGetStatusChange: Reader unavailable (0x80100017)"};
    // A card that does not answer: the reader name comes from the last field and is put in as
    // given.
    MenuState silent;
    silent.app.reader = {ReaderState::cardNotAnswering,        1,  0,
                         "Card not answering on Other Reader", {}, "Other Reader"};
    const MarkingTranslator marking;
    struct Case {
        const MenuState* state;
        std::string id;
        std::string title;
    };
    // Each expected title is one marked sentence with the reader names and the failed call inside.
    // A badge reader's row in the Readers submenu is its bare name with no marks, as the last case
    // shows.
    const Case cases[] = {
        {&one, "status", "\u2039Reader: ACS ACR1252 1S CL Reader\u203A"},
        {&one, "cardNotice", "\u2039Card not read: ACS ACR1252 1S CL Reader, hold it still\u203A"},
        {&one, "readers", "\u2039Readers\u203A"},
        {&one, "readers." + kYubiKey.stableName,
         "\u2039Yubico YubiKey OTP+FIDO+CCID (not a badge reader)\u203A"},
        {&one, "readerBeep",
         "\u2039Reader beeps on each card (the reader\u2019s driver refuses the command)\u203A"},
        {&one, "readerBeep.help", "\u2039How an administrator allows it\u2026\u203A"},
        {&one, "sameCard", "\u2039Same card again\u203A"},
        {&one, "sameCard.60", "\u2039Ignore for 1 minute\u203A"},
        {&several, "status", "\u20393 readers connected\u203A"},
        {&several, "cardNotice", "\u2039Card still on Other Reader: not typed again\u203A"},
        // The failed call and its code stay as the service gave them, for whoever helps.
        {&failed, "status",
         "\u2039Reader error: SCardGetStatusChange: Reader unavailable (0x80100017)\u203A"},
        {&silent, "status", "\u2039Card not answering on Other Reader\u203A"},
        // A reader's own name is no sentence: it stays as the reader gives it.
        {&several, "readers." + kOther.stableName, "Other Reader"},
    };
    for (const Case& c : cases) {
        const MenuModel menu = buildMenuModel(*c.state, marking);
        EXPECT_EQ(titleOf(menu, c.id), c.title);
    }
    // The tool tips of the refused beep row and of the non-badge reader row also come from the
    // language.
    const MenuModel menu = buildMenuModel(one, marking);
    for (const std::string& id : {std::string("readerBeep"), "readers." + kYubiKey.stableName}) {
        ASSERT_NE(rowWithId(menu, id), nullptr) << id;
        EXPECT_TRUE(rowWithId(menu, id)->toolTip.starts_with("\u2039")) << id;
    }
}

// The icon's tool tip, likewise: the language's sentences around the reader's and the
// system's own words.
TEST(StatusPresenterTest, TheToolTipIsInTheLanguage) {
    // A readers state with a typing refusal and an unsaved reason gives a three-line tool tip. The
    // first line nests the reader sentence inside the application's sentence, so it has two pairs
    // of marks.
    AppState state;
    state.reader = {ReaderState::readers, 1, 0, "1 reader connected"};
    state.typingRefusal = "no lock";
    state.unsavedReason = "disk full";
    EXPECT_EQ(statusLook(state, MarkingTranslator()).toolTip,
              "\u2039Vantari \u2014 \u20391 reader connected\u203A\u203A\n"
              "\u2039\u26A0\uFE0E Not typing scans: no one-instance lock: no lock\u203A\n"
              "\u2039\u26A0\uFE0E Changes will not be kept: disk full\u203A");
}

// The count of readers reaches the tool tip and About in the language, as in the menu's first
// row; a failure keeps the reader's words, which name the call and its code.
TEST(StatusPresenterTest, TheReaderCountIsInTheLanguageAndAFailureInTheReadersWords) {
    // Readers states get the language's count sentence. Error states return the report's text
    // untouched, even with a count of -1.
    const struct {
        ReaderStatus reader;
        std::string text;
    } cases[] = {
        {{ReaderState::readers, 0, 0, "No reader connected"}, "\u2039No reader connected\u203A"},
        {{ReaderState::readers, 1, 0, "1 reader connected"}, "\u20391 reader connected\u203A"},
        {{ReaderState::readers, 3, 0, "3 readers connected"}, "\u20393 readers connected\u203A"},
        {{ReaderState::readerError, -1, 0, "Reader error: odd"}, "Reader error: odd"},
        {{ReaderState::serviceRefused, 0, 0x80100013, "PC/SC unavailable: x"},
         "PC/SC unavailable: x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reader.text);
        EXPECT_EQ(readerStatusText(c.reader, MarkingTranslator()), c.text);
    }
}

// Without login-item support the menu has 26 titles, and About comes right after the separator
// that follows the type-last row. Separators read as ---.
TEST_F(DelegateTest, WithoutLoginItemsAboutFollowsTheSeparator) {
    capabilities.loginItems = false;
    launch();
    const auto titles = menuTitles();
    ASSERT_EQ(titles.size(), 26u);
    EXPECT_EQ(titles[22], "Type last number now");
    EXPECT_EQ(titles[23], "---");
    EXPECT_EQ(titles[24], "About Vantari");
    EXPECT_EQ(titles[25], "Quit");
}

// The row's check is read from loginItems each time the menu opens, so a change made elsewhere
// shows at the next opening.
TEST_F(DelegateTest, OpenAtLoginShowsTheServiceStateAtEveryOpening) {
    launch();
    EXPECT_FALSE(*row("Open at login").checked);
    loginItems.enabled = true;  // changed outside the application
    statusBar.item.open();
    EXPECT_TRUE(*row("Open at login").checked);
}

// The reader's words for a missing card service name a library call and an error code; the
// rows name the service and how to start it, and keep those words in the tool tip.
TEST_F(DelegateTest, CardServiceDownIsNamedWithHowToStartIt) {
    launch();
    const std::string raw =
        "PC/SC unavailable: SCardEstablishContext: Service not available. (0x8010001D)";
    // A serviceNotRunning report changes the icon and fills the first two rows with the service's
    // name and the command that starts it.
    reader->deliverStatus({ReaderState::serviceNotRunning, 0, 0x8010001D, raw});
    EXPECT_EQ(statusBar.item.image, "wave.3.right.xmark");
    ASSERT_GE(statusBar.item.items.size(), 2u);
    const MenuItem& status = statusBar.item.items[0];
    const MenuItem& hint = statusBar.item.items[1];
    EXPECT_EQ(status.title, "Card service (pcscd) is not running");
    EXPECT_EQ(hint.title, "Start it: sudo systemctl start pcscd.socket");
    // Both rows are disabled, and each tool tip ends with the raw report after a blank line.
    for (const MenuItem* item : {&status, &hint}) {
        EXPECT_FALSE(item->enabled.value_or(true));
        EXPECT_TRUE(item->toolTip.ends_with("\n\n" + raw)) << item->toolTip;
    }
    // readerStatus keeps the raw text, unlike the rows.
    EXPECT_EQ(delegate->readerStatus(), raw);  // About and the probe keep the reader's words

    // Once readers are back the hint row goes, so the second title is a separator and the status
    // tool tip is empty.
    reader->deliverStatus(1, "1 reader connected");
    EXPECT_EQ(menuTitles()[1], "---");
    EXPECT_TRUE(statusBar.item.items[0].toolTip.empty());
}

// A service that runs but refuses this session is not "not running": starting it would not
// help. Each kind of trouble gets its own words and advice, chosen by the reported state, not
// by the words of the report.
TEST_F(DelegateTest, EachKindOfCardServiceTroubleHasItsOwnRows) {
    launch();
    struct Case {
        ReaderStatus status;
        std::string title;
        std::string hint;
        MenuAction hintAction;
        bool down;
    };
    const std::string refusedRaw =
        "PC/SC unavailable: SCardEstablishContext: An internal communications error has been "
        "detected. (0x80100013)";
    // The cases are three service states and a readerError with a service-like text and code. Each
    // is delivered to the same running delegate and replaces the previous report. Only the state
    // decides whether the service is down, which icon shows, and what the second row is.
    const Case cases[] = {
        {{ReaderState::serviceNotRunning, 0, 0x8010001D, "PC/SC unavailable: a"},
         "Card service (pcscd) is not running",
         "Start it: sudo systemctl start pcscd.socket",
         MenuAction::none,
         true},
        {{ReaderState::serviceRefused, 0, 0x80100013, refusedRaw},
         "Card service (pcscd) refuses this session",
         "How an administrator allows it\u2026",
         MenuAction::openServiceHelp,
         true},
        {{ReaderState::serviceError, 0, 0x80100006, "PC/SC unavailable: c"},
         "Card service (pcscd) cannot be used",
         "Restart it: sudo systemctl restart pcscd (error 0x80100006)",
         MenuAction::none,
         true},
        // The words alone decide nothing.
        {{ReaderState::readerError, 0, 0x80100013, "PC/SC unavailable: not the service"},
         "PC/SC unavailable: not the service",
         "---",
         MenuAction::none,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        reader->deliverStatus(c.status);
        // cardServiceDown is true only for the three service states.
        EXPECT_EQ(delegate->state().cardServiceDown(), c.down);
        EXPECT_EQ(statusBar.item.image, c.down ? "wave.3.right.xmark" : "wave.3.right.slash");
        ASSERT_GE(statusBar.item.items.size(), 2u);
        const MenuItem& status = statusBar.item.items[0];
        const MenuItem& hint = statusBar.item.items[1];
        EXPECT_EQ(status.title, c.title);
        // readerError has no hint row, so the second title is the separator.
        EXPECT_EQ(menuTitles()[1], c.hint);
        if (!c.down) continue;
        EXPECT_EQ(hint.action, c.hintAction);
        // The hint is enabled only when it opens help; a command to type is shown disabled.
        EXPECT_EQ(hint.enabled.value_or(true), c.hintAction != MenuAction::none);
        EXPECT_TRUE(status.toolTip.ends_with("\n\n" + c.status.text)) << status.toolTip;
        // The hint has the same tool tip as the status row.
        EXPECT_EQ(hint.toolTip, status.toolTip);
    }
}

// Rows are matched by id in the shell, so an id must name one row in every state: unique
// within a menu, and the same row whichever rows come and go around it.
TEST_F(DelegateTest, EveryRowKeepsItsIdWhateverRowsComeAndGo) {
    launch();
    // Records each id once, with the row's action and tag; a row that comes back in a later state
    // must have both unchanged.
    std::map<std::string, std::string> seen;  // id -> the row's action and tag
    auto check = [&](const std::string& state) {
        SCOPED_TRACE(state);
        std::set<std::string> ids;
        for (const MenuItem& item : statusBar.item.items) {
            EXPECT_FALSE(item.id.empty()) << item.title;
            // An id may appear only once within a menu.
            EXPECT_TRUE(ids.insert(item.id).second) << "repeated id " << item.id;
            const std::string what = item.separator ? std::string("separator")
                                                    : std::to_string(int(item.action)) + "/" +
                                                          std::to_string(item.tag.value_or(-1));
            // emplace keeps the first description seen, so every later sighting is compared
            // against it.
            const auto [it, fresh] = seen.emplace(item.id, what);
            EXPECT_EQ(it->second, what) << item.id;
        }
    };
    check("fresh");
    // With untrusted keys, a warning row appears the next time the menu opens.
    keys->trusted = false;
    statusBar.item.open();
    check("warning row");
    reader->deliverStatus({ReaderState::serviceNotRunning, 0, 0x8010001D, "gone"});
    check("service down");
    reader->deliverStatus({ReaderState::serviceRefused, 0, 0x80100013, "refused"});
    check("service refused");
    keys->trusted = true;
    // Trust is restored and a scan adds the last-card rows.
    reader->deliverScan({0x01, 0x02});
    check("after a scan");
    reader->deliverStatus({ReaderState::readers, 1, 0, "1 reader connected", {kPicc, kSam}});
    check("two readers");
    // The same slots in reverse order must give the same ids, because ids follow stable names, not
    // positions. In all, 62 distinct rows are seen across these states.
    reader->deliverStatus({ReaderState::readers, 1, 0, "1 reader connected", {kSam, kPicc}});
    check("the same readers listed the other way round");
    // Every row any state shows, counted once (24 in the format submenu, 3 in the same-card one,
    // 2 in the readers one).
    EXPECT_EQ(seen.size(), 62u);
}

// 7 is not an offered width, so no width row is checked, not even Off; the other checked rows are
// the defaults.
TEST_F(DelegateTest, StoredWidthThatIsNotOfferedChecksNoWidthRow) {
    ASSERT_TRUE(store->setInteger("padWidth", 7));
    launch();
    EXPECT_EQ(checkedTitles(), (std::vector<std::string>{"Type number on scan", "Beep on scan",
                                                         "Normal byte order", "Press Enter"}));
}

// Stored strings that do not read as choices fall back to Normal byte order and Press Enter. The
// stored false booleans are honoured, leaving the typing and beep rows unchecked, while Off is the
// default width.
TEST_F(DelegateTest, UnreadableStoredChoicesCheckTheFallbacks) {
    ASSERT_TRUE(store->setString("terminator", "Tab"));
    ASSERT_TRUE(store->setString("byteOrder", "Reversed"));
    ASSERT_TRUE(store->setBool("enabled", false));
    ASSERT_TRUE(store->setBool("beepOnScan", false));
    launch();
    EXPECT_EQ(checkedTitles(),
              (std::vector<std::string>{"Normal byte order", "Off", "Press Enter"}));
}

TEST_F(DelegateTest, RowsOfKeysTheAdministratorLockedAreDisabledWithTheReason) {
    namespace fs = std::filesystem;
    // A system file under the test directory sets terminator to tab and locks two keys in its
    // [Administrator] section.
    const std::string system = directory + "/etc/Vantari/Vantari.conf";
    fs::create_directories(fs::path(system).parent_path());
    std::ofstream(system)
        << "[General]\nterminator=tab\n[Administrator]\nlocked=terminator,enabled\n";
    // The store is rebuilt with the user file and this system file before launch reads the
    // settings.
    store = std::make_unique<SettingsFileStore>(
        SettingsFileStore::Files{directory + "/Vantari.conf", {system}});
    launch();
    const std::string why = "Set by your administrator in " + system;
    // Rows of locked keys are disabled and name the system file; rows of other keys stay enabled
    // with no tool tip.
    for (const char* title : {"Press Enter", "Press Tab", "Nothing", "Type number on scan"}) {
        SCOPED_TRACE(title);
        EXPECT_EQ(row(title).enabled, false);
        EXPECT_EQ(row(title).toolTip, why);
    }
    for (const char* title : {"Normal byte order", "Off", "Beep on scan"}) {
        SCOPED_TRACE(title);
        EXPECT_NE(row(title).enabled, false);
        EXPECT_EQ(row(title).toolTip, "");
    }
    // The system file's value is the one in force for the locked key.
    EXPECT_TRUE(*row("Press Tab").checked);
}

TEST_F(DelegateTest, FormatSubmenuPreviewsTheLastCardWithStableIds) {
    launch();
    const MenuItem* submenuRow = rowWithId(statusBar.item.items, "format");
    ASSERT_NE(submenuRow, nullptr);
    EXPECT_TRUE(submenuRow->submenu);
    EXPECT_EQ(submenuRow->title, "Number format");
    // Before any scan, the first six format rows show bare names.
    const std::vector<std::string> beforeAnyCard = menuTitles("format");
    ASSERT_GE(beforeAnyCard.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(beforeAnyCard.begin(), beforeAnyCard.begin() + 6),
              (std::vector<std::string>{"Decimal", "Lowest 3 bytes", "Lowest 4 bytes",
                                        "Facility,card", "Hexadecimal", "Odoo cashier badge"}));
    // Ids of the format submenu's rows, in order.
    const auto submenuIds = [&] {
        std::vector<std::string> ids;
        for (const MenuItem& item : statusBar.item.items) {
            if (item.parent == "format") ids.push_back(item.id);
        }
        return ids;
    };
    const std::vector<std::string> ids = submenuIds();

    // After a hex separator setting of 1, the hex preview shows colons between the bytes.
    delegate->perform(MenuAction::setHexSeparator, 1);
    reader->deliverScan(kDeadBeef);
    // Worked previews for DE AD BE EF: Lowest 3 bytes is 0xADBEEF, 11386607; Facility,card is 0xAD
    // = 173 and 0xBEEF = 48879.
    const std::vector<std::string> previews = menuTitles("format");
    EXPECT_EQ(std::vector<std::string>(previews.begin(), previews.begin() + 6),
              (std::vector<std::string>{
                  "Decimal \u2014 3735928559", "Lowest 3 bytes \u2014 11386607",
                  "Lowest 4 bytes \u2014 3735928559", "Facility,card \u2014 173,48879",
                  "Hexadecimal \u2014 DE:AD:BE:EF", "Odoo cashier badge \u2014 041DEADBEEF"}));
    EXPECT_TRUE(*row("Decimal \u2014 3735928559").checked);
    // All format choices share one radio group, so checking one unchecks the rest.
    EXPECT_EQ(row("Odoo cashier badge \u2014 041DEADBEEF").radioGroup,
              row("Decimal \u2014 3735928559").radioGroup);

    reader->deliverScan(kTenBytes);
    // Ten bytes are too long for the badge format, so its row says so in place of a value.
    EXPECT_EQ(menuTitles("format")[5], "Odoo cashier badge \u2014 too long for an Odoo badge");
    // Previews change the titles but leave every id as it was.
    EXPECT_EQ(submenuIds(), ids) << "previews change titles, never ids";

    // setNumberFormat 1 picks the second format, Lowest 3 bytes, which moves the check off
    // Decimal.
    delegate->perform(MenuAction::setNumberFormat, 1);
    EXPECT_TRUE(*rowWithId(statusBar.item.items, "format.lowest3")->checked);
    EXPECT_FALSE(*rowWithId(statusBar.item.items, "format.decimal")->checked);
}

TEST_F(DelegateTest, LockedFormatKeysDisableTheirSubmenuRows) {
    namespace fs = std::filesystem;
    const std::string system = directory + "/etc/Vantari/Vantari.conf";
    fs::create_directories(fs::path(system).parent_path());
    // Locking numberFormat disables every format choice row, shown here for two of them, and
    // locking suffix disables the affixes row.
    std::ofstream(system) << "[General]\nnumberFormat=odooBadge\n"
                             "[Administrator]\nlocked=numberFormat,suffix\n";
    store = std::make_unique<SettingsFileStore>(
        SettingsFileStore::Files{directory + "/Vantari.conf", {system}});
    launch();
    const std::string why = "Set by your administrator in " + system;
    for (const char* id : {"format.decimal", "format.odooBadge", "format.affixes"}) {
        SCOPED_TRACE(id);
        const MenuItem* item = rowWithId(statusBar.item.items, id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->enabled, false);
        EXPECT_EQ(item->toolTip, why);
    }
    // The value from the system file is the checked choice.
    EXPECT_TRUE(*rowWithId(statusBar.item.items, "format.odooBadge")->checked);
    // hexCase is not locked, so its rows stay enabled.
    EXPECT_NE(rowWithId(statusBar.item.items, "format.hexCase.lower")->enabled, false);
}

}  // namespace
}  // namespace vantari::testing
