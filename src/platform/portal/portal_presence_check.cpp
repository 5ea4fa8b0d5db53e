#include "platform/portal/portal_presence_check.h"

#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QObject>

#include <utility>

#include "platform/portal/portal_bus.h"

namespace vantari {

using namespace portal_bus;

namespace {

class AsyncPortalPresenceCheck final : public QObject, public PortalPresenceCheck {
    Q_OBJECT

public:
    explicit AsyncPortalPresenceCheck(PortalOptions options)
        : options_(std::move(options)), bus_(connectionFor(options_.busAddress)) {
        // A portal started after us (login starts it late, or on demand) is asked for the
        // moment it takes its name, so the first scan after that already finds it.
        if (bus_.isConnected()) {
            auto* watcher = new QDBusServiceWatcher(
                kPortalService, bus_, QDBusServiceWatcher::WatchForRegistration, this);
            connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] {
                // A question already under way may have left before the name was taken.
                if (pending_) askAgain_ = true;
                if (asked_) recheck();
            });
        }
    }

    PortalPresence presence() override {
        if (!asked_) recheck();
        return presence_;
    }

    void recheck() override {
        if (pending_) return;
        const bool first = !asked_;
        asked_ = true;
        if (!bus_.isConnected()) {
            presence_ = PortalPresence::absent;
            return;
        }
        pending_ = true;
        // Only the first question of a session counts as "checking" (a scan is then held for
        // the portal, which login may still be starting). A question asked again keeps the
        // last answer until the new one comes: a session where nothing can type goes on saying
        // so, and its scans are not held for a portal that is most likely still absent.
        if (first) presence_ = PortalPresence::checking;
        auto* watcher =
            new QDBusPendingCallWatcher(bus_.asyncCall(propertyGet("AvailableDeviceTypes"),
                                                       milliseconds(options_.activationWait)),
                                        this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                &AsyncPortalPresenceCheck::onAnswer);
    }

private slots:
    void onAnswer(QDBusPendingCallWatcher* watcher) {
        watcher->deleteLater();
        pending_ = false;
        presence_ =
            offersKeyboard(watcher->reply()) ? PortalPresence::present : PortalPresence::absent;
        if (std::exchange(askAgain_, false) && presence_ != PortalPresence::present) recheck();
    }

private:
    PortalOptions options_;
    QDBusConnection bus_;
    bool asked_ = false;
    bool pending_ = false;
    bool askAgain_ = false;  // the portal took its name while a question was under way
    PortalPresence presence_ = PortalPresence::checking;
};

}  // namespace

bool remoteDesktopPortalAvailable(const std::string& busAddress,
                                  std::chrono::milliseconds timeout) {
    QDBusConnection bus = connectionFor(busAddress);
    if (!bus.isConnected()) return false;
    return offersKeyboard(
        bus.call(propertyGet("AvailableDeviceTypes"), QDBus::Block, milliseconds(timeout)));
}

std::shared_ptr<PortalPresenceCheck> makePortalPresenceCheck(PortalOptions options) {
    return std::make_shared<AsyncPortalPresenceCheck>(std::move(options));
}

}  // namespace vantari

#include "portal_presence_check.moc"
