#include "platform/tray/missing_tray_notice.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

#include <cstdlib>
#include <string>

#include "common/xdg_dirs.h"

namespace vantari {
namespace {

// Translated when sent: the catalogues are installed by then.
const char* const kContext = "MissingTrayNotice";
//: Notification title. "GNOME" is the desktop's name.
const char* const kSummary =
    QT_TRANSLATE_NOOP("MissingTrayNotice", "Vantari has no tray icon in GNOME");
//: Notification text. "AppIndicator" and "Extensions" are what GNOME calls them in the user's
//: language; the package name stays as it is.
const char* const kBody = QT_TRANSLATE_NOOP(
    "MissingTrayNotice",
    "GNOME shows tray icons only with the AppIndicator extension. Install the package "
    "gnome-shell-extension-appindicator, turn the extension on in Extensions, then log out and "
    "in. Until then scanned cards are still typed.");

}  // namespace

bool isGnomeDesktop(std::string_view currentDesktop) {
    while (!currentDesktop.empty()) {
        const auto colon = currentDesktop.find(':');
        const std::string_view entry = currentDesktop.substr(0, colon);
        if (entry == "GNOME" || entry == "GNOME-Classic" || entry == "GNOME-Flashback") return true;
        if (colon == std::string_view::npos) break;
        currentDesktop.remove_prefix(colon + 1);
    }
    return false;
}

MissingTrayNotice::MissingTrayNotice(std::function<bool()> statusNotifierHostPresent,
                                     std::chrono::milliseconds delay)
    : hostPresent_(std::move(statusNotifierHostPresent)) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { check(); });
    timer_.start(delay);
}

void MissingTrayNotice::check() {
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    if (!desktop || !isGnomeDesktop(desktop)) return;
    if (hostPresent_ && hostPresent_()) return;
    if (!xdg::sessionBusReachable())
        return;  // Qt would start a bus of its own: nobody would listen
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    notify << QStringLiteral("Vantari") << 0u << QStringLiteral("vantari")
           << QCoreApplication::translate(kContext, kSummary)
           << QCoreApplication::translate(kContext, kBody) << QStringList()
           << QVariantMap{{QStringLiteral("desktop-entry"), QStringLiteral("vantari")}} << -1;
    // Nobody waits for the answer: without a notification server there is nobody to tell.
    sent_ = bus.send(notify);
}

}  // namespace vantari
