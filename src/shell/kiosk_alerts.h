// Alerts where a window would cover the kiosk's one application. In a kiosk compositor every
// window is shown full screen and takes the keyboard, and without a tray there is no menu to
// fix the cause from, so an alert at every tap would only keep taking the kiosk away. With no
// display anyone looks at (Qt's offscreen platform) an alert is answered by nobody.
#pragma once

#include <QObject>

#include <functional>
#include <string_view>

#include "desktop/desktop.h"

namespace vantari {

// Where an alert can be said, asked afresh for every alert.
enum class AlertPlace {
    window,       // a desktop that keeps dialogs apart: every alert is a window
    onceInKiosk,  // the first alert is a window, later ones are written to the log
    logOnly,      // no one sees windows: every alert is written to the log
};

class KioskAlerts final : public Alerts {
public:
    // `windows` shows alerts as windows; `place` says where the next alert may go; `log`
    // writes one line (stderr, which a user unit's journal keeps). All must outlive this.
    KioskAlerts(Alerts& windows, std::function<AlertPlace()> place,
                std::function<void(std::string_view line)> log);

    // An alert that is not shown is written to the log and answered on the next turn of the
    // event loop as if it had been closed without a button.
    void show(const AlertSpec& alert, std::function<void(int answer)> answered) override;

    // Whether the one kiosk window has been shown (for tests).
    bool kioskWindowShown() const { return kioskWindowShown_; }

private:
    Alerts& windows_;
    std::function<AlertPlace()> place_;
    std::function<void(std::string_view)> log_;
    bool kioskWindowShown_ = false;
    // Pending answers die with it.
    QObject context_;
};

// The place for alerts in this process now: only the log on a platform without a visible
// display (offscreen, minimal); the kiosk's one window where no tray host is there
// (`trayHostPresent`) and the Wayland compositor is a kiosk compositor (cage); else windows.
AlertPlace currentAlertPlace(bool trayHostPresent);

}  // namespace vantari
