// The other side of scan_clock_preload.cpp: reads what the preloaded program wrote about its
// GET UID exchanges and pacing pauses, and tells how much of a stretch of time they took up.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "figures.h"

namespace vantari::bench {

struct Span {
    Clock::time_point start;
    Clock::time_point end;
};

// One sleep of the pacing. A pause that woke before its end sleeps again: that is a second one.
struct Pause {
    Clock::time_point start;
    Clock::time_point deadline;
    Clock::time_point end;  // when the thread woke again: the deadline plus how late it woke
};

struct ScanClockRecords {
    std::vector<Span> exchanges;  // any thread
    std::vector<Pause> pauses;    // the main thread's only: that is where the keys are typed
};

// The file the program writes to and the environment that makes it do so. The file lives in
// a folder of its own and goes with it.
class ScanClock {
public:
    ScanClock();
    ~ScanClock();
    ScanClock(const ScanClock&) = delete;
    ScanClock& operator=(const ScanClock&) = delete;

    // LD_PRELOAD and the file's name, to add to the program's environment.
    std::vector<std::pair<std::string, std::string>> environment() const;
    // What process `pid` has written so far.
    ScanClockRecords read(pid_t pid) const;

private:
    std::string folder_;
    std::string file_;
};

// How much of [from, to] the union of `spans` covers: never more than to - from, so what is
// left over is never negative.
Clock::duration covered(const std::vector<Span>& spans, Clock::time_point from,
                        Clock::time_point to);

}  // namespace vantari::bench
