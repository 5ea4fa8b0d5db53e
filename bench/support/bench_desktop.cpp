#include "bench_desktop.h"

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
    stage->bus = testing::SessionBus::start(busWhy);
    if (!stage->pcscd.start(&why)) return nullptr;
    skipped = false;
    stage->receiver = testing::TestReceiver::start(stage->xvfb->display(), why);
    if (!stage->receiver) return nullptr;
    return stage;
}

}  // namespace vantari::bench
