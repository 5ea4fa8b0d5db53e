// The stage the tray benchmarks run on: a private pcscd in the process's own namespaces, an
// X server with a tray, a session bus and a focused receiver window.
#pragma once

#include <memory>
#include <string>

#include "private_pcsc.h"
#include "support/app/desktop_session.h"
#include "support/app/tray_host.h"
#include "test_receiver.h"
#include "xvfb_server.h"

namespace vantari::bench {

struct BenchDesktop {
    std::unique_ptr<testing::XvfbServer> xvfb;
    std::unique_ptr<testing::TrayHost> tray;
    std::unique_ptr<testing::SessionBus> bus;  // null when none could start
    testing::PrivatePcscd pcscd;
    std::unique_ptr<testing::TestReceiver> receiver;

    std::string busAddress() const { return bus ? bus->address() : ""; }
};

// Sets the stage up. Null with `why` when it cannot be had; `skipped` then says whether this
// machine cannot have it at all (no root, no X server: the benchmark is skipped) rather than
// that a part failed.
std::unique_ptr<BenchDesktop> startBenchDesktop(std::string& why, bool& skipped);

// The first thing a tray benchmark's main does: the C.UTF-8 locale, then the stage. Without the
// stage it says why ("skipped: …" or "failed: …") and puts the exit status in `status` (0 when
// skipped, 1 when failed).
std::unique_ptr<BenchDesktop> openBenchDesktop(int& status);

}  // namespace vantari::bench
