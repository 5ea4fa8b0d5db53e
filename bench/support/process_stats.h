// What a benchmark reads about a running program from /proc: its CPU time and its memory.
#pragma once

#include <sys/types.h>

namespace vantari::bench {

// CPU time of every thread of `pid` so far, in milliseconds, from the nanosecond run times of
// schedstat (the clock ticks of /proc/<pid>/stat are too coarse for one scan). 0 when gone.
double cpuMs(pid_t pid);

// Resident memory of `pid` in KiB, -1 when it cannot be read.
long rssKiB(pid_t pid);

}  // namespace vantari::bench
