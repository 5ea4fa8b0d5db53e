// Loaded into the vantari program with LD_PRELOAD by the benchmarks, so that the parts of a scan
// that are not the program's own can be taken out of the figure measured from outside: each
// GET UID exchange (from SCardConnect to the return of SCardDisconnect) and each absolute
// monotonic sleep (the pacing pauses between keys) is recorded, with its thread, as one line in
// the file named by VANTARI_BENCH_SCAN_CLOCK. Times are CLOCK_MONOTONIC nanoseconds, the clock of
// std::chrono::steady_clock in the benchmark. Without the variable nothing is recorded.
//
// The file is a shared mapping: an 8-byte count of the bytes used, then the lines. Recording is
// a copy into it, with no system call, so that it adds next to nothing to the stretch it times.
//
//   x <pid> <tid> <start> <end>                 one exchange
//   p <pid> <tid> <start> <deadline> <end>      one sleep (a pause may take two)
#include <PCSC/winscard.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    static thread_local const long id = ::syscall(SYS_gettid);
    return id;
}

constexpr std::size_t kLogBytes = std::size_t{16} << 20;

struct Log {
    std::atomic<std::uint64_t>* used = nullptr;  // shared with every process that maps the file
    char* lines = nullptr;
    int pid = 0;
};

Log openLog() {
    Log log;
    const char* path = std::getenv("VANTARI_BENCH_SCAN_CLOCK");
    if (path == nullptr) return log;
    const int fd = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return log;
    // The same size in every process that loads this library: a child's ftruncate cuts nothing.
    void* mapped = ::ftruncate(fd, static_cast<off_t>(kLogBytes)) == 0
                       ? ::mmap(nullptr, kLogBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                       : MAP_FAILED;
    ::close(fd);
    if (mapped == MAP_FAILED) return log;
    static_assert(std::atomic<std::uint64_t>::is_always_lock_free);
    log.used = static_cast<std::atomic<std::uint64_t>*>(mapped);
    log.lines = static_cast<char*>(mapped) + sizeof(std::uint64_t);
    log.pid = ::getpid();
    return log;
}

// Opened as the library loads, before the program's first scan.
const Log theLog = openLog();

void record(const char* line, int length) {
    if (theLog.used == nullptr || length <= 0) return;
    const auto size = static_cast<std::uint64_t>(length);
    const std::uint64_t at = theLog.used->fetch_add(size);
    if (at + size > kLogBytes - sizeof(std::uint64_t)) return;
    std::memcpy(theLog.lines + at, line, size);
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
            std::snprintf(line, sizeof line, "x %d %ld %lld %lld\n", theLog.pid, threadId(),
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
        std::snprintf(line, sizeof line, "p %d %ld %lld %lld %lld\n", theLog.pid, threadId(),
                      static_cast<long long>(start), static_cast<long long>(toNs(*request)),
                      static_cast<long long>(nowNs()));
    record(line, n);
    return rv;
}

}  // extern "C"
