/*
 * Adapts the CardReader interface onto one shared Reader made with the main queue and the options
 * below. Each setter moves its handler or choices into that Reader, and start, stop and join pass
 * straight through to it.
 */
#include "app/pcsc_card_reader.h"

#include <utility>

#include "app/app_log.h"
#include "reader/reader.h"

namespace vantari {

namespace {

// Built only at construction, before Reader::create gets the options, so the log hook is set
// before the reader can start.
Reader::Options readerOptions() {
    Reader::Options options;
    // A card that could not be read leaves a line where staff and support look first.
    options.log = [](const std::string& line) { appLog(line); };
    return options;
}

}  // namespace

PcscCardReader::PcscCardReader(MainQueue& queue)
    : reader_(Reader::create(queue, readerOptions())) {}

PcscCardReader::~PcscCardReader() = default;

// Each handler is moved onto the Reader as it is, so setting one again replaces the previous one.
void PcscCardReader::setOnStatus(StatusHandler handler) {
    reader_->onStatus = std::move(handler);
}
void PcscCardReader::setOnScan(ScanHandler handler) {
    reader_->onScan = std::move(handler);
}
void PcscCardReader::setOnNotice(NoticeHandler handler) {
    reader_->onNotice = std::move(handler);
}
void PcscCardReader::setChoices(ReaderChoices choices) {
    reader_->setChoices(std::move(choices));
}
void PcscCardReader::start() {
    reader_->start();
}
void PcscCardReader::stop() {
    reader_->stop();
}
// Whatever joinFor reports for waiting up to `limit` is passed back unchanged.
bool PcscCardReader::join(std::chrono::milliseconds limit) {
    return reader_->joinFor(limit);
}

}  // namespace vantari
