#include "desktop_fakes.h"

#include <utility>

namespace vantari::testing {

void EventLog::add(std::string event) {
    events_.push_back(std::move(event));
    if (observer) observer(events_.back());
}

std::vector<std::string> EventLog::withPrefix(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& event : events_)
        if (event.rfind(prefix, 0) == 0) found.push_back(event);
    return found;
}

void FakeStatusItem::attachMenu(std::function<void()> menuNeedsUpdate) {
    menuAttached = true;
    menuNeedsUpdate_ = std::move(menuNeedsUpdate);
    log_.add("menu attached");
}

bool FakeStatusItem::setSymbolImage(std::string_view name, std::string_view description) {
    if (!symbolsExist) return false;
    image = std::string(name);
    accessibilityDescription = std::string(description);
    log_.add("icon " + image);
    return true;
}

void FakeStatusItem::clearImage() {
    image.clear();
    log_.add("icon cleared");
}

void FakeStatusItem::setTitle(std::string_view newTitle) {
    title = std::string(newTitle);
    log_.add("title " + title);
}

void FakeStatusItem::update(const MenuModel& newItems) {
    items = newItems;
    ++menuUpdates;
    log_.add("menu " + std::to_string(items.size()) + " items");
}

void FakeStatusItem::open() {
    if (menuNeedsUpdate_) menuNeedsUpdate_();
}

StatusItem& FakeStatusBar::createStatusItem() {
    ++created;
    log_.add("status item created");
    return item;
}

int FakeAlerts::runModal(const AlertSpec& alert) {
    shown.push_back(alert);
    log_.add("alert " + alert.message);
    if (!answers.empty()) {
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    return kFirstButtonReturn + static_cast<int>(alert.buttons.size()) - 1;
}

void FakeClipboard::setText(std::string_view newText) {
    text = std::string(newText);
    log_.add("clipboard " + *text);
}

void FakeUrlOpener::openUrl(std::string_view url, std::function<void()> failed) {
    opened.emplace_back(url);
    log_.add("open " + std::string(url));
    if (fails) failed();
}

Outcome FakeLoginItems::registerItem() {
    log_.add("login register");
    if (failure) return Outcome::failure(*failure);
    enabled = true;
    return Outcome::success();
}

Outcome FakeLoginItems::unregisterItem() {
    log_.add("login unregister");
    if (failure) return Outcome::failure(*failure);
    enabled = false;
    return Outcome::success();
}

void FakeSystemLog::write(std::string_view message) {
    messages.emplace_back(message);
    log_.add("syslog " + messages.back());
}

void FakeApplication::activate() {
    log_.add("activate");
}

void FakeApplication::terminate() {
    ++terminated;
    log_.add("terminate");
}

void FakeCardReader::setOnStatus(StatusHandler handler) {
    onStatus = std::move(handler);
    log_.add("reader onStatus");
}

void FakeCardReader::setOnScan(ScanHandler handler) {
    onScan = std::move(handler);
    log_.add("reader onScan");
}

void FakeCardReader::start() {
    started = true;
    log_.add("reader start");
}

void FakeCardReader::stop() {
    stopped = true;
    log_.add("reader stop");
}

bool FakeCardReader::join(std::chrono::milliseconds) {
    joined = true;
    log_.add("reader join");
    return ends;
}

void FakeCardReader::deliverStatus(ReaderStatus status) {
    if (onStatus) onStatus(std::move(status));
}

void FakeCardReader::deliverStatus(std::int64_t count, const std::string& text) {
    deliverStatus(ReaderStatus{ReaderState::readers, count, 0, text});
}

void FakeCardReader::deliverScan(const std::vector<std::uint8_t>& uid, const std::string& reader) {
    if (onScan) onScan(uid, reader);
}

}  // namespace vantari::testing
