/*
 * Chooses, for each alert, whether it becomes a window or a line in the log. The choice comes from
 * a place callback that is asked anew each time. An alert that is not shown still gets an answer,
 * which is delivered later from the event loop.
 */
#include "shell/kiosk_alerts.h"

#include <QGuiApplication>
#include <QMetaObject>

#include <string>

#include "app/app_texts.h"
#include "common/text.h"
#include "platform/tray/kiosk_compositor.h"

namespace vantari {

KioskAlerts::KioskAlerts(Alerts& windows, std::function<AlertPlace()> place,
                         std::function<void(std::string_view line)> log)
    : windows_(windows), place_(std::move(place)), log_(std::move(log)) {}

void KioskAlerts::show(const AlertSpec& alert, std::function<void(int answer)> answered) {
    // Without a place callback, every alert becomes a window.
    const AlertPlace place = place_ ? place_() : AlertPlace::window;
    if (place == AlertPlace::window) {
        windows_.show(alert, std::move(answered));
        return;
    }
    // The log has the reason whether or not a window says it too.
    std::string line = std::string(texts::kAlertLogPrefix) + oneLine(alert.message);
    if (!alert.informativeText.empty()) {
        line += texts::kAlertLogSeparator;
        line += oneLine(alert.informativeText);
    }
    if (log_) log_(line);
    // Only the first onceInKiosk alert becomes a window; the flag is set before showing, so every
    // later one is logged.
    if (place == AlertPlace::onceInKiosk && !kioskWindowShown_) {
        kioskWindowShown_ = true;
        windows_.show(alert, std::move(answered));
        return;
    }
    // Queued on `context_`, answer 0 never runs inside the caller's own `show`, and it is dropped
    // if this object is destroyed first.
    QMetaObject::invokeMethod(
        &context_,
        [answered = std::move(answered)] {
            if (answered) answered(0);
        },
        Qt::QueuedConnection);
}

AlertPlace currentAlertPlace(bool trayHostPresent) {
    const QString platform = QGuiApplication::platformName();
    // These platforms give logOnly whether or not a tray host is present.
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return AlertPlace::logOnly;
    if (trayHostPresent) return AlertPlace::window;
    // Whether Qt drew on the compositor itself or on its XWayland.
    if (isKioskCompositor(waylandCompositorName())) return AlertPlace::onceInKiosk;
    return AlertPlace::window;
}

}  // namespace vantari
