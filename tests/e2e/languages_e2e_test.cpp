// Vantari started under the locale of each language it has a catalogue for, as a panel reads
// it: every row of the menu and its submenus is in that language, the numbers in the rows are
// the ones English shows (ASCII digits; in Arabic isolated from the sentence around them), and
// a card types exactly what it types under English. Then, in German and Arabic, the menu as
// Qt draws it at an XEmbed tray and the windows it opens.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "end_to_end_desk.h"

namespace vantari::testing {
namespace {

using namespace std::chrono_literals;

SharedDesktop gShared;  // the namespaces only: the desks are this program's own

struct Language {
    std::string code;    // LANGUAGE
    std::string locale;  // LANG; only C.UTF-8 is installed, which is enough for the choice
};

void PrintTo(const Language& language, std::ostream* out) {
    *out << language.code;
}

std::string nameOf(const ::testing::TestParamInfo<Language>& info) {
    return info.param.code;
}

// The session's locale as a desktop sets it; LC_ALL is cleared, as it would override LANG.
Environment localeOf(const Language& language) {
    return {{"LANGUAGE", language.code}, {"LANG", language.locale}, {"LC_ALL", ""}};
}

// Two cards as a user taps them: a 4-byte and a 7-byte UID.
const std::vector<std::uint8_t> kCards[] = {
    {0x04, 0xA1, 0xB2, 0xC3},
    {0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6},
};

// What one start under a language showed and typed.
struct Reading {
    std::map<int, std::string> labels;           // every visible row with a label, by its id
    std::map<int, std::vector<int>> children;    // the ids of each menu's rows in order (root: 0)
    std::vector<std::string> typed;              // the receiver's text after each card
    std::vector<std::vector<std::string>> keys;  // and the keys pressed for it
};

// A number and a row's words apart: the ASCII digit runs of `label`, in order.
std::vector<std::string> digitRuns(const std::string& label) {
    std::vector<std::string> runs;
    static const std::regex digits("[0-9]+");
    for (std::sregex_iterator it(label.begin(), label.end(), digits), end; it != end; ++it)
        runs.push_back(it->str());
    return runs;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Not a digit of another script (Arabic-Indic, Extended Arabic-Indic), nor a mark that turns
// the text around by force (LRM, RLM, the embeddings and overrides).
const std::vector<std::string> kForeignDigitsAndForcedDirections = [] {
    std::vector<std::string> marks = {"\u200E", "\u200F", "\u202A", "\u202B",
                                      "\u202C", "\u202D", "\u202E"};
    for (char digit = 0; digit < 10; ++digit) {
        marks.push_back({'\xD9', static_cast<char>('\xA0' + digit)});  // U+0660 ...
        marks.push_back({'\xDB', static_cast<char>('\xB0' + digit)});  // U+06F0 ...
    }
    return marks;
}();

// The parts of a number format row: its name and the card as that format types it.
constexpr char kPreviewDash[] = " \u2014 ";
constexpr char kFirstStrongIsolate[] = "\u2068";
constexpr char kPopDirectionalIsolate[] = "\u2069";

class LanguageE2E : public ::testing::TestWithParam<Language> {
protected:
    // One panel desk for every language: Xvfb, xfce4-panel as the StatusNotifierItem host, a
    // bus, the card service and the focused receiver.
    static void SetUpTestSuite() {
        if (!gShared.inNamespace) return;
        for (const char* program : {"xfce4-panel", "gdbus", "dbus-daemon"}) {
            if (!onPath(program)) {
                skipReason() = std::string(program) + " is not installed";
                return;
            }
        }
        desk() = std::make_unique<EndToEndDesk>();
        std::string why;
        if (!desk()->start({.ownDisplay = true, .xfcePanel = true, .ownBus = true}, why)) {
            skipReason() = why;
            desk().reset();
        }
    }
    static void TearDownTestSuite() {
        readings().clear();
        desk().reset();
    }

    void SetUp() override {
        if (!gShared.inNamespace) GTEST_SKIP() << gShared.whyNot;
        if (!desk()) GTEST_SKIP() << skipReason();
    }

    static std::unique_ptr<EndToEndDesk>& desk() {
        static std::unique_ptr<EndToEndDesk> shared;
        return shared;
    }
    static std::string& skipReason() {
        static std::string reason;
        return reason;
    }
    // What each language showed, kept so English is read once for all the others.
    static std::map<std::string, Reading>& readings() {
        static std::map<std::string, Reading> kept;
        return kept;
    }

    // Vantari under `language`: its menu as the panel reads it after the two cards, and what
    // it typed for them. Null (with failures) when it could not be read.
    static const Reading* readingUnder(const Language& language) {
        if (const auto kept = readings().find(language.code); kept != readings().end())
            return &kept->second;
        SCOPED_TRACE("under " + language.code);
        EndToEndDesk& d = *desk();
        const BusClient client = d.bus();
        std::filesystem::remove(d.home.settingsFile());  // every language from the same choices
        d.receiver->clear();
        std::string why;
        auto vantari = d.startVantari(why, localeOf(language));
        EXPECT_TRUE(vantari) << why;
        if (!vantari) return nullptr;

        std::vector<std::string> items;
        const bool docked = pollUntil(
            [&] {
                items = registeredItems(client);
                return items.size() == 1;
            },
            30s);
        EXPECT_TRUE(docked) << "no one item on the panel: " << ::testing::PrintToString(items);
        if (!docked) return nullptr;
        std::this_thread::sleep_for(1500ms);  // the reader's first look at the readers

        Reading reading;
        for (const auto& uid : kCards) {
            d.receiver->clear();
            if (!d.tap(uid, why)) {
                ADD_FAILURE() << why;
                return nullptr;
            }
            const bool typed = pollUntil(
                [&] {
                    d.receiver->sync();
                    const auto keys = d.pressedKeys();
                    return !keys.empty() && keys.back() == "Return";
                },
                10s);
            EXPECT_TRUE(typed) << "no number and Enter for a card; typed: " << d.receiver->text();
            reading.typed.push_back(d.receiver->text());
            reading.keys.push_back(d.pressedKeys());
        }

        const auto menu = exportedMenu(client, items[0]);
        EXPECT_TRUE(menu) << "the panel could not read the menu";
        if (!menu) return nullptr;
        const auto take = [&](int parent, const ExportedMenu& rows) {
            for (const ExportedRow& row : rows.rows) {
                reading.children[parent].push_back(row.id);
                if (!row.separator && !row.label.empty()) reading.labels[row.id] = row.label;
            }
        };
        take(0, *menu);
        for (const ExportedRow& row : menu->rows) {
            if (!row.submenu) continue;
            const auto submenu = exportedSubmenu(client, *menu, row.id);
            EXPECT_TRUE(submenu) << "submenu " << row.label;
            if (submenu) take(row.id, *submenu);
        }

        vantari->signal(SIGTERM);
        int status = -1;
        EXPECT_TRUE(vantari->waitForExit(10s, &status)) << "still running after SIGTERM";
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(pollUntil([&] { return registeredItems(client).empty(); }, 10s))
            << "the item stayed on the panel";
        return &readings().emplace(language.code, std::move(reading)).first->second;
    }
};

// Rows that may read as in English: the ones whose label is only a name or a number, in every
// language, and the words a language writes as English does. By the English label, a format
// row by its name before the dash.
bool mayReadAsInEnglish(const std::string& language, const std::string& english) {
    static const std::set<std::string> names = {
        "Virtual PCD",  // the reader, as the card service names it
    };
    static const std::set<std::pair<std::string, std::string>> sameWords = {
        {"es", "Decimal"}, {"es", "Hexadecimal"}, {"pt_BR", "Decimal"}, {"pt_BR", "Hexadecimal"}};
    const std::string name = english.substr(0, english.find(kPreviewDash));
    // "UID" is the card's own term, beside its bytes in hexadecimal.
    return names.contains(name) || sameWords.contains({language, name}) ||
           english.starts_with("UID: ");
}

// The English row's numbers reappear in the translated row: the same ASCII digits in the
// same order, whatever words surround them.
void expectTheSameNumbers(const std::string& english, const std::string& translated) {
    EXPECT_EQ(digitRuns(translated), digitRuns(english))
        << "\"" << translated << "\" for \"" << english << "\"";
}

TEST_P(LanguageE2E, EveryRowIsTranslatedAndACardTypesWhatItTypesUnderEnglish) {
    const Reading* english = readingUnder({"en", "en_US.UTF-8"});
    ASSERT_TRUE(english);
    // The reference: what the English program types is the number the cards carry.
    ASSERT_EQ(english->typed.size(), 2u);
    EXPECT_EQ(english->typed[0], "77705923");
    EXPECT_EQ(english->keys[0], EndToEndDesk::keysFor("77705923", "Return"));
    EXPECT_EQ(english->typed[1], "1303689068602870");
    const Language& language = GetParam();
    if (language.code == "en") return;

    const Reading* shown = readingUnder(language);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->typed, english->typed);
    EXPECT_EQ(shown->keys, english->keys);
    // The same rows in the same places, so each row is compared with its English self.
    ASSERT_EQ(shown->children, english->children);

    const bool arabic = language.code == "ar";
    for (const auto& [id, label] : shown->labels) {
        ASSERT_TRUE(english->labels.contains(id)) << "row " << id << " has no English label";
        const std::string& source = english->labels.at(id);
        SCOPED_TRACE("row " + std::to_string(id) + ": " + source);
        if (!mayReadAsInEnglish(language.code, source)) {
            EXPECT_NE(label, source) << "left in English";
        }
        // A count may be spelt out ("one minute"); a card's number never changes.
        const bool carriesTheCard = source.starts_with("Last scan: ") ||
                                    source.starts_with("UID: ") || contains(source, kPreviewDash);
        if (carriesTheCard) expectTheSameNumbers(source, label);
        for (const std::string& foreign : kForeignDigitsAndForcedDirections)
            EXPECT_FALSE(contains(label, foreign)) << label;

        const auto dash = source.find(kPreviewDash);
        if (dash == std::string::npos || !arabic) continue;
        // A format row: within a right-to-left sentence the card's number keeps its own order
        // only when isolated from it.
        const std::string preview = source.substr(dash + std::string(kPreviewDash).size());
        EXPECT_TRUE(label.ends_with(kFirstStrongIsolate + preview + kPopDirectionalIsolate))
            << "\"" << label << "\" does not end in the isolated \"" << preview << "\"";
    }
    for (const auto& [id, source] : english->labels)
        EXPECT_TRUE(shown->labels.contains(id)) << "no row for " << source;
}

INSTANTIATE_TEST_SUITE_P(
    Catalogues, LanguageE2E,
    ::testing::Values(Language{"en", "en_US.UTF-8"}, Language{"de", "de_DE.UTF-8"},
                      Language{"fr", "fr_FR.UTF-8"}, Language{"es", "es_ES.UTF-8"},
                      Language{"it", "it_IT.UTF-8"}, Language{"nl", "nl_NL.UTF-8"},
                      Language{"pt_BR", "pt_BR.UTF-8"}, Language{"ar", "ar_EG.UTF-8"}),
    nameOf);

// The menu as Qt draws it beside an XEmbed tray, in a language written from left to right and
// in one written from right to left: the keys that open a submenu follow the direction, the
// text dialog opened from it has its title in the language, and About opens.
class DrawnMenuE2E : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override {
        if (!gShared.inNamespace) GTEST_SKIP() << gShared.whyNot;
        std::string why;
        // The receiver lets our windows take the focus, as a user's window does.
        ASSERT_TRUE(desk.start(
            {.ownDisplay = true, .xembedTray = true, .ownBus = true, .receiverKeepsFocus = false},
            why))
            << why;
    }

    void keys(const std::vector<std::string>& names) {
        std::vector<std::string> argv = {"xdotool", "key", "--delay", "80"};
        argv.insert(argv.end(), names.begin(), names.end());
        ASSERT_EQ(runOnDisplay(desk.display(), argv), 0);
    }

    ::testing::AssertionResult awaitWindows(const VantariProcess& vantari, std::size_t count) {
        if (pollUntil(
                [&] { return topLevelWindowsOf(desk.display(), vantari.pid()).size() == count; },
                5s))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << topLevelWindowsOf(desk.display(), vantari.pid()).size() << " windows, not "
               << count;
    }

    void clickTrayIcon() {
        std::string why;
        ASSERT_TRUE(desk.clickTrayIcon(why)) << why;
    }

    // The window of `pid` that xdotool finds first; empty when none.
    std::string windowOf(pid_t pid) const {
        const auto found =
            captureOutput({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)},
                          {{"DISPLAY", desk.display()}});
        return found ? found->substr(0, found->find('\n')) : std::string();
    }

    std::string windowTitle(const std::string& window) const {
        const auto name =
            captureOutput({"xdotool", "getwindowname", window}, {{"DISPLAY", desk.display()}});
        return name ? name->substr(0, name->find('\n')) : std::string();
    }

    EndToEndDesk desk;
};

TEST_P(DrawnMenuE2E, TheSubmenuOpensTowardsTheReadingDirectionAndTheWindowsOpen) {
    const Language& language = GetParam();
    const bool rightToLeft = language.code == "ar";
    std::string why;
    auto vantari = desk.startVantari(why, localeOf(language));
    ASSERT_TRUE(vantari) << why;
    ASSERT_TRUE(pollUntil([&] { return trayIconRects(desk.display()).size() == 1; }, 15s))
        << "no icon in the tray";
    std::this_thread::sleep_for(1500ms);  // the reader's first look at the readers
    ASSERT_TRUE(desk.tap({0xDE, 0xAD, 0xBE, 0xEF}, why)) << why;
    ASSERT_TRUE(desk.receiver->waitForText("3735928559", 10s)) << desk.receiver->text();

    ASSERT_NO_FATAL_FAILURE(clickTrayIcon());
    ASSERT_TRUE(awaitWindows(*vantari, 1)) << "no menu opened";
    std::this_thread::sleep_for(300ms);
    desk.screenshot("menu-" + language.code + ".png");

    // From the bottom: Quit, About, Open at login, Type last, Copy last, Number format. The
    // key pointing against the reading direction leaves the submenu closed.
    const std::string forward = rightToLeft ? "Left" : "Right";
    const std::string backward = rightToLeft ? "Right" : "Left";
    keys({"Up", "Up", "Up", "Up", "Up", "Up", backward});
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(topLevelWindowsOf(desk.display(), vantari->pid()).size(), 1u)
        << backward << " opened the submenu";
    keys({forward});
    ASSERT_TRUE(awaitWindows(*vantari, 2)) << forward << " did not open the submenu";
    std::this_thread::sleep_for(300ms);
    desk.screenshot("format-submenu-" + language.code + ".png");

    // Its last row (Up wraps to it) opens the text dialog.
    keys({"Up", "Return"});
    ASSERT_TRUE(awaitWindows(*vantari, 1)) << "no text dialog";
    std::this_thread::sleep_for(300ms);
    desk.screenshot("text-dialog-" + language.code + ".png");
    const std::string dialog = windowOf(vantari->pid());
    EXPECT_EQ(windowTitle(dialog),
              rightToLeft ? "النص قبل الرقم وبعده" : "Text vor und nach der Nummer");
    ASSERT_EQ(runOnDisplay(desk.display(), {"xdotool", "windowfocus", dialog, "key", "Escape"}), 0);
    ASSERT_TRUE(awaitWindows(*vantari, 0)) << "the text dialog stayed open";

    // From the bottom: Quit, About.
    ASSERT_NO_FATAL_FAILURE(clickTrayIcon());
    ASSERT_TRUE(awaitWindows(*vantari, 1)) << "no menu opened";
    keys({"Up", "Up", "Return"});
    EXPECT_TRUE(pollUntil(
        [&] {
            const auto windows = topLevelWindowsOf(desk.display(), vantari->pid());
            return windows.size() == 1 && windows[0].height > 100;
        },
        5s))
        << "no About window";
    std::this_thread::sleep_for(300ms);
    desk.screenshot("about-" + language.code + ".png");
    int status = -1;
    EXPECT_FALSE(vantari->waitForExit(0ms, &status)) << "ended with status " << status;
}

INSTANTIATE_TEST_SUITE_P(LeftToRightAndRightToLeft, DrawnMenuE2E,
                         ::testing::Values(Language{"de", "de_DE.UTF-8"},
                                           Language{"ar", "ar_EG.UTF-8"}),
                         nameOf);

}  // namespace
}  // namespace vantari::testing

int main(int argc, char** argv) {
    using namespace vantari::testing;
    return runEndToEndTests(argc, argv, SharedDesktop::Kind::none, gShared);
}
