// How the benchmarks sum up what they measured: one line per figure with its median, spread and
// count, in the unit it was measured in.
#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

namespace vantari::bench {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d);

struct Summary {
    std::size_t count = 0;
    double min = 0;
    double median = 0;
    double p90 = 0;
    double p99 = 0;
    double max = 0;
};

// All zero for no values.
Summary summarize(std::vector<double> values);

// True for `scripts/bench --long` (VANTARI_BENCH_LONG=1): watch for longer and measure every
// part. Otherwise the test run's short form: the figures it reports, within its two minutes.
bool longRun();

// How many taps or starts a figure is taken over: `shortForm` in the test run, whose whole
// benchmark stage has two minutes and wants medians, not tails; `longForm` with --long.
int samples(int shortForm, int longForm);

// "  <what>  median …  min …  max …  (<count> <of>)", or "no figure" without values.
void printFigure(const char* what, const std::vector<double>& values, const char* of = "",
                 const char* unit = "ms");

}  // namespace vantari::bench
