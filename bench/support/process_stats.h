// What a benchmark reads about a running program from /proc: its CPU time and its memory.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>

namespace vantari::bench {

// CPU time of every thread of `pid` so far, in milliseconds, from the nanosecond run times of
// schedstat (the clock ticks of /proc/<pid>/stat are too coarse for one scan). 0 when gone.
double cpuMs(pid_t pid);

// One thread's name (comm) and its run time so far in nanoseconds, by thread id.
struct ThreadTime {
    std::string name;
    unsigned long long runNs = 0;
};
using ThreadTimes = std::map<pid_t, ThreadTime>;

// The calling thread's run time so far, in nanoseconds (schedstat).
unsigned long long ownThreadRunNs();

// Every thread of `pid` as schedstat shows it now; empty when it is gone.
ThreadTimes threadTimes(pid_t pid);

// Milliseconds all threads ran between the two readings (a thread that ended in between is
// left out, one that began counts from its start).
double ranMs(const ThreadTimes& before, const ThreadTimes& after);

// What `pid` ran over `seconds` between the two readings: the total and each thread name's
// share (threads of one name summed), in milliseconds and in percent of one core, each line
// indented by `indent`. Precise to microseconds, so a share of 0.01 % shows over 10 s.
void printThreadTimes(const ThreadTimes& before, const ThreadTimes& after, double seconds,
                      const char* indent);

// Resident memory of `pid` in KiB, -1 when it cannot be read.
long rssKiB(pid_t pid);

}  // namespace vantari::bench
