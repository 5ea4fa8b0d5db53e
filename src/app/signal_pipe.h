// Turns SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, a closed terminal) into a readable file
// descriptor, so the event loop can end the process the orderly way instead of dying inside a
// signal handler.
#pragma once

namespace vantari {

class SignalPipe {
public:
    // Installs the handlers for SIGTERM, SIGINT and SIGHUP. One instance per process.
    SignalPipe();
    ~SignalPipe();  // restores the default handlers
    SignalPipe(const SignalPipe&) = delete;
    SignalPipe& operator=(const SignalPipe&) = delete;

    // Becomes readable when a signal arrived; -1 when the pipe could not be made.
    int readFd() const { return fds_[0]; }
    // Empties the pipe; returns the last signal number read, 0 when none.
    int drain();

private:
    int fds_[2] = {-1, -1};
};

}  // namespace vantari
