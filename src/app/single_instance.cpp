/*
 * Takes an exclusive, non-blocking flock on a lock file in a folder private to this user, so a
 * second start of the program can tell that one already runs. The constructor runs in a fixed
 * order: it resolves the folder, opens it without following a link, checks owner and mode through
 * that open descriptor, opens the lock file relative to it, checks the file, then tries the lock.
 * Each failing step sets reason_ and returns, and state_ stays unavailable. held_ keeps the file
 * open, and with it the lock, only when the lock was taken.
 */
#include "app/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/text.h"
#include "common/xdg_dirs.h"

namespace vantari {

namespace {

constexpr char kLockFileName[] = "vantari.lock";

// Keeps only the permission bits as four octal digits; a folder of mode 040755 gives "0755" for
// the message.
std::string modeText(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// The folder must be ours alone: anyone else who can write there could plant the lock file.
Outcome checkPrivateFolder(int fd, const std::string& path) {
    // fstat on the descriptor already opened, so the checks apply to the very folder used
    // afterwards, not to whatever the path names later.
    struct stat info {};
    if (::fstat(fd, &info) != 0) return Outcome::failure(errnoText(path));
    if (info.st_uid != ::geteuid())
        return Outcome::failure(path + " belongs to another user (uid " +
                                std::to_string(info.st_uid) + ")");
    // Any group or other bit fails: 0750 and 0701 are both refused, while 0700 passes.
    if ((info.st_mode & 077) != 0)
        return Outcome::failure(path + " is open to other users (mode " + modeText(info.st_mode) +
                                ", needs 0700)");
    return Outcome::success();
}

Expected<int> openPrivateFolder(const std::string& path, bool create) {
    if (create) {
        std::error_code error;
        // The parents get the process umask, and this error is not checked here: if a parent is
        // still missing, the mkdir below fails and reports it.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        // EEXIST is accepted so an existing folder is reused; whether it is fit is checked only
        // after it is opened.
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            return Expected<int>::failure(errnoText(path));
    }
    // O_NOFOLLOW: a symbolic link put in place of the folder is refused, not followed.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // O_NOFOLLOW gives ELOOP for a final symbolic link, and O_DIRECTORY gives ENOTDIR for a
        // file.
        if (errno == ELOOP || errno == ENOTDIR)
            return Expected<int>::failure(path + " is not a folder (a symbolic link or a file)");
        return Expected<int>::failure(errnoText(path));
    }
    return fd;
}

}  // namespace

Expected<std::string> instanceLockFolder() {
    // A usable runtime folder is returned as it is, with nothing appended; only the cache fallback
    // gets its own vantari subfolder, and a failure of cacheHome is passed on.
    if (auto runtime = xdg::runtimeDir()) return runtime;
    auto cache = xdg::cacheHome();
    if (!cache) return cache;
    return *cache + "/vantari";
}

SingleInstanceLock::SingleInstanceLock()
    : SingleInstanceLock(instanceLockFolder(), !xdg::runtimeDir().ok()) {}

SingleInstanceLock::SingleInstanceLock(const Expected<std::string>& folder, bool createFolder) {
    if (!folder) {
        reason_ = folder.reason();
        return;
    }
    const Expected<int> opened = openPrivateFolder(*folder, createFolder);
    if (!opened) {
        reason_ = opened.reason();
        return;
    }
    const FileDescriptor dir(*opened);
    if (const Outcome checked = checkPrivateFolder(dir.get(), *folder); !checked) {
        reason_ = checked.reason();
        return;
    }
    // Opened relative to the folder just checked, so the file is the one in that folder.
    const std::string path = *folder + "/" + kLockFileName;
    // The file is opened through the checked folder's descriptor, without following a link; the
    // mode 0600 applies only when the file is created here.
    const FileDescriptor& file = held_.emplace(::openat(
        dir.get(), kLockFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    if (!file.valid()) {
        reason_ = errno == ELOOP ? path + " is a symbolic link" : errnoText(path);
        held_.reset();
        return;
    }
    struct stat info {};
    // An existing name may be a FIFO, a device or another user's file, and each of these is
    // refused before any lock is tried.
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        reason_ = path + " is not a regular file of your own";
        held_.reset();
        return;
    }
    int result;
    // LOCK_NB makes flock return at once when the lock is taken; only an interrupted call is
    // retried.
    do {
        result = ::flock(file.get(), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        state_ = State::held;
        return;
    }
    // EWOULDBLOCK means another open of this file holds the lock, so the state is heldElsewhere
    // and reason_ stays empty.
    if (errno == EWOULDBLOCK) {
        state_ = State::heldElsewhere;
    } else {
        reason_ = errnoText(path);
    }
    // Every outcome but held closes the file here, so no descriptor stays open for a lock this
    // object does not hold.
    held_.reset();
}

}  // namespace vantari
