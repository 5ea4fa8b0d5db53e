// vantari-probe as a person runs it, on a real pcscd with the vpcd virtual reader.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "real_stack.h"

namespace vantari::testing {
namespace {

using namespace std::chrono_literals;

// vantari-probe as a child process whose standard output is read line by line.
class ProbeProcess {
public:
    // Forks, then execs the probe at VANTARI_PROBE_PATH with `args`, its standard output going
    // into a pipe whose read end becomes out_. Returns false with `error` set when pipe2 or fork
    // fails. `args` is taken by value because execv needs mutable char* from arg.data().
    bool start(std::string* error, std::vector<std::string> args = {}) {
        int fds[2];
        // O_CLOEXEC keeps both pipe ends out of the exec'd program, apart from the descriptor dup2
        // makes into its stdout.
        if (pipe2(fds, O_CLOEXEC) != 0) {
            *error = "pipe2 failed";
            return false;
        }
        // Taken before fork, so the child can tell whether its parent had already died before
        // PR_SET_PDEATHSIG took effect.
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            // SIGKILLs the probe if the test process dies, so no probe outlives a crashed test.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // If the parent exited between fork and prctl, the death signal will never come, so
            // the child quits at once instead.
            if (getppid() != parent) _exit(127);
            // Clears the signal mask inherited from the test process, so the SIGINT and SIGTERM
            // sent by stopWith reach the probe.
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            dup2(fds[1], STDOUT_FILENO);
            std::vector<char*> argv{const_cast<char*>(VANTARI_PROBE_PATH)};
            for (std::string& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            execv(VANTARI_PROBE_PATH, argv.data());
            // Reached only when execv failed; 127 is the exit status the parent then sees.
            _exit(127);
        }
        // The parent must drop its copy of the write end, or read on out_ would never see end of
        // file after the probe exits.
        close(fds[1]);
        out_ = fds[0];
        // On fork failure pid_ is negative, so the destructor skips kill and waitpid but still
        // closes out_.
        if (pid_ < 0) *error = "fork failed";
        return pid_ > 0;
    }

    // Kills and reaps a probe still running, so no stray process or zombie is left. awaitExit sets
    // pid_ to -1 after reaping, so an exited probe is not signalled again.
    ~ProbeProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }

    // The next line without its newline, or "" when none came in time (or output ended).
    std::string nextLine(std::chrono::milliseconds timeout = 15s) {
        // One deadline bounds the whole call, however many reads it takes.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            // A complete line already buffered is returned without waiting. Bytes after the
            // newline stay in buffer_ for the next call or for rest().
            const auto newline = buffer_.find('\n');
            if (newline != std::string::npos) {
                std::string line = buffer_.substr(0, newline);
                buffer_.erase(0, newline + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return "";
            pollfd p{out_, POLLIN, 0};
            // poll waits only the time left: with the 15 s default and 10 s already spent, it
            // waits at most 5 s. Timeout, poll error and end of output all give "", and a partial
            // line stays buffered.
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return "";
            char chunk[512];
            const ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0) return "";
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // Sends `signal`; returns the exit status, or -1 if it did not exit normally in time.
    int stopWith(int signal) {
        kill(pid_, signal);
        // With the 5 s limit, a probe that ignores the signal yields -1 and stays in pid_, so the
        // destructor later SIGKILLs it.
        return awaitExit(5s);
    }

    // The exit status once the process has ended by itself, or -1 if it did not in time.
    int awaitExit(std::chrono::milliseconds limit) {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        // Polls every 20 ms with WNOHANG, so the test never blocks past the deadline on a probe
        // that hangs.
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) return -1;
            std::this_thread::sleep_for(20ms);
        }
        pid_ = -1;
        // Death by a signal yields -1, the same as a timeout.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // What is left in the pipe after the process ended.
    std::string rest() {
        // Starts with bytes nextLine read but did not return, then reads to end of file. That read
        // blocks until the probe has closed its stdout, so call this only after the process has
        // ended.
        std::string all = buffer_;
        char chunk[512];
        ssize_t n;
        while ((n = read(out_, chunk, sizeof chunk)) > 0)
            all.append(chunk, static_cast<std::size_t>(n));
        return all;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
};

class ProbeRealStackTest : public RealStackTest {
protected:
    std::string error_;
};

// Runs the probe with no arguments on the default two-slot pcscd. It prints one status line, then
// for each card a card line and its format lines, and exits 0 on SIGINT with nothing more written.
TEST_F(ProbeRealStackTest, PrintsStatusAndCardsThenExitsOnSigint) {
    PrivatePcscd pcscd;
    ASSERT_TRUE(pcscd.start(&error_)) << error_;
    ProbeProcess probe;
    ASSERT_TRUE(probe.start(&error_)) << error_;
    // Tab-separated fields: line kind, reader count, status text.
    EXPECT_EQ(probe.nextLine(), "status\t2\t2 readers connected");

    struct Case {
        std::vector<std::uint8_t> uid;
        const char* line;
    };
    // For DE:AD:BE:EF the two decimals are the UID read as one big-endian number, 0xDEADBEEF =
    // 3735928559, and byte-reversed, 0xEFBEADDE = 4022250974.
    const Case cases[] = {
        {{0xDE, 0xAD, 0xBE, 0xEF}, "card\tVirtual PCD 00 00\tDE:AD:BE:EF\t3735928559\t4022250974"},
        {{0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66},
         "card\tVirtual PCD 00 00\t04:11:22:33:44:55:66\t1144738493519206\t28804199028494596"},
        {{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A},
         "card\tVirtual PCD 00 00\t01:02:03:04:05:06:07:08:09:0A\t4759477275222530853130"
         "\t47390263963055590408705"},
    };
    for (const auto& c : cases) {
        // Each card goes on slot 0. At the end of the iteration it is removed and awaited gone, so
        // the next card is a fresh arrival.
        VirtualCard card(PrivatePcscd::kSlot0Port, c.uid);
        ASSERT_TRUE(card.present(&error_)) << error_;
        EXPECT_EQ(probe.nextLine(), c.line);
        // Then one line per format: both byte orders each, the Odoo badge once where it fits.
        const std::size_t formatLines = c.uid.size() <= 7 ? 11 : 10;
        // Checks only that the line starts with "format\t". An empty result from a timeout fails
        // here, and so does a missing line.
        for (std::size_t i = 0; i < formatLines; ++i)
            EXPECT_EQ(probe.nextLine().rfind("format\t", 0), 0u) << "format line " << i;
        removeAndSettle(card, PrivatePcscd::kSlot0Name);
    }

    // rest() is empty only if the probe wrote nothing after the last format line.
    EXPECT_EQ(probe.stopWith(SIGINT), 0);
    EXPECT_EQ(probe.rest(), "");
}

// Prints the time from SIGTERM to exit (a figure, not a limit) and returns the exit status.
int timedSigterm(ProbeProcess& probe, const char* situation) {
    // The figure includes stopWith's wait, so a probe that never exits shows about 5000 ms and
    // returns -1.
    const auto sent = std::chrono::steady_clock::now();
    const int status = probe.stopWith(SIGTERM);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - sent);
    std::printf("[ FIGURE   ] vantari-probe, SIGTERM to exit %s: %lld ms\n", situation,
                static_cast<long long>(took.count()));
    return status;
}

// Two phases, each with its own pcscd. First, a card on slot 1 that never answers must be reported
// and must not delay exit on SIGTERM. Then pcscd is stopped under a running probe, which must
// report the service gone and still exit 0.
TEST_F(ProbeRealStackTest, ASilentCardIsReportedAndNeitherItNorADownServiceHoldsUpSigterm) {
    {
        PrivatePcscd pcscd;
        ASSERT_TRUE(pcscd.start(&error_)) << error_;
        ProbeProcess probe;
        ASSERT_TRUE(probe.start(&error_)) << error_;
        EXPECT_EQ(probe.nextLine(), "status\t2\t2 readers connected");
        VirtualCard card(PrivatePcscd::kSlot1Port, {0xDE, 0xAD});
        card.setSilent(true);
        ASSERT_TRUE(card.present(&error_)) << error_;
        // Waits until the probe's UID request has reached the silent card, then allows only 5 s
        // for the not-answering status.
        ASSERT_TRUE(card.awaitUidRequests(1, 15s));
        EXPECT_EQ(probe.nextLine(5s), "status\t2\tCard not answering on Virtual PCD 00 01");
        EXPECT_EQ(timedSigterm(probe, "with a silent card"), 0) << "exit held up by the card";
    }
    PrivatePcscd pcscd;
    ASSERT_TRUE(pcscd.start(&error_)) << error_;
    ProbeProcess probe;
    ASSERT_TRUE(probe.start(&error_)) << error_;
    EXPECT_EQ(probe.nextLine(), "status\t2\t2 readers connected");
    pcscd.stop();
    // Said at once, not after a second of the wait's transport error.
    EXPECT_EQ(probe.nextLine().rfind("status\t0\tPC/SC unavailable: ", 0), 0u);
    EXPECT_EQ(timedSigterm(probe, "with the card service down"), 0);
}

// --find as a person uses it: a card already on the reader, or one tapped while it waits.
TEST_F(ProbeRealStackTest, FindNamesTheFormatOfANumberFromTheCardOnTheReader) {
    PrivatePcscd pcscd;
    ASSERT_TRUE(pcscd.start(&error_)) << error_;
    struct Case {
        std::string number;
        bool tapLate;  // the card comes after the probe started waiting
        int status;
        std::string output;
    };
    // Each row has a number as a person would type it, and the exit status and output --find gives
    // for the card DE:AD:BE:EF. "ef:be:ad:de" is those bytes reversed, in lower-case hex with
    // colons, matching the expected hexCase=lower hexSeparator=colon. A number no format produces
    // exits 1 with a message.
    const Case cases[] = {
        {"0011386607", false, 0, "numberFormat=lowest3 byteOrder=normal padWidth=10\n"},
        {"ef:be:ad:de", true, 0,
         "numberFormat=hex byteOrder=reversed hexCase=lower hexSeparator=colon\n"},
        {"041DEADBEEF", false, 0, "numberFormat=odooBadge\n"},
        {"12345", false, 1, "No number format makes 12345 from the card DE:AD:BE:EF.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // A fresh card on slot 1 for each row; removeAndSettle at the end of the row leaves the
        // slot empty for the next.
        VirtualCard card(PrivatePcscd::kSlot1Port, {0xDE, 0xAD, 0xBE, 0xEF});
        if (!c.tapLate) {
            ASSERT_TRUE(card.present(&error_)) << error_;
            // Waits until pcscd sees the card, so the probe starts with the card already on the
            // reader.
            ASSERT_TRUE(PrivatePcscd::awaitCard(PrivatePcscd::kSlot1Name, true));
        }
        ProbeProcess probe;
        ASSERT_TRUE(probe.start(&error_, {"--find", c.number})) << error_;
        if (c.tapLate) {
            // The half second gives the probe time to begin waiting before the card arrives; it is
            // a delay, not a synchronisation.
            std::this_thread::sleep_for(500ms);
            ASSERT_TRUE(card.present(&error_)) << error_;
        }
        // --find exits by itself; once awaitExit has reaped it, rest() returns its whole output.
        EXPECT_EQ(probe.awaitExit(15s), c.status);
        EXPECT_EQ(probe.rest(), c.output);
        removeAndSettle(card, PrivatePcscd::kSlot1Name);
    }
}

TEST_F(ProbeRealStackTest, EmptyConfigurationAndSigterm) {
    PrivatePcscd pcscd(PrivatePcscd::Readers::none);
    ASSERT_TRUE(pcscd.start(&error_)) << error_;
    ProbeProcess probe;
    ASSERT_TRUE(probe.start(&error_)) << error_;
    // With no readers configured, the first status line has count 0.
    EXPECT_EQ(probe.nextLine(), "status\t0\tNo reader connected");
    EXPECT_EQ(probe.stopWith(SIGTERM), 0);
}

// --readers: a YubiKey-like token and a badge on named readers, one line per slot; the exit
// status says whether any slot reads badges.
TEST_F(ProbeRealStackTest, ReadersDescribesEachSlotAndExitsByWhetherABadgeReaderIsThere) {
    const std::vector<std::uint8_t> tokenAtr = {0x3B, 0xFD, 0x13, 0x00, 0x00, 0x81, 0x31, 0xFE,
                                                0x15, 0x80, 0x73, 0xC0, 0x21, 0xC0, 0x57, 0x59,
                                                0x75, 0x62, 0x69, 0x4B, 0x65, 0x79, 0x40};
    // Each reader name gives two slots, "00 00" on its port and "00 01" on the next port. So
    // 0x8C7C is the second Yubico slot and 0x8C8C the second ACR122U slot.
    PrivatePcscd pcscd(
        {{"Yubico YubiKey OTP+FIDO+CCID", 0x8C7B}, {"ACS ACR122U PICC Interface", 0x8C8B}});
    ASSERT_TRUE(pcscd.start(&error_)) << error_;
    std::vector<std::unique_ptr<VirtualCard>> tokens;
    // Tokens that answer status word 6D00 sit on both Yubico slots and on the ACR122U's second
    // slot; the badge takes the ACR122U's first slot.
    for (const std::uint16_t port : std::initializer_list<std::uint16_t>{0x8C7B, 0x8C7C, 0x8C8C}) {
        tokens.push_back(
            std::make_unique<VirtualCard>(port, std::vector<std::uint8_t>{0x01}, 0x6D00));
        tokens.back()->setAtr(tokenAtr);
        ASSERT_TRUE(tokens.back()->present(&error_)) << error_;
    }
    VirtualCard badge(0x8C8B, {0xDE, 0xAD, 0xBE, 0xEF});
    ASSERT_TRUE(badge.present(&error_)) << error_;
    ASSERT_TRUE(PrivatePcscd::awaitCard("ACS ACR122U PICC Interface 00 00", true));
    ASSERT_TRUE(PrivatePcscd::awaitCard("ACS ACR122U PICC Interface 00 01", true));
    ASSERT_TRUE(PrivatePcscd::awaitCard("Yubico YubiKey OTP+FIDO+CCID 00 01", true));

    // The ATR shown as upper-case hex bytes joined by colons, the way the probe prints it.
    const std::string tokenAtrText =
        "3B:FD:13:00:00:81:31:FE:15:80:73:C0:21:C0:57:59:75:62:69:4B:65:79:40";
    const std::string badgeAtrText = "3B:8F:80:01:80:4F:0C:A0:00:00:03:06:03:00:01:00:00:00:00:6A";
    ProbeProcess probe;
    ASSERT_TRUE(probe.start(&error_, {"--readers"})) << error_;
    // Exits 0 because at least one slot holds a badge.
    EXPECT_EQ(probe.awaitExit(15s), 0);
    // The driver is found by name: Debian's libccid lists "Yubico YubiKey CCID".
    const std::string ccid =
        "ifd-ccid.bundle\trefused (ifdDriverOptions 0x0000: bit 0x0001 not set)";
    // One line per slot, in pcscd's listing order. The tab fields are: name, interface kind, ATR,
    // the card's reply (status word, with the UID after 90 00), driver bundle, and the driver's
    // verdict.
    EXPECT_EQ(probe.rest(),
              "reader\tYubico YubiKey OTP+FIDO+CCID 00 00\tcontact\t" + tokenAtrText + "\t6D 00\t" +
                  ccid +
                  "\n"
                  "reader\tYubico YubiKey OTP+FIDO+CCID 00 01\tcontact\t" +
                  tokenAtrText + "\t6D 00\t" + ccid +
                  "\n"
                  "reader\tACS ACR122U PICC Interface 00 00\tcontactless\t" +
                  badgeAtrText +
                  "\t90 00 DE:AD:BE:EF\tifd-ccid.bundle\trefused (ifdDriverOptions 0x0000: bit "
                  "0x0001 not set)\n"
                  "reader\tACS ACR122U PICC Interface 00 01\tcontact\t" +
                  tokenAtrText +
                  "\t6D 00\tifd-ccid.bundle\trefused (ifdDriverOptions 0x0000: bit 0x0001 not "
                  "set)\n");

    badge.remove();  // only tokens left, and an empty slot
    ASSERT_TRUE(PrivatePcscd::awaitCard("ACS ACR122U PICC Interface 00 00", false));
    ProbeProcess again;
    ASSERT_TRUE(again.start(&error_, {"--readers"})) << error_;
    // The ACR122U slot 00 00 is empty now, and an empty slot still counts as a badge reader.
    EXPECT_EQ(again.awaitExit(15s), 0) << "an empty slot is a badge reader";
    tokens.push_back(
        std::make_unique<VirtualCard>(0x8C8B, std::vector<std::uint8_t>{0x01}, 0x6D00));
    tokens.back()->setAtr(tokenAtr);
    ASSERT_TRUE(tokens.back()->present(&error_)) << error_;
    ASSERT_TRUE(PrivatePcscd::awaitCard("ACS ACR122U PICC Interface 00 00", true));
    ProbeProcess none;
    ASSERT_TRUE(none.start(&error_, {"--readers"})) << error_;
    // After a token takes ACR122U slot 00 00, every slot holds a token, so --readers exits 1.
    EXPECT_EQ(none.awaitExit(15s), 1) << "only tokens";
}

}  // namespace
}  // namespace vantari::testing
