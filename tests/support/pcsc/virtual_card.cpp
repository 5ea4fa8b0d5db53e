/*
 * Plays a contactless card to vpcd over TCP, where each message in either direction is a two-byte
 * big-endian length followed by the payload. present() connects to the slot's port on loopback and
 * starts serve() on a thread. serve() reads messages until the connection ends, answers one-byte
 * control messages and APDUs, records every APDU and counts GET UID requests. commands_ and
 * uidRequests_ are shared with the caller under mutex_, with answered_ waking awaitUidRequests().
 * The ATR, answers and leave flag are read by the thread without a lock, so set them before
 * present().
 */
#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "private_pcsc.h"

namespace vantari::testing {

namespace {

// vpcd control messages are one byte long.
constexpr std::uint8_t kGetAtr = 4;  // 0 power off, 1 power on, 2 reset: no answer

// PC/SC contactless storage card (ISO 14443 A, MIFARE Classic 1K), as a reader reports it.
const std::vector<std::uint8_t> kAtr = {0x3B, 0x8F, 0x80, 0x01, 0x80, 0x4F, 0x0C, 0xA0, 0x00, 0x00,
                                        0x03, 0x06, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x6A};

// recv may return part of the data, so this loops until all `size` bytes have arrived, retrying on
// EINTR and failing on end of stream or error.
bool readExactly(int fd, std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = recv(fd, data, size, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool writeMessage(int fd, const std::vector<std::uint8_t>& payload) {
    // Length prefix high byte first: a 20-byte ATR goes out as 00 14 followed by the bytes.
    std::vector<std::uint8_t> message = {static_cast<std::uint8_t>(payload.size() >> 8),
                                         static_cast<std::uint8_t>(payload.size() & 0xFF)};
    message.insert(message.end(), payload.begin(), payload.end());
    std::size_t sent = 0;
    while (sent < message.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE.
        const ssize_t n = send(fd, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

VirtualCard::VirtualCard(std::uint16_t port, std::vector<std::uint8_t> uid,
                         std::uint16_t statusWord)
    : port_(port), uid_(std::move(uid)), statusWord_(statusWord), atr_(kAtr) {}

void VirtualCard::setAnswer(std::vector<std::uint8_t> command, std::vector<std::uint8_t> response) {
    answers_.emplace_back(std::move(command), std::move(response));
}

std::vector<std::vector<std::uint8_t>> VirtualCard::commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
}

VirtualCard::~VirtualCard() {
    remove();
}

bool VirtualCard::present(std::string* error, std::chrono::milliseconds timeout) {
    // Already in the field: keeps the existing connection.
    if (fd_ >= 0) return true;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port_);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // A fresh socket per attempt, since a socket whose connect failed is not reused; retries
        // every 50 ms until vpcd listens or the deadline passes.
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            *error = std::string("socket: ") + std::strerror(errno);
            return false;
        }
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            const int one = 1;
            // Messages are a few bytes each; disabling Nagle sends each answer at once.
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            fd_ = fd;
            break;
        }
        // Saved before close(), which may change errno.
        const int why = errno;
        close(fd);
        if (std::chrono::steady_clock::now() >= deadline) {
            *error = "connecting to the virtual reader on port " + std::to_string(port_) + ": " +
                     std::strerror(why);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    inField_.store(true);
    thread_ = std::thread([this] { serve(); });
    return true;
}

void VirtualCard::remove() {
    if (fd_ < 0) return;
    // Wakes serve() from a blocked recv so the join below returns. Closing only after the join
    // keeps the thread from using a descriptor number that is reused elsewhere.
    shutdown(fd_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    close(fd_);
    fd_ = -1;
    inField_.store(false);
}

int VirtualCard::uidRequests() const {
    std::lock_guard lock(mutex_);
    return uidRequests_;
}

bool VirtualCard::awaitUidRequests(int n, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return answered_.wait_for(lock, timeout, [&] { return uidRequests_ >= n; });
}

bool VirtualCard::isGetUid(const std::vector<std::uint8_t>& command) {
    return command.size() >= 4 && command[0] == 0xFF && command[1] == 0xCA && command[2] == 0x00 &&
           command[3] == 0x00;
}

std::vector<std::uint8_t> VirtualCard::answer(const std::vector<std::uint8_t>& command) {
    const auto sw1 = static_cast<std::uint8_t>(statusWord_ >> 8);
    const auto sw2 = static_cast<std::uint8_t>(statusWord_ & 0xFF);
    if (!isGetUid(command)) {
        // The first exact match wins, in the order setAnswer() added them; the status word does
        // not apply here.
        for (const auto& [known, response] : answers_) {
            if (known == command) return response;
        }
        return {0x6D, 0x00};
    }
    std::vector<std::uint8_t> response;
    // With any word other than 9000, only the word is sent: 6A82 gives 6A 82.
    if (statusWord_ == 0x9000) response = uid_;
    response.push_back(sw1);
    response.push_back(sw2);
    return response;
}

void VirtualCard::countUidRequest() {
    {
        std::lock_guard lock(mutex_);
        ++uidRequests_;
    }
    // Notified after the lock is released; waiters re-check uidRequests_ under the lock.
    answered_.notify_all();
}

void VirtualCard::serve() {
    const int fd = fd_;
    for (;;) {
        std::uint8_t header[2];
        if (!readExactly(fd, header, 2)) break;
        // Header 00 05 means five payload bytes.
        std::vector<std::uint8_t> payload((std::size_t{header[0]} << 8) | header[1]);
        if (!readExactly(fd, payload.data(), payload.size())) break;
        if (payload.size() == 1) {
            if (payload[0] == kGetAtr && !writeMessage(fd, atr_)) break;
            // Power off, power on and reset are not answered.
            continue;
        }
        // Recorded before any answer is written, so commands() also lists a GET UID that made the
        // card leave or went unanswered.
        const auto response = answer(payload);
        const bool getUid = isGetUid(payload);
        {
            std::lock_guard lock(mutex_);
            commands_.push_back(payload);
        }
        if (getUid && leaveOnGetUid_) {
            shutdown(fd, SHUT_RDWR);  // gone: the reader sees the card leave mid-exchange
            countUidRequest();
            break;
        }
        if (silent_.load()) {
            if (getUid) countUidRequest();
            continue;
        }
        if (!writeMessage(fd, response)) break;
        // Counted once the answer is on its way: a test that takes the card away as soon as
        // it was read must not cut the answer off (the reader would then see no card at all).
        if (getUid) countUidRequest();
    }
    // Also reached when vpcd closes the connection, so inField() turns false without remove().
    inField_.store(false);
}

}  // namespace vantari::testing
