// vantari-test-card: puts one virtual card on a vpcd slot, for shell-level tests and demos.
// Runs inside the namespaces of a private pcscd (see private_pcsc.h).
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "private_pcsc.h"

namespace {

constexpr char kUsage[] =
    "Usage: vantari-test-card --uid HEX [--port PORT] [--sw HEX4] [--wait-read-ms MS]\n"
    "                         [--hold-ms MS] [--connect-timeout-ms MS]\n"
    "\n"
    "Presents a contactless card with the UID HEX (e.g. DEADBEEF) to the vpcd virtual reader\n"
    "listening on PORT (default 0x8C7B, \"Virtual PCD 00 00\"; 0x8C7C is \"... 00 01\"), answers\n"
    "GET UID with the UID and the status word (default 9000; any other word is sent alone),\n"
    "holds the card for MS milliseconds (default: until SIGINT or SIGTERM), then removes it.\n"
    "With --wait-read-ms, the hold begins once the card has answered GET UID (waiting at most\n"
    "that long): the virtual reader may take a moment to notice a card, so a short fixed hold\n"
    "can end before anyone asked. Prints \"uid-requests N\" on exit. Exit status: 0 done,\n"
    "1 no reader to connect to, 2 bad arguments, 3 not read within --wait-read-ms.\n";

// Accepts 2 to 128 hex digits in pairs, giving 1 to 64 bytes. Each pair must convert fully, so
// "DEADBEEF" gives DE AD BE EF while "DEADBEE" and "DEXX" are refused. Bytes are appended to
// `bytes`.
bool parseHex(std::string_view text, std::vector<std::uint8_t>* bytes) {
    if (text.empty() || text.size() % 2 != 0 || text.size() > 128) return false;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const std::string pair(text.substr(i, 2));
        char* end = nullptr;
        const unsigned long value = std::strtoul(pair.c_str(), &end, 16);
        if (end != pair.c_str() + 2) return false;
        bytes->push_back(static_cast<std::uint8_t>(value));
    }
    return true;
}

// Base 0 reads 0x8C7B as hex, 35963 as decimal and a leading 0 as octal. errno is cleared first so
// an out-of-range value shows as ERANGE. The whole text must be used and the result must be at
// most `max`.
bool parseNumber(const char* text, unsigned long max, unsigned long* value) {
    char* end = nullptr;
    errno = 0;
    *value = std::strtoul(text, &end, 0);
    return errno == 0 && end != text && *end == '\0' && *value <= max;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::uint8_t> uid;
    unsigned long port = vantari::testing::PrivatePcscd::kSlot0Port;
    unsigned long sw = 0x9000;
    long holdMs = -1;
    unsigned long connectMs = 10000;
    long waitReadMs = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A missing value makes ok false, so an option in last place is rejected.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        unsigned long number = 0;
        bool ok = value != nullptr;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--uid") {
            ok = ok && parseHex(value, &uid);
        } else if (arg == "--port") {
            ok = ok && parseNumber(value, 65535, &port);
        } else if (arg == "--sw") {
            // Exactly four hex digits, parsed with a 0x prefix: "6A82" gives 0x6A82.
            ok = ok && std::strlen(value) == 4 &&
                 parseNumber((std::string("0x") + value).c_str(), 0xFFFF, &sw);
        } else if (arg == "--hold-ms") {
            ok = ok && parseNumber(value, 86400000, &number);
            holdMs = static_cast<long>(number);
        } else if (arg == "--wait-read-ms") {
            ok = ok && parseNumber(value, 86400000, &number);
            waitReadMs = static_cast<long>(number);
        } else if (arg == "--connect-timeout-ms") {
            ok = ok && parseNumber(value, 86400000, &connectMs);
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "vantari-test-card: bad argument '%s'\n%s", argv[i], kUsage);
            return 2;
        }
        // Skips the option's value; every option except --help takes one.
        ++i;
    }
    if (uid.empty()) {
        std::fprintf(stderr, "vantari-test-card: --uid is required\n%s", kUsage);
        return 2;
    }

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before the card's serving thread exists, so that thread inherits the mask. The
    // signals then wait for sigwait or sigtimedwait instead of ending the process, which lets the
    // card be removed and the count printed.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    vantari::testing::VirtualCard card(static_cast<std::uint16_t>(port), uid,
                                       static_cast<std::uint16_t>(sw));
    std::string error;
    if (!card.present(&error, std::chrono::milliseconds(connectMs))) {
        std::fprintf(stderr, "vantari-test-card: %s\n", error.c_str());
        return 1;
    }
    // Exit 3 removes the card first, so the reader sees it leave, and still prints the count.
    if (waitReadMs >= 0 && !card.awaitUidRequests(1, std::chrono::milliseconds(waitReadMs))) {
        card.remove();
        std::printf("uid-requests %d\n", card.uidRequests());
        return 3;
    }
    if (holdMs >= 0) {
        // Splits the hold into seconds and nanoseconds: 1500 ms gives {1, 500000000}. SIGINT or
        // SIGTERM ends the hold early.
        const timespec hold{holdMs / 1000, (holdMs % 1000) * 1000000};
        sigtimedwait(&stopSignals, nullptr, &hold);
    } else {
        int signal = 0;
        sigwait(&stopSignals, &signal);
    }
    card.remove();
    std::printf("uid-requests %d\n", card.uidRequests());
    return 0;
}
