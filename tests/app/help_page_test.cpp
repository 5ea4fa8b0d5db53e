// The typing help page: found from a build, and holding a section for every reason the menu
// and the alert can give.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/app_texts.h"
#include "app/help_page.h"
#include "support/file_url.h"

namespace vantari {
namespace {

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

    // The build has only the English page: every language finds it.
    EXPECT_TRUE(typingHelpUrl("de").ends_with("/typing-permission.html")) << typingHelpUrl("de");
}

TEST(HelpPageTest, FileAddressesEscapeWhatAnAddressCannotHold) {
    EXPECT_EQ(fileUrl("/usr/share/doc/vantari/typing-permission.html"),
              "file:///usr/share/doc/vantari/typing-permission.html");
    EXPECT_EQ(fileUrl("/home/a b/100%/#x?.html"), "file:///home/a%20b/100%25/%23x%3F.html");
    EXPECT_EQ(fileUrl("/opt/caf\xC3\xA9"), "file:///opt/caf%C3%A9");
}

}  // namespace
}  // namespace vantari
