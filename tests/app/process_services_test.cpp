// The POSIX pieces of the process: the one-instance lock, the signal pipe.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "app/signal_pipe.h"
#include "app/single_instance.h"
#include "support/common/temp_dir.h"

namespace vantari {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

using LockState = SingleInstanceLock::State;

// A second local user, for planting files where Vantari looks (the tests run as root).
constexpr uid_t kOtherUid = 65534;

// Runs `body` in a child process as kOtherUid and returns its exit status (-1 when it could not
// run or died).
int asOtherUser(const std::function<int()>& body) {
    // The child switches to the other user and runs the body; the parent waits for it, so each
    // caller sees the body's effects as done once this returns.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group goes first because once the user is no longer root it can no longer change its
        // group; 120 stands apart from the small codes the bodies here return.
        if (::setgid(kOtherUid) != 0 || ::setuid(kOtherUid) != 0) ::_exit(120);
        ::_exit(body());
    }
    int status = 0;
    // A failed fork, a wait that reports another process, or a child ended by a signal all give
    // -1, so none of them can pass for a body's own result.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
public:
    // The earlier value, if there was one, is saved before the change so the destructor can put it
    // back; a null value unsets the variable instead of setting it.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // A variable that had no value before is unset again, not left set to an empty string.
    ~ScopedEnv() { saved_ ? ::setenv(name_, saved_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used in
    // these tests do.
    const char* name_;
    std::optional<std::string> saved_;
};

// Both locks live in one process on one folder: the second is refused while the first exists, and
// once the first is destroyed a new one is held.
TEST(SingleInstanceLock, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    TempDir dir;
    {
        SingleInstanceLock first(dir.path, false);
        EXPECT_EQ(first.state(), LockState::held) << first.reason();
        SingleInstanceLock second(dir.path, false);
        EXPECT_EQ(second.state(), LockState::heldElsewhere);
    }
    SingleInstanceLock again(dir.path, false);
    EXPECT_EQ(again.state(), LockState::held);
    // Only the permission bits are compared, and they must be exactly read and write for the
    // owner, 0600.
    EXPECT_EQ(fs::status(dir.path + "/vantari.lock").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// An absolute XDG_RUNTIME_DIR is used as it is; unset, empty or relative falls back to a vantari
// folder under XDG_CACHE_HOME.
TEST(SingleInstanceLock, FolderFromTheRuntimeDirElseAPrivateFolderInTheCache) {
    TempDir dir;
    const ScopedEnv cache("XDG_CACHE_HOME", (dir.path + "/cache").c_str());
    {
        const ScopedEnv runtime("XDG_RUNTIME_DIR", "/run/user/1234");
        EXPECT_EQ(*instanceLockFolder(), "/run/user/1234");
    }
    // The cast makes the braced list a list of const char*, so null, empty and relative can share
    // one loop.
    for (const char* unset : {static_cast<const char*>(nullptr), "", "relative/run"}) {
        const ScopedEnv runtime("XDG_RUNTIME_DIR", unset);
        EXPECT_EQ(*instanceLockFolder(), dir.path + "/cache/vantari");
    }
    const ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    ::umask(022);
    // Built without arguments, the lock takes the fallback folder chosen above and creates it,
    // together with the cache folder above it.
    SingleInstanceLock lock;
    EXPECT_EQ(lock.state(), LockState::held) << lock.reason();
    EXPECT_EQ(fs::status(dir.path + "/cache/vantari").permissions() & fs::perms::all,
              fs::perms::owner_all);
    EXPECT_EQ(fs::status(dir.path + "/cache").permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                  fs::perms::others_read | fs::perms::others_exec)
        << "the cache folder itself follows the umask";
}

// Every way the folder or the file can fail to be ours alone gives no lock, never a second
// instance that types, and never a refusal taken for "already running".
TEST(SingleInstanceLock, NoLockUnlessTheFolderAndTheFileAreOursAlone) {
    // Changing an owner to another user and running as that user both need root.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    struct Case {
        const char* name;
        std::function<void(const std::string& folder)> prepare;
        const char* reason;
    };
    // Each case starts from a fresh 0700 folder of ours and spoils one thing; its text only has to
    // appear somewhere in reason().
    const Case cases[] = {
        {"missing folder", [](const std::string& f) { fs::remove(f); }, "No such file"},
        {"folder open to others", [](const std::string& f) { ::chmod(f.c_str(), 0755); },
         "open to other users (mode 0755"},
        {"folder of another user",
         [](const std::string& f) { ASSERT_EQ(::chown(f.c_str(), kOtherUid, kOtherUid), 0); },
         "belongs to another user"},
        {"symbolic link to a private folder",
         [](const std::string& f) {
             // The path now names a link to a folder that is itself private and ours, so only the
             // link makes it fail.
             fs::rename(f, f + ".real");
             fs::create_directory_symlink(f + ".real", f);
         },
         "is not a folder"},
        {"lock file is a symbolic link",
         [](const std::string& f) {
             std::ofstream(f + "/target") << "x";
             fs::create_symlink(f + "/target", f + "/vantari.lock");
         },
         "vantari.lock is a symbolic link"},
        {"lock file of another user",
         [](const std::string& f) {
             std::ofstream(f + "/vantari.lock") << "";
             ASSERT_EQ(::chown((f + "/vantari.lock").c_str(), kOtherUid, kOtherUid), 0);
         },
         "not a regular file of your own"},
        {"lock file is a FIFO",
         [](const std::string& f) { ASSERT_EQ(::mkfifo((f + "/vantari.lock").c_str(), 0600), 0); },
         "not a regular file of your own"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string folder = dir.path + "/run";
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        c.prepare(folder);
        SingleInstanceLock lock(folder, false);
        // Each failure must give unavailable, never heldElsewhere, which would read as another
        // instance already running.
        EXPECT_EQ(lock.state(), LockState::unavailable);
        EXPECT_NE(lock.reason().find(c.reason), std::string::npos) << lock.reason();
    }
    // A folder lookup that already failed is passed through, and its message becomes the reason
    // word for word.
    SingleInstanceLock noFolder(Expected<std::string>::failure("no HOME"), true);
    EXPECT_EQ(noFolder.state(), LockState::unavailable);
    EXPECT_EQ(noFolder.reason(), "no HOME");
}

TEST(SingleInstanceLock, ReadOnlyRuntimeFolderGivesNoLock) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    TempDir dir;
    // The other user must be able to pass through the temporary folder to reach the one below it.
    ASSERT_EQ(::chmod(dir.path.c_str(), 0755), 0);
    const std::string folder = dir.path + "/run";
    // The folder is private and belongs to the user who will open the lock, yet it cannot be
    // written, so only the failed file creation can refuse it.
    ASSERT_EQ(::mkdir(folder.c_str(), 0500), 0);
    ASSERT_EQ(::chown(folder.c_str(), kOtherUid, kOtherUid), 0);
    // Root could write there anyway; an ordinary user cannot.
    const int state = asOtherUser([&] {
        const SingleInstanceLock lock(folder, false);
        // The state is returned only when the reason names the permission error; any other failure
        // gives 99, so it cannot pass as the expected outcome.
        return lock.reason().find("Permission denied") != std::string::npos
                   ? static_cast<int>(lock.state())
                   : 99;
    });
    EXPECT_EQ(state, static_cast<int>(LockState::unavailable));
}

TEST(SingleInstanceLock, AnotherUserPlantingTheFallbackFolderNeitherSharesNorBlocksIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    const ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    for (const bool asSymlink : {false, true}) {
        SCOPED_TRACE(asSymlink ? "symbolic link" : "folder");
        // Sticky and open to all, so the other user can plant an entry under the shared cache
        // folder.
        TempDir dir;  // a shared, sticky folder such as /tmp
        ASSERT_EQ(::chmod(dir.path.c_str(), 01777), 0);
        const ScopedEnv cache("XDG_CACHE_HOME", dir.path.c_str());
        const std::string planted = dir.path + "/vantari";
        ASSERT_EQ(asOtherUser([&] {
                      if (asSymlink) return ::symlink("/tmp", planted.c_str()) == 0 ? 0 : 1;
                      // chmod follows mkdir because the umask may have cleared bits from 0777.
                      if (::mkdir(planted.c_str(), 0777) != 0 || ::chmod(planted.c_str(), 0777))
                          return 1;
                      const int fd =
                          ::open((planted + "/vantari.lock").c_str(), O_RDWR | O_CREAT, 0666);
                      return fd >= 0 ? 0 : 1;
                  }),
                  0);
        SingleInstanceLock lock;
        EXPECT_EQ(lock.state(), LockState::unavailable);
        // The reason must name the planted path, so the user can see which entry is in the way.
        EXPECT_NE(lock.reason().find(planted), std::string::npos) << lock.reason();
    }
}

// The raised signals do not end the test process; each drain returns the one signal raised since
// the drain before it, and 0 when none is waiting.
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
