// Every text the tray application shows or writes, in one place. The ones marked with
// VANTARI_TR are whole sentences that reach the user through a Translator.
#pragma once

#include <string_view>

#include "common/translator.h"

namespace vantari::texts {

inline constexpr std::string_view kStarting = "Starting\u2026";
inline constexpr std::string_view kAccessibilityDescription = "Vantari";
inline constexpr std::string_view kSymbolReaderPresent = "wave.3.right";
inline constexpr std::string_view kSymbolNoReader = "wave.3.right.slash";
inline constexpr std::string_view kTitleReaderPresent = "NFC";
inline constexpr std::string_view kTitleNoReader = "NFC\u26A0";
// Two more states the panel shows at a glance: nothing can be read, or nothing can be typed.
inline constexpr std::string_view kSymbolServiceDown = "wave.3.right.xmark";
inline constexpr std::string_view kSymbolTypingBlocked = "keyboard.badge.exclamationmark";
inline constexpr std::string_view kTitleServiceDown = "NFC\u2715";

inline constexpr std::string_view kNotTypingPrefix =
    "\u26A0\uFE0E Not typing scans: no one-instance lock: ";
//: On the terminal when Vantari starts without its lock; %1 is the reason from the system.
inline constexpr SourceText kNoLockOnTerminal =
    VANTARI_TR("Instance", "Vantari: not typing scans: cannot take the one-instance lock: %1");
//: On the terminal of a second start, which then ends.
inline constexpr SourceText kAlreadyRunning = VANTARI_TR("Instance", "Vantari is already running.");

inline constexpr std::string_view kNotKeptPrefix = "\u26A0\uFE0E Changes will not be kept: ";
inline constexpr std::string_view kNotKeptToolTip =
    "Vantari cannot write its settings file. Your changes apply until Vantari quits; the next "
    "change that can be written saves them all.";
inline constexpr std::string_view kLockedToolTipPrefix = "Set by your administrator in ";

inline constexpr std::string_view kLastScanPrefix = "Last scan: ";
inline constexpr std::string_view kUidPrefix = "UID: ";
inline constexpr std::string_view kTypeOnScan = "Type number on scan";
inline constexpr std::string_view kBeepOnScan = "Beep on scan";
inline constexpr std::string_view kFormatHeading = "UID number format";
inline constexpr std::string_view kNormalOrder = "Normal byte order";
inline constexpr std::string_view kReversedOrder = "Reversed byte order";
inline constexpr std::string_view kPadHeading = "Zero-pad to width";
inline constexpr std::string_view kPadOff = "Off";
inline constexpr std::string_view kTerminatorHeading = "After typing the number";
inline constexpr std::string_view kPressEnter = "Press Enter";
inline constexpr std::string_view kPressTab = "Press Tab";
inline constexpr std::string_view kNothing = "Nothing";
// The number format submenu: one row per format (its label is in format/number_format.cpp),
// with the last card's number in that format.
inline constexpr std::string_view kNumberFormatMenu = "Number format";
inline constexpr std::string_view kPreviewJoint = " \u2014 ";
inline constexpr std::string_view kFacilitySeparatorHeading = "Between facility and card";
inline constexpr std::string_view kFacilityComma = "Comma (,)";
inline constexpr std::string_view kFacilityColon = "Colon (:)";
inline constexpr std::string_view kFacilityNone = "No separator";
inline constexpr std::string_view kHexCaseHeading = "Hexadecimal letters";
inline constexpr std::string_view kHexUpper = "Upper case (DEADBEEF)";
inline constexpr std::string_view kHexLower = "Lower case (deadbeef)";
inline constexpr std::string_view kHexSeparatorHeading = "Between hexadecimal bytes";
inline constexpr std::string_view kHexSeparatorNone = "No separator";
inline constexpr std::string_view kHexSeparatorColon = "Colon (:)";
inline constexpr std::string_view kHexSeparatorDash = "Dash (-)";
inline constexpr std::string_view kHexSeparatorSpace = "Space";
inline constexpr std::string_view kSkipRandomUids = "Skip cards with a random UID";
inline constexpr std::string_view kEditAffixes = "Text before and after\u2026";

// Rows about the last card when its number cannot serve.
inline constexpr std::string_view kRandomUidRow =
    "\u26A0\uFE0E This card gives a different number at each tap: it cannot serve as a badge";
inline constexpr std::string_view kRandomUidSkippedRow =
    "\u26A0\uFE0E Skipped a card with a random UID (a new number at each tap)";
inline constexpr std::string_view kRandomUidToolTip =
    "Phones and some bank cards answer with a random UID (4 bytes starting with 08) that "
    "changes at every tap, so a badge assigned from it never matches again. Use a card with a "
    "fixed UID.";
inline constexpr std::string_view kTooLongForOdooRow =
    "\u26A0\uFE0E Not typed: this card\u2019s number is too long for an Odoo badge";
inline constexpr std::string_view kTooLongForOdooMessage = "This card cannot be an Odoo badge";
inline constexpr std::string_view kTooLongForOdooInformative =
    "Odoo takes a Badge ID of at most 18 letters and digits; this card\u2019s UID is longer "
    "than the 7 bytes that fit, so its number was not typed.\n\nUse a card with a shorter UID, or "
    "choose another number format in the menu.";

// The dialog for the texts typed before and after the number.
//: Title of the window that edits the fixed texts typed around each card's number.
inline constexpr SourceText kAffixDialogTitle =
    VANTARI_TR("AffixDialog", "Text before and after the number");
inline constexpr SourceText kAffixPrefixLabel = VANTARI_TR("AffixDialog", "Before the number:");
inline constexpr SourceText kAffixSuffixLabel = VANTARI_TR("AffixDialog", "After the number:");
//: Followed by exactly what would be typed for the last card read, prefix and suffix included.
inline constexpr SourceText kAffixPreviewLabel =
    VANTARI_TR("AffixDialog", "The last card would be typed as:");
inline constexpr std::string_view kAffixNoCardYet = "(no card read yet)";
inline constexpr std::string_view kAffixPrefixRefused = "The text before the number is refused: ";
inline constexpr std::string_view kAffixSuffixRefused = "The text after the number is refused: ";

inline constexpr std::string_view kCopyLast = "Copy last number";
inline constexpr std::string_view kTypeLast = "Type last number now";
inline constexpr std::string_view kOpenAtLogin = "Open at login";
inline constexpr std::string_view kAbout = "About Vantari";
inline constexpr std::string_view kQuit = "Quit";

// The status rows while the card service cannot be used, by the reader's state; the reader's
// own words (naming a library call and an error code) go into the rows' tool tips.
inline constexpr std::string_view kServiceDown = "Card service (pcscd) is not running";
inline constexpr std::string_view kServiceDownHint = "Start it: sudo systemctl start pcscd.socket";
inline constexpr std::string_view kServiceDownToolTip =
    "Vantari reads cards through pcscd, the PC/SC card service. Install the package "
    "\u201Cpcscd\u201D "
    "and start it with \u201Csudo systemctl enable --now pcscd.socket\u201D; Vantari finds it "
    "within a few seconds.\n\n";
inline constexpr std::string_view kServiceRefused = "Card service (pcscd) refuses this session";
inline constexpr std::string_view kServiceRefusedHint = "How an administrator allows it\u2026";
inline constexpr std::string_view kServiceRefusedToolTip =
    "pcscd, the PC/SC card service, is running, but its access policy (polkit) does not let "
    "this session use the card readers: by default only the active session at the computer "
    "may. A remote, kiosk or background session needs a polkit rule that an administrator "
    "installs; choose \u201CHow an administrator allows it\u201D to see it.\n\n";
// The section of the help page on that rule.
inline constexpr std::string_view kServiceRefusedAnchor = "card-service-refused";
inline constexpr std::string_view kServiceFailed = "Card service (pcscd) cannot be used";
// Followed by the PC/SC code in hex and ")".
inline constexpr std::string_view kServiceFailedHintPrefix =
    "Restart it: sudo systemctl restart pcscd (error 0x";
inline constexpr std::string_view kServiceFailedToolTip =
    "Vantari could not open a connection to pcscd, the PC/SC card service. Restarting the "
    "service usually helps; Vantari finds it again within a second.\n\n";

// What the warning row, the typing alert and the help page say for each reason typing cannot
// reach the focused window; `anchor` names the section of the help page.
struct TypingBlockTexts {
    std::string_view row;
    std::string_view message;
    std::string_view informative;
    std::string_view anchor;
};

inline constexpr TypingBlockTexts kNoSessionTexts{
    "\u26A0\uFE0E Cannot type: no desktop session", "Vantari cannot type here",
    "Neither an X11 display nor a Wayland compositor could be reached, so numbers cannot be "
    "typed.\n\nStart Vantari from within your desktop session (from the applications menu or "
    "\u201COpen at login\u201D), then scan again.",
    "no-session"};
inline constexpr TypingBlockTexts kXtestMissingTexts{
    "\u26A0\uFE0E Cannot type: the X server lacks XTEST", "Vantari cannot type here",
    "This X server does not offer the XTEST extension, which Vantari types through.\n\nStart the X "
    "server with XTEST enabled (remove \u201C-extension XTEST\u201D from its options), then log in "
    "again and scan again.",
    "xtest-missing"};
inline constexpr TypingBlockTexts kPortalDeclinedTexts{
    "\u26A0\uFE0E Typing not allowed by the desktop", "Typing was not allowed",
    "On Wayland, Vantari types through the desktop\u2019s remote-control request, and that "
    "request was declined or has ended.\n\nChoose \u201COpen Help\u201D: the desktop asks again; "
    "allow it to control the keyboard, then scan again.",
    "portal-declined"};
inline constexpr TypingBlockTexts kUinputNoAccessTexts{
    "\u26A0\uFE0E Cannot type: install vantari-uinput for /dev/uinput", "Vantari cannot type yet",
    "In this Wayland session Vantari types through a virtual keyboard (/dev/uinput), which "
    "this user may not open yet. This desktop offers neither a virtual keyboard protocol nor "
    "the remote-control portal.\n\nInstall the package vantari-uinput (its rule grants access "
    "to the user at the seat), then log out and in again, and scan again.",
    "uinput-no-access"};
inline constexpr TypingBlockTexts kUinputFailedTexts{
    "\u26A0\uFE0E Typing stopped: the virtual keyboard failed", "Typing stopped",
    "The virtual keyboard (/dev/uinput) stopped taking key presses.\n\nQuit Vantari and start "
    "it again, then scan again.",
    "uinput-failed"};

inline constexpr std::string_view kOpenHelp = "Open Help";
inline constexpr std::string_view kLater = "Later";
inline constexpr std::string_view kHelpNotOpenedMessage = "The help page could not be opened";
inline constexpr std::string_view kHelpNotOpenedInformative =
    "No program to show it was found. Open this address in a web browser:\n\n";
inline constexpr std::string_view kHelpMissingInformative =
    "The help page is not installed. Reinstall Vantari to get it back.";

inline constexpr std::string_view kAboutMessage = "Vantari";
// Before the description: the version of this build and the licence.
inline constexpr std::string_view kAboutVersionPrefix = "Version ";
inline constexpr std::string_view kAboutLicence =
    "Free software under the GNU General Public License, version 3 or later "
    "(GPL-3.0-or-later).";
inline constexpr std::string_view kAboutInformative =
    "Reads a card UID from a PC/SC NFC reader (e.g. ACR1252U), converts it to a number, and types "
    "it into the focused app \u2014 for assigning cards to employees and unlocking the Odoo "
    "register.\n\nReader: ";
inline constexpr std::string_view kOk = "OK";

inline constexpr std::string_view kToolTipPrefix = "Vantari \u2014 ";
//: A notification when Vantari is started while it already runs.
inline constexpr SourceText kAlreadyRunningNotice =
    VANTARI_TR("Tray", "Vantari is already running: its menu is behind the icon in the panel.");

// An alert that no window shows (a kiosk after its first alert, or no display anyone sees)
// goes to standard error as the prefix, its message, the separator and its explanation.
inline constexpr std::string_view kAlertLogPrefix = "Vantari: ";
inline constexpr std::string_view kAlertLogSeparator = ": ";

// The row vantari-probe --status adds after the menu's first rows while typing works.
inline constexpr std::string_view kRouteXtest = "Typing through XTEST (X11)";
inline constexpr std::string_view kRouteVirtualKeyboard =
    "Typing through the compositor\u2019s virtual keyboard";
inline constexpr std::string_view kRoutePortal =
    "Typing through the desktop\u2019s remote-control portal";
inline constexpr std::string_view kRouteUinput = "Typing through a virtual keyboard (/dev/uinput)";
inline constexpr std::string_view kTypingSwitchedOff = "Typing is off (\u201CType on scan\u201D)";

inline constexpr std::string_view kLoginToggleFailed = "Login item toggle failed: ";
// The log line when Vantari ends without its reader thread (settings are saved by then).
inline constexpr std::string_view kReaderLeftRunning =
    "ending without the reader thread: a card did not answer and its exchange cannot be cut "
    "short";

}  // namespace vantari::texts
