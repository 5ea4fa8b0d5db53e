#include "app/signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace vantari {

namespace {

// The one piece of state a signal handler may reach: the write end of the pipe.
volatile std::sig_atomic_t gWriteFd = -1;

extern "C" void onSignal(int signal) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signal);
    if (gWriteFd >= 0) {
        [[maybe_unused]] const auto ignored = ::write(gWriteFd, &byte, 1);
    }
    errno = savedErrno;
}

void setHandler(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

}  // namespace

SignalPipe::SignalPipe() {
    if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) {
        fds_[0] = fds_[1] = -1;
        return;
    }
    gWriteFd = fds_[1];
    setHandler(SIGTERM, onSignal);
    setHandler(SIGINT, onSignal);
    // The terminal or the session going away: the same orderly end, settings written.
    setHandler(SIGHUP, onSignal);
}

SignalPipe::~SignalPipe() {
    if (fds_[0] < 0) return;
    setHandler(SIGTERM, SIG_DFL);
    setHandler(SIGINT, SIG_DFL);
    setHandler(SIGHUP, SIG_DFL);
    gWriteFd = -1;
    ::close(fds_[0]);
    ::close(fds_[1]);
}

int SignalPipe::drain() {
    int last = 0;
    unsigned char byte = 0;
    while (::read(fds_[0], &byte, 1) == 1) last = byte;
    return last;
}

}  // namespace vantari
