// vantari-test-pcsc-wait: waits until the PC/SC daemon shows a state, for tests and scripts.
// A process of its own, so that the caller's pcsc-lite client is used by one thread only:
// libpcsclite keeps reader states in one buffer shared by all contexts of a process.
#include <winscard.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

namespace {

constexpr char kUsage[] =
    "Usage: vantari-test-pcsc-wait [--timeout-ms MS] (--readers N | --present NAME | --absent "
    "NAME)\n"
    "\n"
    "Waits until the PC/SC daemon lists exactly N readers, or until reader NAME has a card\n"
    "(--present) or none (--absent). Exit status: 0 reached, 1 timed out, 2 bad arguments.\n";

// Readers listed now, or -1 when the daemon does not answer.
int listedReaders(SCARDCONTEXT context) {
    DWORD length = 0;
    const LONG rv = SCardListReaders(context, nullptr, nullptr, &length);
    if (rv == SCARD_E_NO_READERS_AVAILABLE) return 0;
    if (rv != SCARD_S_SUCCESS) return -1;
    std::string names(length, '\0');
    if (SCardListReaders(context, nullptr, names.data(), &length) != SCARD_S_SUCCESS) return -1;
    int count = 0;
    for (const char* p = names.c_str(); *p != '\0'; p += std::strlen(p) + 1) ++count;
    return count;
}

// 1 card present, 0 no card, -1 unknown.
int cardPresent(SCARDCONTEXT context, const char* reader) {
    SCARD_READERSTATE state{};
    state.szReader = reader;
    state.dwCurrentState = SCARD_STATE_UNAWARE;
    if (SCardGetStatusChange(context, 0, &state, 1) != SCARD_S_SUCCESS) return -1;
    if ((state.dwEventState & (SCARD_STATE_UNKNOWN | SCARD_STATE_IGNORE)) != 0) return -1;
    return (state.dwEventState & SCARD_STATE_PRESENT) != 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    long timeoutMs = 10000;
    int readers = -1;
    const char* reader = nullptr;
    int wantPresent = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view arg = argv[i];
        if (arg == "--timeout-ms") {
            timeoutMs = std::strtol(argv[i + 1], nullptr, 10);
        } else if (arg == "--readers") {
            readers = static_cast<int>(std::strtol(argv[i + 1], nullptr, 10));
        } else if (arg == "--present" || arg == "--absent") {
            reader = argv[i + 1];
            wantPresent = arg == "--present" ? 1 : 0;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (argc % 2 == 0 || (readers < 0) == (reader == nullptr) || timeoutMs < 0) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
        SCARDCONTEXT context = 0;
        if (SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &context) ==
            SCARD_S_SUCCESS) {
            const bool reached = reader != nullptr ? cardPresent(context, reader) == wantPresent
                                                   : listedReaders(context) == readers;
            SCardReleaseContext(context);
            if (reached) return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return 1;
}
