// CardReader over the PC/SC Reader thread.
#pragma once

#include <memory>

#include "app/card_reader.h"
#include "common/main_queue.h"

namespace vantari {

// A forward declaration is enough here, because the class only holds a pointer to it.
class Reader;

class PcscCardReader final : public CardReader {
public:
    explicit PcscCardReader(MainQueue& queue);
    // Declared here and defaulted in the source, where Reader is a complete type.
    ~PcscCardReader() override;

    void setOnStatus(StatusHandler handler) override;
    void setOnScan(ScanHandler handler) override;
    void setOnNotice(NoticeHandler handler) override;
    void setChoices(ReaderChoices choices) override;
    void start() override;
    void stop() override;
    bool join(std::chrono::milliseconds limit) override;

private:
    // Made once in the constructor; every override forwards to it.
    std::shared_ptr<Reader> reader_;
};

}  // namespace vantari
