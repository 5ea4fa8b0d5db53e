// The typing help page: found from a build, and holding a section for every reason the menu
// and the alert can give.
#include <gtest/gtest.h>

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

TEST(HelpPageTest, FileAddressesEscapeWhatAnAddressCannotHold) {
    EXPECT_EQ(fileUrl("/usr/share/doc/vantari/typing-permission.html"),
              "file:///usr/share/doc/vantari/typing-permission.html");
    EXPECT_EQ(fileUrl("/home/a b/100%/#x?.html"), "file:///home/a%20b/100%25/%23x%3F.html");
    EXPECT_EQ(fileUrl("/opt/caf\xC3\xA9"), "file:///opt/caf%C3%A9");
}

}  // namespace
}  // namespace vantari
