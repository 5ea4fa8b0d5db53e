#include "app/pcsc_card_reader.h"

#include <utility>

#include "app/app_log.h"
#include "reader/reader.h"
#include "settings/settings.h"

namespace vantari {

namespace {

Reader::Options readerOptions() {
    Reader::Options options;
    // A card that could not be read leaves a line where staff and support look first.
    options.log = [](const std::string& line) { appLog(line); };
    return options;
}

ReaderChoices choicesOf(const Settings& settings) {
    ReaderChoices choices;
    choices.ignoredReaders = settings.ignoredReaders();
    choices.sameCardPause = settings.sameCardPause();
    choices.readerBeep = settings.readerBeep();
    return choices;
}

}  // namespace

PcscCardReader::PcscCardReader(MainQueue& queue)
    : reader_(Reader::create(queue, readerOptions())) {}

PcscCardReader::~PcscCardReader() = default;

void PcscCardReader::setOnStatus(StatusHandler handler) {
    reader_->onStatus = std::move(handler);
}
void PcscCardReader::setOnScan(ScanHandler handler) {
    reader_->onScan = std::move(handler);
}
void PcscCardReader::start() {
    // Before the first card: an ignored reader must not be read even once.
    reader_->setChoices(choicesOf(Settings::shared()));
    reader_->start();
}
void PcscCardReader::stop() {
    reader_->stop();
}
bool PcscCardReader::join(std::chrono::milliseconds limit) {
    return reader_->joinFor(limit);
}

}  // namespace vantari
