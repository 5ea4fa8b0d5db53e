// An owned POSIX file descriptor, and writing all of a buffer to one.
#pragma once

#include <string_view>

namespace vantari {

// Closes the descriptor it holds when it goes; -1 holds nothing.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

// Writes all of `data`, retrying short writes and interruptions. False on any failure.
bool writeAll(int fd, std::string_view data);

}  // namespace vantari
