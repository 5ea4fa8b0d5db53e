// Watches the PC/SC readers on a worker thread "pcsc-poll" and reports scans and reader
// status to the main thread through a MainQueue.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reader/main_queue.h"

namespace vantari {

class Reader : public std::enable_shared_from_this<Reader> {
public:
    using ScanHandler = std::function<void(std::vector<std::uint8_t> uid, std::string readerName)>;
    using StatusHandler = std::function<void(std::int64_t count, std::string text)>;

    // Events are queued on `queue`, which must outlive every task the reader posts.
    static std::shared_ptr<Reader> create(MainQueue& queue);

    // Read on the main thread when a queued event runs; may be empty (the event is dropped).
    ScanHandler onScan;
    StatusHandler onStatus;

    // Main thread. Starts the worker unless one is held already.
    void start();
    // Main thread. Ends the loop and cancels a pending wait; returns at once.
    void stop();
    // Main thread, after stop(): waits until the worker has ended (orderly process exit).
    void join();
};

}  // namespace vantari
