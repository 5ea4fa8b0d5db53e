#include "app/app_delegate.h"

#include <cstdio>
#include <functional>
#include <utility>

#include "app/app_texts.h"
#include "common/version.h"
#include "format/affix.h"
#include "format/number_format.h"
#include "format/uid_format.h"
#include "output/keyboard.h"
#include "output/sound.h"

namespace vantari {

namespace {

MenuItem label(std::string id, std::string title) {
    MenuItem item;
    item.id = std::move(id);
    item.title = std::move(title);
    item.enabled = false;
    return item;
}

MenuItem command(std::string id, std::string_view title, MenuAction action) {
    MenuItem item;
    item.id = std::move(id);
    item.title = std::string(title);
    item.action = action;
    return item;
}

MenuItem toggle(std::string id, std::string_view title, MenuAction action, bool on) {
    MenuItem item = command(std::move(id), title, action);
    item.checked = on;
    return item;
}

MenuItem radio(std::string id, std::string_view title, MenuAction action, bool on,
               std::string group) {
    MenuItem item = toggle(std::move(id), title, action, on);
    item.radioGroup = std::move(group);
    return item;
}

std::string padTitle(std::int64_t width) {
    if (width == 0) return std::string(texts::kPadOff);
    return std::to_string(width) + " digits";
}

const texts::TypingBlockTexts& textsFor(TypingBlock block) {
    switch (block) {
        case TypingBlock::xtestMissing:
            return texts::kXtestMissingTexts;
        case TypingBlock::portalDeclined:
            return texts::kPortalDeclinedTexts;
        case TypingBlock::uinputNoAccess:
            return texts::kUinputNoAccessTexts;
        case TypingBlock::uinputFailed:
            return texts::kUinputFailedTexts;
        case TypingBlock::none:  // untrusted yet no reason given: the session is the suspect
        case TypingBlock::noSession:
            break;
    }
    return texts::kNoSessionTexts;
}

}  // namespace

AppDelegate::AppDelegate(Desktop desktop, Settings& settings, std::unique_ptr<CardReader> reader,
                         std::string typingHelpUrl)
    : desktop_(desktop),
      reader_(std::move(reader)),
      settings_(settings),
      readerStatus_(texts::kStarting),
      typingHelpUrl_(std::move(typingHelpUrl)),
      aliveToken_(std::make_shared<AppDelegate*>(this)) {}

AppDelegate::~AppDelegate() {
    // Queued events and the typeLast task check the token before they touch the delegate.
    aliveToken_.reset();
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
    typingBlock_ = Keyboard::typingBlock();
    refreshStatusIcon();
    statusItem_->attachMenu(
        [weak = std::weak_ptr(aliveToken_)] {
            if (auto self = weak.lock()) (*self)->menuNeedsUpdate();
        },
        [weak = std::weak_ptr(aliveToken_)] {
            if (auto self = weak.lock()) (*self)->ownWindowClosed();
        });
    rebuildMenu(typingBlock_);

    reader_->setOnStatus([weak = std::weak_ptr(aliveToken_)](const ReaderStatus& status) {
        if (auto self = weak.lock()) (*self)->handleStatus(status);
    });
    reader_->setOnScan(
        [weak = std::weak_ptr(aliveToken_)](std::vector<std::uint8_t> uid, std::string) {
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

void AppDelegate::typingRouteMayHaveChanged() {
    if (const TypingBlock block = Keyboard::typingBlock(); block != typingBlock_)
        rebuildMenu(block);
}

void AppDelegate::handleStatus(const ReaderStatus& status) {
    readerCount_ = status.count;
    readerStatus_ = status.text;
    readerState_ = status.state;
    readerCode_ = status.code;
    refreshStatusIcon();
    rebuildMenu();
}

Expected<std::string> AppDelegate::typedText(std::span<const std::uint8_t> uid,
                                             const Affixes& affixes) const {
    Expected<std::string> number = formatNumber(uid, settings_.numberStyle());
    if (!number) return number;
    return affixes.prefix + *number + affixes.suffix;
}

void AppDelegate::handleScan(std::span<const std::uint8_t> uid) {
    // The settings file is looked at once for the whole scan, not once per key read before the
    // first key goes out.
    const auto reads = settings_.readTogether();
    const bool random = isRandomUid(uid);
    if (random && settings_.skipRandomUids()) {
        // Neither typed nor kept as the last scan; the row says why nothing happened.
        lastCardNote_ = CardNote::randomUidSkipped;
        rebuildMenu();
        return;
    }
    lastUid_.assign(uid.begin(), uid.end());
    lastHex_ = hexString(uid);
    const Expected<std::string> text =
        typedText(uid, Affixes{settings_.prefix(), settings_.suffix()});
    if (!text) {
        // A badge that would not match the card: nothing typed, and "Type last number now"
        // must not type the card before this one.
        lastValue_.reset();
        lastCardNote_ = CardNote::tooLongForOdoo;
        refreshStatusIcon();
        rebuildMenu();
        notifyTooLongForOdoo();
        return;
    }
    lastValue_ = *text;
    lastCardNote_ = random ? CardNote::randomUid : CardNote::none;
    // The focused window waits for the keys; the icon, the menu and the sound change nothing
    // that is typed, so they follow. The alert that typing is blocked still comes last.
    const bool typing = settings_.enabled() && !typingRefusal_;
    // The one look at the typing route of this scan: the keys, the icon, the menu and the
    // alert all go by it.
    const TypingBlock block = Keyboard::typingBlock();
    const bool typed = typing && block == TypingBlock::none;
    if (typed) typeOrHold(*text);
    rebuildMenu(block);
    if (settings_.beepOnScan()) Sound::playScan();
    if (typing && !typed) notifyAccessibilityNeeded();
}

void AppDelegate::notifyTooLongForOdoo() {
    if (tooLongForOdooTold_) return;
    tooLongForOdooTold_ = true;
    AlertSpec alert;
    alert.message = std::string(texts::kTooLongForOdooMessage);
    alert.informativeText = std::string(texts::kTooLongForOdooInformative);
    alert.buttons = {std::string(texts::kOk)};
    runAlert(alert);
}

bool AppDelegate::ownWindowOpen() const {
    return alertOpen_ || desktop_.affixDialog.isOpen() ||
           (statusItem_ && statusItem_->menuIsOpen());
}

void AppDelegate::typeOrHold(const std::string& value) {
    // Held scans go first, so a scan arriving while they wait for the focus joins them.
    if (ownWindowOpen() || !held_.empty()) {
        held_.push_back({value, now_()});
        return;
    }
    Keyboard::type(value, settings_.terminator());
}

void AppDelegate::ownWindowClosed() {
    if (held_.empty() || ownWindowOpen()) return;
    // The focus goes back to the user's window only after ours is gone.
    const std::uint64_t closing = ++closings_;
    desktop_.mainQueue.postAfter(kTypeLastDelay, [weak = std::weak_ptr(aliveToken_), closing] {
        if (auto self = weak.lock()) (*self)->typeHeldScans(closing);
    });
}

void AppDelegate::typeHeldScans(std::uint64_t closing) {
    // Another window opened (or closed again) since: its own closing types them.
    if (closing != closings_ || ownWindowOpen()) return;
    const std::vector<HeldScan> held = std::move(held_);
    held_.clear();
    // What the user switched off meanwhile is not typed.
    if (!settings_.enabled() || typingRefusal_ || !Keyboard::isTrusted()) return;
    const Clock::time_point now = now_();
    for (const HeldScan& scan : held) {
        if (now - scan.at > kHeldScanLifetime) continue;
        Keyboard::type(scan.value, settings_.terminator());
    }
}

bool AppDelegate::cardServiceDown() const {
    switch (readerState_) {
        case ReaderState::serviceNotRunning:
        case ReaderState::serviceRefused:
        case ReaderState::serviceError:
            return true;
        case ReaderState::readers:
        case ReaderState::readerError:
        case ReaderState::cardNotAnswering:
            break;
    }
    return false;
}

std::string_view AppDelegate::serviceDownTitle() const {
    if (readerState_ == ReaderState::serviceRefused) return texts::kServiceRefused;
    if (readerState_ == ReaderState::serviceError) return texts::kServiceFailed;
    return texts::kServiceDown;
}

void AppDelegate::addServiceDownRows(MenuModel& menu) const {
    // The reader's own words name a library call and an error code: they go to the tool tips;
    // the rows say what is wrong and what to do.
    std::string_view toolTip = texts::kServiceDownToolTip;
    MenuItem hint = label("status.hint", std::string(texts::kServiceDownHint));
    if (readerState_ == ReaderState::serviceRefused) {
        toolTip = texts::kServiceRefusedToolTip;
        hint = command("status.help", texts::kServiceRefusedHint, MenuAction::openServiceHelp);
    } else if (readerState_ == ReaderState::serviceError) {
        toolTip = texts::kServiceFailedToolTip;
        char code[16];
        std::snprintf(code, sizeof code, "%08X)", static_cast<unsigned>(readerCode_));
        hint.title = std::string(texts::kServiceFailedHintPrefix) + code;
    }
    const std::string why = std::string(toolTip) + readerStatus_;
    MenuItem status = label("status", std::string(serviceDownTitle()));
    status.toolTip = why;
    menu.push_back(std::move(status));
    hint.toolTip = why;
    menu.push_back(std::move(hint));
}

void AppDelegate::refreshStatusIcon() {
    if (!statusItem_) return;
    StatusButton* button = statusItem_->button();
    if (!button) return;
    const bool typingBlocked = typingBlock_ != TypingBlock::none;
    // The first line is the reader's state, as in the menu's first row; then what keeps a
    // number from arriving or a choice from being kept.
    std::string toolTip = std::string(texts::kToolTipPrefix) +
                          (cardServiceDown() ? std::string(serviceDownTitle()) : readerStatus_);
    if (typingRefusal_) {
        toolTip += "\n" + std::string(texts::kNotTypingPrefix) + *typingRefusal_;
    } else if (typingBlocked) {
        toolTip += "\n" + std::string(textsFor(typingBlock_).row);
    }
    if (unsavedReason_) toolTip += "\n" + std::string(texts::kNotKeptPrefix) + *unsavedReason_;
    if (toolTip != shownToolTip_) {
        button->setToolTip(toolTip);
        shownToolTip_ = std::move(toolTip);
    }

    // Worst first: no card can be read, then no number can be typed, then the reader state.
    std::string_view symbol = texts::kSymbolNoReader;
    std::string_view title = texts::kTitleNoReader;
    if (cardServiceDown()) {
        symbol = texts::kSymbolServiceDown;
        title = texts::kTitleServiceDown;
    } else if (typingBlocked || typingRefusal_) {
        symbol = texts::kSymbolTypingBlocked;
    } else if (readerCount_ > 0) {
        symbol = texts::kSymbolReaderPresent;
        title = texts::kTitleReaderPresent;
    }
    // Most changes leave the icon as it is: the panel is not handed the same image again.
    const std::string shown = std::string(symbol) + '\n' + std::string(title);
    if (shown == shownIcon_) return;
    shownIcon_ = shown;
    if (desktop_.capabilities.symbolImagesAvailable()) {
        if (button->setSymbolImage(symbol, texts::kAccessibilityDescription)) {
            button->setTitle("");
            return;
        }
    }
    button->clearImage();
    button->setTitle(title);
}

MenuItem AppDelegate::lockable(MenuItem item, Settings::Key key) const {
    if (const auto file = settings_.lockedBy(key)) {
        item.enabled = false;
        item.toolTip = std::string(texts::kLockedToolTipPrefix) + *file;
    }
    return item;
}

namespace {

// One row of an exclusive choice: what it stands for and how it is shown. The rows of a
// choice are listed in menu order; a row's tag, where it has one, is its index in that list.
template <class T>
struct Choice {
    T value;
    std::string_view idSuffix;
    std::string_view title;
};

// The top-level choices name their command per row, as the shell has always handed them back.
template <class T>
struct CommandChoice {
    Choice<T> choice;
    MenuAction action;
};

constexpr CommandChoice<ByteOrder> kOrderChoices[] = {
    {{ByteOrder::normal, "normal", texts::kNormalOrder}, MenuAction::setOrderNormal},
    {{ByteOrder::reversed, "reversed", texts::kReversedOrder}, MenuAction::setOrderReversed},
};
constexpr CommandChoice<Terminator> kTerminatorChoices[] = {
    {{Terminator::enter, "enter", texts::kPressEnter}, MenuAction::setTermEnter},
    {{Terminator::tab, "tab", texts::kPressTab}, MenuAction::setTermTab},
    {{Terminator::none, "none", texts::kNothing}, MenuAction::setTermNone},
};

// The number format submenu; each list's rows share one command that reads the tag. A format
// row's id is the format's stored name.
struct FormatChoice {
    NumberFormat value;
    std::string_view title;
};
constexpr FormatChoice kFormatChoices[] = {
    {NumberFormat::decimal, texts::kFormatDecimal},
    {NumberFormat::lowest3, texts::kFormatLowest3},
    {NumberFormat::lowest4, texts::kFormatLowest4},
    {NumberFormat::facilityCard, texts::kFormatFacilityCard},
    {NumberFormat::hexadecimal, texts::kFormatHexadecimal},
    {NumberFormat::odooBadge, texts::kFormatOdooBadge},
};
constexpr Choice<FacilitySeparator> kFacilityChoices[] = {
    {FacilitySeparator::comma, "comma", texts::kFacilityComma},
    {FacilitySeparator::colon, "colon", texts::kFacilityColon},
    {FacilitySeparator::none, "none", texts::kFacilityNone},
};
constexpr Choice<HexCase> kHexCaseChoices[] = {
    {HexCase::upper, "upper", texts::kHexUpper},
    {HexCase::lower, "lower", texts::kHexLower},
};
constexpr Choice<HexSeparator> kHexSeparatorChoices[] = {
    {HexSeparator::none, "none", texts::kHexSeparatorNone},
    {HexSeparator::colon, "colon", texts::kHexSeparatorColon},
    {HexSeparator::dash, "dash", texts::kHexSeparatorDash},
    {HexSeparator::space, "space", texts::kHexSeparatorSpace},
};

// A format row's tag also indexes kNumberFormats, the list the probe walks: both stay in step.
constexpr bool formatChoicesMatch() {
    if (std::size(kFormatChoices) != std::size(kNumberFormats)) return false;
    for (std::size_t i = 0; i < std::size(kFormatChoices); ++i) {
        if (kFormatChoices[i].value != kNumberFormats[i]) return false;
    }
    return true;
}
static_assert(formatChoicesMatch());

using Lock = std::function<MenuItem(MenuItem)>;

MenuItem choiceRow(std::string_view group, std::string_view idSuffix, std::string_view title,
                   MenuAction action, bool on) {
    std::string id = std::string(group) + "." + std::string(idSuffix);
    return radio(std::move(id), title, action, on, std::string(group));
}

template <class T, std::size_t N>
void appendCommandChoices(MenuModel& menu, std::string_view group,
                          const CommandChoice<T> (&choices)[N], T chosen, const Lock& lock) {
    for (const CommandChoice<T>& row : choices) {
        menu.push_back(lock(choiceRow(group, row.choice.idSuffix, row.choice.title, row.action,
                                      row.choice.value == chosen)));
    }
}

MenuItem inSubmenu(MenuItem item) {
    item.parent = "format";
    return item;
}

// Appends one radio row per choice to the submenu, the chosen one checked.
template <class T, std::size_t N>
void appendSubmenuChoices(MenuModel& menu, std::string_view group, const Choice<T> (&choices)[N],
                          T chosen, MenuAction action, const Lock& lock) {
    for (std::size_t i = 0; i < N; ++i) {
        MenuItem item = choiceRow("format." + std::string(group), choices[i].idSuffix,
                                  choices[i].title, action, choices[i].value == chosen);
        item.tag = static_cast<std::int64_t>(i);
        menu.push_back(lock(inSubmenu(std::move(item))));
    }
}

// The value of the row whose command is `action`.
template <class T, std::size_t N>
std::optional<T> choiceFor(const CommandChoice<T> (&choices)[N], MenuAction action) {
    for (const CommandChoice<T>& row : choices) {
        if (row.action == action) return row.choice.value;
    }
    return std::nullopt;
}

// The value of the row at `tag`; nothing for a tag outside the list (a stale or forged row).
template <class Row, std::size_t N>
std::optional<decltype(Row::value)> choiceAt(const Row (&choices)[N], std::int64_t tag) {
    if (tag < 0 || static_cast<std::size_t>(tag) >= N) return std::nullopt;
    return choices[static_cast<std::size_t>(tag)].value;
}

}  // namespace

Lock AppDelegate::lockedAs(Settings::Key key) const {
    return [this, key](MenuItem item) { return lockable(std::move(item), key); };
}

MenuModel AppDelegate::buildMenuModel() {
    MenuModel menu;
    appendStatusRows(menu);
    appendLastCardRows(menu);
    appendWarningRows(menu);
    menu.push_back(MenuItem::separatorItem("switches.separator"));
    appendSwitchRows(menu);
    menu.push_back(MenuItem::separatorItem("format.separator"));
    appendChoiceRows(menu);
    appendNumberFormatMenu(menu);
    menu.push_back(MenuItem::separatorItem("last.separator"));
    appendLastNumberCommands(menu);
    menu.push_back(MenuItem::separatorItem("app.separator"));
    appendApplicationCommands(menu);
    return menu;
}

void AppDelegate::appendStatusRows(MenuModel& menu) const {
    if (typingRefusal_) {
        menu.push_back(
            label("typing.refused", std::string(texts::kNotTypingPrefix) + *typingRefusal_));
    }
    if (cardServiceDown()) {
        addServiceDownRows(menu);
    } else {
        menu.push_back(label("status", readerStatus_));
    }
}

void AppDelegate::appendLastCardRows(MenuModel& menu) const {
    if (lastValue_) {
        menu.push_back(label("lastScan", std::string(texts::kLastScanPrefix) + *lastValue_));
    }
    if (lastHex_) menu.push_back(label("uid", std::string(texts::kUidPrefix) + *lastHex_));
    if (lastCardNote_ == CardNote::none) return;
    MenuItem note = label("cardNote", std::string(texts::kRandomUidRow));
    note.toolTip = std::string(texts::kRandomUidToolTip);
    if (lastCardNote_ == CardNote::randomUidSkipped) {
        note.title = std::string(texts::kRandomUidSkippedRow);
    } else if (lastCardNote_ == CardNote::tooLongForOdoo) {
        note.title = std::string(texts::kTooLongForOdooRow);
        note.toolTip = std::string(texts::kTooLongForOdooInformative);
    }
    menu.push_back(std::move(note));
}

void AppDelegate::appendWarningRows(MenuModel& menu) const {
    if (unsavedReason_) {
        MenuItem unsaved =
            label("settings.unsaved", std::string(texts::kNotKeptPrefix) + *unsavedReason_);
        unsaved.toolTip = std::string(texts::kNotKeptToolTip);
        menu.push_back(std::move(unsaved));
    }
    if (typingBlock_ != TypingBlock::none) {
        menu.push_back(MenuItem::separatorItem("typing.separator"));
        menu.push_back(
            command("typing.blocked", textsFor(typingBlock_).row, MenuAction::grantAccessibility));
    }
}

void AppDelegate::appendSwitchRows(MenuModel& menu) const {
    using Key = Settings::Key;
    menu.push_back(lockable(
        toggle("enabled", texts::kTypeOnScan, MenuAction::toggleEnabled, settings_.enabled()),
        Key::enabled));
    menu.push_back(
        lockable(toggle("beep", texts::kBeepOnScan, MenuAction::toggleBeep, settings_.beepOnScan()),
                 Key::beepOnScan));
}

void AppDelegate::appendChoiceRows(MenuModel& menu) const {
    using Key = Settings::Key;
    menu.push_back(label("order.heading", std::string(texts::kFormatHeading)));
    appendCommandChoices(menu, "order", kOrderChoices, settings_.order(), lockedAs(Key::byteOrder));

    menu.push_back(label("pad.heading", std::string(texts::kPadHeading)));
    const std::int64_t padWidth = settings_.padWidth();
    for (const std::int64_t width : kPadWidths) {
        MenuItem item = choiceRow("pad", std::to_string(width), padTitle(width), MenuAction::setPad,
                                  padWidth == width);
        item.tag = width;
        menu.push_back(lockable(std::move(item), Key::padWidth));
    }

    menu.push_back(label("terminator.heading", std::string(texts::kTerminatorHeading)));
    appendCommandChoices(menu, "terminator", kTerminatorChoices, settings_.terminator(),
                         lockedAs(Key::terminator));
}

void AppDelegate::appendNumberFormatMenu(MenuModel& menu) const {
    using Key = Settings::Key;
    MenuItem submenu = command("format", texts::kNumberFormatMenu, MenuAction::none);
    submenu.submenu = true;
    menu.push_back(std::move(submenu));

    const NumberStyle chosen = settings_.numberStyle();
    appendFormatRows(menu, chosen);

    menu.push_back(inSubmenu(MenuItem::separatorItem("format.facility.separator")));
    menu.push_back(
        inSubmenu(label("format.facility.heading", std::string(texts::kFacilitySeparatorHeading))));
    appendSubmenuChoices(menu, "facility", kFacilityChoices, chosen.facilitySeparator,
                         MenuAction::setFacilitySeparator, lockedAs(Key::facilitySeparator));

    menu.push_back(inSubmenu(MenuItem::separatorItem("format.hexCase.separator")));
    menu.push_back(inSubmenu(label("format.hexCase.heading", std::string(texts::kHexCaseHeading))));
    appendSubmenuChoices(menu, "hexCase", kHexCaseChoices, chosen.hexCase, MenuAction::setHexCase,
                         lockedAs(Key::hexCase));
    menu.push_back(
        inSubmenu(label("format.hexSeparator.heading", std::string(texts::kHexSeparatorHeading))));
    appendSubmenuChoices(menu, "hexSeparator", kHexSeparatorChoices, chosen.hexSeparator,
                         MenuAction::setHexSeparator, lockedAs(Key::hexSeparator));

    menu.push_back(inSubmenu(MenuItem::separatorItem("format.more.separator")));
    menu.push_back(
        lockable(inSubmenu(toggle("format.skipRandom", texts::kSkipRandomUids,
                                  MenuAction::toggleSkipRandomUids, settings_.skipRandomUids())),
                 Key::skipRandomUids));
    MenuItem edit =
        inSubmenu(command("format.affixes", texts::kEditAffixes, MenuAction::editAffixes));
    // Both texts are edited in one dialog: either lock closes it.
    if (settings_.lockedBy(Key::suffix)) edit = lockable(std::move(edit), Key::suffix);
    menu.push_back(lockable(std::move(edit), Key::prefix));
}

void AppDelegate::appendFormatRows(MenuModel& menu, const NumberStyle& chosen) const {
    // Each row shows the last card as it would be typed in that format, so the user can find
    // the number printed on the card or kept by another system and pick its row.
    const Affixes affixes{settings_.prefix(), settings_.suffix()};
    for (std::size_t i = 0; i < std::size(kFormatChoices); ++i) {
        const FormatChoice& row = kFormatChoices[i];
        std::string title(row.title);
        if (!lastUid_.empty()) {
            NumberStyle style = chosen;
            style.format = row.value;
            const Expected<std::string> number = formatNumber(lastUid_, style);
            title += std::string(texts::kPreviewJoint) +
                     (number ? affixes.prefix + *number + affixes.suffix
                             : std::string(texts::kPreviewTooLong));
        }
        MenuItem item = choiceRow("format", rawValue(row.value), title, MenuAction::setNumberFormat,
                                  row.value == chosen.format);
        item.tag = static_cast<std::int64_t>(i);
        menu.push_back(lockable(inSubmenu(std::move(item)), Settings::Key::numberFormat));
    }
}

void AppDelegate::appendLastNumberCommands(MenuModel& menu) const {
    // No key equivalents: a panel draws the menu of a tray icon and does not pass keys on,
    // so a shown Ctrl+C or Ctrl+Q would not work.
    MenuItem copy = command("copyLast", texts::kCopyLast, MenuAction::copyLast);
    copy.enabled = lastValue_.has_value();
    menu.push_back(std::move(copy));
    MenuItem type = command("typeLast", texts::kTypeLast, MenuAction::typeLast);
    type.enabled = lastValue_.has_value();
    menu.push_back(std::move(type));
}

void AppDelegate::appendApplicationCommands(MenuModel& menu) const {
    if (desktop_.capabilities.loginItemsAvailable()) {
        menu.push_back(toggle("openAtLogin", texts::kOpenAtLogin, MenuAction::toggleLogin,
                              desktop_.loginItems.isEnabled()));
    }
    menu.push_back(command("about", texts::kAbout, MenuAction::showAbout));
    menu.push_back(command("quit", texts::kQuit, MenuAction::quit));
}

void AppDelegate::rebuildMenu() {
    rebuildMenu(Keyboard::typingBlock());
}

void AppDelegate::rebuildMenu(TypingBlock block) {
    typingBlock_ = block;
    if (!statusItem_) return;
    // Every change that reaches the menu may change what the icon should say too.
    refreshStatusIcon();
    MenuSink* menu = statusItem_->menu();
    if (!menu) return;
    const auto reads = settings_.readTogether();
    menu->update(buildMenuModel());
}

template <class T>
void AppDelegate::choose(Outcome (Settings::*set)(T),
                         std::type_identity_t<std::optional<T>> value) {
    if (value) applied((settings_.*set)(*value));
}

void AppDelegate::flip(bool (Settings::*get)() const, Outcome (Settings::*set)(bool)) {
    applied((settings_.*set)(!(settings_.*get)()));
}

void AppDelegate::perform(MenuAction action, std::int64_t tag) {
    // The choices: each stores one setting, and the menu then shows it.
    switch (action) {
        case MenuAction::toggleEnabled:
            return flip(&Settings::enabled, &Settings::setEnabled);
        case MenuAction::setOrderNormal:
        case MenuAction::setOrderReversed:
            return choose(&Settings::setOrder, choiceFor(kOrderChoices, action));
        case MenuAction::setTermEnter:
        case MenuAction::setTermTab:
        case MenuAction::setTermNone:
            return choose(&Settings::setTerminator, choiceFor(kTerminatorChoices, action));
        case MenuAction::setPad:
            return choose(&Settings::setPadWidth, tag);
        case MenuAction::setNumberFormat:
            return choose(&Settings::setNumberFormat, choiceAt(kFormatChoices, tag));
        case MenuAction::setFacilitySeparator:
            return choose(&Settings::setFacilitySeparator, choiceAt(kFacilityChoices, tag));
        case MenuAction::setHexCase:
            return choose(&Settings::setHexCase, choiceAt(kHexCaseChoices, tag));
        case MenuAction::setHexSeparator:
            return choose(&Settings::setHexSeparator, choiceAt(kHexSeparatorChoices, tag));
        case MenuAction::toggleSkipRandomUids:
            return flip(&Settings::skipRandomUids, &Settings::setSkipRandomUids);
        default:
            break;
    }
    // The commands that store no choice.
    static constexpr std::pair<MenuAction, void (AppDelegate::*)()> kCommands[] = {
        {MenuAction::toggleBeep, &AppDelegate::toggleBeep},
        {MenuAction::editAffixes, &AppDelegate::editAffixes},
        {MenuAction::copyLast, &AppDelegate::copyLast},
        {MenuAction::typeLast, &AppDelegate::typeLast},
        {MenuAction::grantAccessibility, &AppDelegate::grantAccessibility},
        {MenuAction::openServiceHelp, &AppDelegate::openServiceHelp},
        {MenuAction::toggleLogin, &AppDelegate::toggleLogin},
        {MenuAction::showAbout, &AppDelegate::showAbout},
        {MenuAction::quit, &AppDelegate::quit},
    };
    for (const auto& [name, run] : kCommands) {
        if (name == action) return (this->*run)();
    }
}

void AppDelegate::noteSaved(const Outcome& saved) {
    if (saved) {
        unsavedReason_.reset();
    } else {
        unsavedReason_ = saved.reason();
    }
}

void AppDelegate::applied(const Outcome& saved) {
    noteSaved(saved);
    rebuildMenu();
}

void AppDelegate::toggleBeep() {
    noteSaved(settings_.setBeepOnScan(!settings_.beepOnScan()));
    if (settings_.beepOnScan()) Sound::playScan();
    rebuildMenu();
}

void AppDelegate::editAffixes() {
    const std::weak_ptr<AppDelegate*> weak = aliveToken_;
    auto preview = [weak](const Affixes& affixes) -> std::string {
        auto self = weak.lock();
        if (!self || (*self)->lastUid_.empty()) return std::string(texts::kAffixNoCardYet);
        const Expected<std::string> text = (*self)->typedText((*self)->lastUid_, affixes);
        return text ? *text : std::string(texts::kPreviewTooLong);
    };
    auto apply = [weak](const Affixes& affixes) -> Outcome {
        auto self = weak.lock();
        if (!self) return Outcome::success();
        AppDelegate& delegate = **self;
        // Both are checked before either is written, so a refusal changes nothing.
        if (Outcome ok = checkAffix(affixes.prefix); !ok)
            return Outcome::failure(std::string(texts::kAffixPrefixRefused) + ok.reason());
        if (Outcome ok = checkAffix(affixes.suffix); !ok)
            return Outcome::failure(std::string(texts::kAffixSuffixRefused) + ok.reason());
        // Both are held when the file cannot take them; the first failure says why.
        Outcome saved = delegate.settings_.setPrefix(affixes.prefix);
        Outcome suffixSaved = delegate.settings_.setSuffix(affixes.suffix);
        delegate.applied(saved ? suffixSaved : saved);
        // A file that cannot be written still takes the texts for this run; the menu says so.
        return Outcome::success();
    };
    auto closed = [weak] {
        if (auto self = weak.lock()) (*self)->ownWindowClosed();
    };
    desktop_.affixDialog.open(Affixes{settings_.prefix(), settings_.suffix()}, std::move(preview),
                              std::move(apply), std::move(closed));
}

void AppDelegate::copyLast() {
    if (!lastValue_) return;
    desktop_.clipboard.setText(*lastValue_);
}

void AppDelegate::typeLast() {
    if (!lastValue_) return;
    if (const TypingBlock block = Keyboard::typingBlock(); block != TypingBlock::none) {
        rebuildMenu(block);
        notifyAccessibilityNeeded();
        return;
    }
    // Chosen from the menu while this very scan was held: it is typed once, when the held
    // scans are.
    if (!held_.empty() && held_.back().value == *lastValue_ &&
        now_() - held_.back().at <= kHeldScanLifetime)
        return;
    desktop_.mainQueue.postAfter(kTypeLastDelay,
                                 [weak = std::weak_ptr(aliveToken_), text = *lastValue_] {
                                     // The terminator is the one in force when typing starts, not
                                     // at the command; a window of ours opened meanwhile holds it.
                                     if (auto self = weak.lock()) (*self)->typeOrHold(text);
                                 });
}

void AppDelegate::grantAccessibility() {
    // A backend that can ask (the portal's request) asks again; the others have no prompt.
    Keyboard::promptForTrust();
    openHelpSection(textsFor(Keyboard::typingBlock()).anchor);
}

void AppDelegate::openServiceHelp() {
    openHelpSection(texts::kServiceRefusedAnchor);
}

void AppDelegate::openHelpSection(std::string_view anchor) {
    if (typingHelpUrl_.empty()) {
        AlertSpec missing;
        missing.message = std::string(texts::kHelpNotOpenedMessage);
        missing.informativeText = std::string(texts::kHelpMissingInformative);
        missing.buttons = {std::string(texts::kOk)};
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
    alert.message = std::string(texts::kHelpNotOpenedMessage);
    alert.informativeText = std::string(texts::kHelpNotOpenedInformative) + url;
    alert.buttons = {std::string(texts::kOk)};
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
            (*self)->ownWindowClosed();
        });
    return true;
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
    alert.informativeText = std::string(texts::kAboutVersionPrefix) + std::string(kVersion) + "\n" +
                            std::string(texts::kAboutLicence) + "\n\n" +
                            std::string(texts::kAboutInformative) + readerStatus_;
    alert.buttons = {std::string(texts::kOk)};
    alert.icon = std::string(AlertSpec::kAppIconName);
    runAlert(alert);
}

void AppDelegate::quit() {
    desktop_.application.terminate();
}

void AppDelegate::notifyAccessibilityNeeded() {
    const texts::TypingBlockTexts& words = textsFor(typingBlock_);
    AlertSpec alert;
    alert.message = std::string(words.message);
    alert.informativeText = std::string(words.informative);
    alert.buttons = {std::string(texts::kOpenHelp), std::string(texts::kLater)};
    runAlert(alert, [weak = std::weak_ptr(aliveToken_)](int answer) {
        auto self = weak.lock();
        if (self && answer == Alerts::kFirstButtonReturn) (*self)->grantAccessibility();
    });
}

}  // namespace vantari
