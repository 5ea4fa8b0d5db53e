#include "app/app_delegate.h"

#include <utility>

#include "app/app_texts.h"
#include "format/uid_format.h"
#include "output/keyboard.h"
#include "output/sound.h"

namespace vantari {

namespace {

MenuItem label(std::string title) {
    MenuItem item;
    item.title = std::move(title);
    item.enabled = false;
    return item;
}

MenuItem command(std::string_view title, MenuAction action) {
    MenuItem item;
    item.title = std::string(title);
    item.action = action;
    return item;
}

MenuItem choice(std::string_view title, MenuAction action, bool on) {
    MenuItem item = command(title, action);
    item.checked = on;
    return item;
}

std::string padTitle(std::int64_t width) {
    if (width == 0) return std::string(texts::kPadOff);
    return "    " + std::to_string(width) + " digits";
}

}  // namespace

AppDelegate::AppDelegate(Desktop desktop, Settings& settings, std::unique_ptr<CardReader> reader,
                         std::string typingHelpUrl)
    : desktop_(desktop),
      reader_(std::move(reader)),
      settings_(settings),
      readerStatus_(texts::kStarting),
      typingHelpUrl_(std::move(typingHelpUrl)),
      self_(std::make_shared<AppDelegate*>(this)) {}

AppDelegate::~AppDelegate() {
    // Queued events and the typeLast task check the token before they touch the delegate.
    self_.reset();
    if (reader_) {
        reader_->setOnStatus({});
        reader_->setOnScan({});
    }
}

void AppDelegate::refuseTyping(std::string reason) {
    typingRefusal_ = std::move(reason);
    rebuildMenu();
}

void AppDelegate::applicationDidFinishLaunching() {
    statusItem_ = &desktop_.statusBar.createStatusItem();
    refreshStatusIcon();
    statusItem_->attachMenu([weak = std::weak_ptr(self_)] {
        if (auto self = weak.lock()) (*self)->menuNeedsUpdate();
    });
    rebuildMenu();

    reader_->setOnStatus([weak = std::weak_ptr(self_)](std::int64_t count, std::string text) {
        if (auto self = weak.lock()) (*self)->handleStatus(count, text);
    });
    reader_->setOnScan([weak = std::weak_ptr(self_)](std::vector<std::uint8_t> uid, std::string) {
        if (auto self = weak.lock()) (*self)->handleScan(uid);
    });
    reader_->start();

    if (!Keyboard::isTrusted()) Keyboard::promptForTrust();
}

bool AppDelegate::applicationWillTerminate() {
    // A logout ends the process soon after; what the user chose must be on disk by then.
    settings_.synchronize();
    reader_->stop();
    return reader_->join(kReaderEndLimit);
}

void AppDelegate::menuNeedsUpdate() {
    rebuildMenu();
}

void AppDelegate::handleStatus(std::int64_t count, const std::string& text) {
    readerCount_ = count;
    readerStatus_ = text;
    refreshStatusIcon();
    rebuildMenu();
}

void AppDelegate::handleScan(std::span<const std::uint8_t> uid) {
    const ByteOrder order = settings_.order();
    const std::string value = formatUID(uid, order, settings_.padWidth());
    lastValue_ = value;
    lastHex_ = hexString(uid);
    refreshStatusIcon();
    rebuildMenu();
    if (settings_.beepOnScan()) Sound::playScan();
    if (!settings_.enabled() || typingRefusal_) return;
    if (Keyboard::isTrusted()) {
        Keyboard::type(value, settings_.terminator());
    } else {
        notifyAccessibilityNeeded();
    }
}

void AppDelegate::refreshStatusIcon() {
    if (!statusItem_) return;
    StatusButton* button = statusItem_->button();
    if (!button) return;
    const bool present = readerCount_ > 0;
    if (desktop_.capabilities.symbolImagesAvailable()) {
        const auto symbol = present ? texts::kSymbolReaderPresent : texts::kSymbolNoReader;
        if (button->setSymbolImage(symbol, texts::kAccessibilityDescription)) {
            button->setTitle("");
            return;
        }
    }
    button->clearImage();
    button->setTitle(present ? texts::kTitleReaderPresent : texts::kTitleNoReader);
}

MenuItem AppDelegate::lockable(MenuItem item, Settings::Key key) const {
    if (const auto file = settings_.lockedBy(key)) {
        item.enabled = false;
        item.toolTip = std::string(texts::kLockedToolTipPrefix) + *file;
    }
    return item;
}

MenuModel AppDelegate::buildMenuModel() {
    using Key = Settings::Key;
    MenuModel menu;
    if (typingRefusal_)
        menu.push_back(label(std::string(texts::kNotTypingPrefix) + *typingRefusal_));
    menu.push_back(label(readerStatus_));
    if (lastValue_) {
        menu.push_back(label(std::string(texts::kLastScanPrefix) + *lastValue_));
        if (lastHex_) menu.push_back(label(std::string(texts::kUidPrefix) + *lastHex_));
    }
    if (unsavedReason_) {
        MenuItem unsaved = label(std::string(texts::kNotKeptPrefix) + *unsavedReason_);
        unsaved.toolTip = std::string(texts::kNotKeptToolTip);
        menu.push_back(std::move(unsaved));
    }
    if (!Keyboard::isTrusted()) {
        menu.push_back(MenuItem::separatorItem());
        menu.push_back(command(texts::kNeedsAccessibility, MenuAction::grantAccessibility));
    }
    menu.push_back(MenuItem::separatorItem());
    menu.push_back(lockable(
        choice(texts::kTypeOnScan, MenuAction::toggleEnabled, settings_.enabled()), Key::enabled));
    menu.push_back(
        lockable(choice(texts::kBeepOnScan, MenuAction::toggleBeep, settings_.beepOnScan()),
                 Key::beepOnScan));
    menu.push_back(MenuItem::separatorItem());

    menu.push_back(label(std::string(texts::kFormatHeading)));
    const ByteOrder order = settings_.order();
    menu.push_back(lockable(
        choice(texts::kNormalOrder, MenuAction::setOrderNormal, order == ByteOrder::normal),
        Key::byteOrder));
    menu.push_back(lockable(
        choice(texts::kReversedOrder, MenuAction::setOrderReversed, order == ByteOrder::reversed),
        Key::byteOrder));

    menu.push_back(label(std::string(texts::kPadHeading)));
    const std::int64_t padWidth = settings_.padWidth();
    for (const std::int64_t width : kPadWidths) {
        MenuItem item = choice(padTitle(width), MenuAction::setPad, padWidth == width);
        item.tag = width;
        menu.push_back(lockable(std::move(item), Key::padWidth));
    }

    menu.push_back(label(std::string(texts::kTerminatorHeading)));
    const Terminator terminator = settings_.terminator();
    menu.push_back(lockable(
        choice(texts::kPressEnter, MenuAction::setTermEnter, terminator == Terminator::enter),
        Key::terminator));
    menu.push_back(
        lockable(choice(texts::kPressTab, MenuAction::setTermTab, terminator == Terminator::tab),
                 Key::terminator));
    menu.push_back(
        lockable(choice(texts::kNothing, MenuAction::setTermNone, terminator == Terminator::none),
                 Key::terminator));
    menu.push_back(MenuItem::separatorItem());

    MenuItem copy = command(texts::kCopyLast, MenuAction::copyLast);
    // A string moved in: assigning the literal trips a false -Wrestrict of GCC 12 at -O3.
    copy.keyEquivalent = std::string("c");
    copy.enabled = lastValue_.has_value();
    menu.push_back(std::move(copy));
    MenuItem type = command(texts::kTypeLast, MenuAction::typeLast);
    type.enabled = lastValue_.has_value();
    menu.push_back(std::move(type));
    menu.push_back(MenuItem::separatorItem());

    if (desktop_.capabilities.loginItemsAvailable()) {
        menu.push_back(
            choice(texts::kOpenAtLogin, MenuAction::toggleLogin, desktop_.loginItems.isEnabled()));
    }
    menu.push_back(command(texts::kAbout, MenuAction::showAbout));
    MenuItem quitItem = command(texts::kQuit, MenuAction::quit);
    quitItem.keyEquivalent = std::string("q");
    menu.push_back(std::move(quitItem));
    return menu;
}

void AppDelegate::rebuildMenu() {
    if (!statusItem_) return;
    MenuSink* menu = statusItem_->menu();
    if (!menu) return;
    menu->setItems(buildMenuModel());
}

void AppDelegate::perform(MenuAction action, std::int64_t tag) {
    switch (action) {
        case MenuAction::none:
            return;
        case MenuAction::toggleEnabled:
            return toggleEnabled();
        case MenuAction::toggleBeep:
            return toggleBeep();
        case MenuAction::setOrderNormal:
            return setOrderNormal();
        case MenuAction::setOrderReversed:
            return setOrderReversed();
        case MenuAction::setTermEnter:
            return setTermEnter();
        case MenuAction::setTermTab:
            return setTermTab();
        case MenuAction::setTermNone:
            return setTermNone();
        case MenuAction::setPad:
            return setPad(tag);
        case MenuAction::copyLast:
            return copyLast();
        case MenuAction::typeLast:
            return typeLast();
        case MenuAction::grantAccessibility:
            return grantAccessibility();
        case MenuAction::toggleLogin:
            return toggleLogin();
        case MenuAction::showAbout:
            return showAbout();
        case MenuAction::quit:
            return quit();
    }
}

void AppDelegate::noteSaved(const Outcome& saved) {
    if (saved) {
        unsavedReason_.reset();
    } else {
        unsavedReason_ = saved.reason();
    }
}

void AppDelegate::toggleEnabled() {
    noteSaved(settings_.setEnabled(!settings_.enabled()));
    rebuildMenu();
}

void AppDelegate::toggleBeep() {
    noteSaved(settings_.setBeepOnScan(!settings_.beepOnScan()));
    if (settings_.beepOnScan()) Sound::playScan();
    rebuildMenu();
}

void AppDelegate::setOrderNormal() {
    noteSaved(settings_.setOrder(ByteOrder::normal));
    rebuildMenu();
}

void AppDelegate::setOrderReversed() {
    noteSaved(settings_.setOrder(ByteOrder::reversed));
    rebuildMenu();
}

void AppDelegate::setTermEnter() {
    noteSaved(settings_.setTerminator(Terminator::enter));
    rebuildMenu();
}

void AppDelegate::setTermTab() {
    noteSaved(settings_.setTerminator(Terminator::tab));
    rebuildMenu();
}

void AppDelegate::setTermNone() {
    noteSaved(settings_.setTerminator(Terminator::none));
    rebuildMenu();
}

void AppDelegate::setPad(std::int64_t tag) {
    noteSaved(settings_.setPadWidth(tag));
    rebuildMenu();
}

void AppDelegate::copyLast() {
    if (!lastValue_) return;
    desktop_.clipboard.setText(*lastValue_);
}

void AppDelegate::typeLast() {
    if (!lastValue_) return;
    if (!Keyboard::isTrusted()) {
        notifyAccessibilityNeeded();
        return;
    }
    desktop_.mainQueue.postAfter(kTypeLastDelay, [weak = std::weak_ptr(self_), text = *lastValue_] {
        // The terminator is the one in force when typing starts, not at the command.
        if (auto self = weak.lock()) Keyboard::type(text, (*self)->settings_.terminator());
    });
}

void AppDelegate::grantAccessibility() {
    Keyboard::promptForTrust();
    if (!typingHelpUrl_.empty()) desktop_.urlOpener.openUrl(typingHelpUrl_);
}

void AppDelegate::toggleLogin() {
    if (!desktop_.capabilities.loginItemsAvailable()) return;
    const Outcome done = desktop_.loginItems.isEnabled() ? desktop_.loginItems.unregisterItem()
                                                         : desktop_.loginItems.registerItem();
    if (!done) desktop_.systemLog.write(std::string(texts::kLoginToggleFailed) + done.reason());
    rebuildMenu();
}

void AppDelegate::showAbout() {
    AlertSpec alert;
    alert.message = std::string(texts::kAboutMessage);
    alert.informativeText = std::string(texts::kAboutInformative) + readerStatus_;
    alert.buttons = {std::string(texts::kOk)};
    desktop_.application.activate();
    desktop_.alerts.runModal(alert);
}

void AppDelegate::quit() {
    desktop_.application.terminate();
}

void AppDelegate::notifyAccessibilityNeeded() {
    AlertSpec alert;
    alert.message = std::string(texts::kAccessibilityMessage);
    alert.informativeText = std::string(texts::kAccessibilityInformative);
    alert.buttons = {std::string(texts::kOpenSettings), std::string(texts::kLater)};
    desktop_.application.activate();
    if (desktop_.alerts.runModal(alert) == Alerts::kFirstButtonReturn) grantAccessibility();
}

}  // namespace vantari
