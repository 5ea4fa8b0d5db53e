/*
 * Sets up a private pcscd for tests. enter() moves the process once into fresh mount and network
 * namespaces. PrivatePcscd writes a configuration directory under /tmp, forks the daemon with its
 * output sent to a log there, and polls until the daemon lists the expected readers. Every
 * reader-state question goes through a forked vantari-test-pcsc-wait child, so no second
 * libpcsclite client runs in this process. The temporary directory outlives stop() and is reused
 * by the next start(), so the configuration stays and the log accumulates; only the destructor
 * removes it.
 */
#include <errno.h>
#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "private_pcsc.h"

namespace vantari::testing {

namespace {

constexpr char kRunDir[] = "/run/pcscd";
constexpr char kSocket[] = "/run/pcscd/pcscd.comm";

// Formats a failure with the current errno, so call it before anything else can change errno.
std::string errnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

bool bringLoopbackUp(std::string* why) {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *why = errnoText("socket");
        return false;
    }
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool ok = ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    if (ok) {
        request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP | IFF_RUNNING);
        ok = ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    }
    if (!ok) *why = errnoText("bringing loopback up");
    close(fd);
    return ok;
}

// Runs at most once, from enter(). Root is checked first because unshare with these flags needs
// CAP_SYS_ADMIN.
bool enterOnce(std::string* why) {
    if (geteuid() != 0) {
        *why = "a private pcscd needs root (mount and network namespaces)";
        return false;
    }
    if (unshare(CLONE_NEWNS | CLONE_NEWNET) != 0) {
        *why = errnoText("unshare(CLONE_NEWNS | CLONE_NEWNET)");
        return false;
    }
    // Recursive private propagation keeps the tmpfs mounted next from showing up in the host's
    // mount namespace.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        *why = errnoText("making mounts private");
        return false;
    }
    std::error_code ec;
    // Errors are ignored here; if the directory is missing, the mount below fails and reports it.
    std::filesystem::create_directories(kRunDir, ec);
    if (mount("tmpfs", kRunDir, "tmpfs", MS_NOSUID | MS_NODEV, "mode=0755") != 0) {
        *why = errnoText("mounting a tmpfs on /run/pcscd");
        return false;
    }
    if (!bringLoopbackUp(why)) return false;
    // The client library would follow this to another daemon.
    unsetenv("PCSCLITE_CSOCK_NAME");
    return true;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs vantari-test-pcsc-wait with `args`; true when it reports the state reached.
bool runWaitHelper(std::vector<std::string> args) {
    // Non-const storage because execv takes char* const[]; the path is fixed at build time.
    static char helper[] = VANTARI_TEST_PCSC_WAIT;
    std::vector<char*> argv = {helper};
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // The helper dies with this process; the getppid check covers a parent that died before
        // prctl took effect.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0) return false;
    int status = 0;
    // Retries when a signal interrupts the wait. A child that failed to exec exits 127 and counts
    // as not reached, like a timeout (1) or bad arguments (2).
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool PrivatePcscNamespace::enter(std::string* whyNot) {
    static std::once_flag once;
    static bool entered = false;
    static std::string reason;
    // call_once makes the namespace switch happen once even with concurrent callers; the outcome
    // and reason are kept so every later call reports the same.
    std::call_once(once, [] { entered = enterOnce(&reason); });
    if (!entered && whyNot != nullptr) *whyNot = reason;
    return entered;
}

PrivatePcscd::PrivatePcscd(Readers readers) : readers_(readers) {}

PrivatePcscd::PrivatePcscd(std::vector<NamedReader> named)
    : readers_(Readers::virtualPcd), named_(std::move(named)) {}

void PrivatePcscd::nameReaders(std::vector<NamedReader> named) {
    readers_ = Readers::virtualPcd;
    named_ = std::move(named);
}

PrivatePcscd::~PrivatePcscd() {
    stop();
    // Set only after a first start(). Removing it also removes the log, so read log() before
    // destruction.
    if (!dir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
}

std::string PrivatePcscd::daemonPath() {
    // The first executable candidate wins; otherwise the bare name is returned and start() falls
    // back to a PATH search.
    for (const char* candidate : {"/usr/sbin/pcscd", "/sbin/pcscd", "/usr/local/sbin/pcscd"}) {
        if (access(candidate, X_OK) == 0) return candidate;
    }
    return "pcscd";
}

std::string PrivatePcscd::log() const {
    return dir_.empty() ? std::string() : readFile(dir_ + "/pcscd.log");
}

bool PrivatePcscd::start(std::string* error, std::chrono::milliseconds timeout) {
    if (running()) return true;
    // The directory is created on the first start() only; a restart reuses its configuration and
    // appends to the same log.
    if (dir_.empty()) {
        char pattern[] = "/tmp/vantari-pcscd-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            *error = errnoText("mkdtemp");
            return false;
        }
        dir_ = pattern;
        std::filesystem::create_directory(dir_ + "/conf");
        if (!named_.empty()) {
            std::filesystem::create_directory(dir_ + "/drivers");
            for (std::size_t i = 0; i < named_.size(); ++i) {
                // pcscd reads the entries in file name order.
                const std::string file = (i < 10 ? "0" : "") + std::to_string(i) + "-vpcd";
                // Each entry gets its own copy of the driver, because pcscd keeps one state per
                // driver file.
                const std::string driver = dir_ + "/drivers/vpcd" + std::to_string(i) + ".so";
                std::error_code ec;
                std::filesystem::copy_file("/usr/lib/pcsc/drivers/serial/libifdvpcd.so", driver,
                                           ec);
                const std::string port = std::to_string(named_[i].port);
                std::ofstream conf(dir_ + "/conf/" + file);
                // The entry's port goes into both DEVICENAME and CHANNELID; its two slots take
                // cards on port and port + 1.
                conf << "FRIENDLYNAME \"" << named_[i].name << "\"\n"
                     << "DEVICENAME   /dev/null:" << port << "\n"
                     << "LIBPATH      " << driver << "\n"
                     << "CHANNELID    " << port << "\n";
            }
        } else if (readers_ == Readers::virtualPcd) {
            std::ofstream conf(dir_ + "/conf/vpcd");
            conf << "FRIENDLYNAME \"Virtual PCD\"\n"
                    "DEVICENAME   /dev/null:0x8C7B\n"
                    "LIBPATH      /usr/lib/pcsc/drivers/serial/libifdvpcd.so\n"
                    "CHANNELID    0x8C7B\n";
        }
    }
    // Left behind by a daemon that did not end cleanly; the directory is ours alone.
    unlink(kSocket);
    unlink("/run/pcscd/pcscd.pid");

    const std::string binary = daemonPath();
    const std::string conf = dir_ + "/conf";
    const std::string logPath = dir_ + "/pcscd.log";
    // O_APPEND keeps earlier runs' output. O_CLOEXEC keeps the descriptor out of other children,
    // while the dup2 copies in the daemon stay open across exec.
    const int logFd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (logFd < 0) {
        *error = errnoText("opening the daemon log");
        return false;
    }
    std::vector<char*> argv = {const_cast<char*>(binary.c_str()), const_cast<char*>("--foreground"),
                               const_cast<char*>("-c"), const_cast<char*>(conf.c_str()), nullptr};
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);
        sigset_t none;
        sigemptyset(&none);
        // The blocked-signal mask survives exec; clearing it makes sure pcscd receives the SIGTERM
        // that stop() sends.
        sigprocmask(SIG_SETMASK, &none, nullptr);
        dup2(logFd, STDOUT_FILENO);
        dup2(logFd, STDERR_FILENO);
        execv(argv[0], argv.data());
        // Reached only when execv failed, for example when daemonPath() returned the bare "pcscd";
        // this call searches PATH.
        execvp("pcscd", argv.data());
        _exit(127);
    }
    close(logFd);
    if (pid < 0) {
        *error = errnoText("fork");
        return false;
    }
    pid_ = pid;
    // On failure the daemon is stopped and its log is appended to the reason.
    if (!waitUntilServing(timeout, error)) {
        stop();
        *error += "\n--- pcscd log ---\n" + log();
        return false;
    }
    return true;
}

bool PrivatePcscd::waitUntilServing(std::chrono::milliseconds timeout, std::string* error) {
    // Each vpcd entry shows two slots: three named entries mean 6 readers, the default entry 2,
    // and Readers::none 0.
    const int wanted = !named_.empty()                   ? 2 * static_cast<int>(named_.size())
                       : readers_ == Readers::virtualPcd ? 2
                                                         : 0;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // A daemon that already exited is reaped here and reported with its raw wait status.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            *error = "pcscd ended at start-up (status " + std::to_string(status) + ")";
            return false;
        }
        // The socket check avoids spawning the helper before the daemon listens; the helper gets
        // 200 ms per try.
        if (access(kSocket, F_OK) == 0 &&
            runWaitHelper({"--timeout-ms", "200", "--readers", std::to_string(wanted)})) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    *error = "pcscd did not serve " + std::to_string(wanted) + " readers in time";
    return false;
}

bool PrivatePcscd::awaitCard(const std::string& reader, bool present,
                             std::chrono::milliseconds timeout) {
    // Runs the helper for the whole timeout in one go; it also returns false when the helper
    // cannot be started.
    return runWaitHelper({"--timeout-ms", std::to_string(timeout.count()),
                          present ? "--present" : "--absent", reader});
}

void PrivatePcscd::stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    // Polls every 20 ms; a waitpid error ends the loop just as a reaped child does.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Reset even after SIGKILL, so running() is false and a later start() can fork anew.
    pid_ = -1;
}

}  // namespace vantari::testing
