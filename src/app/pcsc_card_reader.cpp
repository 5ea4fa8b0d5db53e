#include "app/pcsc_card_reader.h"

#include <utility>

#include "reader/reader.h"

namespace vantari {

PcscCardReader::PcscCardReader(MainQueue& queue) : reader_(Reader::create(queue)) {}

PcscCardReader::~PcscCardReader() = default;

void PcscCardReader::setOnStatus(StatusHandler handler) {
    reader_->onStatus = std::move(handler);
}
void PcscCardReader::setOnScan(ScanHandler handler) {
    reader_->onScan = std::move(handler);
}
void PcscCardReader::start() {
    reader_->start();
}
void PcscCardReader::stop() {
    reader_->stop();
}
bool PcscCardReader::join(std::chrono::milliseconds limit) {
    return reader_->joinFor(limit);
}

}  // namespace vantari
