// What the portal's session and its presence check both say on the bus: the portal's names,
// and the unpacking of its answers.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <chrono>
#include <string>

namespace vantari::portal_bus {

inline const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
inline const QString kRemoteDesktop = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
inline const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
inline const QString kSession = QStringLiteral("org.freedesktop.portal.Session");
inline const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

inline constexpr uint kKeyboardDevice = 1;

// The session bus, or a private bus at `busAddress` (tests).
QDBusConnection connectionFor(const std::string& busAddress);
// A variant's value, out of its D-Bus variant wrapping if it has one.
QVariant unwrap(const QVariant& value);
QVariantMap toMap(const QVariant& value);
// org.freedesktop.DBus.Properties.Get of a RemoteDesktop property, and the value of its reply.
QDBusMessage propertyGet(const QString& name);
QVariant propertyValue(const QDBusMessage& reply);
// A duration as the int milliseconds QtDBus takes, capped.
int milliseconds(std::chrono::milliseconds duration);
// The reply to AvailableDeviceTypes names the keyboard.
bool offersKeyboard(const QDBusMessage& reply);

}  // namespace vantari::portal_bus
