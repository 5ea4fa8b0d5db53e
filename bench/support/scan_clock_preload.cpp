// Loaded into the vantari program with LD_PRELOAD by the benchmarks, so that the parts of a scan
// that are not the program's own can be taken out of the figure measured from outside: each
// GET UID exchange (from SCardConnect to the return of SCardDisconnect) and each absolute
// monotonic sleep (the pacing pauses between keys) is written, with its thread, as one line to
// the file named by VANTARI_BENCH_SCAN_CLOCK. Times are CLOCK_MONOTONIC nanoseconds, the clock of
// std::chrono::steady_clock in the benchmark. Without the variable nothing is written.
//
//   x <pid> <tid> <start> <end>                 one exchange
//   p <pid> <tid> <start> <deadline> <end>      one pause
#include <PCSC/winscard.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

std::int64_t nowNs() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

std::int64_t toNs(const timespec& ts) {
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

long threadId() {
    return ::syscall(SYS_gettid);
}

// One write per record on an O_APPEND descriptor, so lines of threads never interleave.
void record(const char* line, int length) {
    static const int fd = [] {
        const char* path = std::getenv("VANTARI_BENCH_SCAN_CLOCK");
        return path ? ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600) : -1;
    }();
    if (fd < 0 || length <= 0) return;
    [[maybe_unused]] const ssize_t written = ::write(fd, line, static_cast<std::size_t>(length));
}

template <typename F>
F next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

thread_local std::int64_t exchangeStart = 0;

}  // namespace

extern "C" {

LONG SCardConnect(SCARDCONTEXT context, LPCSTR reader, DWORD shareMode, DWORD protocols,
                  LPSCARDHANDLE card, LPDWORD activeProtocol) {
    using Fn = LONG (*)(SCARDCONTEXT, LPCSTR, DWORD, DWORD, LPSCARDHANDLE, LPDWORD);
    static const Fn real = next<Fn>("SCardConnect");
    exchangeStart = nowNs();
    return real(context, reader, shareMode, protocols, card, activeProtocol);
}

LONG SCardDisconnect(SCARDHANDLE card, DWORD disposition) {
    using Fn = LONG (*)(SCARDHANDLE, DWORD);
    static const Fn real = next<Fn>("SCardDisconnect");
    const LONG rv = real(card, disposition);
    if (exchangeStart != 0) {
        char line[96];
        const int n =
            std::snprintf(line, sizeof line, "x %d %ld %lld %lld\n", ::getpid(), threadId(),
                          static_cast<long long>(exchangeStart), static_cast<long long>(nowNs()));
        record(line, n);
        exchangeStart = 0;
    }
    return rv;
}

int clock_nanosleep(clockid_t clock, int flags, const timespec* request, timespec* remain) {
    using Fn = int (*)(clockid_t, int, const timespec*, timespec*);
    static const Fn real = next<Fn>("clock_nanosleep");
    if (clock != CLOCK_MONOTONIC || !(flags & TIMER_ABSTIME) || request == nullptr)
        return real(clock, flags, request, remain);
    const std::int64_t start = nowNs();
    const int rv = real(clock, flags, request, remain);
    char line[112];
    const int n =
        std::snprintf(line, sizeof line, "p %d %ld %lld %lld %lld\n", ::getpid(), threadId(),
                      static_cast<long long>(start), static_cast<long long>(toNs(*request)),
                      static_cast<long long>(nowNs()));
    record(line, n);
    return rv;
}

}  // extern "C"
