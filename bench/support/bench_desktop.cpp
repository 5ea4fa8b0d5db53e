/*
 * Builds the tray benchmarks' stage in order: the private namespaces, an X server, a tray on its
 * display, a session bus, a private pcscd, then a receiver window. A missing stage becomes a
 * printed reason and an exit status.
 */
#include "bench_desktop.h"

#include <clocale>
#include <cstdio>

namespace vantari::bench {

std::unique_ptr<BenchDesktop> startBenchDesktop(std::string& why, bool& skipped) {
    skipped = true;
    // Before any thread of ours exists: threads started later inherit the namespaces.
    if (!testing::PrivatePcscNamespace::enter(&why)) return nullptr;
    auto stage = std::make_unique<BenchDesktop>();
    stage->xvfb = testing::XvfbServer::start(why);
    if (stage->xvfb) stage->tray = testing::TrayHost::start(stage->xvfb->display(), why);
    if (!stage->tray) return nullptr;
    std::string busWhy;
    // The bus's own reason goes to busWhy and is dropped, because a missing bus leaves the stage
    // usable with an empty busAddress().
    stage->bus = testing::SessionBus::start(busWhy);
    if (!stage->pcscd.start(&why)) return nullptr;
    // Failures up to here count as skips with status 0; from the receiver on, they are failures
    // with status 1.
    skipped = false;
    stage->receiver = testing::TestReceiver::start(stage->xvfb->display(), why);
    if (!stage->receiver) return nullptr;
    return stage;
}

std::unique_ptr<BenchDesktop> openBenchDesktop(int& status) {
    std::setlocale(LC_ALL, "C.UTF-8");
    std::string why;
    bool skipped = false;
    auto stage = startBenchDesktop(why, skipped);
    status = 0;
    if (!stage) {
        std::printf("%s: %s\n", skipped ? "skipped" : "failed", why.c_str());
        status = skipped ? 0 : 1;
    }
    return stage;
}

}  // namespace vantari::bench
