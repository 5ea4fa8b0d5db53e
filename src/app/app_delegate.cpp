/*
 * Connects the card reader, the settings, the scan path, the keyboard and the status item with its
 * menu. Reader reports arrive through handleStatus, handleScan and handleNotice, which update
 * state_ and then redraw the icon and menu. Menu commands arrive through perform and go to setters
 * that end in applied(): note whether the save worked, pass on the reader's choices, then rebuild
 * the menu. Every callback holds a weak pointer to aliveToken_ and does nothing once the delegate
 * is gone. applicationDidFinishLaunching must run first, because it creates the status item and
 * hooks up and starts the reader.
 */
#include "app/app_delegate.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/app_texts.h"
#include "app/menu_choices.h"
#include "app/typing_block_texts.h"
#include "common/version.h"
#include "format/affix.h"
#include "format/number_format.h"
#include "output/keyboard.h"
#include "output/sound.h"

namespace vantari {

// The scan path gets two gates: whether one of the app's own windows is open, and whether typing
// has been refused. aliveToken_ holds this pointer only so that callbacks can tell whether the
// delegate still exists.
AppDelegate::AppDelegate(Desktop desktop, Settings& settings, std::unique_ptr<CardReader> reader,
                         std::string typingHelpUrl)
    : desktop_(desktop),
      reader_(std::move(reader)),
      settings_(settings),
      scans_(settings, desktop.mainQueue,
             ScanPath::Gates{[this] { return ownWindowOpen(); },
                             [this] { return state_.typingRefusal.has_value(); }}),
      typingHelpUrl_(std::move(typingHelpUrl)),
      aliveToken_(std::make_shared<AppDelegate*>(this)) {
    // Until the reader's first status arrives, the reader line shows the starting text.
    state_.reader.text = desktop_.translator.translate(texts::kStarting);
}

AppDelegate::~AppDelegate() {
    // Queued events and the desktop's callbacks check the token before they touch the delegate.
    aliveToken_.reset();
    // reader_ is checked because a delegate may have been built without a reader.
    if (reader_) {
        reader_->setOnStatus({});
        reader_->setOnScan({});
        reader_->setOnNotice({});
    }
}

// Both handleScan and the scan path's second gate read the stored reason; the menu is rebuilt so
// that it shows the reason.
void AppDelegate::refuseTyping(std::string reason) {
    state_.typingRefusal = std::move(reason);
    rebuildMenu();
}

void AppDelegate::applicationDidFinishLaunching() {
    // The status item comes first, because refreshStatusIcon and rebuildMenu return early without
    // it.
    statusItem_ = &desktop_.statusBar.createStatusItem();
    state_.typingBlock = Keyboard::typingBlock();
    refreshStatusIcon();
    statusItem_->attachMenu(
        [weak = std::weak_ptr(aliveToken_)] {
            if (auto self = weak.lock()) (*self)->menuNeedsUpdate();
        },
        [weak = std::weak_ptr(aliveToken_)] {
            if (auto self = weak.lock()) (*self)->scans_.ownWindowClosed();
        });
    rebuildMenu(state_.typingBlock);

    // The reader's callbacks are set, and its choices passed, before start(), so the reader begins
    // with them in place.
    reader_->setOnStatus([weak = std::weak_ptr(aliveToken_)](const ReaderStatus& status) {
        if (auto self = weak.lock()) (*self)->handleStatus(status);
    });
    reader_->setOnScan(
        [weak = std::weak_ptr(aliveToken_)](std::vector<std::uint8_t> uid, std::string) {
            if (auto self = weak.lock()) (*self)->handleScan(uid);
        });
    reader_->setOnNotice([weak = std::weak_ptr(aliveToken_)](const CardNotice& notice) {
        if (auto self = weak.lock()) (*self)->handleNotice(notice);
    });
    passReaderChoices();
    reader_->start();

    if (!Keyboard::isTrusted()) Keyboard::promptForTrust();
}

bool AppDelegate::applicationWillTerminate() {
    // A logout ends the process soon after; what the user chose must be on disk by then.
    settings_.synchronize();
    reader_->stop();
    // Returns whether the reader's thread ended within kReaderEndLimit.
    return reader_->join(kReaderEndLimit);
}

void AppDelegate::menuNeedsUpdate() {
    rebuildMenu();
}

// Rebuilds the menu only when the route has changed, and returns how long to wait before the next
// look: one interval while typing is possible, another while it is blocked.
std::chrono::milliseconds AppDelegate::typingRouteMayHaveChanged() {
    const TypingBlock block = Keyboard::typingBlock();
    if (block != state_.typingBlock) rebuildMenu(block);
    return block == TypingBlock::none ? kTypingRouteLookWhileTyping : kTypingRouteLookWhileBlocked;
}

void AppDelegate::handleStatus(const ReaderStatus& status) {
    state_.reader = status;
    refreshStatusIcon();
    rebuildMenu();
}

void AppDelegate::handleScan(std::span<const std::uint8_t> uid) {
    // The settings file is looked at once for the whole scan, not once per key read before the
    // first key goes out.
    const auto reads = settings_.readTogether();
    switch (scans_.read(uid)) {
        // A skipped scan changes only the menu; no key, sound or alert follows.
        case ScanPath::Read::skipped:
            rebuildMenu();
            return;
        // The too-long alert appears once per delegate.
        case ScanPath::Read::cannotServe:
            refreshStatusIcon();
            rebuildMenu();
            notifyTooLongForOdoo();
            return;
        case ScanPath::Read::kept:
            state_.notice.reset();
            break;
    }
    // The focused window waits for the keys; the icon, the menu and the sound change nothing
    // that is typed, so they follow. The alert that typing is blocked still comes last.
    const bool typing = settings_.enabled() && !state_.typingRefusal;
    // The one look at the typing route of this scan: the keys, the icon, the menu and the
    // alert all go by it.
    const TypingBlock block = Keyboard::typingBlock();
    const bool typed = typing && block == TypingBlock::none;
    if (typed) scans_.typeOrHold(*scans_.last().value);
    rebuildMenu(block);
    if (settings_.beepOnScan()) Sound::playScan();
    // Typing was wanted but the route is blocked; the alert reads the block that rebuildMenu has
    // just stored.
    if (typing && !typed) notifyAccessibilityNeeded();
}

void AppDelegate::handleNotice(const CardNotice& notice) {
    state_.notice = notice;
    rebuildMenu();
    // Staff at the reader hear that the card was there but gave no number.
    if (notice.kind == CardNoticeKind::notRead && settings_.beepOnScan()) Sound::playError();
}

void AppDelegate::passReaderChoices() {
    ReaderChoices choices;
    {
        // The block ends the settings read before the comparison.
        const auto reads = settings_.readTogether();
        choices.ignoredReaders = settings_.ignoredReaders();
        choices.sameCardPause = settings_.sameCardPause();
        choices.readerBeep = settings_.readerBeep();
    }
    // The reader takes each set up afresh on its thread; a change that is not its own need
    // not reach it.
    if (choices == readerChoices_) return;
    readerChoices_ = choices;
    reader_->setChoices(std::move(choices));
}

void AppDelegate::notifyTooLongForOdoo() {
    // Set before the alert is run, so later scans never ask again.
    if (tooLongForOdooTold_) return;
    tooLongForOdooTold_ = true;
    AlertSpec alert;
    alert.message = desktop_.translator.translate(texts::kTooLongForOdooMessage);
    alert.informativeText = desktop_.translator.translate(texts::kTooLongForOdooInformative);
    alert.buttons = {desktop_.translator.translate(texts::kOk)};
    runAlert(alert);
}

// Any of these three windows closes the scan path's first gate.
bool AppDelegate::ownWindowOpen() const {
    return alertOpen_ || desktop_.affixDialog.isOpen() ||
           (statusItem_ && statusItem_->menuIsOpen());
}

void AppDelegate::refreshStatusIcon() {
    if (!statusItem_) return;
    StatusButton* button = statusItem_->button();
    if (!button) return;
    statusPresenter_.show(*button, statusLook(state_, desktop_.translator), desktop_.capabilities);
}

// A snapshot of state_, the last scan and every setting the menu shows. openAtLogin stays at its
// default where login items are unavailable.
MenuState AppDelegate::menuState() const {
    MenuState menu;
    menu.app = state_;
    menu.last = scans_.last();
    menu.enabled = settings_.enabled();
    menu.beepOnScan = settings_.beepOnScan();
    menu.skipRandomUids = settings_.skipRandomUids();
    menu.sameCardPause = settings_.sameCardPause();
    menu.ignoredReaders = settings_.ignoredReaders();
    menu.readerBeep = settings_.readerBeep();
    menu.terminator = settings_.terminator();
    menu.style = settings_.numberStyle();
    menu.affixes = Affixes{settings_.prefix(), settings_.suffix()};
    menu.locks = settings_.locks();
    if (desktop_.capabilities.loginItemsAvailable())
        menu.openAtLogin = desktop_.loginItems.isEnabled();
    return menu;
}

MenuModel AppDelegate::buildMenuModel() {
    return vantari::buildMenuModel(menuState(), desktop_.translator);
}

void AppDelegate::rebuildMenu() {
    rebuildMenu(Keyboard::typingBlock());
}

// The block is stored even before the status item exists, so icons and alerts drawn later use it.
void AppDelegate::rebuildMenu(TypingBlock block) {
    state_.typingBlock = block;
    if (!statusItem_) return;
    // Every change that reaches the menu may change what the icon should say too.
    refreshStatusIcon();
    MenuSink* menu = statusItem_->menu();
    if (!menu) return;
    // The many settings read by menuState are read under one guard.
    const auto reads = settings_.readTogether();
    menu->update(buildMenuModel());
}

// An action missing from the table does nothing. Commands that do not use the tag ignore it.
void AppDelegate::perform(MenuAction action, std::int64_t tag) {
    // The tag is the chosen row's, for the commands of a choice.
    using Run = void (*)(AppDelegate&, std::int64_t);
    static constexpr std::pair<MenuAction, Run> kCommands[] = {
        {MenuAction::toggleEnabled, [](AppDelegate& d, std::int64_t) { d.toggleEnabled(); }},
        {MenuAction::toggleBeep, [](AppDelegate& d, std::int64_t) { d.toggleBeep(); }},
        {MenuAction::setOrderNormal, [](AppDelegate& d, std::int64_t) { d.setOrderNormal(); }},
        {MenuAction::setOrderReversed, [](AppDelegate& d, std::int64_t) { d.setOrderReversed(); }},
        {MenuAction::setTermEnter, [](AppDelegate& d, std::int64_t) { d.setTermEnter(); }},
        {MenuAction::setTermTab, [](AppDelegate& d, std::int64_t) { d.setTermTab(); }},
        {MenuAction::setTermNone, [](AppDelegate& d, std::int64_t) { d.setTermNone(); }},
        {MenuAction::setPad, [](AppDelegate& d, std::int64_t row) { d.setPad(row); }},
        {MenuAction::setNumberFormat,
         [](AppDelegate& d, std::int64_t row) { d.setNumberFormat(row); }},
        {MenuAction::setFacilitySeparator,
         [](AppDelegate& d, std::int64_t row) { d.setFacilitySeparator(row); }},
        {MenuAction::setHexCase, [](AppDelegate& d, std::int64_t row) { d.setHexCase(row); }},
        {MenuAction::setHexSeparator,
         [](AppDelegate& d, std::int64_t row) { d.setHexSeparator(row); }},
        {MenuAction::toggleSkipRandomUids,
         [](AppDelegate& d, std::int64_t) { d.toggleSkipRandomUids(); }},
        {MenuAction::setSameCardPause,
         [](AppDelegate& d, std::int64_t seconds) { d.setSameCardPause(seconds); }},
        {MenuAction::toggleReader, [](AppDelegate& d, std::int64_t row) { d.toggleReader(row); }},
        {MenuAction::toggleReaderBeep, [](AppDelegate& d, std::int64_t) { d.toggleReaderBeep(); }},
        {MenuAction::editAffixes, [](AppDelegate& d, std::int64_t) { d.editAffixes(); }},
        {MenuAction::copyLast, [](AppDelegate& d, std::int64_t) { d.copyLast(); }},
        {MenuAction::typeLast, [](AppDelegate& d, std::int64_t) { d.typeLast(); }},
        {MenuAction::grantAccessibility,
         [](AppDelegate& d, std::int64_t) { d.grantAccessibility(); }},
        {MenuAction::openServiceHelp, [](AppDelegate& d, std::int64_t) { d.openServiceHelp(); }},
        {MenuAction::openReaderBeepHelp,
         [](AppDelegate& d, std::int64_t) { d.openReaderBeepHelp(); }},
        {MenuAction::toggleLogin, [](AppDelegate& d, std::int64_t) { d.toggleLogin(); }},
        {MenuAction::showAbout, [](AppDelegate& d, std::int64_t) { d.showAbout(); }},
        {MenuAction::quit, [](AppDelegate& d, std::int64_t) { d.quit(); }},
    };
    for (const auto& [name, run] : kCommands) {
        if (name == action) return run(*this, tag);
    }
}

// std::type_identity_t keeps T from being deduced from value, so T comes only from the setter.
// That lets ByteOrder::normal convert to std::optional<ByteOrder>. An empty value, meaning no row
// matched, changes nothing.
template <class T>
void AppDelegate::choose(Outcome (Settings::*set)(T),
                         std::type_identity_t<std::optional<T>> value) {
    if (value) applied((settings_.*set)(*value));
}

// Writes the opposite of the current value and treats the result like any other choice.
void AppDelegate::flip(bool (Settings::*get)() const, Outcome (Settings::*set)(bool)) {
    applied((settings_.*set)(!(settings_.*get)()));
}

// A failed save keeps its reason in state_ for the menu; the next successful save clears it.
void AppDelegate::noteSaved(const Outcome& saved) {
    if (saved) {
        state_.unsavedReason.reset();
    } else {
        state_.unsavedReason = saved.reason();
    }
}

// Reader choices are passed after every setting change; passReaderChoices itself skips sending
// when the choices are unchanged.
void AppDelegate::applied(const Outcome& saved) {
    noteSaved(saved);
    passReaderChoices();
    rebuildMenu();
}

void AppDelegate::toggleEnabled() {
    flip(&Settings::enabled, &Settings::setEnabled);
}

// Turning the beep on plays it once as a sample. This setting is not among the reader's choices,
// so only the menu is rebuilt.
void AppDelegate::toggleBeep() {
    noteSaved(settings_.setBeepOnScan(!settings_.beepOnScan()));
    if (settings_.beepOnScan()) Sound::playScan();
    rebuildMenu();
}

void AppDelegate::setOrderNormal() {
    choose(&Settings::setOrder, ByteOrder::normal);
}

void AppDelegate::setOrderReversed() {
    choose(&Settings::setOrder, ByteOrder::reversed);
}

void AppDelegate::setTermEnter() {
    choose(&Settings::setTerminator, Terminator::enter);
}

void AppDelegate::setTermTab() {
    choose(&Settings::setTerminator, Terminator::tab);
}

void AppDelegate::setTermNone() {
    choose(&Settings::setTerminator, Terminator::none);
}

void AppDelegate::setPad(std::int64_t width) {
    choose(&Settings::setPadWidth, width);
}

void AppDelegate::setNumberFormat(std::int64_t tag) {
    choose(&Settings::setNumberFormat, numberFormatAt(tag));
}

void AppDelegate::setFacilitySeparator(std::int64_t tag) {
    choose(&Settings::setFacilitySeparator, choiceAt(kFacilityChoices, tag));
}

void AppDelegate::setHexCase(std::int64_t tag) {
    choose(&Settings::setHexCase, choiceAt(kHexCaseChoices, tag));
}

void AppDelegate::setHexSeparator(std::int64_t tag) {
    choose(&Settings::setHexSeparator, choiceAt(kHexSeparatorChoices, tag));
}

void AppDelegate::toggleSkipRandomUids() {
    flip(&Settings::skipRandomUids, &Settings::setSkipRandomUids);
}

void AppDelegate::setSameCardPause(std::int64_t seconds) {
    // Only the pauses the menu offers: a stale or forged tag changes nothing.
    for (const Choice<std::int64_t>& row : kSameCardPauses) {
        if (row.value == seconds)
            return applied(settings_.setSameCardPause(std::chrono::seconds(seconds)));
    }
}

// Example: two readers both named "A", one of them a badge reader, share one row. The tag matches
// both, and badge ends true. If "A" was ignored, erase removes every copy and it is listened to
// again; otherwise it is added. A reader that is not ignored and has no badge stays as it is.
void AppDelegate::toggleReader(std::int64_t tag) {
    // The reader is looked up among those listed now: a row of a reader that has gone, or a
    // forged tag, changes nothing. Readers of one name are one row, a badge reader if any is.
    if (state_.reader.state != ReaderState::readers) return;
    const std::string* name = nullptr;
    bool badge = false;
    for (const ReaderSlot& slot : state_.reader.readers) {
        if (readerRowTag(slot.stableName) != tag) continue;
        name = &slot.stableName;
        badge = badge || slot.badge;
    }
    if (!name) return;
    std::vector<std::string> ignored = settings_.ignoredReaders();
    // A name the file holds twice goes at once, or the row would not change.
    if (std::erase(ignored, *name) == 0) {
        // Its row offers nothing to switch off while the card there is not a badge.
        if (!badge) return;
        ignored.push_back(*name);
    }
    applied(settings_.setIgnoredReaders(ignored));
}

void AppDelegate::toggleReaderBeep() {
    // Unchosen, the readers beep as they came from the factory: the first choice is silence.
    applied(settings_.setReaderBeep(!settings_.readerBeep().value_or(true)));
}

// The dialog gets three callbacks: a preview that formats the last card with the proposed affixes,
// an apply step that checks and saves them, and a close notice for the scan path.
void AppDelegate::editAffixes() {
    const std::weak_ptr<AppDelegate*> weak = aliveToken_;
    auto preview = [weak](const Affixes& affixes) -> std::string {
        auto self = weak.lock();
        // With the delegate gone, the untranslated text is returned.
        if (!self) return std::string(texts::kAffixNoCardYet.text);
        const AppDelegate& delegate = **self;
        const std::vector<std::uint8_t>& uid = delegate.scans_.last().uid;
        if (uid.empty()) return delegate.desktop_.translator.translate(texts::kAffixNoCardYet);
        const Expected<std::string> text = delegate.scans_.typedText(uid, affixes);
        if (text) return *text;
        const NumberFormatInfo& format = numberFormatInfo(delegate.settings_.numberFormat());
        // A text that cannot be formatted shows the format's explanation, or nothing if it has
        // none.
        if (!format.cannotCarryPreview) return std::string();
        return delegate.desktop_.translator.translate(*format.cannotCarryPreview);
    };
    auto apply = [weak](const Affixes& affixes) -> Outcome {
        auto self = weak.lock();
        if (!self) return Outcome::success();
        AppDelegate& delegate = **self;
        // Both are checked before either is written, so a refusal changes nothing.
        const Translator& translator = delegate.desktop_.translator;
        if (Outcome ok = checkAffix(affixes.prefix); !ok) {
            return Outcome::failure(
                fillIn(translator.translate(texts::kAffixPrefixRefused), {ok.reason()}));
        }
        if (Outcome ok = checkAffix(affixes.suffix); !ok) {
            return Outcome::failure(
                fillIn(translator.translate(texts::kAffixSuffixRefused), {ok.reason()}));
        }
        // Both are held when the file cannot take them; the first failure says why.
        Outcome saved = delegate.settings_.setPrefix(affixes.prefix);
        Outcome suffixSaved = delegate.settings_.setSuffix(affixes.suffix);
        // If the prefix failed, its failure is reported; otherwise the suffix's result is.
        delegate.applied(saved ? suffixSaved : saved);
        // A file that cannot be written still takes the texts for this run; the menu says so.
        return Outcome::success();
    };
    auto closed = [weak] {
        if (auto self = weak.lock()) (*self)->scans_.ownWindowClosed();
    };
    desktop_.affixDialog.open(Affixes{settings_.prefix(), settings_.suffix()}, std::move(preview),
                              std::move(apply), std::move(closed));
}

void AppDelegate::copyLast() {
    if (!lastValue()) return;
    desktop_.clipboard.setText(*lastValue());
}

void AppDelegate::typeLast() {
    if (!lastValue()) return;
    // The route is looked at afresh; a block updates the menu and explains itself instead of
    // typing.
    if (const TypingBlock block = Keyboard::typingBlock(); block != TypingBlock::none) {
        rebuildMenu(block);
        notifyAccessibilityNeeded();
        return;
    }
    scans_.typeLater(*lastValue());
}

void AppDelegate::grantAccessibility() {
    // A backend that can ask (the portal's request) asks again; the others have no prompt.
    Keyboard::promptForTrust();
    openHelpSection(textsFor(Keyboard::typingBlock()).anchor);
}

void AppDelegate::openServiceHelp() {
    openHelpSection(texts::kServiceRefusedAnchor);
}

void AppDelegate::openReaderBeepHelp() {
    openHelpSection(texts::kReaderBeepRefusedAnchor);
}

// Without a help address, the user is told why nothing opened. Otherwise the anchor follows "#",
// and an opener that fails shows the address it tried.
void AppDelegate::openHelpSection(std::string_view anchor) {
    if (typingHelpUrl_.empty()) {
        AlertSpec missing;
        missing.message = desktop_.translator.translate(texts::kHelpNotOpenedMessage);
        missing.informativeText = desktop_.translator.translate(texts::kHelpMissingInformative);
        missing.buttons = {desktop_.translator.translate(texts::kOk)};
        runAlert(missing);
        return;
    }
    const std::string url = typingHelpUrl_ + "#" + std::string(anchor);
    desktop_.urlOpener.openUrl(url, [weak = std::weak_ptr(aliveToken_), url] {
        if (auto self = weak.lock()) (*self)->showHelpNotOpened(url);
    });
}

void AppDelegate::showHelpNotOpened(const std::string& url) {
    AlertSpec alert;
    alert.message = desktop_.translator.translate(texts::kHelpNotOpenedMessage);
    alert.informativeText =
        fillIn(desktop_.translator.translate(texts::kHelpNotOpenedInformative), {url});
    alert.buttons = {desktop_.translator.translate(texts::kOk)};
    runAlert(alert);
}

bool AppDelegate::runAlert(const AlertSpec& alert, std::function<void(int answer)> answered) {
    // One at a time: scans and status reports go on arriving while it is open.
    if (alertOpen_) return false;
    alertOpen_ = true;
    desktop_.application.activate();
    desktop_.alerts.show(
        alert, [weak = std::weak_ptr(aliveToken_), answered = std::move(answered)](int answer) {
            auto self = weak.lock();
            if (!self) return;
            (*self)->alertOpen_ = false;
            if (answered) answered(answer);
            (*self)->scans_.ownWindowClosed();
        });
    return true;
}

void AppDelegate::toggleLogin() {
    // Without login items the menu offers no such row, and the command changes nothing.
    if (!desktop_.capabilities.loginItemsAvailable()) return;
    const Outcome done = desktop_.loginItems.isEnabled() ? desktop_.loginItems.unregisterItem()
                                                         : desktop_.loginItems.registerItem();
    // A failure goes only to the system log; the rebuilt menu shows the login state as it really
    // is.
    if (!done) desktop_.systemLog.write(std::string(texts::kLoginToggleFailed) + done.reason());
    rebuildMenu();
}

void AppDelegate::showAbout() {
    AlertSpec alert;
    alert.message = std::string(texts::kAboutMessage);
    const Translator& translator = desktop_.translator;
    alert.informativeText = fillIn(translator.translate(texts::kAboutVersion), {kVersion}) + "\n" +
                            translator.translate(texts::kAboutLicence) + "\n\n" +
                            fillIn(translator.translate(texts::kAboutInformative),
                                   {readerStatusText(state_.reader, translator)});
    alert.buttons = {desktop_.translator.translate(texts::kOk)};
    alert.icon = std::string(AlertSpec::kAppIconName);
    runAlert(alert);
}

void AppDelegate::quit() {
    desktop_.application.terminate();
}

void AppDelegate::notifyAccessibilityNeeded() {
    // The texts follow state_.typingBlock, which the callers have just set through
    // rebuildMenu(block).
    const texts::TypingBlockTexts& words = textsFor(state_.typingBlock);
    AlertSpec alert;
    alert.message = desktop_.translator.translate(words.message);
    alert.informativeText = desktop_.translator.translate(words.informative);
    alert.buttons = {desktop_.translator.translate(texts::kOpenHelp),
                     desktop_.translator.translate(texts::kLater)};
    runAlert(alert, [weak = std::weak_ptr(aliveToken_)](int answer) {
        auto self = weak.lock();
        // Only the first button, the help one, prompts for trust and opens the help; a later
        // answer does nothing.
        if (self && answer == Alerts::kFirstButtonReturn) (*self)->grantAccessibility();
    });
}

}  // namespace vantari
