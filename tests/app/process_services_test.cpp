// The POSIX pieces of the process: the autostart entry, the one-instance lock, the signal pipe.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/signal_pipe.h"
#include "app/single_instance.h"
#include "app/xdg_autostart.h"

namespace vantari {
namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "vantari-proc-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string path;
};

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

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
        SCOPED_TRACE(c.path);
        EXPECT_EQ(quoteExecArgument(c.path), c.value);
    }
}

TEST(AutostartEntry, IsOneValidGroupThatStartsTheProgram) {
    const std::string entry = autostartEntry("/opt/My Apps/vantari");
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_NE(entry.find("\nType=Application\n"), std::string::npos);
    EXPECT_NE(entry.find("\nExec=\"/opt/My Apps/vantari\"\n"), std::string::npos);
    EXPECT_TRUE(autostartEntryEnabled(entry));
}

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
    EXPECT_EQ(autostart.registerItem(), std::nullopt);
    EXPECT_TRUE(autostart.isEnabled());
    EXPECT_EQ(readFile(file), autostartEntry("/opt/va ntari/vantari"));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path + "/config/autostart"),
                            fs::directory_iterator()),
              1);
    EXPECT_EQ(autostart.unregisterItem(), std::nullopt);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(autostart.unregisterItem(), std::nullopt);  // already gone
}

TEST(XdgAutostart, AnEntryDisabledByTheUserIsReplacedOnRegister) {
    TempDir dir;
    const std::string file = dir.path + "/vantari.desktop";
    std::ofstream(file) << "[Desktop Entry]\nExec=old\nHidden=true\n";
    XdgAutostart autostart("/usr/bin/vantari", file);
    EXPECT_FALSE(autostart.isEnabled());
    EXPECT_EQ(autostart.registerItem(), std::nullopt);
    EXPECT_TRUE(autostart.isEnabled());
}

TEST(XdgAutostart, FailuresComeBackAsTextNamingThePath) {
    TempDir dir;
    std::ofstream(dir.path + "/autostart") << "a file where the folder belongs";
    XdgAutostart autostart("/usr/bin/vantari", dir.path + "/autostart/vantari.desktop");
    const auto error = autostart.registerItem();
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(dir.path + "/autostart"), std::string::npos) << *error;
    EXPECT_NE(error->find("Not a directory"), std::string::npos) << *error;
    EXPECT_FALSE(autostart.isEnabled());
}

TEST(XdgAutostart, FilePathFollowsXdgConfigHome) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string restore = saved ? saved : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "/root";
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(autostartFilePath(), "/cfg/autostart/vantari.desktop");
    ::setenv("XDG_CONFIG_HOME", "", 1);
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(autostartFilePath(), "/home/u/.config/autostart/vantari.desktop");
    ::setenv("HOME", home.c_str(), 1);
    if (saved) {
        ::setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}

TEST(SingleInstanceLock, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    TempDir dir;
    const std::string path = dir.path + "/vantari.lock";
    {
        SingleInstanceLock first(path);
        EXPECT_TRUE(first.acquired());
        SingleInstanceLock second(path);
        EXPECT_FALSE(second.acquired());
    }
    SingleInstanceLock again(path);
    EXPECT_TRUE(again.acquired());
}

TEST(SingleInstanceLock, LockFileInTheRuntimeFolder) {
    ::setenv("XDG_RUNTIME_DIR", "/run/user/1234", 1);
    EXPECT_EQ(instanceLockPath(), "/run/user/1234/vantari.lock");
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(instanceLockPath(), "/tmp/vantari-" + std::to_string(::getuid()) + ".lock");
}

TEST(SignalPipe, TerminationSignalsBecomeReadableInsteadOfEndingTheProcess) {
    SignalPipe pipe;
    ASSERT_GE(pipe.readFd(), 0);
    EXPECT_EQ(pipe.drain(), 0);
    ::raise(SIGTERM);
    EXPECT_EQ(pipe.drain(), SIGTERM);
    ::raise(SIGINT);
    EXPECT_EQ(pipe.drain(), SIGINT);
    EXPECT_EQ(pipe.drain(), 0);
}

}  // namespace
}  // namespace vantari
