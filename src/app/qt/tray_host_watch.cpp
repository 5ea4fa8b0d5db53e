/*
 * Tracks whether a tray host exists, by two routes: a StatusNotifierWatcher on the session bus
 * that reports a registered host, and an X11 owner of the system-tray selection. The pair found at
 * construction is the baseline. recheck compares a fresh pair against it, updates the baseline,
 * and calls `changed` only when either part differs. Rechecks run every two seconds and whenever
 * the watcher's bus name changes owner.
 */
#include "app/qt/tray_host_watch.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace vantari {

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

// The screen number of $DISPLAY (":0.1" is screen 1); 0 when it names none.
int displayScreen() {
    const char* display = std::getenv("DISPLAY");
    if (!display) return 0;
    const char* colon = std::strrchr(display, ':');
    const char* dot = colon ? std::strchr(colon, '.') : nullptr;
    // For example, ":0.1" points `dot` at ".1" and gives 1, while ":0" has no dot and gives 0. The
    // last colon is used, and atoi yields 0 for text that is not a number.
    return dot ? std::atoi(dot + 1) : 0;
}

}  // namespace

TrayHostWatch::TrayHostWatch(std::function<void()> changed) : changed_(std::move(changed)) {
    watcher_.setConnection(QDBusConnection::sessionBus());
    watcher_.addWatchedService(kWatcherService);
    watcher_.setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    QObject::connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, [this] {
        // A new watcher takes a moment before its panel registers as host.
        recheck();
        // The check 300 ms later catches a host that registers after the name appears. If the
        // first check already saw the change, the second finds nothing new and stays quiet.
        QTimer::singleShot(300, &watcher_, [this] { recheck(); });
    });
    poll_.setInterval(2000);
    QObject::connect(&poll_, &QTimer::timeout, [this] { recheck(); });
    poll_.start();
    // Taken after the connections are made, and without calling `changed`, so only later
    // differences are reported.
    hosts_ = {statusNotifierHost(), xembedTray()};
}

void TrayHostWatch::recheck() {
    const Hosts now{statusNotifierHost(), xembedTray()};
    if (now == hosts_) return;
    hosts_ = now;
    if (changed_) changed_();
}

QString TrayHostWatch::statusNotifierHost() const {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // An empty string means no host. Otherwise the result is the watcher's unique bus name, so a
    // restarted watcher under a new owner counts as a change.
    if (!bus.isConnected() || !bus.interface()) return {};
    const QDBusReply<QString> owner = bus.interface()->serviceOwner(kWatcherService);
    if (!owner.isValid() || owner.value().isEmpty()) return {};
    QDBusMessage get = QDBusMessage::createMethodCall(
        owner.value(), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    // Blocks for up to 1000 ms. A failed call, or a property that is not true, reads as no host.
    const QDBusReply<QDBusVariant> registered = bus.call(get, QDBus::Block, 1000);
    if (!registered.isValid() || !registered.value().variant().toBool()) return {};
    return owner.value();
}

std::uint32_t TrayHostWatch::xembedTray() const {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // Without Qt's X11 platform interface there is no XEmbed tray to look for, and 0 stands for
    // none.
    if (!connection) return 0;
    // For example, DISPLAY=":0.1" asks for the atom _NET_SYSTEM_TRAY_S1.
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(displayScreen());
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
            nullptr),
        &std::free);
    if (!atom) return 0;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom),
                                      nullptr),
        &std::free);
    // The window id of the selection owner; 0 when the selection has no owner or the request
    // failed.
    return owner ? owner->owner : 0;
}

}  // namespace vantari
