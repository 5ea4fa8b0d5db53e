/*
 * Implements --status as one blocking D-Bus method call to the running instance on the session
 * bus. Each string in the first argument of the reply is printed on its own line. If no owner
 * holds the service name, that is reported as "not running"; any other error is printed with the
 * message from the bus.
 */
#include "probe/status_query.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QStringList>

#include <cstdio>

#include "common/instance_bus.h"
#include "common/text.h"
#include "common/xdg_dirs.h"

namespace vantari {

namespace {

constexpr char kNotRunning[] = "Vantari is not running for this user.\n";
constexpr char kNoBus[] =
    "No session bus to ask Vantari on (DBUS_SESSION_BUS_ADDRESS, $XDG_RUNTIME_DIR/bus).\n";
constexpr char kNoAnswerPrefix[] = "Vantari did not answer: ";
// A Vantari busy for longer than this would not answer an administrator either.
constexpr int kAnswerWaitMs = 5000;

}  // namespace

int printRunningStatus() {
    // Checked before any Qt object exists, so a session without a bus fails fast with the same
    // text as a failed connection.
    if (!xdg::sessionBusReachable()) {
        std::fputs(kNoBus, stderr);
        return 1;
    }
    int argc = 1;
    char name[] = "vantari-probe";
    char* argv[] = {name, nullptr};
    // The bus connection wants an application object.
    const QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fputs(kNoBus, stderr);
        return 1;
    }
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kInstanceService), QString::fromLatin1(kInstancePath),
        QString::fromLatin1(kInstanceInterface), QString::fromLatin1(kStatusMethod));
    // Blocks for up to kAnswerWaitMs; a timeout comes back as an error reply and is printed after
    // kNoAnswerPrefix.
    const QDBusMessage reply = bus.call(call, QDBus::Block, kAnswerWaitMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        // Both error names mean that nothing owns the instance's service name.
        if (QDBusError(reply).type() == QDBusError::ServiceUnknown ||
            reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
            std::fputs(kNotRunning, stderr);
        } else {
            std::fprintf(stderr, "%s%s\n", kNoAnswerPrefix,
                         oneLine(reply.errorMessage().toStdString()).c_str());
        }
        return 1;
    }
    // If the first argument is missing or is not a string list, nothing is printed and the status
    // is still 0.
    const QStringList rows = reply.arguments().value(0).toStringList();
    for (const QString& row : rows) std::printf("%s\n", oneLine(row.toStdString()).c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace vantari
