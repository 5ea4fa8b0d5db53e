// vantari-probe: shows what the card readers report and which number each byte order would
// type. Runs the same Reader as the tray application; reads no settings and types nothing.
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/command_line.h"
#include "probe/probe_lines.h"
#include "reader/reader.h"
#include "reader/task_queue.h"

namespace {

constexpr char kHelp[] =
    "Usage: vantari-probe [--help | --version]\n"
    "\n"
    "Watches the PC/SC card readers (through pcscd) and prints one line per event until\n"
    "interrupted (Ctrl+C or SIGTERM, exit status 0). Fields are separated by tabs:\n"
    "\n"
    "  status<TAB>COUNT<TAB>TEXT\n"
    "      the number of readers and the reader state as the tray shows it, e.g.\n"
    "      \"status\t1\t1 reader connected\"; COUNT is 0 with \"PC/SC unavailable: ...\"\n"
    "      and \"Reader error: ...\".\n"
    "\n"
    "  card<TAB>READER<TAB>HEX<TAB>NORMAL<TAB>REVERSED\n"
    "      a newly presented card: the reader's name, the UID bytes in hex as read,\n"
    "      and the decimal number typed with byte order \"normal\" (first byte most\n"
    "      significant) and \"reversed\", both without zero fill, e.g.\n"
    "      \"card\tVirtual PCD 00 00\tDE:AD:BE:EF\t3735928559\t4022250974\".\n"
    "\n"
    "A card is reported once while it stays on the reader. Control characters in names\n"
    "and texts are printed as spaces. Nothing is typed and no settings are read.\n";

void emit(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (vantari::answerHelpOrVersion(argv[i], "vantari-probe", kHelp)) return 0;
        std::fprintf(stderr, "vantari-probe: unknown argument '%s' (try --help)\n", argv[i]);
        return 2;
    }

    // Blocked before the worker starts, so every thread leaves the signals to the signalfd.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    const int signals = signalfd(-1, &stopSignals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (signals < 0) {
        std::fprintf(stderr, "vantari-probe: signalfd: %s\n", std::strerror(errno));
        return 1;
    }

    vantari::TaskQueue queue;
    auto reader = vantari::Reader::create(queue);
    reader->onStatus = [](const vantari::ReaderStatus& status) {
        emit(vantari::statusLine(status.count, status.text));
    };
    reader->onScan = [](std::vector<std::uint8_t> uid, std::string name) {
        emit(vantari::cardLine(uid, name));
    };
    reader->start();

    for (;;) {
        queue.waitAndRun(std::chrono::milliseconds(50));
        pollfd pending{signals, POLLIN, 0};
        if (poll(&pending, 1, 0) > 0) break;
    }

    reader->stop();
    // A card that never answers holds the worker in its exchange; the probe does not wait for it.
    const bool ended = reader->joinFor(std::chrono::milliseconds(150));
    queue.runPending();  // what was read before the signal is still shown
    close(signals);
    if (!ended) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return 0;
}
