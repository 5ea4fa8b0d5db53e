// "Open at login": the autostart entry as text, and the file written and removed in a folder
// of the test's own.
#include "platform/xdg/xdg_autostart.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/common/temp_dir.h"

namespace vantari {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Each expected value passes through two escapes, checked case by case. First, inside the double
// quotes, `"`, `` ` ``, `$` and `\` each get a backslash. Then every backslash is doubled again
// for the desktop-file string. So `"` becomes `\\"` and one `\` becomes four. `%` is doubled, a
// newline becomes the two characters `\n`, and `'`, `;`, `&` and `|` pass through unchanged.
TEST(ExecQuoting, EveryReservedCharacterSurvivesBothEscapingLayers) {
    struct Case {
        std::string path;
        std::string value;
    };
    const Case cases[] = {
        {"/usr/bin/vantari", R"("/usr/bin/vantari")"},
        {"/opt/My Apps/vantari", R"("/opt/My Apps/vantari")"},
        {R"(/opt/say "hi"/vantari)", R"("/opt/say \\"hi\\"/vantari")"},
        {R"(/opt/back\slash/vantari)", R"("/opt/back\\\\slash/vantari")"},
        {"/opt/$HOME/`id`/vantari", R"("/opt/\\$HOME/\\`id\\`/vantari")"},
        {"/opt/100%/vantari", R"("/opt/100%%/vantari")"},
        {"/opt/a'b;c&d|e/vantari", R"("/opt/a'b;c&d|e/vantari")"},
        {"/opt/new\nline/vantari", R"("/opt/new\nline/vantari")"},
    };
    for (const auto& c : cases) {
        // Labels any failure with the input path, so the failing case can be told apart from the
        // others.
        SCOPED_TRACE(c.path);
        EXPECT_EQ(quoteExecArgument(c.path), c.value);
    }
}

TEST(AutostartEntry, IsOneValidGroupThatStartsTheProgram) {
    const std::string entry = autostartEntry("/opt/My Apps/vantari");
    // rfind with position 0 only matches at the very start, so this checks that the text begins
    // with the group header.
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_NE(entry.find("\nType=Application\n"), std::string::npos);
    EXPECT_NE(entry.find("\nExec=\"/opt/My Apps/vantari\"\n"), std::string::npos);
    // The text just generated must read as enabled by the same check that is applied to files on
    // disk.
    EXPECT_TRUE(autostartEntryEnabled(entry));
}

// Surrounding spaces around "=" and the value are tolerated, and commented lines are ignored. Keys
// under another group such as [Desktop Action x] do not count, and empty text counts as enabled.
TEST(AutostartEntry, DisabledByHiddenOrGnomeSwitchInTheMainGroupOnly) {
    struct Case {
        const char* text;
        bool enabled;
    };
    const Case cases[] = {
        {"[Desktop Entry]\nExec=vantari\n", true},
        {"[Desktop Entry]\nHidden=true\n", false},
        {"[Desktop Entry]\nHidden = true \n", false},
        {"[Desktop Entry]\nHidden=false\n", true},
        {"[Desktop Entry]\nX-GNOME-Autostart-enabled=false\n", false},
        {"[Desktop Entry]\nX-GNOME-Autostart-enabled=true\n", true},
        {"[Desktop Entry]\n# Hidden=true\n", true},
        {"[Desktop Entry]\nExec=v\n[Desktop Action x]\nHidden=true\n", true},
        {"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(autostartEntryEnabled(c.text), c.enabled);
    }
}

TEST(XdgAutostart, RegisterCreatesTheFolderAndUnregisterRemovesTheEntry) {
    TempDir dir;
    const std::string file = dir.path + "/config/autostart/vantari.desktop";
    XdgAutostart autostart("/opt/va ntari/vantari", file);
    EXPECT_FALSE(autostart.isEnabled());
    // The umask is process-wide, so it is set only around registerItem and restored at once. With
    // 002 the expected modes below are 0664 for the file and 0775 for the folder.
    const mode_t oldMask = ::umask(002);
    const Outcome registered = autostart.registerItem();
    ::umask(oldMask);
    // The reason text is printed only when registration fails.
    EXPECT_TRUE(registered) << registered.reason();
    EXPECT_TRUE(autostart.isEnabled());
    EXPECT_EQ(readFile(file), autostartEntry("/opt/va ntari/vantari"));
    // The entry and the folders made for it follow the umask.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::group_write | fs::perms::others_read);
    EXPECT_EQ(fs::status(dir.path + "/config/autostart").permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read |
                  fs::perms::others_exec);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path + "/config/autostart"),
                            fs::directory_iterator()),
              1);
    // Unregistering an entry that is already gone still reports success.
    EXPECT_TRUE(autostart.unregisterItem());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(autostart.unregisterItem());  // already gone
}

TEST(XdgAutostart, AnEntryDisabledByTheUserIsReplacedOnRegister) {
    TempDir dir;
    const std::string file = dir.path + "/vantari.desktop";
    // The temporary stream is flushed and closed at the end of this statement, before the object
    // under test reads the file.
    std::ofstream(file) << "[Desktop Entry]\nExec=old\nHidden=true\n";
    XdgAutostart autostart("/usr/bin/vantari", file);
    EXPECT_FALSE(autostart.isEnabled());
    EXPECT_TRUE(autostart.registerItem());
    EXPECT_TRUE(autostart.isEnabled());
}

TEST(XdgAutostart, FailuresComeBackAsTextNamingThePath) {
    TempDir dir;
    // A regular file sits where a parent folder must be created, so creating the folder fails with
    // "Not a directory".
    std::ofstream(dir.path + "/autostart") << "a file where the folder belongs";
    XdgAutostart autostart("/usr/bin/vantari", dir.path + "/autostart/vantari.desktop");
    const Outcome error = autostart.registerItem();
    ASSERT_FALSE(error);
    EXPECT_NE(error.reason().find(dir.path + "/autostart"), std::string::npos) << error.reason();
    EXPECT_NE(error.reason().find("Not a directory"), std::string::npos) << error.reason();
    // After a failed registration nothing counts as enabled.
    EXPECT_FALSE(autostart.isEnabled());
}

TEST(XdgAutostart, FilePathFollowsXdgConfigHome) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // The old value is copied into a string before any setenv, which may invalidate the pointer
    // getenv returned.
    const std::string restore = saved ? saved : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "/root";
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    // An absolute XDG_CONFIG_HOME is used as is, with autostart/vantari.desktop appended.
    EXPECT_EQ(*autostartFilePath(), "/cfg/autostart/vantari.desktop");
    ::setenv("HOME", "/home/u", 1);
    // Both an empty and a relative value are ignored, falling back to $HOME/.config.
    for (const char* ignored : {"", "relative/cfg"}) {
        ::setenv("XDG_CONFIG_HOME", ignored, 1);
        EXPECT_EQ(*autostartFilePath(), "/home/u/.config/autostart/vantari.desktop");
    }
    ::setenv("HOME", home.c_str(), 1);
    // The variable is restored exactly, unset if it was unset, so later tests see the same
    // environment.
    if (saved) {
        ::setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
}  // namespace vantari
