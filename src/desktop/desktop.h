// What AppDelegate needs from the desktop, as small interfaces that enter through its
// constructor, so that the delegate runs and is tested without a toolkit. The program meets
// them with Qt (src/shell) and with syslog and XDG autostart (src/platform); tests with
// recording fakes. All of them are used on the main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/main_queue.h"
#include "common/outcome.h"
#include "common/translator.h"
#include "desktop/menu_item.h"

namespace vantari {

// The clickable part of the status item.
class StatusButton {
public:
    virtual ~StatusButton() = default;
    // Shows the symbol `name` (the icon theme's, else the program's own copy) as the image.
    // False when neither exists; the button is then left unchanged and the caller shows a
    // title instead.
    virtual bool setSymbolImage(std::string_view name,
                                std::string_view accessibilityDescription) = 0;
    virtual void clearImage() = 0;
    // Short text shown when there is no image (a tray icon draws it as its picture).
    virtual void setTitle(std::string_view title) = 0;
    // What the pointer resting on the button shows; may span lines.
    virtual void setToolTip(std::string_view toolTip) = 0;
};

// The status menu, brought up to date in place: rows are matched by MenuItem::id.
class MenuSink {
public:
    virtual ~MenuSink() = default;
    // Makes the menu show `items`: existing rows take the new title, state and tool tip, rows
    // not in `items` are hidden, and every shown row stands at its place in `items`.
    virtual void update(const MenuModel& items) = 0;
};

class StatusItem {
public:
    virtual ~StatusItem() = default;
    // Null when the item has no button (the icon is then left alone).
    virtual StatusButton* button() = 0;
    // Null until attachMenu.
    virtual MenuSink* menu() = 0;
    // Gives the item an empty menu; `menuNeedsUpdate` runs each time it is about to open,
    // `menuDidClose` each time it has closed (whoever drew it: we or a panel).
    virtual void attachMenu(std::function<void()> menuNeedsUpdate,
                            std::function<void()> menuDidClose) = 0;
    // True from the menu's opening to its closing. While open it holds the keyboard, so a
    // number typed then would land in it.
    virtual bool menuIsOpen() const = 0;
};

class StatusBar {
public:
    virtual ~StatusBar() = default;
    // The one status item of the process; the returned object lives as long as the bar.
    virtual StatusItem& createStatusItem() = 0;
};

struct AlertSpec {
    std::string message;
    std::string informativeText;
    std::vector<std::string> buttons;  // in the order shown
    // Empty: the desktop's information icon; kAppIconName: the application's own icon.
    std::string icon;
    static constexpr std::string_view kAppIconName = "vantari";

    friend bool operator==(const AlertSpec&, const AlertSpec&) = default;
};

class Alerts {
public:
    static constexpr int kFirstButtonReturn = 1000;
    virtual ~Alerts() = default;
    // Shows the alert in front of other windows and returns without waiting for it; once it
    // is answered, `answered` runs with kFirstButtonReturn + i for button i, or anything else
    // when it was closed without a button.
    virtual void show(const AlertSpec& alert, std::function<void(int answer)> answered) = 0;
};

// The texts typed before and after the number, as the user edits them.
struct Affixes {
    std::string prefix;
    std::string suffix;
    friend bool operator==(const Affixes&, const Affixes&) = default;
};

class AffixDialog {
public:
    virtual ~AffixDialog() = default;
    // Shows the editor with `current` without blocking (an open one is brought to the front
    // and keeps what is being typed in it). `preview` says what the last card would be typed as
    // with the texts in the fields; `apply` keeps them, and the dialog closes when it succeeds
    // and shows its reason when it fails. `closed` runs once the window has gone, however it
    // was closed.
    virtual void open(Affixes current, std::function<std::string(const Affixes&)> preview,
                      std::function<Outcome(const Affixes&)> apply,
                      std::function<void()> closed) = 0;
    // True while the window is open: it may have the keyboard.
    virtual bool isOpen() const = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces the whole clipboard content with `text` as plain text.
    virtual void setText(std::string_view text) = 0;
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Asks the desktop to show `url`. `failed` runs later on the main thread if no program
    // could show it (never when one did), so the caller can tell the user.
    virtual void openUrl(std::string_view url, std::function<void()> failed) = 0;
};

class LoginItems {
public:
    virtual ~LoginItems() = default;
    // True while the application is registered to open at login; read afresh every time.
    virtual bool isEnabled() = 0;
    // A failure says why.
    virtual Outcome registerItem() = 0;
    virtual Outcome unregisterItem() = 0;
};

class SystemLog {
public:
    virtual ~SystemLog() = default;
    // One message, written as plain text (never used as a format).
    virtual void write(std::string_view message) = 0;
};

// Features a desktop may lack. Every Linux desktop has both (LinuxCapabilities answers yes);
// they stay questions so that the delegate's path without them is kept and tested.
class Capabilities {
public:
    virtual ~Capabilities() = default;
    virtual bool symbolImagesAvailable() = 0;
    virtual bool loginItemsAvailable() = 0;
};

class Application {
public:
    virtual ~Application() = default;
    // Called before an alert is shown. X11 and Wayland have no application-wide activation,
    // so the Qt side does nothing here and each alert raises its own window.
    virtual void activate() = 0;
    // Orderly end: the event loop returns, then the termination handling runs.
    virtual void terminate() = 0;
};

// Every service the delegate uses; each must outlive the delegate. mainQueue runs its delayed
// tasks (typing after our menu or alert has closed); translator puts its texts into the
// session's language.
struct Desktop {
    StatusBar& statusBar;
    Alerts& alerts;
    AffixDialog& affixDialog;
    Clipboard& clipboard;
    UrlOpener& urlOpener;
    LoginItems& loginItems;
    SystemLog& systemLog;
    Capabilities& capabilities;
    Application& application;
    MainQueue& mainQueue;
    const Translator& translator;
};

}  // namespace vantari
