/*
 * Reads per-thread CPU time from the Linux /proc schedstat files, whose first field is nanoseconds
 * spent running, and the resident set size from /proc/<pid>/status. A snapshot maps each thread id
 * to its run time and name. ranMs and printThreadTimes compare two snapshots, counting threads
 * that appeared in between from zero, and the printout groups threads by name.
 */
#include "process_stats.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace vantari::bench {

double cpuMs(pid_t pid) {
    double total = 0;
    // Only threads still listed are summed, so time from threads that already ended is not
    // included.
    for (const auto& [tid, thread] : threadTimes(pid)) total += static_cast<double>(thread.runNs);
    return total / 1e6;
}

unsigned long long ownThreadRunNs() {
    // The thread-self link covers only the calling thread; a failed read leaves 0.
    std::ifstream stat("/proc/thread-self/schedstat");
    unsigned long long runNs = 0;
    stat >> runNs;
    return runNs;
}

ThreadTimes threadTimes(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    ThreadTimes threads;
    DIR* dir = ::opendir(tasks.c_str());
    if (!dir) return threads;
    while (const dirent* entry = ::readdir(dir)) {
        // Skips the "." and ".." entries.
        if (entry->d_name[0] == '.') continue;
        const std::string task = tasks + "/" + entry->d_name;
        std::ifstream stat(task + "/schedstat");
        ThreadTime thread;
        if (!(stat >> thread.runNs)) continue;  // ended meanwhile
        std::ifstream comm(task + "/comm");
        std::getline(comm, thread.name);
        // Each task directory's name is the thread id.
        threads[static_cast<pid_t>(std::atol(entry->d_name))] = std::move(thread);
    }
    ::closedir(dir);
    return threads;
}

namespace {

double threadRanMs(const ThreadTimes& before, pid_t tid, const ThreadTime& now) {
    const auto earlier = before.find(tid);
    const unsigned long long from = earlier == before.end() ? 0 : earlier->second.runNs;
    // A thread that is new since `before` counts from 0. The min keeps the unsigned subtraction
    // from wrapping when a reused id shows less time than its earlier entry; that case gives 0.
    return static_cast<double>(now.runNs - std::min(from, now.runNs)) / 1e6;
}

}  // namespace

double ranMs(const ThreadTimes& before, const ThreadTimes& after) {
    double total = 0;
    for (const auto& [tid, thread] : after) total += threadRanMs(before, tid, thread);
    return total;
}

void printThreadTimes(const ThreadTimes& before, const ThreadTimes& after, double seconds,
                      const char* indent) {
    std::vector<std::pair<std::string, double>> byName;
    double total = 0;
    for (const auto& [tid, thread] : after) {
        const double ran = threadRanMs(before, tid, thread);
        total += ran;
        // Threads that share a comm name are summed into one row, found by a linear search.
        const auto named = std::find_if(byName.begin(), byName.end(), [&](const auto& entry) {
            return entry.first == thread.name;
        });
        if (named == byName.end()) {
            byName.emplace_back(thread.name, ran);
        } else {
            named->second += ran;
        }
    }
    std::sort(byName.begin(), byName.end(),
              [](const auto& a, const auto& b) { return a.second > b.second; });
    // Share of one core: 30 ms over 10 s is 30 / 10000 × 100 = 0.3%.
    const auto share = [seconds](double ranMs) { return ranMs / (seconds * 1000) * 100; };
    std::printf("%sall threads: %.3f ms CPU over %.0f s (%.4f%% of one core)\n", indent, total,
                seconds, share(total));
    for (const auto& [name, ranMs] : byName)
        std::printf("%s  %-16s %9.3f ms  (%.4f%%)\n", indent, name.c_str(), ranMs, share(ranMs));
}

long rssKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    // Returns -1 when the process is gone or the field is absent.
    return -1;
}

}  // namespace vantari::bench
