#include "shell/instance_service.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QMetaObject>

namespace vantari {

InstanceService::InstanceService(std::function<void()> present) : present_(std::move(present)) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return;
    if (!bus.registerVirtualObject(QString::fromLatin1(kInstancePath), this)) return;
    const auto reply = bus.interface()->registerService(
        QString::fromLatin1(kInstanceService), QDBusConnectionInterface::DontQueueService,
        QDBusConnectionInterface::DontAllowReplacement);
    registered_ = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    if (!registered_) bus.unregisterObject(QString::fromLatin1(kInstancePath));
}

InstanceService::~InstanceService() {
    if (!registered_) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(QString::fromLatin1(kInstancePath));
    bus.unregisterService(QString::fromLatin1(kInstanceService));
}

QString InstanceService::introspect(const QString&) const {
    return QStringLiteral("  <interface name=\"%1\">\n    <method name=\"%2\"/>\n  </interface>\n")
        .arg(QString::fromLatin1(kInstanceInterface), QString::fromLatin1(kPresentMethod));
}

bool InstanceService::handleMessage(const QDBusMessage& message,
                                    const QDBusConnection& connection) {
    if (message.interface() != QLatin1String(kInstanceInterface) ||
        message.member() != QLatin1String(kPresentMethod)) {
        return false;
    }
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
    return bus.call(call, QDBus::Block, 3000).type() == QDBusMessage::ReplyMessage;
}

}  // namespace vantari
