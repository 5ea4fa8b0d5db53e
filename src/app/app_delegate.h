// The tray application's logic, free of any toolkit: it owns the card reader and coordinates
// its parts: reports and scans go to the scan path (what is typed, and when), the status
// presenter (the icon) and the menu model (the rows), and the menu's commands come back
// through perform. Everything here runs on the main thread.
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

#include "app/app_state.h"
#include "app/card_reader.h"
#include "app/menu_model.h"
#include "app/scan_path.h"
#include "app/status_presenter.h"
#include "desktop/desktop.h"
#include "desktop/menu_item.h"
#include "output/typing_block.h"
#include "settings/settings.h"

namespace vantari {

class AppDelegate {
public:
    // typeLast types after this, once the menu it was chosen from has closed.
    static constexpr std::chrono::milliseconds kTypeLastDelay = ScanPath::kTypeDelay;
    // How long quitting waits for the reader: a cancelled wait ends within milliseconds, and
    // the process must be gone within 300 ms of a logout or Quit.
    static constexpr std::chrono::milliseconds kReaderEndLimit{150};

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
    // the virtual keyboard fails, the access to /dev/uinput is granted): the shell calls this
    // and again after the time it returns, and when the route did change the icon and the menu
    // follow. While typing is blocked the user may be putting it right: the next look comes
    // within kTypingRouteLookWhileBlocked. While a route types, every scan and the menu look
    // for themselves, so the idle program looks only every kTypingRouteLookWhileTyping.
    std::chrono::milliseconds typingRouteMayHaveChanged();
    static constexpr std::chrono::milliseconds kTypingRouteLookWhileBlocked{1000};
    static constexpr std::chrono::milliseconds kTypingRouteLookWhileTyping{10000};

    // The reader's events. The reader's handlers reach them through a weak reference to the
    // delegate, so an event queued before the delegate went does nothing.
    void handleStatus(const ReaderStatus& status);
    void handleScan(std::span<const std::uint8_t> uid);
    void handleNotice(const CardNotice& notice);

    // Every menu command, as the shell hands it back: runs the command named below. A choice's
    // row may carry a tag (the fill width, or the row's index in its list of the format
    // submenu); a tag that names no row does nothing.
    void perform(MenuAction action, std::int64_t tag = 0);
    void toggleEnabled();
    // Turning the beep on also plays it.
    void toggleBeep();
    void setOrderNormal();
    void setOrderReversed();
    void setTermEnter();
    void setTermTab();
    void setTermNone();
    void setPad(std::int64_t width);
    void toggleSkipRandomUids();
    // Reads the row's tag: one of the pauses the menu offers, in seconds.
    void setSameCardPause(std::int64_t seconds);
    // Reads the row's tag (readerRowTag): stops reading cards on that reader, or reads them
    // again. Stored by the reader's name without the service's numbers, so the choice holds on
    // another USB port and after the reader was unplugged.
    void toggleReader(std::int64_t tag);
    // The reader's own beep at each card, not the scan sound (toggleBeep).
    void toggleReaderBeep();
    void editAffixes();
    void copyLast();
    void typeLast();
    void grantAccessibility();
    void openServiceHelp();
    // The help page's section on the reader driver's setting for the reader's own beep.
    void openReaderBeepHelp();
    void toggleLogin();
    void showAbout();
    void quit();
    // The typing alert, unless an alert is open already (a scan during it stacks none).
    void notifyAccessibilityNeeded();

    // The menu rows for the state of this moment (what rebuildMenu hands to the menu).
    MenuModel buildMenuModel();
    const std::string& readerStatus() const { return state_.reader.text; }
    std::int64_t readerCount() const { return state_.reader.count; }
    const std::optional<std::string>& lastValue() const { return scans_.last().value; }
    const std::optional<std::string>& lastHex() const { return scans_.last().hex; }
    // What the icon and the menu show besides the settings and the last card.
    const AppState& state() const { return state_; }
    // The last card and the scans held while our windows are open (tests move its clock).
    ScanPath& scanPath() { return scans_; }

private:
    void refreshStatusIcon();
    // Looks at the typing route once (or takes the look the caller just made) and shows it.
    void rebuildMenu();
    void rebuildMenu(TypingBlock block);
    // Everything the menu shows, as it is now.
    MenuState menuState() const;
    // Shows `alert` unless one is open already (then false, and `answered` never runs).
    bool runAlert(const AlertSpec& alert, std::function<void(int answer)> answered = {});
    // An alert or the menu has the keyboard: a number typed now would land in it.
    bool ownWindowOpen() const;
    void showHelpNotOpened(const std::string& url);
    // Opens the help page at `anchor`, or says why it cannot.
    void openHelpSection(std::string_view anchor);
    // Notes the outcome of a settings write and shows the menu as it now is.
    void applied(const Outcome& saved);
    // Remembers whether the last settings write failed, for the menu row that says so.
    void noteSaved(const Outcome& saved);
    // Stores a choice through `set` and applies it; no value (a stale or forged tag) does
    // nothing.
    template <class T>
    void choose(Outcome (Settings::*set)(T), std::type_identity_t<std::optional<T>> value);
    // Stores the opposite of a switch's state and applies it.
    void flip(bool (Settings::*get)() const, Outcome (Settings::*set)(bool));
    // The format submenu's choices, by the chosen row's tag.
    void setNumberFormat(std::int64_t tag);
    void setFacilitySeparator(std::int64_t tag);
    void setHexCase(std::int64_t tag);
    void setHexSeparator(std::int64_t tag);
    // Hands the reader the settings it acts on, when they differ from what it holds.
    void passReaderChoices();
    // Once per process: a card whose number the chosen format cannot carry.
    void notifyTooLongForOdoo();

    Desktop desktop_;
    StatusItem* statusItem_ = nullptr;
    std::unique_ptr<CardReader> reader_;
    Settings& settings_;
    AppState state_;
    ScanPath scans_;
    StatusPresenter statusPresenter_;
    bool tooLongForOdooTold_ = false;
    std::string typingHelpUrl_;
    bool alertOpen_ = false;
    std::optional<ReaderChoices> readerChoices_;
    // Lives exactly as long as the delegate: the reader's callbacks and the desktop's
    // callbacks hold it weakly and do nothing once it is gone.
    std::shared_ptr<AppDelegate*> aliveToken_;
};

}  // namespace vantari
