// The language the session asks for, through the real catalogues: this program started again
// under each locale reports what it would show (the real text dialog, Qt's own button, the
// layout direction), and the translator picks plural forms and meanings as a catalogue says.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>

#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/app_texts.h"
#include "app/menu_model.h"
#include "shell/affix_dialog.h"
#include "shell/qt_catalogue.h"
#include "shell/shell_language.h"
#include "support/app/sni_hosts.h"

namespace vantari {
namespace {

// Prints, one `key=value` a line, what the shell shows under the locale of the environment.
int probe() {
    const ShellLanguage language(QLocale::system().uiLanguages(),
                                 QStringLiteral(VANTARI_CATALOGUES));
    QtAffixDialog dialogs;
    dialogs.open(
        {}, [](const Affixes&) { return std::string("3735928559"); },
        [](const Affixes&) { return Outcome::success(); }, nullptr);
    QDialog* dialog = dialogs.window();
    if (!dialog) return 1;
    auto* preview = dialog->findChild<QLabel*>(QStringLiteral("preview"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    auto* form = dialog->findChild<QFormLayout*>();
    auto* previewLabel = qobject_cast<QLabel*>(form->labelForField(preview));
    const auto print = [](const char* key, const QString& value) {
        std::printf("%s=%s\n", key, value.toUtf8().constData());
    };
    print("language", language.language());
    print("direction", QGuiApplication::layoutDirection() == Qt::RightToLeft ? "rtl" : "ltr");
    print("dialogDirection", dialog->layoutDirection() == Qt::RightToLeft ? "rtl" : "ltr");
    print("title", dialog->windowTitle());
    print("previewLabel", previewLabel ? previewLabel->text() : QString());
    print("preview", preview->text());
    print("previewDirection", preview->layoutDirection() == Qt::RightToLeft ? "rtl" : "ltr");
    print("save", buttons->button(QDialogButtonBox::Save)->text());
    print("notice", QString::fromStdString(QtCatalogue().translate(texts::kAlreadyRunningNotice)));

    MenuState state;
    state.last.value = "3735928559";
    state.last.uid = {0xDE, 0xAD, 0xBE, 0xEF};
    for (const MenuItem& row : buildMenuModel(state, QtCatalogue())) {
        for (const char* id : {"pad.8", "pad.12", "lastScan", "format.decimal", "terminator.none"})
            if (row.id == id) print(("menu." + row.id).c_str(), QString::fromStdString(row.title));
    }
    return 0;
}

struct Environment {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
};

// Starts this program again with --probe under `env` and reads what it reports. A variable
// `env` leaves out is set empty, which the locale's readers take as unset.
std::map<std::string, std::string> probeUnder(const Environment& env) {
    std::vector<std::pair<std::string, std::string>> variables = {{"QT_QPA_PLATFORM", "offscreen"}};
    for (const auto& [name, value] : {std::pair{"LANGUAGE", env.language},
                                      {"LC_ALL", env.lcAll},
                                      {"LC_MESSAGES", env.lcMessages},
                                      {"LANG", env.lang}})
        variables.emplace_back(name, value ? value : "");
    const std::optional<std::string> output = testing::captureOutput(
        {QCoreApplication::applicationFilePath().toStdString(), "--probe"}, variables);
    std::map<std::string, std::string> shown;
    if (!output) {
        ADD_FAILURE() << "the probe failed or did not end within 10 s";
        return shown;
    }
    std::size_t start = 0;
    while (start < output->size()) {
        std::size_t end = output->find('\n', start);
        if (end == std::string::npos) end = output->size();
        const std::string line = output->substr(start, end - start);
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && equals > 0)
            shown[line.substr(0, equals)] = line.substr(equals + 1);
        start = end + 1;
    }
    return shown;
}

TEST(ShellLanguageTest, TheSessionLocaleChoosesTheLanguageElseEnglish) {
    const struct {
        Environment env;
        const char* language;
        const char* title;
    } cases[] = {
        {{nullptr, nullptr, nullptr, "de_DE.UTF-8"}, "de", "Text vor und nach der Nummer"},
        {{nullptr, "fr_FR.UTF-8", nullptr, "de_DE.UTF-8"}, "fr", "Texte avant et après le numéro"},
        {{nullptr, nullptr, "es_ES.UTF-8", "de_DE.UTF-8"},
         "es",
         "Texto antes y después del número"},
        {{"nl:de", nullptr, nullptr, "de_DE.UTF-8"}, "nl", "Tekst voor en na het nummer"},
        {{"ru:it", nullptr, nullptr, "ru_RU.UTF-8"}, "it", "Testo prima e dopo il numero"},
        {{nullptr, nullptr, nullptr, "pt_BR.UTF-8"}, "pt_BR", "Texto antes e depois do número"},
        {{nullptr, nullptr, nullptr, "ar_EG.UTF-8"}, "ar", "النص قبل الرقم وبعده"},
        // No catalogue, or English asked for first: the texts as written.
        {{nullptr, nullptr, nullptr, "ru_RU.UTF-8"}, "en", "Text before and after the number"},
        {{"en_GB:de", nullptr, nullptr, "de_DE.UTF-8"}, "en", "Text before and after the number"},
        {{nullptr, nullptr, nullptr, "C.UTF-8"}, "en", "Text before and after the number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("LANGUAGE=") + (c.env.language ? c.env.language : "") +
                     " LC_ALL=" + (c.env.lcAll ? c.env.lcAll : "") +
                     " LC_MESSAGES=" + (c.env.lcMessages ? c.env.lcMessages : "") +
                     " LANG=" + (c.env.lang ? c.env.lang : ""));
        auto shown = probeUnder(c.env);
        EXPECT_EQ(shown["language"], c.language);
        EXPECT_EQ(shown["title"], c.title);
        const bool english = std::strcmp(c.language, "en") == 0;
        // Qt's own catalogue names the standard button in the same language.
        if (english) {
            EXPECT_EQ(shown["save"], "Save");
        } else {
            EXPECT_NE(shown["save"], "Save");
            EXPECT_FALSE(shown["save"].empty());
        }
        // What would be typed stays as it is under every language.
        EXPECT_EQ(shown["preview"], "3735928559");
    }
}

TEST(ShellLanguageTest, GermanAndArabicDialogsAndTheirDirection) {
    auto german = probeUnder({nullptr, nullptr, nullptr, "de_DE.UTF-8"});
    EXPECT_EQ(german["direction"], "ltr");
    EXPECT_EQ(german["previewLabel"], "Die letzte Karte würde so eingetippt:");
    EXPECT_EQ(german["save"], "Speichern");
    EXPECT_EQ(german["notice"],
              "Vantari läuft bereits: Sein Menü liegt hinter dem Symbol in der Leiste.");

    auto arabic = probeUnder({nullptr, nullptr, nullptr, "ar_SA.UTF-8"});
    EXPECT_EQ(arabic["direction"], "rtl");
    EXPECT_EQ(arabic["dialogDirection"], "rtl");
    EXPECT_EQ(arabic["previewLabel"], "ستُكتب البطاقة الأخيرة هكذا:");
    EXPECT_EQ(arabic["save"], "احفظ");
    // The typed characters keep their order and their ASCII digits.
    EXPECT_EQ(arabic["preview"], "3735928559");
    EXPECT_EQ(arabic["previewDirection"], "ltr");
}

// The menu's rows from the installed catalogues: the plural form each width calls for, the
// number read from the card as it is typed.
TEST(ShellLanguageTest, MenuRowsInTheLanguageWithTheNumbersAsTyped) {
    const struct {
        const char* lang;
        std::map<std::string, std::string> rows;
    } cases[] = {
        {"ru_RU.UTF-8",
         {{"menu.pad.8", "8 digits"},
          {"menu.pad.12", "12 digits"},
          {"menu.lastScan", "Last scan: 3735928559"},
          {"menu.format.decimal", "Decimal \u2014 3735928559"},
          {"menu.terminator.none", "Nothing"}}},
        {"de_DE.UTF-8",
         {{"menu.pad.8", "8 Stellen"},
          {"menu.pad.12", "12 Stellen"},
          {"menu.lastScan", "Letzter Scan: 3735928559"},
          {"menu.format.decimal", "Dezimal \u2014 3735928559"},
          {"menu.terminator.none", "Nichts"}}},
        // 8 takes the form for 3 to 10, 12 the one for 11 to 99. The number is isolated from
        // the sentence, so that separators and texts around it keep their order.
        {"ar_EG.UTF-8",
         {{"menu.pad.8", "8 أرقام"},
          {"menu.pad.12", "12 رقمًا"},
          {"menu.lastScan", "آخر قراءة: \u20683735928559\u2069"},
          {"menu.format.decimal", "عشري \u2014 \u20683735928559\u2069"},
          {"menu.terminator.none", "لا شيء"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        auto shown = probeUnder({nullptr, nullptr, nullptr, c.lang});
        for (const auto& [key, title] : c.rows) EXPECT_EQ(shown[key], title) << key;
    }
}

TEST(ShellLanguageTest, TheChoiceTakesTheFirstLanguageThatHasACatalogue) {
    const QStringList catalogued = {QStringLiteral("de"), QStringLiteral("pt_BR"),
                                    QStringLiteral("ar")};
    const struct {
        QStringList uiLanguages;
        const char* chosen;
    } cases[] = {
        {{QStringLiteral("de-CH"), QStringLiteral("de")}, "de"},
        {{QStringLiteral("de_AT.UTF-8")}, "de"},
        {{QStringLiteral("pt-BR")}, "pt_BR"},
        // A region is not made up: Portugal's Portuguese is not Brazil's.
        {{QStringLiteral("pt-PT"), QStringLiteral("pt")}, "en"},
        {{QStringLiteral("en-US"), QStringLiteral("de")}, "en"},
        {{QStringLiteral("zh-CN"), QStringLiteral("ar-EG")}, "ar"},
        {{QStringLiteral("C")}, "en"},
        {{QString(), QStringLiteral(".UTF-8"), QStringLiteral("de")}, "de"},
        {{}, "en"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooseLanguage(c.uiLanguages, catalogued).toStdString(), c.chosen)
            << c.uiLanguages.join(QLatin1Char(',')).toStdString();
    }
}

TEST(ShellLanguageTest, TheTranslatorPicksThePluralFormAndTheMeaning) {
    QTranslator arabic;
    ASSERT_TRUE(arabic.load(QStringLiteral("hook_ar"), QStringLiteral(VANTARI_TEST_CATALOGUES)));
    ASSERT_TRUE(QCoreApplication::installTranslator(&arabic));
    const QtCatalogue catalogue;
    const SourceText readers = VANTARI_TR_N("HookTest", "%n readers connected");
    // Arabic has six forms; the count stays in ASCII digits.
    EXPECT_EQ(catalogue.translate(readers, 0), "لا قارئ متصل");
    EXPECT_EQ(catalogue.translate(readers, 1), "قارئ واحد متصل");
    EXPECT_EQ(catalogue.translate(readers, 2), "قارئان متصلان");
    EXPECT_EQ(catalogue.translate(readers, 5), "5 قراء متصلون");
    EXPECT_EQ(catalogue.translate(readers, 11), "11 قارئًا متصلًا");
    EXPECT_EQ(catalogue.translate(readers, 100), "100 قارئ متصل");
    EXPECT_EQ(catalogue.translate(VANTARI_TR3("HookTest", "Nothing", "pressed after the number")),
              "لا شيء");
    EXPECT_EQ(catalogue.translate(VANTARI_TR3("HookTest", "Nothing", "found on the reader")),
              "لم يُعثر على شيء");
    // A text the catalogue lacks comes back as written.
    EXPECT_EQ(catalogue.translate(VANTARI_TR("HookTest", "Quit")), "Quit");
    QCoreApplication::removeTranslator(&arabic);
}

}  // namespace
}  // namespace vantari

int main(int argc, char** argv) {
    const bool probing = argc > 1 && std::strcmp(argv[1], "--probe") == 0;
    if (!probing) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    if (probing) return vantari::probe();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
