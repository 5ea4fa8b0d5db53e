/*
 * Tests for the application log and the uncaught-exception report. The fixture points
 * XDG_STATE_HOME at a fresh temporary folder, so each test's log file is isolated. The tests check
 * how the log path is chosen, that lines are appended in the form "version: message", and that
 * appLog fails silently when the folder is missing or the path is not a regular file. Exception
 * tests fork a child that installs the handler and throws on a bare thread. The parent then checks
 * that the child aborted and reads the single line it logged.
 */
#include "app/app_log.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace vantari {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened yields an empty string, which tests compare against directly.
std::string readAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// A private XDG_STATE_HOME (the log folder) under a temporary directory.
class AppLogTest : public ::testing::Test {
protected:
    // mkdtemp rewrites the XXXXXX in place, so pattern then holds the created folder's name.
    // setenv overwrites any inherited XDG_STATE_HOME.
    void SetUp() override {
        char pattern[] = "/tmp/vantari-log-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        stateHome_ = root_ / "state";
        fs::create_directory(stateHome_);
        ::setenv("XDG_STATE_HOME", stateHome_.c_str(), 1);
        logFile_ = stateHome_ / "Vantari.log";
    }
    void TearDown() override { fs::remove_all(root_); }

    // The exact text appLog is expected to add for one message, newline included.
    std::string line(std::string_view message) const {
        return systemVersionText() + ": " + std::string(message) + "\n";
    }

    fs::path root_, stateHome_, logFile_;
};

// With HOME set to root_, an empty or relative XDG_STATE_HOME is ignored in favour of
// HOME/.local/state. With HOME unset, the path is an error and logging is simply dropped. HOME is
// restored afterwards, falling back to "/root".
TEST_F(AppLogTest, PathFollowsXdgStateHome) {
    EXPECT_EQ(*logFilePath(), logFile_.string());
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "/root";
    ::setenv("HOME", root_.c_str(), 1);
    for (const char* ignored : {"", "relative/state"}) {
        ::setenv("XDG_STATE_HOME", ignored, 1);
        EXPECT_EQ(*logFilePath(), (root_ / ".local/state/Vantari.log").string());
    }
    ::unsetenv("HOME");
    EXPECT_FALSE(logFilePath().ok());
    appLog("nowhere to go");  // dropped, no crash
    ::setenv("HOME", home.c_str(), 1);
}

TEST_F(AppLogTest, SystemVersionTextIsOneNonEmptyLine) {
    const std::string version = systemVersionText();
    EXPECT_FALSE(version.empty());
    EXPECT_EQ(version.find('\n'), std::string::npos);
    EXPECT_NE(version.find("Linux"), std::string::npos) << version;
}

TEST_F(AppLogTest, MissingFileIsCreatedWithExactlyOneLine) {
    appLog(kLaunchMessage);
    EXPECT_EQ(readAll(logFile_), line("launching (arch built for current process)"));
}

// The old content ends without a newline and is expected to be kept byte for byte, with new lines
// following directly. An empty message still yields a full line.
TEST_F(AppLogTest, ExistingFileIsAppendedToAndItsContentKept) {
    const std::string old = "earlier line\nno newline at the end";
    std::ofstream(logFile_, std::ios::binary) << old;
    appLog("second");
    appLog("");
    EXPECT_EQ(readAll(logFile_), old + line("second") + line(""));
}

// appLog must not create the state folder, so nothing appears at the missing path.
TEST_F(AppLogTest, MissingFolderWritesNothingAndCreatesNoFolder) {
    const fs::path missing = root_ / "no-such-folder";
    ::setenv("XDG_STATE_HOME", missing.c_str(), 1);
    appLog("lost");
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(AppLogTest, PathThatCannotBeOpenedForWritingIsLeftAloneSilently) {
    // A folder where the file should be: opening fails for root too, and nothing may replace it.
    fs::create_directory(logFile_);
    std::ofstream(logFile_ / "inside") << "keep\n";
    appLog("lost");
    EXPECT_TRUE(fs::is_directory(logFile_));
    EXPECT_EQ(readAll(logFile_ / "inside"), "keep\n");
}

// Anything but a regular file at the log path is left alone, and the launch is not held up.
TEST_F(AppLogTest, OnlyARegularFileIsWrittenAndNothingBlocks) {
    // plant puts a non-regular object at the log path; check verifies that it was left untouched.
    struct Case {
        const char* name;
        std::function<void()> plant;
        std::function<void()> check;
    };
    const fs::path target = root_ / "elsewhere";
    const Case cases[] = {
        {"FIFO without a reader", [&] { ASSERT_EQ(::mkfifo(logFile_.c_str(), 0600), 0); },
         [&] { EXPECT_EQ(fs::status(logFile_).type(), fs::file_type::fifo); }},
        {"symbolic link to a file",
         [&] {
             std::ofstream(target) << "theirs\n";
             fs::create_symlink(target, logFile_);
         },
         [&] { EXPECT_EQ(readAll(target), "theirs\n"); }},
        {"dangling symbolic link", [&] { fs::create_symlink(target, logFile_); },
         [&] { EXPECT_FALSE(fs::exists(target)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share both paths, so the previous case's leftovers are removed first.
        fs::remove_all(logFile_);
        fs::remove_all(target);
        c.plant();
        // The write runs in a child, so an open that blocks (a FIFO with no reader) hangs only the
        // child, not the test.
        const pid_t child = ::fork();
        if (child == 0) {
            appLog("lost");
            ::_exit(0);
        }
        int status = -1;
        // Polls up to 300 times at 10 ms each, which allows about three seconds for the child to
        // finish.
        for (int i = 0; i < 300 && ::waitpid(child, &status, WNOHANG) == 0; ++i) ::usleep(10000);
        // A child still running is killed and reaped, so no process outlives the case, and the
        // case is marked as blocked.
        if (::waitpid(child, &status, WNOHANG) == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ADD_FAILURE() << "appLog blocked";
        }
        c.check();
        // symlink_status does not follow links, so this checks that the path itself never became a
        // regular file.
        EXPECT_EQ(fs::symlink_status(logFile_).type() == fs::file_type::regular, false);
    }
}

TEST_F(AppLogTest, NewLogFileFollowsTheUmask) {
    // Expected mode: with umask 002, only the others' write bit is cleared, leaving rw-rw-r--.
    const mode_t old = ::umask(002);
    appLog("line");
    ::umask(old);
    EXPECT_EQ(fs::status(logFile_).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::group_write | fs::perms::others_read);
}

// A missing reason prints as nothing, leaving two spaces. Frames are quoted, with quotes,
// backslashes, \n, \r and \t escaped, while the reason is written raw and non-ASCII text is kept.
TEST(UncaughtExceptionMessageTest, FormatsNameReasonAndStack) {
    struct Case {
        UncaughtException exception;
        std::string message;
    };
    const Case cases[] = {
        {{"std::runtime_error", "boom", {"a", "b"}},
         R"(UNCAUGHT: std::runtime_error: boom ["a", "b"])"},
        {{"int", std::nullopt, {"frame"}}, R"(UNCAUGHT: int:  ["frame"])"},
        {{"E", "", {}}, "UNCAUGHT: E:  []"},
        {{"E", "two\nlines", {}}, "UNCAUGHT: E: two\nlines []"},
        {{"E", "r", {R"(say "hi")"}}, R"(UNCAUGHT: E: r ["say \"hi\""])"},
        {{"E", "r", {R"(C:\path)"}}, R"(UNCAUGHT: E: r ["C:\\path"])"},
        {{"E", "r", {"a\nb", "c\rd", "e\tf"}}, R"(UNCAUGHT: E: r ["a\nb", "c\rd", "e\tf"])"},
        {{"E", "r", {"it's ü"}}, R"(UNCAUGHT: E: r ["it's ü"])"},
    };
    for (const auto& c : cases) EXPECT_EQ(uncaughtExceptionMessage(c.exception), c.message);
}

// Runs `body` in a child process that has the handler installed, and returns its wait status.
// The body runs on a thread of its own: there, unlike inside a test, no frame above it catches
// the exception, so it is truly uncaught.
int runChild(void (*body)()) {
    const pid_t pid = ::fork();
    // The child reaches _exit(0) only if body returns. An uncaught exception is expected to abort
    // it first.
    if (pid == 0) {
        installUncaughtExceptionHandler();
        pthread_t thread;
        ::pthread_create(
            &thread, nullptr,
            [](void* f) -> void* {
                // Turns the void* back into the function pointer passed to pthread_create.
                reinterpret_cast<void (*)()>(f)();
                return nullptr;
            },
            reinterpret_cast<void*>(body));
        ::pthread_join(thread, nullptr);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

[[noreturn]] void throwRuntimeError() {
    throw std::runtime_error("card reader exploded");
}
[[noreturn]] void throwInt() {
    throw 42;
}

TEST_F(AppLogTest, UncaughtExceptionInAChildIsLoggedAndTheChildAborts) {
    const int status = runChild(throwRuntimeError);
    // The handler is expected to log the exception and then abort, so the child dies by SIGABRT.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);

    const std::string log = readAll(logFile_);
    const std::string start =
        systemVersionText() + ": UNCAUGHT: std::runtime_error: card reader exploded [\"";
    // rfind with position 0 only matches at the start, so this is a prefix test.
    EXPECT_EQ(log.rfind(start, 0), 0u) << log;
    EXPECT_EQ(log.back(), '\n');
    // The sole newline is the final character, so the whole report is one line.
    EXPECT_EQ(log.find('\n'), log.size() - 1) << "one line";
    EXPECT_NE(log.find("\", \""), std::string::npos) << "several frames: " << log;
}

TEST_F(AppLogTest, NonStandardExceptionIsLoggedWithoutReason) {
    const int status = runChild(throwInt);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string log = readAll(logFile_);
    // A thrown int has no what(), so the reason is empty and the two spaces remain.
    EXPECT_EQ(log.rfind(systemVersionText() + ": UNCAUGHT: int:  [", 0), 0u) << log;
}

TEST_F(AppLogTest, TerminateWithoutExceptionLogsNothing) {
    // Terminating with no active exception must not even create the log file.
    const int status = runChild([] { std::terminate(); });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_FALSE(fs::exists(logFile_));
}

}  // namespace
}  // namespace vantari
