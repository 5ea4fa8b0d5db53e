// vantari-probe: shows what the card readers report and which number each format would type,
// or finds the format that gives a number the user already has. Runs the same Reader as the
// tray application; reads no settings and types nothing.
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/command_line.h"
#include "common/task_queue.h"
#include "common/text.h"
#include "format/number_format.h"
#include "format/uid_format.h"
#include "pcsc/pcsc.h"
#include "probe/format_finder.h"
#include "probe/probe_lines.h"
#include "probe/reader_survey.h"
#include "probe/status_query.h"
#include "reader/reader.h"

namespace {

// Before the list of formats.
constexpr char kHelpStart[] =
    "Usage: vantari-probe [--find NUMBER | --status | --readers | --help | --version]\n"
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
    "  format<TAB>FORMAT<TAB>ORDER<TAB>TEXT\n"
    "      after each card line, one line per number format and byte order (once for a\n"
    "      format the order does not change): FORMAT is the value of the numberFormat\n"
    "      setting, e.g. \"format\tlowest3\tnormal\t11386607\". A UID shorter than a\n"
    "      format needs counts as left-filled with zero bytes; a format that cannot carry\n"
    "      the UID is left out. The formats:\n"
    "\n";
// After the list of formats.
constexpr char kHelpEnd[] =
    "\n"
    "--find NUMBER\n"
    "      waits up to 10 seconds for a card (one already on a reader counts), then prints\n"
    "      the settings that make NUMBER from it, one line per match, e.g.\n"
    "      \"numberFormat=lowest3 byteOrder=normal padWidth=10\", and exits 0; exits 1 when\n"
    "      no format does or no card came. Case, separators (: - , . and spaces) and\n"
    "      leading zeros of NUMBER are ignored.\n"
    "\n"
    "--status\n"
    "      asks the Vantari running for this user (over the session bus) for the rows at\n"
    "      the top of its menu: the readers, the typing route or why it cannot type, and\n"
    "      the last card; prints them one a line and exits 0, or exits 1 when no Vantari\n"
    "      answers. Reads no card.\n"
    "--readers\n"
    "      looks once at every reader the card service lists and prints one line each:\n"
    "      \"reader\tNAME\tKIND\tATR\tGET-UID\tDRIVER\tESCAPE\", where KIND is contactless,\n"
    "      contact (a SAM or security key: not a badge reader) or none, ATR the card's ATR,\n"
    "      GET-UID the card's answer to GET UID (status word, then the UID), DRIVER the\n"
    "      driver bundle that serves the reader and ESCAPE whether that driver lets escape\n"
    "      commands through (needed to switch the beep of an ACR1252U). Exits 0 when a\n"
    "      badge reader was found, 1 otherwise.\n"
    "\n"
    "A card is reported once while it stays on the reader. Control characters in names\n"
    "and texts are printed as spaces. Nothing is typed and no settings are read.\n";

// Writes the exact bytes and flushes at once, so a consumer reading through a pipe sees each event
// line as it happens rather than when the buffer fills.
void emit(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

// Bounds --find; the main loop counts it from just after the reader starts, and the timeout
// message prints this count in seconds.
constexpr auto kFindWait = std::chrono::seconds(10);

// The answer of --find for the first card read.
int reportMatches(const std::vector<std::uint8_t>& uid, const std::string& number) {
    const std::vector<vantari::FormatMatch> matches = vantari::findFormats(uid, number);
    const std::string hex = vantari::hexString(uid);
    if (matches.empty()) {
        std::printf("No number format makes %s from the card %s.\n",
                    vantari::oneLine(number).c_str(), hex.c_str());
        return 1;
    }
    for (const vantari::FormatMatch& match : matches) std::printf("%s\n", match.settings.c_str());
    return 0;
}

// --readers: one look, one line per slot.
int surveyReaders() {
    // The deleter frees the record on every return path. A null record from pcsc_create is
    // reported as "Out of memory".
    std::unique_ptr<PcscContext, void (*)(PcscContext*)> record(pcsc_create(), pcsc_destroy);
    if (!pcsc_is_ready(record.get())) {
        std::fprintf(
            stderr, "PC/SC unavailable: %s\n",
            record ? vantari::oneLine(pcsc_last_error(record.get())).c_str() : "Out of memory");
        return 1;
    }
    // Each slot's stable name is matched against these bundles inside surveyReaders to fill the
    // DRIVER and ESCAPE fields.
    const auto drivers = vantari::readDriverBundles(VANTARI_PCSC_DRIVERS);
    const auto slots = vantari::surveyReaders(record.get(), drivers);
    bool badgeReader = false;
    for (const vantari::SlotSurvey& slot : slots) {
        emit(vantari::surveyLine(slot));
        // The exit status is 0 if any slot is a badge reader; an empty listing also prints a note
        // on stderr.
        badgeReader = badgeReader || slot.badgeReader;
    }
    if (slots.empty()) std::fprintf(stderr, "No reader connected\n");
    return badgeReader ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The format list from numberFormatHelpLines sits between the two fixed halves, so the help
    // always lists the formats that exist.
    const std::string help = kHelpStart + vantari::numberFormatHelpLines(6) + kHelpEnd;
    std::optional<std::string> findNumber;
    // Arguments are read left to right. --help, --version and --status end the run at once.
    // --readers does so only when it is the sole argument. --find takes the next argument, and a
    // later --find replaces it. Anything else exits 2, including --find with nothing after it.
    for (int i = 1; i < argc; ++i) {
        if (vantari::answerHelpOrVersion(argv[i], "vantari-probe", help)) return 0;
        if (std::string_view(argv[i]) == "--readers" && argc == 2) return surveyReaders();
        if (std::string_view(argv[i]) == "--find" && i + 1 < argc) {
            findNumber = argv[++i];
            continue;
        }
        if (std::string_view(argv[i]) == "--status") return vantari::printRunningStatus();
        std::fprintf(stderr, "vantari-probe: unknown argument '%s' (try --help)\n", argv[i]);
        return 2;
    }

    // Blocked before the worker starts, so every thread leaves the signals to the signalfd.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // The descriptor is never read, only polled with a zero timeout in the main loop, so a pending
    // SIGINT or SIGTERM ends the loop within one 50 ms wait.
    const int signals = signalfd(-1, &stopSignals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (signals < 0) {
        std::fprintf(stderr, "vantari-probe: signalfd: %s\n", std::strerror(errno));
        return 1;
    }

    vantari::TaskQueue queue;
    auto reader = vantari::Reader::create(queue);
    // Stays empty until the first scan or the timeout; its value then becomes the exit status.
    std::optional<int> findResult;
    if (findNumber) {
        // The handlers run on this thread inside queue.waitAndRun, so the reference captures of
        // findNumber and findResult stay valid and the loop sees the result on its next check.
        reader->onScan = [&](std::vector<std::uint8_t> uid, std::string) {
            if (!findResult) findResult = reportMatches(uid, *findNumber);
        };
        // The reader state goes to standard error, so a wait for a card that cannot come (no
        // reader, no card service) says why.
        reader->onStatus = [](const vantari::ReaderStatus& status) {
            std::fprintf(stderr, "%s\n", vantari::oneLine(status.text).c_str());
        };
    } else {
        // In watch mode, stdout carries only the tab-separated lines, one emit per event.
        reader->onStatus = [](const vantari::ReaderStatus& status) {
            emit(vantari::statusLine(status.count, status.text));
        };
        reader->onScan = [](std::vector<std::uint8_t> uid, std::string name) {
            // The card line and its format lines go out in one write, so another event's line
            // cannot fall between them.
            emit(vantari::cardLine(uid, name) + vantari::formatLines(uid));
        };
    }
    reader->start();

    // Taken after start(), so the time spent opening the card service counts toward the 10
    // seconds.
    const auto findDeadline = std::chrono::steady_clock::now() + kFindWait;
    for (;;) {
        queue.waitAndRun(std::chrono::milliseconds(50));
        pollfd pending{signals, POLLIN, 0};
        if (poll(&pending, 1, 0) > 0) break;
        // Without --find, only a signal ends the loop.
        if (!findNumber) continue;
        if (findResult) break;
        // The timeout message goes to stdout like the match lines, and the exit status is 1.
        if (std::chrono::steady_clock::now() > findDeadline) {
            std::printf("No card was presented within %lld seconds.\n",
                        static_cast<long long>(kFindWait.count()));
            findResult = 1;
            break;
        }
    }

    // stop() cancels the record; the worker then gets 150 ms to end before the probe gives up on
    // it.
    reader->stop();
    // A card that never answers holds the worker in its exchange; the probe does not wait for it.
    const bool ended = reader->joinFor(std::chrono::milliseconds(150));
    queue.runPending();  // what was read before the signal is still shown
    close(signals);
    // Watch mode ends with 0 after a signal; --find ends with the match result or the timeout's 1.
    const int status = findResult.value_or(0);
    // A worker still held in an exchange would make the Reader's destructor wait for it. _Exit
    // skips destructors and atexit handlers, and it does not flush, so every stream is flushed
    // first.
    if (!ended) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
