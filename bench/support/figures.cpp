/*
 * Reads the long-run switch from the environment and reduces a list of samples to sorted order
 * statistics, which printFigure puts on one line.
 */
#include "figures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vantari::bench {

bool longRun() {
    const char* value = std::getenv("VANTARI_BENCH_LONG");
    // Only exactly "1" turns it on; unset or any other value, "true" included, gives the short
    // form.
    return value && std::strcmp(value, "1") == 0;
}

int samples(int shortForm, int longForm) {
    return longRun() ? longForm : shortForm;
}

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

Summary summarize(std::vector<double> values) {
    Summary summary;
    if (values.empty()) return summary;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    summary.count = n;
    summary.min = values.front();
    summary.max = values.back();
    // Even counts average the two middle values: for 4, 6, 8, 10 the median is 7.
    summary.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    // Percentiles take the lower rank over n - 1: with 20 values p90 is index 17 (0.9 × 19 = 17.1)
    // and p99 is index 18, so the top sample shows only as max.
    summary.p90 = values[static_cast<std::size_t>(0.9 * static_cast<double>(n - 1))];
    summary.p99 = values[static_cast<std::size_t>(0.99 * static_cast<double>(n - 1))];
    return summary;
}

void printFigure(const char* what, const std::vector<double>& values, const char* of,
                 const char* unit) {
    if (values.empty()) {
        std::printf("  %-48s no figure\n", what);
        return;
    }
    const Summary s = summarize(values);
    std::printf("  %-48s median %8.2f %s   min %8.2f %s   max %8.2f %s", what, s.median, unit,
                s.min, unit, s.max, unit);
    // An empty `of` leaves the count out.
    if (*of) std::printf("   (%zu %s)", s.count, of);
    std::printf("\n");
}

}  // namespace vantari::bench
