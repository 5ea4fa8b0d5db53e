// A private PC/SC stack for tests and demos: a real pcscd with the vsmartcard virtual reader
// driver (vpcd), running in a mount and network namespace of its own, and virtual cards that
// speak the vpcd protocol.
//
// pcscd always serves /run/pcscd/pcscd.comm, and vpcd listens on fixed TCP ports, so a private
// daemon needs private namespaces: PrivatePcscNamespace moves the test process into a new
// mount namespace (a tmpfs on /run/pcscd) and a new network namespace (loopback only). The
// daemon it starts afterwards, the libpcsclite client of the process (the Reader under test),
// child processes such as vantari-probe, and VirtualCard all meet there; the machine's own
// pcscd, if any, is not touched.
//
// Needs root (CAP_SYS_ADMIN and CAP_NET_ADMIN), the pcscd binary and the vpcd driver (Debian
// packages pcscd and vsmartcard-vpcd). Where they are missing, enter()/start() say why, and
// tests skip.
//
// Example (a test; a demo program looks the same):
//
//     std::string why;
//     if (!PrivatePcscNamespace::enter(&why)) GTEST_SKIP() << why;
//     PrivatePcscd pcscd;                        // one vpcd entry: two readers
//     ASSERT_TRUE(pcscd.start(&why)) << why;
//     ... start the Reader or vantari-probe ...
//     VirtualCard card(PrivatePcscd::kSlot0Port, {0xDE, 0xAD, 0xBE, 0xEF});
//     ASSERT_TRUE(card.present(&why)) << why;  // "Virtual PCD 00 00" now has a card
//     ... card.remove(); pcscd.stop(); pcscd.start(&why); ...
//
// From a shell, the same stack (the card tool is vantari-test-card, built beside the tests):
//
//     unshare -m -n sh -c '
//         mount --make-rprivate / && mkdir -p /run/pcscd &&
//         mount -t tmpfs tmpfs /run/pcscd && ip link set lo up
//         pcscd --foreground -c DIR_WITH_A_VPCD_ENTRY &
//         vantari-probe & sleep 2
//         vantari-test-card --port 0x8C7B --uid DEADBEEF --wait-read-ms 10000 --hold-ms 300'
//
// vpcd notices a card on its own polling, sometimes only after several hundred milliseconds:
// hold a card until it was read (VirtualCard::awaitUidRequests, --wait-read-ms) rather than
// for a short fixed time.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vantari::testing {

class PrivatePcscNamespace {
public:
    // Moves the calling thread, and every thread and process it starts afterwards, into new
    // mount and network namespaces: mounts made private, a fresh tmpfs on /run/pcscd, loopback
    // up. Call it from the main thread before starting threads that need the private daemon.
    // Done once per process: later calls give the first outcome. False (with the reason in
    // `whyNot`) when not root or when the kernel refuses; nothing is changed then.
    static bool enter(std::string* whyNot);
};

class PrivatePcscd {
public:
    enum class Readers {
        none,        // an empty reader configuration
        virtualPcd,  // one vpcd entry: "Virtual PCD 00 00" (port 0x8C7B), "... 00 01" (0x8C7C)
    };
    static constexpr std::uint16_t kSlot0Port = 0x8C7B;
    static constexpr std::uint16_t kSlot1Port = 0x8C7C;
    static constexpr const char* kSlot0Name = "Virtual PCD 00 00";
    static constexpr const char* kSlot1Name = "Virtual PCD 00 01";

    // One vpcd entry named as a real reader: pcscd lists its two slots as "<name> 00 00" and
    // "<name> 00 01" (it numbers readers of each name apart), with cards on `port` and
    // `port` + 1.
    struct NamedReader {
        std::string name;
        std::uint16_t port;
    };

    explicit PrivatePcscd(Readers readers = Readers::virtualPcd);
    // Entries in this order, each with a driver file of its own (pcscd keeps one state per
    // driver file).
    explicit PrivatePcscd(std::vector<NamedReader> named);
    // Before the first start(): these entries instead of the readers it was made with.
    void nameReaders(std::vector<NamedReader> named);
    ~PrivatePcscd();  // stops the daemon and removes its files
    PrivatePcscd(const PrivatePcscd&) = delete;
    PrivatePcscd& operator=(const PrivatePcscd&) = delete;

    // Starts `pcscd --foreground -c CONFIG_DIR` (inside the namespaces of the caller, which
    // must have entered PrivatePcscNamespace) and waits up to `timeout` until it serves
    // clients and lists its readers. False with the reason (and the daemon's log) otherwise.
    bool start(std::string* error, std::chrono::milliseconds timeout = std::chrono::seconds(15));
    // SIGTERM, then waits for the daemon to end (SIGKILL after 5 s). Does nothing if stopped.
    void stop();
    bool running() const { return pid_ > 0; }
    // What the daemon printed (stdout and stderr) since it was first started.
    std::string log() const;

    // The binary that start() runs; "pcscd" from PATH, /usr/sbin or /sbin.
    static std::string daemonPath();

    // Waits until the daemon reports `reader` with a card (`present`) or without one. Asks
    // from a child process (vantari-test-pcsc-wait): libpcsclite shares one reader-state buffer
    // among all contexts of a process, so a second thread asking here would race with a
    // Reader under test.
    static bool awaitCard(const std::string& reader, bool present,
                          std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    bool waitUntilServing(std::chrono::milliseconds timeout, std::string* error);

    Readers readers_;
    std::vector<NamedReader> named_;
    std::string dir_;  // temporary: conf/, drivers/ and pcscd.log
    pid_t pid_ = -1;
};

// One contactless card played over the vpcd protocol: connected to a slot's port = in the
// field, closed = taken away. Answers power off/on/reset (no answer), "get ATR" (a contactless
// storage-card ATR), GET UID FF CA 00 00 xx (the UID and the chosen status word, or only the
// status word when it is not 90 00) and any other command with 6D 00.
class VirtualCard {
public:
    VirtualCard(std::uint16_t port, std::vector<std::uint8_t> uid,
                std::uint16_t statusWord = 0x9000);

    // Set before present(). The ATR the card gives (a contactless storage card's unless set).
    void setAtr(std::vector<std::uint8_t> atr) { atr_ = std::move(atr); }
    // The answer to one command other than GET UID (any other gets 6D 00).
    void setAnswer(std::vector<std::uint8_t> command, std::vector<std::uint8_t> response);
    // Leaves the field as soon as GET UID arrives, without answering (a card pulled away
    // during the read).
    void setLeaveOnGetUid(bool leave) { leaveOnGetUid_ = leave; }
    // Every command APDU the card received, in order.
    std::vector<std::vector<std::uint8_t>> commands() const;
    ~VirtualCard();  // remove()
    VirtualCard(const VirtualCard&) = delete;
    VirtualCard& operator=(const VirtualCard&) = delete;

    // Puts the card in the field: connects to 127.0.0.1:port, retrying until vpcd accepts or
    // `timeout` passes, then serves the reader on a thread of its own. False with the reason.
    bool present(std::string* error, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Takes the card away (closes the connection); waits for the serving thread to end.
    void remove();
    // True while connected (false once removed or when the daemon closed the connection).
    bool inField() const { return inField_.load(); }
    // A silent card takes commands and never answers them (a card half out of the field).
    void setSilent(bool silent) { silent_.store(silent); }
    // How many GET UID commands the card has answered (or, when silent, taken).
    int uidRequests() const;
    // Waits until at least `n` GET UID commands were answered.
    bool awaitUidRequests(int n, std::chrono::milliseconds timeout) const;

private:
    void serve();
    static bool isGetUid(const std::vector<std::uint8_t>& command);
    std::vector<std::uint8_t> answer(const std::vector<std::uint8_t>& command);
    void countUidRequest();

    std::uint16_t port_;
    std::vector<std::uint8_t> uid_;
    std::uint16_t statusWord_;
    std::vector<std::uint8_t> atr_;
    std::vector<std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>>> answers_;
    bool leaveOnGetUid_ = false;
    std::vector<std::vector<std::uint8_t>> commands_;  // guarded by mutex_
    int fd_ = -1;
    std::thread thread_;
    std::atomic<bool> inField_{false};
    std::atomic<bool> silent_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable answered_;
    int uidRequests_ = 0;
};

}  // namespace vantari::testing
