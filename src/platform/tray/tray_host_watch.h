// Watches for the two kinds of tray host a panel can offer, so the icon can dock whenever one
// appears, goes or comes back: a StatusNotifierItem host (org.kde.StatusNotifierWatcher on the
// session bus with a host registered) and an XEmbed tray (the owner of _NET_SYSTEM_TRAY_S<n>
// on X11).
#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>

#include "platform/tray/xembed_tray_watch.h"

namespace vantari {

class TrayHostWatch {
public:
    struct Hosts {
        // The unique bus name of the watcher while a host is registered with it; else empty.
        QString statusNotifierHost;
        // The window that owns the XEmbed tray selection; 0 for none (always 0 off X11).
        std::uint32_t xembedTray = 0;
        friend bool operator==(const Hosts&, const Hosts&) = default;
    };

    // `changed` runs on the event loop whenever hosts() changes. Every question to the bus
    // is asked without waiting for the answer: a panel that answers late (or never) must not
    // hold up the menu, the scans or the typing.
    explicit TrayHostWatch(std::function<void()> changed,
                           QDBusConnection bus = QDBusConnection::sessionBus());

    const Hosts& hosts() const { return hosts_; }

private:
    void recheck();
    void askWhetherHostRegistered(const QString& watcher);
    void settle(const QString& statusNotifierHost);
    void xembedTrayChanged();
    std::uint32_t xembedTray() const;

    std::function<void()> changed_;
    QDBusConnection bus_;
    // One look at a time; a reason to look again meanwhile is kept for when it is done.
    bool looking_ = false;
    bool lookAgain_ = false;
    // Someone owns the watcher's name (as last looked).
    bool watcherOwned_ = false;
    QDBusServiceWatcher watcher_;
    // Runs the look when the watcher says a host came or went.
    QTimer hostSignal_;
    // While a watcher is there without a host, a look every two seconds (see settle); else
    // nothing is polled: the watcher says when a host comes or leaves, and the bus when the
    // watcher does.
    QTimer poll_;
    Hosts hosts_;
    // Last: its announcements reach the members above.
    XembedTrayWatch xembed_;
};

}  // namespace vantari
