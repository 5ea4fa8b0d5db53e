/*
 * Implements the recording fakes. Each method stores what it was handed in public fields and
 * appends a short text event to the shared EventLog. Callbacks given by the code under test are
 * kept, and run only when the test drives the fake through open, close, answer or a deliver
 * method. The exceptions are FakeAlerts, which answers inside show() unless stayOpen is set, and
 * FakeUrlOpener, which runs `failed` at once when `fails` is set.
 */
#include "desktop_fakes.h"

#include <algorithm>
#include <utility>

namespace vantari::testing {

void EventLog::add(std::string event) {
    events_.push_back(std::move(event));
    // The observer runs after the push, so events() already ends with this event when it looks.
    if (observer) observer(events_.back());
}

std::vector<std::string> EventLog::withPrefix(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& event : events_)
        if (event.rfind(prefix, 0) == 0) found.push_back(event);
    return found;
}

void FakeStatusItem::attachMenu(std::function<void()> menuNeedsUpdate,
                                std::function<void()> menuDidClose) {
    menuAttached = true;
    menuNeedsUpdate_ = std::move(menuNeedsUpdate);
    menuDidClose_ = std::move(menuDidClose);
    log_.add("menu attached");
}

bool FakeStatusItem::setSymbolImage(std::string_view name, std::string_view description) {
    // When the symbol is missing, image, description and log are all left untouched.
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

void FakeStatusItem::setToolTip(std::string_view newToolTip) {
    toolTip = std::string(newToolTip);
}

void FakeStatusItem::update(const MenuModel& newItems) {
    items = newItems;
    ++menuUpdates;
    // The rows of the menu itself; a submenu's rows are counted by no one.
    const auto topLevel = std::count_if(items.begin(), items.end(),
                                        [](const MenuItem& item) { return item.parent.empty(); });
    // Example: three items, one of them with a non-empty parent, logs "menu 2 items".
    log_.add("menu " + std::to_string(topLevel) + " items");
}

void FakeStatusItem::open() {
    // Plain open() neither sets menuOpen nor logs anything itself; only the update callback's own
    // effects appear.
    if (menuNeedsUpdate_) menuNeedsUpdate_();
}

void FakeStatusItem::openAndKeep() {
    menuOpen = true;
    // Logged before open(), so "menu opened" precedes whatever the update callback logs.
    log_.add("menu opened");
    open();
}

void FakeStatusItem::close() {
    menuOpen = false;
    log_.add("menu closed");
    if (menuDidClose_) menuDidClose_();
}

StatusItem& FakeStatusBar::createStatusItem() {
    ++created;
    log_.add("status item created");
    return item;
}

void FakeAlerts::show(const AlertSpec& alert, std::function<void(int answer)> answered) {
    shown.push_back(alert);
    log_.add("alert " + alert.message);
    pending_ = std::move(answered);
    // The default answer is the last button, for example kFirstButtonReturn + 1 for two buttons.
    pendingDefault_ = kFirstButtonReturn + static_cast<int>(alert.buttons.size()) - 1;
    // Without stayOpen, the answered callback runs inside show(), before show() returns.
    if (!stayOpen) answer();
}

bool FakeAlerts::answer() {
    if (!pending_) return false;
    int given = pendingDefault_;
    if (!answers.empty()) {
        given = answers.front();
        answers.pop_front();
    }
    // The callback may show the next alert.
    const auto answered = std::move(pending_);
    // Cleared before the call, so an alert shown from inside the callback installs its own pending
    // answer and is not wiped afterwards.
    pending_ = nullptr;
    if (answered) answered(given);
    return true;
}

void FakeAffixDialog::open(Affixes current, std::function<std::string(const Affixes&)> previewer,
                           std::function<Outcome(const Affixes&)> applier,
                           std::function<void()> closed) {
    ++opened;
    open_ = true;
    shownWith = std::move(current);
    preview = std::move(previewer);
    apply = std::move(applier);
    closed_ = std::move(closed);
    log_.add("affix dialog");
}

void FakeAffixDialog::close() {
    open_ = false;
    log_.add("affix dialog closed");
    if (closed_) closed_();
}

void FakeClipboard::setText(std::string_view newText) {
    text = std::string(newText);
    log_.add("clipboard " + *text);
}

void FakeUrlOpener::openUrl(std::string_view url, std::function<void()> failed) {
    opened.emplace_back(url);
    log_.add("open " + std::string(url));
    // `failed` runs synchronously, after the URL is recorded and logged.
    if (fails) failed();
}

Outcome FakeLoginItems::registerItem() {
    log_.add("login register");
    // The failure stays set, so every later call fails too, and `enabled` keeps its value.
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

void FakeCardReader::setOnNotice(NoticeHandler handler) {
    onNotice = std::move(handler);
    log_.add("reader onNotice");
}

void FakeCardReader::setChoices(ReaderChoices set) {
    choices.push_back(std::move(set));
    log_.add("reader choices");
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
    // The time limit is ignored; the answer is whatever `ends` holds.
    return ends;
}

void FakeCardReader::deliverStatus(ReaderStatus status) {
    if (onStatus) onStatus(std::move(status));
}

void FakeCardReader::deliverStatus(std::int64_t count, const std::string& text) {
    // Wraps the count and text in a status in the readers state, with 0 for the third field.
    deliverStatus(ReaderStatus{ReaderState::readers, count, 0, text});
}

void FakeCardReader::deliverNotice(CardNotice notice) {
    if (onNotice) onNotice(std::move(notice));
}

void FakeCardReader::deliverScan(const std::vector<std::uint8_t>& uid, const std::string& reader) {
    if (onScan) onScan(uid, reader);
}

}  // namespace vantari::testing
