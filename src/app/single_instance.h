// One Vantari per user session: two would type every number twice.
#pragma once

#include <optional>
#include <string>

#include "common/file_descriptor.h"
#include "common/outcome.h"

namespace vantari {

// The folder that holds the lock: $XDG_RUNTIME_DIR when it is set, else $XDG_CACHE_HOME/vantari
// (~/.cache/vantari), created with mode 0700 when missing. Either way it is used only when it is
// a real folder (not a symbolic link) owned by this user and closed to everyone else (no group
// or other permission bits); nothing is ever placed in a folder others share.
Expected<std::string> instanceLockFolder();

// Holds an exclusive lock on "vantari.lock" in a folder for as long as it lives; the kernel
// drops the lock when the process ends, however it ends.
class SingleInstanceLock {
public:
    enum class State {
        held,           // this process is the one instance
        heldElsewhere,  // another process of this user holds it: that one is running
        unavailable,    // no lock could be taken (see reason()); typing would risk a second typist
    };

    // The lock in instanceLockFolder().
    SingleInstanceLock();
    // The lock in `folder` (a failure gives unavailable with its reason). With
    // `createFolder`, a missing folder is made with mode 0700 (its parents with the umask).
    SingleInstanceLock(const Expected<std::string>& folder, bool createFolder);
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    State state() const { return state_; }
    // Why the lock is unavailable; empty otherwise.
    const std::string& reason() const { return reason_; }

private:
    std::optional<FileDescriptor> held_;
    State state_ = State::unavailable;
    std::string reason_;
};

}  // namespace vantari
