// One Vantari per user session: two would type every number twice.
#pragma once

#include <string>

#include "common/file_descriptor.h"

namespace vantari {

// $XDG_RUNTIME_DIR/vantari.lock, else /tmp/vantari-<uid>.lock.
std::string instanceLockPath();

// Holds an exclusive lock on a file for as long as it lives; the kernel drops the lock when
// the process ends, however it ends.
class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const std::string& path = instanceLockPath());
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // False when another process holds the lock. When the lock file cannot be opened at all,
    // this process is let through: refusing to start would be worse than the rare duplicate.
    bool acquired() const { return acquired_; }

private:
    FileDescriptor fd_;
    bool acquired_ = false;
};

}  // namespace vantari
