// The typing help page: found from a build in the menu's language, and holding a section for
// every reason the menu and the alert can give.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "app/app_texts.h"
#include "app/help_page.h"
#include "support/file_url.h"

namespace vantari {
namespace {

std::string readPage(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The values of every id="..." on the page: the sections a link can open it at. Searched by
// hand: GCC 12 warns falsely inside <regex> in the sanitizer builds.
std::set<std::string> idsOf(const std::string& page) {
    std::set<std::string> ids;
    constexpr std::string_view kAttribute = "id=\"";
    for (auto at = page.find(kAttribute); at != std::string::npos;
         at = page.find(kAttribute, at + kAttribute.size())) {
        const auto before = at == 0 ? ' ' : static_cast<unsigned char>(page[at - 1]);
        if (std::isalnum(before) || before == '_') continue;  // data-id=, grid=
        const auto start = at + kAttribute.size();
        const auto end = page.find('"', start);
        if (end == std::string::npos) break;
        ids.insert(page.substr(start, end - start));
    }
    return ids;
}

TEST(HelpPageTest, TheBuildFindsThePageAndItHasASectionForEveryReason) {
    const std::string url = typingHelpUrl();
    ASSERT_TRUE(url.starts_with("file:///")) << url;
    ASSERT_TRUE(url.ends_with("/typing-permission.html")) << url;
    std::ifstream file(testing::filePathOf(url));
    ASSERT_TRUE(file) << url;
    std::stringstream page;
    page << file.rdbuf();
    for (const auto* words :
         {&texts::kNoSessionTexts, &texts::kXtestMissingTexts, &texts::kPortalDeclinedTexts,
          &texts::kUinputNoAccessTexts, &texts::kUinputFailedTexts}) {
        SCOPED_TRACE(words->anchor);
        EXPECT_NE(page.str().find("id=\"" + std::string(words->anchor) + "\""), std::string::npos);
    }
    for (const std::string_view anchor :
         {texts::kServiceRefusedAnchor, texts::kReaderBeepRefusedAnchor}) {
        SCOPED_TRACE(anchor);
        EXPECT_NE(page.str().find("id=\"" + std::string(anchor) + "\""), std::string::npos);
    }
    // The section gives the driver's setting by its name.
    EXPECT_NE(page.str().find("ifdDriverOptions"), std::string::npos);
    // The section names both polkit actions pcscd asks about.
    EXPECT_NE(page.str().find("org.debian.pcsc-lite.access_pcsc"), std::string::npos);
    EXPECT_NE(page.str().find("org.debian.pcsc-lite.access_card"), std::string::npos);
}

// GNOME shows its "being controlled" indicator for as long as the session that lets Vantari type
// is open; the page says why it stays rather than leaving users to take it for an intruder.
TEST(HelpPageTest, ThePageSaysWhyGnomeKeepsShowingItsSharingIndicator) {
    std::ifstream file(testing::filePathOf(typingHelpUrl()));
    ASSERT_TRUE(file);
    std::stringstream page;
    page << file.rdbuf();
    const std::string text = page.str();
    const std::size_t section = text.find("id=\"sharing-indicator\"");
    ASSERT_NE(section, std::string::npos);
    const std::size_t end = text.find("<h", section + 1);
    const std::string body = text.substr(section, end - section);
    // The reason: a session given up is not restored, so the dialog's two steps come back.
    for (const char* words :
         {"Allow remote interaction", "Share", "15 seconds", "stop the sharing"}) {
        EXPECT_NE(body.find(words), std::string::npos) << words;
    }
}

// The page in the menu's language where one is installed beside the English one, else English.
TEST(HelpPageTest, ThePageInTheLanguageOfTheMenuWhereOneIsInstalled) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "vantari-help-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    for (const char* name : {"typing-permission.html", "typing-permission.de.html",
                             "typing-permission.pt.html", "typing-permission.ar.html"}) {
        std::ofstream(folder / name) << "<html></html>";
    }
    fs::create_directory(folder / "typing-permission.nl.html");  // not a page
    const fs::path english = folder / "typing-permission.html";
    const struct {
        const char* language;
        const char* page;
    } cases[] = {
        {"de", "typing-permission.de.html"},    {"ar", "typing-permission.ar.html"},
        {"pt_BR", "typing-permission.pt.html"},  // the language without its region
        {"fr", "typing-permission.html"},       {"nl", "typing-permission.html"},
        {"en", "typing-permission.html"},       {"", "typing-permission.html"},
        {"../de", "typing-permission.html"},  // never a path
    };
    for (const auto& c : cases) {
        EXPECT_EQ(localizedPage(english, c.language), folder / c.page) << c.language;
    }
    fs::remove(english);
    EXPECT_EQ(localizedPage(english, "de"), folder / "typing-permission.de.html");
    EXPECT_EQ(localizedPage(english, "fr"), fs::path()) << "neither the page nor English";
    fs::remove_all(folder);
}

// Each translated page in the source tree: the sections the program links to, marked with its
// language and direction, and the page the build opens for that language and its regions.
TEST(HelpPageTest, EveryTranslatedPageHasTheEnglishSectionsAndIsTheOneOpened) {
    const std::filesystem::path docs = VANTARI_DOCS_DIR;
    const std::string english = readPage(docs / "typing-permission.html");
    const std::set<std::string> englishIds = idsOf(english);
    ASSERT_FALSE(englishIds.empty());
    const struct {
        const char* language;
        const char* htmlLang;
        bool rightToLeft;
        const char* region;  // a locale of that language the menu may be in
    } cases[] = {
        {"de", "de", false, "de_AT"}, {"fr", "fr", false, "fr_CA"},
        {"es", "es", false, "es_MX"}, {"it", "it", false, "it_CH"},
        {"nl", "nl", false, "nl_BE"}, {"pt_BR", "pt-BR", false, "pt_BR"},
        {"ar", "ar", true, "ar_EG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const std::string name = std::string("typing-permission.") + c.language + ".html";
        const std::string page = readPage(docs / name);
        if (page.empty()) {
            ADD_FAILURE() << "no page " << docs / name;
            continue;
        }

        const std::set<std::string> ids = idsOf(page);
        for (const std::string& id : englishIds) {
            EXPECT_TRUE(ids.contains(id)) << "lacks " << id;
        }
        const std::string opening = std::string("<html lang=\"") + c.htmlLang + "\"" +
                                    (c.rightToLeft ? " dir=\"rtl\">" : ">");
        EXPECT_NE(page.find(opening), std::string::npos) << "opens without " << opening;
        if (c.rightToLeft) {
            // Commands and paths read left to right inside the right-to-left text.
            EXPECT_EQ(page.find("<code>"), std::string::npos) << "a <code> without dir";
            EXPECT_EQ(page.find("<pre>"), std::string::npos) << "a <pre> without dir";
        }

        for (const char* language : {c.language, c.region}) {
            EXPECT_EQ(localizedPage(docs / "typing-permission.html", language), docs / name)
                << language;
            EXPECT_TRUE(typingHelpUrl(language).ends_with("/" + name))
                << language << ": " << typingHelpUrl(language);
        }
    }
    // A region of a language without its own page gets English, not another region's page.
    EXPECT_TRUE(typingHelpUrl("pt_PT").ends_with("/typing-permission.html"))
        << typingHelpUrl("pt_PT");
}

TEST(HelpPageTest, FileAddressesEscapeWhatAnAddressCannotHold) {
    EXPECT_EQ(fileUrl("/usr/share/doc/vantari/typing-permission.html"),
              "file:///usr/share/doc/vantari/typing-permission.html");
    EXPECT_EQ(fileUrl("/home/a b/100%/#x?.html"), "file:///home/a%20b/100%25/%23x%3F.html");
    EXPECT_EQ(fileUrl("/opt/caf\xC3\xA9"), "file:///opt/caf%C3%A9");
}

}  // namespace
}  // namespace vantari
