// The tray application's logic, free of any toolkit: it owns the card reader, turns status
// reports and scans into the status icon, the menu model, sound and typing, and carries out
// the menu's commands. Everything here runs on the main thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/card_reader.h"
#include "desktop/desktop.h"
#include "desktop/menu_item.h"
#include "output/typing_block.h"
#include "settings/settings.h"

namespace vantari {

class AppDelegate {
public:
    // Fill widths the menu offers, in menu order; 0 means no fill.
    static constexpr std::int64_t kPadWidths[] = {0, 8, 10, 12};
    // How long typing waits after our menu or alert has closed (typeLast, held scans), so the
    // focus is back in the user's window.
    static constexpr std::chrono::milliseconds kTypeLastDelay{350};
    // How long quitting waits for the reader: a cancelled wait ends within milliseconds, and
    // the process must be gone within 300 ms of a logout or Quit.
    static constexpr std::chrono::milliseconds kReaderEndLimit{150};
    // A scan held while one of our own windows or menus had the keyboard is not typed once it
    // is older than this: the user has long moved on (it stays as the last scan).
    static constexpr std::chrono::seconds kHeldScanLifetime{60};
    using Clock = std::chrono::steady_clock;

    // Takes ownership of `reader` (not started). `typingHelpUrl` is the help page on typing
    // (empty when it is not installed); grantAccessibility opens the section on what blocks
    // typing now. Has no other effect.
    AppDelegate(Desktop desktop, Settings& settings, std::unique_ptr<CardReader> reader,
                std::string typingHelpUrl);
    ~AppDelegate();

    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // Scans are not typed, and the status row says why (no one-instance lock could be taken,
    // so another Vantari might type them too). Call before applicationDidFinishLaunching.
    void refuseTyping(std::string reason);

    // Creates the status item and its menu, installs the reader's handlers, starts the
    // reader and asks for the typing permission when it is missing.
    void applicationDidFinishLaunching();
    // Asks the settings store to write out what it holds back, stops the reader and waits for
    // it at most kReaderEndLimit. False when the reader is stuck in a card exchange: the caller
    // then ends the process without it (each setting was written when it was chosen).
    bool applicationWillTerminate();
    void menuNeedsUpdate();
    // The typing route can change with no event of ours (the desktop withdraws its consent,
    // the virtual keyboard fails): the shell calls this now and then, and when it did change
    // the icon and the menu follow.
    void typingRouteMayHaveChanged();

    // The reader's events. The reader's handlers reach them through a weak reference to the
    // delegate, so an event queued before the delegate went does nothing.
    void handleStatus(const ReaderStatus& status);
    void handleScan(std::span<const std::uint8_t> uid);

    // Menu commands, as the shell hands them back; a choice's row may carry a tag (the fill
    // width, or the row's index in its list of the format submenu).
    void perform(MenuAction action, std::int64_t tag = 0);
    // The settings' commands by name; each runs as perform(its action). Turning the beep on
    // also plays it.
    void toggleEnabled() { perform(MenuAction::toggleEnabled); }
    void toggleBeep();
    void setOrderNormal() { perform(MenuAction::setOrderNormal); }
    void setOrderReversed() { perform(MenuAction::setOrderReversed); }
    void setTermEnter() { perform(MenuAction::setTermEnter); }
    void setTermTab() { perform(MenuAction::setTermTab); }
    void setTermNone() { perform(MenuAction::setTermNone); }
    void setPad(std::int64_t width) { perform(MenuAction::setPad, width); }
    void toggleSkipRandomUids() { perform(MenuAction::toggleSkipRandomUids); }
    void editAffixes();
    void copyLast();
    void typeLast();
    void grantAccessibility();
    void openServiceHelp();
    void toggleLogin();
    void showAbout();
    void quit();
    // The typing alert, unless an alert is open already (a scan during it stacks none).
    void notifyAccessibilityNeeded();

    // The menu rows for the state of this moment (what rebuildMenu hands to the menu), and
    // that state. Every row has the same id in every model (see MenuItem::id).
    MenuModel buildMenuModel();
    const std::string& readerStatus() const { return readerStatus_; }
    std::int64_t readerCount() const { return readerCount_; }
    const std::optional<std::string>& lastValue() const { return lastValue_; }
    const std::optional<std::string>& lastHex() const { return lastHex_; }

    // What a scan of `uid` types before the terminator with the settings in force: the prefix,
    // the number, the suffix; a failure when the number format cannot carry this card.
    Expected<std::string> typedText(std::span<const std::uint8_t> uid,
                                    const Affixes& affixes) const;

    ReaderState readerState() const { return readerState_; }

    // True while the reader reports that the card service cannot be used (not running,
    // refusing this session, or failing).
    bool cardServiceDown() const;

    // Scans waiting for our own windows and menus to close, oldest first.
    std::size_t heldScans() const { return held_.size(); }
    // Where the age of held scans is read; tests move time on.
    void setClock(std::function<Clock::time_point()> now) { now_ = std::move(now); }

private:
    void refreshStatusIcon();
    // Looks at the typing route once (or takes the look the caller just made) and shows it.
    void rebuildMenu();
    void rebuildMenu(TypingBlock block);
    // Shows `alert` unless one is open already (then false, and `answered` never runs).
    bool runAlert(const AlertSpec& alert, std::function<void(int answer)> answered = {});
    // An alert or the menu has the keyboard: a number typed now would land in it.
    bool ownWindowOpen() const;
    void typeOrHold(const std::string& value);
    // After an alert or the menu closed: types the held scans once the focus is back.
    void ownWindowClosed();
    void typeHeldScans(std::uint64_t closing);
    void showHelpNotOpened(const std::string& url);
    // Opens the help page at `anchor`, or says why it cannot.
    void openHelpSection(std::string_view anchor);
    // The status rows while the card service cannot be used.
    void addServiceDownRows(MenuModel& menu) const;
    // The first row's words while the card service cannot be used, by why.
    std::string_view serviceDownTitle() const;
    // Remembers whether the last settings write failed, for the menu row that says so.
    void noteSaved(const Outcome& saved);
    // The row, disabled with the reason in its tool tip when the administrator locked `key`.
    MenuItem lockable(MenuItem item, Settings::Key key) const;
    std::function<MenuItem(MenuItem)> lockedAs(Settings::Key key) const;
    // The menu's groups of rows, top to bottom.
    void appendStatusRows(MenuModel& menu) const;
    void appendLastCardRows(MenuModel& menu) const;
    void appendWarningRows(MenuModel& menu) const;
    void appendSwitchRows(MenuModel& menu) const;
    void appendChoiceRows(MenuModel& menu) const;
    void appendNumberFormatMenu(MenuModel& menu) const;
    void appendFormatRows(MenuModel& menu, const NumberStyle& chosen) const;
    void appendLastNumberCommands(MenuModel& menu) const;
    void appendApplicationCommands(MenuModel& menu) const;
    // Notes the outcome of a settings write and shows the menu as it now is.
    void applied(const Outcome& saved);
    // Stores a choice through `set` and applies it; no value (a stale or forged tag) does
    // nothing.
    template <class T>
    void choose(Outcome (Settings::*set)(T), std::type_identity_t<std::optional<T>> value);
    // Stores the opposite of a switch's state and applies it.
    void flip(bool (Settings::*get)() const, Outcome (Settings::*set)(bool));
    // Once per process: a card whose number the chosen format cannot carry.
    void notifyTooLongForOdoo();

    Desktop desktop_;
    StatusItem* statusItem_ = nullptr;
    std::unique_ptr<CardReader> reader_;
    Settings& settings_;
    std::string readerStatus_;
    ReaderState readerState_ = ReaderState::readers;
    std::uint32_t readerCode_ = 0;
    std::int64_t readerCount_ = 0;
    std::optional<std::string> lastValue_;
    std::optional<std::string> lastHex_;
    std::vector<std::uint8_t> lastUid_;
    // Why the last card was not typed, or was typed but cannot serve; shown as a row.
    enum class CardNote { none, randomUid, randomUidSkipped, tooLongForOdoo };
    CardNote lastCardNote_ = CardNote::none;
    bool tooLongForOdooTold_ = false;
    std::string typingHelpUrl_;
    bool alertOpen_ = false;
    std::optional<std::string> typingRefusal_;
    std::optional<std::string> unsavedReason_;  // of the last settings write, when it failed
    struct HeldScan {
        std::string value;
        Clock::time_point at;
    };
    std::vector<HeldScan> held_;
    // What the status button shows, so an unchanged state is not handed to it again.
    std::string shownIcon_;
    std::string shownToolTip_;
    // The typing route as the icon and menu last showed it.
    TypingBlock typingBlock_ = TypingBlock::none;
    // Counts closings, so only the last one's delayed typing runs.
    std::uint64_t closings_ = 0;
    std::function<Clock::time_point()> now_ = [] { return Clock::now(); };
    // Lives exactly as long as the delegate: the reader's callbacks and delayed tasks hold it
    // weakly and do nothing once it is gone.
    std::shared_ptr<AppDelegate*> aliveToken_;
};

}  // namespace vantari
