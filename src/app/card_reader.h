// The delegate's view of the card reader: the Reader in production, a scripted fake in tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "reader/reader_status.h"

namespace vantari {

class CardReader {
public:
    using ScanHandler = std::function<void(std::vector<std::uint8_t> uid, std::string readerName)>;
    using StatusHandler = std::function<void(ReaderStatus status)>;
    using NoticeHandler = std::function<void(CardNotice notice)>;

    virtual ~CardReader() = default;
    // Main thread; replaces (and releases) a handler set before.
    virtual void setOnStatus(StatusHandler handler) = 0;
    virtual void setOnScan(ScanHandler handler) = 0;
    virtual void setOnNotice(NoticeHandler handler) = 0;
    // Main thread; the reader takes them up from its next pass on and never calls the card
    // service for the caller. Set before start() so that an ignored reader is never read.
    virtual void setChoices(ReaderChoices choices) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    // After stop(): waits at most `limit` for the reader to end; false when it has not (it
    // is stuck in a card exchange that the platform cannot cut short).
    virtual bool join(std::chrono::milliseconds limit) = 0;
};

}  // namespace vantari
