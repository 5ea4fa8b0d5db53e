/*
 * Creates a private temporary folder with a link to the preload library and a records file name,
 * and gives both to the measured program through its environment. It then parses what that program
 * wrote and measures how much of a time window the recorded spans fill. The constructor must
 * finish both of its steps for environment() to return anything, and the destructor deletes the
 * folder together with the records. read() keeps only the lines of one process, and keeps pauses
 * only from that process's main thread. covered() merges overlapping spans so that no stretch is
 * counted twice.
 */
#include "scan_clock.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vantari::bench {

namespace {

// Nanoseconds since the clock's epoch, the CLOCK_MONOTONIC values the preload writes, turned into
// a Clock time point.
Clock::time_point fromNs(long long ns) {
    return Clock::time_point(
        std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(ns)));
}

}  // namespace

ScanClock::ScanClock() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vantari-scan-clock-XXXXXX").string();
    // If mkdtemp fails, folder_ and file_ stay empty, so environment() adds nothing and the
    // destructor removes nothing.
    if (!::mkdtemp(pattern.data())) return;
    folder_ = pattern;
    // LD_PRELOAD splits at spaces and colons, which a checkout's path may hold.
    std::error_code failed;
    std::filesystem::create_symlink(VANTARI_BENCH_SCAN_CLOCK_PRELOAD, folder_ + "/scan-clock.so",
                                    failed);
    // A failed link leaves file_ empty, so the program runs without the library; the folder is
    // still removed later.
    if (!failed) file_ = folder_ + "/records";
}

ScanClock::~ScanClock() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::pair<std::string, std::string>> ScanClock::environment() const {
    if (file_.empty()) return {};
    return {{"LD_PRELOAD", folder_ + "/scan-clock.so"}, {"VANTARI_BENCH_SCAN_CLOCK", file_}};
}

ScanClockRecords ScanClock::read(pid_t pid) const {
    ScanClockRecords records;
    // An 8-byte count of the bytes used, then the lines (see scan_clock_preload.cpp).
    std::ifstream file(file_, std::ios::binary);
    std::uint64_t used = 0;
    // No count yet, because the program has not loaded the library or the file is missing: no
    // records.
    if (!file.read(reinterpret_cast<char*>(&used), sizeof used)) return records;
    // The count is capped at 64 MiB before allocating.
    std::string text(static_cast<std::size_t>(std::min<std::uint64_t>(used, 64 << 20)), '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // The file may hold fewer bytes than the count claims; only what was actually read is parsed.
    text.resize(static_cast<std::size_t>(file.gcount()));
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        char kind = 0;
        long long recordPid = 0, tid = 0, start = 0, end = 0, deadline = 0;
        fields >> kind >> recordPid >> tid >> start;
        if (kind == 'p') fields >> deadline;
        fields >> end;
        // A line whose fields do not all parse, or that belongs to another process, is skipped.
        if (!fields || recordPid != pid) continue;
        if (kind == 'x') {
            records.exchanges.push_back({fromNs(start), fromNs(end)});
        } else if (kind == 'p' && tid == pid) {
            records.pauses.push_back({fromNs(start), fromNs(deadline), fromNs(end)});
        }
    }
    return records;
}

// Clips each span to [from, to], sorts the pieces by start, then sweeps while tracking the
// furthest end reached. For example, spans [1,3], [2,5] and [7,8] over [0,6] clip to [1,3] and
// [2,5], which gives 2 + (5 − 3) = 4.
Clock::duration covered(const std::vector<Span>& spans, Clock::time_point from,
                        Clock::time_point to) {
    std::vector<Span> inside;
    for (const Span& span : spans) {
        const auto start = std::max(span.start, from);
        const auto end = std::min(span.end, to);
        if (start < end) inside.push_back({start, end});
    }
    std::sort(inside.begin(), inside.end(),
              [](const Span& a, const Span& b) { return a.start < b.start; });
    Clock::duration total{};
    Clock::time_point reached = from;
    for (const Span& span : inside) {
        const auto start = std::max(span.start, reached);
        if (span.end > start) {
            total += span.end - start;
            reached = span.end;
        }
    }
    return total;
}

}  // namespace vantari::bench
