/*
 * Helpers shared by the portal session and its presence check. They pick the bus connection and
 * build the Properties.Get call for a RemoteDesktop property. They also unpack replies, which may
 * come wrapped in D-Bus variants or still marshalled as QDBusArgument. propertyGet builds the
 * message that propertyValue later reads, and offersKeyboard chains the two for
 * AvailableDeviceTypes.
 */
#include "platform/portal/portal_bus.h"

#include <QDBusArgument>
#include <QDBusVariant>

#include <algorithm>
#include <cstdint>

namespace vantari::portal_bus {
QDBusConnection connectionFor(const std::string& busAddress) {
    if (busAddress.empty()) return QDBusConnection::sessionBus();
    // One named connection per address; QtDBus shares it between callers.
    const QString address = QString::fromStdString(busAddress);
    return QDBusConnection::connectToBus(address, QStringLiteral("vantari-portal:") + address);
}

QVariant unwrap(const QVariant& value) {
    if (value.canConvert<QDBusVariant>()) return value.value<QDBusVariant>().variant();
    return value;
}

QVariantMap toMap(const QVariant& value) {
    // A map received over D-Bus can still be a marshalled QDBusArgument, which QVariant::toMap
    // cannot read, so qdbus_cast demarshals it first.
    if (value.canConvert<QDBusArgument>()) return qdbus_cast<QVariantMap>(value);
    return value.toMap();
}

QDBusMessage propertyGet(const QString& name) {
    QDBusMessage get =
        QDBusMessage::createMethodCall(kPortalService, kPortalPath, kProperties, "Get");
    get << kRemoteDesktop << name;
    return get;
}

QVariant propertyValue(const QDBusMessage& reply) {
    // An error reply or one with no arguments gives an invalid QVariant, which toUInt turns into
    // 0, so offersKeyboard then answers false.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return unwrap(reply.arguments().first());
}

int milliseconds(std::chrono::milliseconds duration) {
    // Counts above INT32_MAX ms are clamped so the cast cannot overflow; negative counts pass
    // through unchanged.
    return static_cast<int>(std::min<std::chrono::milliseconds::rep>(duration.count(), INT32_MAX));
}

bool offersKeyboard(const QDBusMessage& reply) {
    return (propertyValue(reply).toUInt() & kKeyboardDevice) != 0;
}

}  // namespace vantari::portal_bus
