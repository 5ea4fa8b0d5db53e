#include "platform/tray/tray_host_watch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <memory>

namespace vantari {

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

}  // namespace

TrayHostWatch::TrayHostWatch(std::function<void()> changed, QDBusConnection bus)
    : changed_(std::move(changed)), bus_(std::move(bus)), xembed_([this] { xembedTrayChanged(); }) {
    watcher_.setConnection(bus_);
    watcher_.addWatchedService(kWatcherService);
    watcher_.setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    QObject::connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, [this] {
        // A new watcher takes a moment before its panel registers as host.
        recheck();
        QTimer::singleShot(300, &watcher_, [this] { recheck(); });
    });
    // The watcher announces every host that registers or leaves.
    hostSignal_.setSingleShot(true);
    hostSignal_.setInterval(0);
    QObject::connect(&hostSignal_, &QTimer::timeout, [this] { recheck(); });
    const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
    for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"}) {
        bus_.connect(kWatcherService, watcherPath, kWatcherService, QString::fromLatin1(signal),
                     &hostSignal_, SLOT(start()));
    }
    poll_.setInterval(2000);
    // A watcher without a host is asked again: its signal may have come before the bus told us
    // who owns the watcher's name.
    QObject::connect(&poll_, &QTimer::timeout, [this] { recheck(); });
    // The XEmbed tray is known at once; a StatusNotifierItem host when the bus has answered.
    hosts_ = {QString(), xembedTray()};
    recheck();
}

void TrayHostWatch::recheck() {
    if (looking_) {
        lookAgain_ = true;
        return;
    }
    if (!bus_.isConnected()) {
        watcherOwned_ = false;
        settle(QString());
        return;
    }
    looking_ = true;
    QDBusMessage owner = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
    owner << kWatcherService;
    // Owned by watcher_, so no answer reaches a watch that is gone.
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(owner), &watcher_);
    QObject::connect(pending, &QDBusPendingCallWatcher::finished, pending, [this, pending] {
        pending->deleteLater();
        const QDBusPendingReply<QString> reply = *pending;
        watcherOwned_ = !reply.isError() && !reply.value().isEmpty();
        if (!watcherOwned_) {
            settle(QString());
        } else {
            askWhetherHostRegistered(reply.value());
        }
    });
}

void TrayHostWatch::askWhetherHostRegistered(const QString& watcher) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        watcher, QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    // A panel busy for longer than the poll interval is asked again only once it answered.
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(get, 10000), &watcher_);
    QObject::connect(
        pending, &QDBusPendingCallWatcher::finished, pending, [this, pending, watcher] {
            pending->deleteLater();
            const QDBusPendingReply<QDBusVariant> reply = *pending;
            const bool registered = !reply.isError() && reply.value().variant().toBool();
            settle(registered ? watcher : QString());
        });
}

void TrayHostWatch::settle(const QString& statusNotifierHost) {
    looking_ = false;
    const Hosts now{statusNotifierHost, xembedTray()};
    // The watcher's name changing hands, its hosts coming and going, and the XEmbed tray are
    // announced; only a missed announcement of a host is not.
    if (statusNotifierHost.isEmpty() && watcherOwned_) {
        if (!poll_.isActive()) poll_.start();
    } else {
        poll_.stop();
    }
    if (now != hosts_) {
        hosts_ = now;
        if (changed_) changed_();
    }
    if (lookAgain_) {
        lookAgain_ = false;
        recheck();
    }
}

void TrayHostWatch::xembedTrayChanged() {
    if (looking_) return;  // the look under way reads the tray too
    const std::uint32_t tray = xembedTray();
    if (tray == hosts_.xembedTray) return;
    hosts_.xembedTray = tray;
    if (changed_) changed_();
}

std::uint32_t TrayHostWatch::xembedTray() const {
    return xembed_.tray();
}

}  // namespace vantari
