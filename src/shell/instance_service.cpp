/*
 * Puts this process on the session bus under a fixed object path and a fixed well-known name, and
 * also sends the call a second start makes to that name. The constructor exports the object before
 * it claims the name; if the name is not granted, it withdraws the object again and `registered_`
 * stays false. Once exported, the object answers two methods of one interface: Status replies with
 * the rows that `status_` returns, and Present replies at once and then runs `present_` from the
 * event loop. The destructor undoes both registrations, but only when the name was won.
 */
#include "shell/instance_service.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QMetaObject>

namespace vantari {

InstanceService::InstanceService(std::function<void()> present, std::function<QStringList()> status)
    : present_(std::move(present)), status_(std::move(status)) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // With no bus or no bus daemon interface, nothing is exported and `registered()` reports
    // false.
    if (!bus.isConnected() || !bus.interface()) return;
    if (!bus.registerVirtualObject(QString::fromLatin1(kInstancePath), this)) return;
    const auto reply = bus.interface()->registerService(
        QString::fromLatin1(kInstanceService), QDBusConnectionInterface::DontQueueService,
        QDBusConnectionInterface::DontAllowReplacement);
    // With DontQueueService and DontAllowReplacement, a name that another process already owns
    // gives a reply other than ServiceRegistered.
    registered_ = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    // Withdraws the object so that a lost name leaves nothing exported on the bus.
    if (!registered_) bus.unregisterObject(QString::fromLatin1(kInstancePath));
}

InstanceService::~InstanceService() {
    if (!registered_) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(QString::fromLatin1(kInstancePath));
    bus.unregisterService(QString::fromLatin1(kInstanceService));
}

QString InstanceService::introspect(const QString&) const {
    return QStringLiteral(
               "  <interface name=\"%1\">\n    <method name=\"%2\"/>\n"
               "    <method name=\"%3\">\n      <arg name=\"rows\" type=\"as\" "
               "direction=\"out\"/>\n"
               "    </method>\n  </interface>\n")
        .arg(QString::fromLatin1(kInstanceInterface), QString::fromLatin1(kPresentMethod),
             QString::fromLatin1(kStatusMethod));
}

bool InstanceService::handleMessage(const QDBusMessage& message,
                                    const QDBusConnection& connection) {
    // Returning false reports the message as not handled by this object.
    if (message.interface() != QLatin1String(kInstanceInterface)) return false;
    if (message.member() == QLatin1String(kStatusMethod)) {
        // Without a status callback, the reply is an empty string list.
        connection.send(message.createReply(status_ ? status_() : QStringList()));
        return true;
    }
    if (message.member() != QLatin1String(kPresentMethod)) return false;
    connection.send(message.createReply());
    // After the reply: the caller is not kept waiting for the desktop.
    QMetaObject::invokeMethod(
        this, [this] { present_(); }, Qt::QueuedConnection);
    return true;
}

bool askRunningInstanceToPresent() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kInstanceService), QString::fromLatin1(kInstancePath),
        QString::fromLatin1(kInstanceInterface), QString::fromLatin1(kPresentMethod));
    // Blocks for up to 3000 ms. An error reply, a timeout or a name with no owner all give false.
    return bus.call(call, QDBus::Block, 3000).type() == QDBusMessage::ReplyMessage;
}

}  // namespace vantari
