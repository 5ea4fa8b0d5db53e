// Every text the tray application shows or writes, in one place. The ones marked with
// VANTARI_TR are whole sentences that reach the user through a Translator.
#pragma once

#include <string_view>

#include "common/translator.h"

namespace vantari::texts {

//: The menu's first row until the reader has looked for readers.
inline constexpr SourceText kStarting = VANTARI_TR("Status", "Starting\u2026");
inline constexpr std::string_view kAccessibilityDescription = "Vantari";
inline constexpr std::string_view kSymbolReaderPresent = "wave.3.right";
inline constexpr std::string_view kSymbolNoReader = "wave.3.right.slash";
inline constexpr std::string_view kTitleReaderPresent = "NFC";
inline constexpr std::string_view kTitleNoReader = "NFC\u26A0";
// Two more states the panel shows at a glance: nothing can be read, or nothing can be typed.
inline constexpr std::string_view kSymbolServiceDown = "wave.3.right.xmark";
inline constexpr std::string_view kSymbolTypingBlocked = "keyboard.badge.exclamationmark";
inline constexpr std::string_view kTitleServiceDown = "NFC\u2715";

//: A menu row and a line of the icon's tool tip; %1 is the reason from the system.
inline constexpr SourceText kNotTyping =
    VANTARI_TR("Status", "\u26A0\uFE0E Not typing scans: no one-instance lock: %1");
//: On the terminal when Vantari starts without its lock; %1 is the reason from the system.
inline constexpr SourceText kNoLockOnTerminal =
    VANTARI_TR("Instance", "Vantari: not typing scans: cannot take the one-instance lock: %1");
//: On the terminal of a second start, which then ends.
inline constexpr SourceText kAlreadyRunning = VANTARI_TR("Instance", "Vantari is already running.");

//: A menu row and a line of the icon's tool tip; %1 is the reason the settings file cannot be
//: written, from the system.
inline constexpr SourceText kNotKept =
    VANTARI_TR("Status", "\u26A0\uFE0E Changes will not be kept: %1");
inline constexpr SourceText kNotKeptToolTip =
    VANTARI_TR("Menu",
               "Vantari cannot write its settings file. Your changes apply until Vantari quits; "
               "the next change that can be written saves them all.");
//: Tool tip of a menu row the administrator locked; %1 is the path of the administrator's file.
inline constexpr SourceText kLockedToolTip = VANTARI_TR("Menu", "Set by your administrator in %1");

// Sentences about one reader; %1 is the reader's name as the card service or its maker gives it.
//: The menu's first row while one badge reader is connected; %1 is the reader's name.
inline constexpr SourceText kOneReader = VANTARI_TR("Status", "Reader: %1");
//: A card was noticed but its number could not be read; %1 is the reader's name.
inline constexpr SourceText kCardNotRead = VANTARI_TR("Status", "Card not read: %1, hold it still");
//: The card that was just typed is still lying on the reader; %1 is the reader's name.
inline constexpr SourceText kCardStillOnReader =
    VANTARI_TR("Status", "Card still on %1: not typed again");
//: The same card was presented again within the pause the user chose, so it was not typed.
inline constexpr SourceText kSameCardPaused = VANTARI_TR("Status", "Same card again: not typed");

// The status row's count of badge readers.
inline constexpr SourceText kNoReader = VANTARI_TR("Status", "No reader connected");
//: Exactly one badge reader is connected but it is not named here.
inline constexpr SourceText kOneReaderCounted = VANTARI_TR("Status", "1 reader connected");
//: Shown for two or more badge readers.
inline constexpr SourceText kReadersCounted = VANTARI_TR_N("Status", "%n readers connected");
//: Waiting for cards failed; the card service is asked again after a pause. %1 is the failed
//: call and the service's own error, in English.
inline constexpr SourceText kReaderError = VANTARI_TR("Status", "Reader error: %1");
//: A card held to the reader %1 stopped answering in the middle of being read.
inline constexpr SourceText kCardNotAnswering = VANTARI_TR("Status", "Card not answering on %1");

// The submenu with one row per reader the card service lists, checked while cards are read
// there.
//: The submenu listing the card readers, one row each.
inline constexpr SourceText kReadersMenu = VANTARI_TR("Menu", "Readers");
//: A row of the Readers submenu; %1 is the reader's name.
inline constexpr SourceText kNotBadgeReaderRow = VANTARI_TR("Menu", "%1 (not a badge reader)");
//: SAM (a secure access module) and YubiKey are names that stay as they are.
inline constexpr SourceText kNotBadgeReaderToolTip =
    VANTARI_TR("Menu",
               "The card in this slot is a contact card or a security key (a SAM, a YubiKey), "
               "not a badge. Vantari reads badges here again once that card is taken out.");

// The reader's own beep, not Vantari's scan sound ("Beep on scan").
//: A switch for the beep the card reader itself makes, not Vantari's sound.
inline constexpr SourceText kReaderBeep = VANTARI_TR("Menu", "Reader beeps on each card");
//: The same switch, disabled while no connected reader can be told to beep or not.
inline constexpr SourceText kReaderBeepUnsupported =
    VANTARI_TR("Menu", "Reader beeps on each card (no connected reader can be told)");
//: ACS ACR122U, ACR1252U and ACR1552U are readers' models and stay as they are.
inline constexpr SourceText kReaderBeepUnsupportedToolTip =
    VANTARI_TR("Menu",
               "Vantari can switch the beep of ACS ACR122U, ACR1252U and ACR1552U readers; the "
               "other readers keep their own behaviour.");
//: The same switch, disabled while the card service's driver refuses to pass the command on.
inline constexpr SourceText kReaderBeepRefused =
    VANTARI_TR("Menu", "Reader beeps on each card (the reader\u2019s driver refuses the command)");
inline constexpr SourceText kReaderBeepRefusedToolTip =
    VANTARI_TR("Menu",
               "The card service\u2019s reader driver does not pass commands on to the reader. "
               "An administrator allows them in the driver\u2019s settings; the help page says "
               "how.");
//: A row that opens the help page at the section on the driver's setting.
inline constexpr SourceText kReaderBeepRefusedHint =
    VANTARI_TR("Menu", "How an administrator allows it\u2026");
// The section of the help page on the driver's setting.
inline constexpr std::string_view kReaderBeepRefusedAnchor = "reader-beep-refused";

//: The submenu of what happens when the card just typed is presented again.
inline constexpr SourceText kSameCardMenu = VANTARI_TR("Menu", "Same card again");
//: The same card is typed again at each tap.
inline constexpr SourceText kSameCardEveryTime = VANTARI_TR("Menu", "Type it every time");
//: The same card is not typed again within 5 seconds of leaving the reader.
inline constexpr SourceText kSameCardFiveSeconds = VANTARI_TR("Menu", "Ignore for 5 seconds");
//: The same card is not typed again within 1 minute of leaving the reader.
inline constexpr SourceText kSameCardOneMinute = VANTARI_TR("Menu", "Ignore for 1 minute");

//: %1 is the number typed for the last card, exactly as typed.
inline constexpr SourceText kLastScan = VANTARI_TR("Menu", "Last scan: %1");
//: %1 is the last card's UID in hexadecimal.
inline constexpr SourceText kUid = VANTARI_TR("Menu", "UID: %1");
inline constexpr SourceText kTypeOnScan = VANTARI_TR("Menu", "Type number on scan");
inline constexpr SourceText kBeepOnScan = VANTARI_TR("Menu", "Beep on scan");
inline constexpr SourceText kFormatHeading = VANTARI_TR("Menu", "UID number format");
inline constexpr SourceText kNormalOrder = VANTARI_TR("Menu", "Normal byte order");
inline constexpr SourceText kReversedOrder = VANTARI_TR("Menu", "Reversed byte order");
//: Heading of the rows that fill the number with leading zeros to a width.
inline constexpr SourceText kPadHeading = VANTARI_TR("Menu", "Zero-pad to width");
//: The row that fills the number with no zeros.
inline constexpr SourceText kPadOff = VANTARI_TR3("Menu", "Off", "zero fill");
//: A width of the zero fill.
inline constexpr SourceText kPadDigits = VANTARI_TR_N("Menu", "%n digits");
inline constexpr SourceText kTerminatorHeading = VANTARI_TR("Menu", "After typing the number");
//: The key pressed after the number; Enter as printed on the keyboard.
inline constexpr SourceText kPressEnter = VANTARI_TR("Menu", "Press Enter");
//: The key pressed after the number; Tab as printed on the keyboard.
inline constexpr SourceText kPressTab = VANTARI_TR("Menu", "Press Tab");
//: No key is pressed after the number.
inline constexpr SourceText kNothing = VANTARI_TR3("Menu", "Nothing", "pressed after the number");
// The number format submenu: one row per format (its label is in format/number_format.cpp),
// with the last card's number in that format.
inline constexpr SourceText kNumberFormatMenu = VANTARI_TR("Menu", "Number format");
//: A row of the number format submenu: %1 is the format's name, %2 the last card as it would be
//: typed in it (or why it cannot be).
inline constexpr SourceText kFormatPreview = VANTARI_TR("Menu", "%1 \u2014 %2");
inline constexpr SourceText kFacilitySeparatorHeading =
    VANTARI_TR("Menu", "Between facility and card");
inline constexpr SourceText kFacilityComma = VANTARI_TR("Menu", "Comma (,)");
inline constexpr SourceText kFacilityColon = VANTARI_TR("Menu", "Colon (:)");
//: Nothing between the facility code and the card number.
inline constexpr SourceText kFacilityNone = VANTARI_TR("Menu", "No separator");
inline constexpr SourceText kHexCaseHeading = VANTARI_TR("Menu", "Hexadecimal letters");
//: DEADBEEF is an example of what is typed: it stays as it is.
inline constexpr SourceText kHexUpper = VANTARI_TR("Menu", "Upper case (DEADBEEF)");
//: deadbeef is an example of what is typed: it stays as it is.
inline constexpr SourceText kHexLower = VANTARI_TR("Menu", "Lower case (deadbeef)");
inline constexpr SourceText kHexSeparatorHeading = VANTARI_TR("Menu", "Between hexadecimal bytes");
inline constexpr SourceText kHexSeparatorNone = VANTARI_TR("Menu", "No separator");
inline constexpr SourceText kHexSeparatorColon = VANTARI_TR("Menu", "Colon (:)");
inline constexpr SourceText kHexSeparatorDash = VANTARI_TR("Menu", "Dash (-)");
//: A space typed between the bytes.
inline constexpr SourceText kHexSeparatorSpace = VANTARI_TR3("Menu", "Space", "separator");
inline constexpr SourceText kSkipRandomUids = VANTARI_TR("Menu", "Skip cards with a random UID");
inline constexpr SourceText kEditAffixes = VANTARI_TR("Menu", "Text before and after\u2026");

// Rows about the last card when its number cannot serve.
inline constexpr SourceText kRandomUidRow = VANTARI_TR(
    "Menu",
    "\u26A0\uFE0E This card gives a different number at each tap: it cannot serve as a badge");
inline constexpr SourceText kRandomUidSkippedRow =
    VANTARI_TR("Menu", "\u26A0\uFE0E Skipped a card with a random UID (a new number at each tap)");
//: 08 is the first byte of such a UID in hexadecimal.
inline constexpr SourceText kRandomUidToolTip =
    VANTARI_TR("Menu",
               "Phones and some bank cards answer with a random UID (4 bytes starting with 08) "
               "that changes at every tap, so a badge assigned from it never matches again. Use "
               "a card with a fixed UID.");
inline constexpr SourceText kTooLongForOdooRow = VANTARI_TR(
    "Menu", "\u26A0\uFE0E Not typed: this card\u2019s number is too long for an Odoo badge");
inline constexpr SourceText kTooLongForOdooMessage =
    VANTARI_TR("Alert", "This card cannot be an Odoo badge");
//: "Badge ID" is the name of the field in Odoo's own screens.
inline constexpr SourceText kTooLongForOdooInformative =
    VANTARI_TR("Menu",
               "Odoo takes a Badge ID of at most 18 letters and digits; this card\u2019s UID is "
               "longer than the 7 bytes that fit, so its number was not typed.\n\nUse a card "
               "with a shorter UID, or choose another number format in the menu.");

// The dialog for the texts typed before and after the number.
//: Title of the window that edits the fixed texts typed around each card's number.
inline constexpr SourceText kAffixDialogTitle =
    VANTARI_TR("AffixDialog", "Text before and after the number");
inline constexpr SourceText kAffixPrefixLabel = VANTARI_TR("AffixDialog", "Before the number:");
inline constexpr SourceText kAffixSuffixLabel = VANTARI_TR("AffixDialog", "After the number:");
//: Followed by exactly what would be typed for the last card read, prefix and suffix included.
inline constexpr SourceText kAffixPreviewLabel =
    VANTARI_TR("AffixDialog", "The last card would be typed as:");
//: In place of the preview while no card has been read.
inline constexpr SourceText kAffixNoCardYet = VANTARI_TR("AffixDialog", "(no card read yet)");
//: %1 says what in the text cannot be typed.
inline constexpr SourceText kAffixPrefixRefused =
    VANTARI_TR("AffixDialog", "The text before the number is refused: %1");
//: %1 says what in the text cannot be typed.
inline constexpr SourceText kAffixSuffixRefused =
    VANTARI_TR("AffixDialog", "The text after the number is refused: %1");

inline constexpr SourceText kCopyLast = VANTARI_TR("Menu", "Copy last number");
inline constexpr SourceText kTypeLast = VANTARI_TR("Menu", "Type last number now");
inline constexpr SourceText kOpenAtLogin = VANTARI_TR("Menu", "Open at login");
inline constexpr SourceText kAbout = VANTARI_TR("Menu", "About Vantari");
inline constexpr SourceText kQuit = VANTARI_TR("Menu", "Quit");

// The status rows while the card service cannot be used, by the reader's state; the reader's
// own words (naming a library call and an error code) go into the rows' tool tips.
// Commands and package names in them are typed by the user as they are: never translated.
inline constexpr SourceText kServiceDown =
    VANTARI_TR("Service", "Card service (pcscd) is not running");
inline constexpr SourceText kServiceDownHint =
    VANTARI_TR("Service", "Start it: sudo systemctl start pcscd.socket");
//: %1 is the card service's own report (a library call and an error), in English.
inline constexpr SourceText kServiceDownToolTip =
    VANTARI_TR("Service",
               "Vantari reads cards through pcscd, the PC/SC card service. Install the package "
               "\u201Cpcscd\u201D and start it with \u201Csudo systemctl enable --now "
               "pcscd.socket\u201D; Vantari finds it within a few seconds.\n\n%1");
inline constexpr SourceText kServiceRefused =
    VANTARI_TR("Service", "Card service (pcscd) refuses this session");
//: Opens the help page's section on the access rule.
inline constexpr SourceText kServiceRefusedHint =
    VANTARI_TR("Service", "How an administrator allows it\u2026");
//: The quoted words are the menu row \u201CHow an administrator allows it\u2026\u201D, as
//: translated; %1 is the card service's own report, in English.
inline constexpr SourceText kServiceRefusedToolTip = VANTARI_TR(
    "Service",
    "pcscd, the PC/SC card service, is running, but its access policy (polkit) does not let "
    "this session use the card readers: by default only the active session at the computer "
    "may. A remote, kiosk or background session needs a polkit rule that an administrator "
    "installs; choose \u201CHow an administrator allows it\u201D to see it.\n\n%1");
// The section of the help page on that rule.
inline constexpr std::string_view kServiceRefusedAnchor = "card-service-refused";
inline constexpr SourceText kServiceFailed =
    VANTARI_TR("Service", "Card service (pcscd) cannot be used");
//: %1 is the PC/SC error code in hexadecimal (8 digits).
inline constexpr SourceText kServiceFailedHint =
    VANTARI_TR("Service", "Restart it: sudo systemctl restart pcscd (error 0x%1)");
//: %1 is the card service's own report, in English.
inline constexpr SourceText kServiceFailedToolTip =
    VANTARI_TR("Service",
               "Vantari could not open a connection to pcscd, the PC/SC card service. Restarting "
               "the service usually helps; Vantari finds it again within a second.\n\n%1");

// What the warning row, the typing alert and the help page say for each reason typing cannot
// reach the focused window; `anchor` names the section of the help page.
struct TypingBlockTexts {
    SourceText row;
    SourceText message;
    SourceText informative;
    std::string_view anchor;
};

inline constexpr TypingBlockTexts kNoSessionTexts{
    VANTARI_TR("Typing", "\u26A0\uFE0E Cannot type: no desktop session"),
    VANTARI_TR("Typing", "Vantari cannot type here"),
    //: \u201COpen at login\u201D is the menu row of that name, as translated.
    VANTARI_TR("Typing",
               "Neither an X11 display nor a Wayland compositor could be reached, so numbers "
               "cannot be typed.\n\nStart Vantari from within your desktop session (from the "
               "applications menu or \u201COpen at login\u201D), then scan again."),
    "no-session"};
inline constexpr TypingBlockTexts kXtestMissingTexts{
    VANTARI_TR("Typing", "\u26A0\uFE0E Cannot type: the X server lacks XTEST"),
    VANTARI_TR("Typing", "Vantari cannot type here"),
    //: \u201C-extension XTEST\u201D is an option of the X server: it stays as it is.
    VANTARI_TR("Typing",
               "This X server does not offer the XTEST extension, which Vantari types "
               "through.\n\nStart the X server with XTEST enabled (remove \u201C-extension "
               "XTEST\u201D from its options), then log in again and scan again."),
    "xtest-missing"};
inline constexpr TypingBlockTexts kPortalDeclinedTexts{
    VANTARI_TR("Typing", "\u26A0\uFE0E Typing not allowed by the desktop"),
    VANTARI_TR("Typing", "Typing was not allowed"),
    //: \u201COpen Help\u201D is the alert's button of that name, as translated.
    VANTARI_TR("Typing",
               "On Wayland, Vantari types through the desktop\u2019s remote-control request, and "
               "that request was declined or has ended.\n\nChoose \u201COpen Help\u201D: the "
               "desktop asks again; allow it to control the keyboard, then scan again."),
    "portal-declined"};
inline constexpr TypingBlockTexts kUinputNoAccessTexts{
    //: vantari-uinput is the name of a package: it stays as it is.
    VANTARI_TR("Typing", "\u26A0\uFE0E Cannot type: install vantari-uinput for /dev/uinput"),
    VANTARI_TR("Typing", "Vantari cannot type yet"),
    VANTARI_TR("Typing",
               "In this Wayland session Vantari types through a virtual keyboard (/dev/uinput), "
               "which this user may not open yet. This desktop offers neither a virtual "
               "keyboard protocol nor the remote-control portal.\n\nInstall the package "
               "vantari-uinput (its rule grants access to the user at the seat), then log out "
               "and in again, and scan again."),
    "uinput-no-access"};
inline constexpr TypingBlockTexts kUinputFailedTexts{
    VANTARI_TR("Typing", "\u26A0\uFE0E Typing stopped: the virtual keyboard failed"),
    VANTARI_TR("Typing", "Typing stopped"),
    VANTARI_TR("Typing",
               "The virtual keyboard (/dev/uinput) stopped taking key presses.\n\nQuit Vantari "
               "and start it again, then scan again."),
    "uinput-failed"};

//: A button of the alert on why Vantari cannot type.
inline constexpr SourceText kOpenHelp = VANTARI_TR("Alert", "Open Help");
//: A button of the alert on why Vantari cannot type: it closes the alert.
inline constexpr SourceText kLater = VANTARI_TR("Alert", "Later");
inline constexpr SourceText kHelpNotOpenedMessage =
    VANTARI_TR("Alert", "The help page could not be opened");
//: %1 is the address of the help page.
inline constexpr SourceText kHelpNotOpenedInformative = VANTARI_TR(
    "Alert", "No program to show it was found. Open this address in a web browser:\n\n%1");
inline constexpr SourceText kHelpMissingInformative =
    VANTARI_TR("Alert", "The help page is not installed. Reinstall Vantari to get it back.");

inline constexpr std::string_view kAboutMessage = "Vantari";
// Before the description: the version of this build and the licence.
//: %1 is the version number of this build.
inline constexpr SourceText kAboutVersion = VANTARI_TR("About", "Version %1");
//: GPL-3.0-or-later is the licence's identifier: it stays as it is.
inline constexpr SourceText kAboutLicence =
    VANTARI_TR("About",
               "Free software under the GNU General Public License, version 3 or later "
               "(GPL-3.0-or-later).");
//: ACR1252U is a reader's model; Odoo a product's name. %1 is the reader's state, as the menu's
//: first row shows it.
inline constexpr SourceText kAboutInformative = VANTARI_TR(
    "About",
    "Reads a card UID from a PC/SC NFC reader (e.g. ACR1252U), converts it to a number, and types "
    "it into the focused app \u2014 for assigning cards to employees and unlocking the Odoo "
    "register.\n\nReader: %1");
inline constexpr SourceText kOk = VANTARI_TR("Alert", "OK");

//: The first line of the icon's tool tip; %1 is the first row of the menu.
inline constexpr SourceText kToolTip = VANTARI_TR("Status", "Vantari \u2014 %1");
//: A notification when Vantari is started while it already runs.
inline constexpr SourceText kAlreadyRunningNotice =
    VANTARI_TR("Tray", "Vantari is already running: its menu is behind the icon in the panel.");

// An alert that no window shows (a kiosk after its first alert, or no display anyone sees)
// goes to standard error as the prefix, its message, the separator and its explanation.
inline constexpr std::string_view kAlertLogPrefix = "Vantari: ";
inline constexpr std::string_view kAlertLogSeparator = ": ";

// The row vantari-probe --status adds after the menu's first rows while typing works.
inline constexpr SourceText kRouteXtest = VANTARI_TR("Status", "Typing through XTEST (X11)");
inline constexpr SourceText kRouteVirtualKeyboard =
    VANTARI_TR("Status", "Typing through the compositor\u2019s virtual keyboard");
inline constexpr SourceText kRoutePortal =
    VANTARI_TR("Status", "Typing through the desktop\u2019s remote-control portal");
inline constexpr SourceText kRouteUinput =
    VANTARI_TR("Status", "Typing through a virtual keyboard (/dev/uinput)");
//: The quoted words name the menu row \u201CType number on scan\u201D, as translated.
inline constexpr SourceText kTypingSwitchedOff =
    VANTARI_TR("Status", "Typing is off (\u201CType on scan\u201D)");

inline constexpr std::string_view kLoginToggleFailed = "Login item toggle failed: ";
// The log line when Vantari ends without its reader thread (settings are saved by then).
inline constexpr std::string_view kReaderLeftRunning =
    "ending without the reader thread: a card did not answer and its exchange cannot be cut "
    "short";

}  // namespace vantari::texts
