// The main thread's share of one scan in each number format: formatting, the status icon, the
// menu with its format previews, and the typing call, with the key and sound backends replaced
// by recorders (their own cost is measured by the typing benchmarks). Prints figures only.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "output/keyboard.h"
#include "output/sound.h"
#include "settings/settings.h"
#include "settings/settings_file_store.h"
#include "support/app/desktop_fakes.h"

namespace {

namespace t = vantari::testing;

void BM_ScanOwnShare(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("vantari-scan-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        t::FakeDesktopServices services;
        t::FakeStatusBar bar(services.log);
        vantari::SettingsFileStore store((folder / "Vantari.conf").string());
        vantari::Settings settings(store);
        const vantari::NumberFormat format =
            vantari::numberFormats()[static_cast<std::size_t>(state.range(0))].format;
        (void)settings.setNumberFormat(format);
        (void)settings.setPrefix("ID ");
        vantari::Keyboard::setBackend(services.keys);
        vantari::Sound::setBackend(services.sound);
        auto reader = std::make_unique<t::FakeCardReader>(services.log);
        t::FakeCardReader& card = *reader;
        vantari::AppDelegate delegate(services.desktop(bar), settings, std::move(reader), "");
        delegate.applicationDidFinishLaunching();
        const std::vector<std::uint8_t> uid{0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6};
        for (auto _ : state) {
            card.deliverScan(uid);
            services.keys->typed.clear();
            services.log.clear();
        }
        state.SetLabel(std::string(vantari::rawValue(format)));
        vantari::Keyboard::setBackend(nullptr);
        vantari::Sound::setBackend(nullptr);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ScanOwnShare)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
