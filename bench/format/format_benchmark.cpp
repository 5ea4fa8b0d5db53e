// How long formatUID and each number format take for the UID lengths that cards have, and for
// the longest.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "format/number_format.h"
#include "format/uid_format.h"

namespace {

// Runs over 4, 7, 10 and 64-byte UIDs; range(1) picks the byte order, any nonzero value meaning
// reversed. Each byte is 0x9D*i+0x04 cut to 8 bits, so bytes 0, 1 and 2 are 0x04, 0xA1 and 0x3E.
void BM_FormatUID(benchmark::State& state) {
    std::vector<std::uint8_t> uid(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < uid.size(); ++i)
        uid[i] = static_cast<std::uint8_t>(0x9D * i + 0x04);
    const auto order =
        state.range(1) != 0 ? vantari::ByteOrder::reversed : vantari::ByteOrder::normal;
    // DoNotOptimize keeps the formatted string alive so the compiler cannot drop the call being
    // timed.
    for (auto _ : state) benchmark::DoNotOptimize(vantari::formatUID(uid, order, 12));
    state.SetLabel(order == vantari::ByteOrder::reversed ? "reversed" : "normal");
}
// Four lengths times two orders gives eight runs.
BENCHMARK(BM_FormatUID)->ArgsProduct({{4, 7, 10, 64}, {0, 1}});

void BM_FormatNumber(benchmark::State& state) {
    std::vector<std::uint8_t> uid(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < uid.size(); ++i)
        uid[i] = static_cast<std::uint8_t>(0x9D * i + 0x04);
    vantari::NumberStyle style;
    // range(1) indexes numberFormats() from 0 to 5, so that table needs at least six entries.
    style.format = vantari::numberFormats()[static_cast<std::size_t>(state.range(1))].format;
    style.hexSeparator = vantari::HexSeparator::colon;
    style.padWidth = 12;
    for (auto _ : state) benchmark::DoNotOptimize(vantari::formatNumber(uid, style));
    state.SetLabel(std::string(vantari::rawValue(style.format)));
}
// Three lengths times six formats gives eighteen runs; the 64-byte UID is left out here.
BENCHMARK(BM_FormatNumber)->ArgsProduct({{4, 7, 10}, {0, 1, 2, 3, 4, 5}});

}  // namespace

BENCHMARK_MAIN();
