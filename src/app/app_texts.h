// Every text the tray application shows or writes, in one place.
#pragma once

#include <string_view>

namespace vantari::texts {

inline constexpr std::string_view kStarting = "Starting\u2026";
inline constexpr std::string_view kAccessibilityDescription = "Vantari";
inline constexpr std::string_view kSymbolReaderPresent = "wave.3.right";
inline constexpr std::string_view kSymbolNoReader = "wave.3.right.slash";
inline constexpr std::string_view kTitleReaderPresent = "NFC";
inline constexpr std::string_view kTitleNoReader = "NFC\u26A0";

inline constexpr std::string_view kNotTypingPrefix =
    "\u26A0\uFE0E Not typing scans: no one-instance lock: ";
inline constexpr std::string_view kNoLockStderrPrefix =
    "Vantari: not typing scans: cannot take the one-instance lock: ";
inline constexpr std::string_view kAlreadyRunning = "Vantari is already running.\n";

inline constexpr std::string_view kNotKeptPrefix = "\u26A0\uFE0E Changes will not be kept: ";
inline constexpr std::string_view kNotKeptToolTip =
    "Vantari cannot write its settings file. Your changes apply until Vantari quits; the next "
    "change that can be written saves them all.";
inline constexpr std::string_view kLockedToolTipPrefix = "Set by your administrator in ";

inline constexpr std::string_view kLastScanPrefix = "Last scan: ";
inline constexpr std::string_view kUidPrefix = "    UID: ";
inline constexpr std::string_view kNeedsAccessibility =
    "\u26A0\uFE0E Needs Accessibility permission";
inline constexpr std::string_view kTypeOnScan = "Type number on scan";
inline constexpr std::string_view kBeepOnScan = "Beep on scan";
inline constexpr std::string_view kFormatHeading = "UID number format";
inline constexpr std::string_view kNormalOrder = "    Normal byte order";
inline constexpr std::string_view kReversedOrder = "    Reversed byte order";
inline constexpr std::string_view kPadHeading = "Zero-pad to width";
inline constexpr std::string_view kPadOff = "    Off";
inline constexpr std::string_view kTerminatorHeading = "After typing the number";
inline constexpr std::string_view kPressEnter = "    Press Enter";
inline constexpr std::string_view kPressTab = "    Press Tab";
inline constexpr std::string_view kNothing = "    Nothing";
inline constexpr std::string_view kCopyLast = "Copy last number";
inline constexpr std::string_view kTypeLast = "Type last number now";
inline constexpr std::string_view kOpenAtLogin = "Open at login";
inline constexpr std::string_view kAbout = "About Vantari";
inline constexpr std::string_view kQuit = "Quit";

inline constexpr std::string_view kAccessibilityMessage = "Accessibility permission needed";
inline constexpr std::string_view kAccessibilityInformative =
    "Vantari needs permission to type for you.\n\nOpen System Settings \u25B8 Privacy & Security "
    "\u25B8 Accessibility and enable \u201CVantari\u201D, then scan again.";
inline constexpr std::string_view kOpenSettings = "Open Settings";
inline constexpr std::string_view kLater = "Later";

inline constexpr std::string_view kAboutMessage = "Vantari";
inline constexpr std::string_view kAboutInformative =
    "Reads a card UID from a PC/SC NFC reader (e.g. ACR1252U), converts it to a number, and types "
    "it into the focused app \u2014 for assigning cards to employees and unlocking the Odoo "
    "register.\n\nReader: ";
inline constexpr std::string_view kOk = "OK";

inline constexpr std::string_view kLoginToggleFailed = "Login item toggle failed: ";

}  // namespace vantari::texts
