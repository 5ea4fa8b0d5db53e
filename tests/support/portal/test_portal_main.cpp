// vantari-test-portal: the desktop's side of the RemoteDesktop portal, for tests, on the bus
// in DBUS_SESSION_BUS_ADDRESS.
//
//   vantari-test-portal --backend   implements org.freedesktop.impl.portal.RemoteDesktop as
//       org.freedesktop.impl.portal.desktop.vantaritest, behind the real xdg-desktop-portal
//       (found through a .portal file with UseIn=VantariTest).
//   vantari-test-portal --frontend  speaks org.freedesktop.portal.RemoteDesktop version 2
//       itself as org.freedesktop.portal.Desktop, as its documentation describes it, with
//       persist_mode and restore tokens (which the installed frontend may not offer yet).
//
// Both answer the consent question as told through org.vantari.TestPortal (SetAnswer: the
// response code and a delay) and record what they were asked (Events): "ask" for each consent
// dialog the user would see, "restored" when a restore token stood in for it, "select <types>
// <persist_mode>", "key <keysym> <1|0>" for each key event, "closed" for sessions the desktop
// ended (CloseSessions).
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

namespace {

// Object path that main registers the portal object at. The frontend's session and request handles
// are built as string literals under the same prefix.
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

// What the "user" answers and what the desktop saw, shared by both modes.
struct Desktop {
    // Copied into each consent answer that follows. Only 0 makes Start record the session, and
    // only 0 lets the frontend issue a restore token.
    uint response = 0;  // 0 granted, 1 declined
    // Delay in milliseconds before a Start answer leaves. The backend uses it for every Start
    // reply; the frontend uses it for every Request signal except a restored start.
    uint delayMs = 0;
    // Grows for the life of the process; Events hands a copy of the whole log to the test.
    QStringList events;
    // Session handles of granted starts. CloseSessions empties it, and the frontend rejects key
    // events for handles not in it.
    QStringList sessions;  // started session handles
};

// Function-local static, built on first use, so Control and whichever portal object main creates
// share one answer and one log.
Desktop& desktop() {
    static Desktop instance;
    return instance;
}

// Object at /org/vantari/TestPortal through which a test steers the answers and reads the log.
// Ending sessions goes through the callback that main picks for the running mode.
class Control : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.vantari.TestPortal")

public:
    explicit Control(std::function<void(const QString&)> closeSession)
        : closeSession_(std::move(closeSession)) {}

public slots:
    // Takes effect for the next Start only; a Start already answered keeps the response it read.
    void SetAnswer(uint response, uint delayMs) {
        desktop().response = response;
        desktop().delayMs = delayMs;
    }
    QStringList Events() { return desktop().events; }
    // Copies and clears the list before signalling. Each granted session then gets exactly one
    // "closed" event and one Closed signal, and a frontend key event for it afterwards is refused.
    void CloseSessions() {
        const QStringList sessions = desktop().sessions;
        desktop().sessions.clear();
        for (const QString& session : sessions) {
            desktop().events << "closed";
            closeSession_(session);
        }
    }

private:
    std::function<void(const QString&)> closeSession_;
};

// Replies to `message` with (response, results) after the configured delay.
void answerLater(const QDBusMessage& message, uint response, const QVariantMap& results) {
    const QDBusMessage reply = message.createReply({QVariant::fromValue(response), results});
    QTimer::singleShot(desktop().delayMs, [reply] { QDBusConnection::sessionBus().send(reply); });
}

// --backend: what xdg-desktop-portal calls.
class ImplRemoteDesktop : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.impl.portal.RemoteDesktop")
    Q_PROPERTY(uint AvailableDeviceTypes READ availableDeviceTypes)
    Q_PROPERTY(uint version READ version)

public:
    uint availableDeviceTypes() const { return 7; }
    uint version() const { return 1; }

public slots:
    // Always succeeds and echoes the session's object path as session_id. The returned 0 becomes
    // the response in the reply and results the second output.
    uint CreateSession(const QDBusObjectPath&, const QDBusObjectPath& session, const QString&,
                       const QVariantMap&, QVariantMap& results) {
        results.insert("session_id", session.path());
        return 0;
    }
    // Absent options read as 0: types 1 without persist_mode logs "select 1 0".
    uint SelectDevices(const QDBusObjectPath&, const QDBusObjectPath&, const QString&,
                       const QVariantMap& options, QVariantMap&) {
        desktop().events << QStringLiteral("select %1 %2")
                                .arg(options.value("types").toUInt())
                                .arg(options.value("persist_mode").toUInt());
        return 0;
    }
    // Logs "ask" for every call. The session is recorded before the delayed reply is scheduled, so
    // a key event can follow as soon as the client sees the answer. Because the reply is delayed,
    // the returned 0 is ignored.
    uint Start(const QDBusObjectPath&, const QDBusObjectPath& session, const QString&,
               const QString&, const QVariantMap&, QVariantMap&) {
        desktop().events << "ask";
        const uint response = desktop().response;
        if (response == 0) desktop().sessions << session.path();
        setDelayedReply(true);
        answerLater(message(), response, QVariantMap{{"devices", QVariant::fromValue(1u)}});
        return 0;
    }
    // Logs without checking the session; the keysym is written in decimal and state as given.
    void NotifyKeyboardKeysym(const QDBusObjectPath&, const QVariantMap&, int keysym, uint state) {
        desktop().events << QStringLiteral("key %1 %2").arg(keysym).arg(state);
    }
};

// --frontend: org.freedesktop.portal.RemoteDesktop version 2 as documented. Each method
// returns a Request handle at once and answers with its Response signal.
class FrontendRemoteDesktop : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.RemoteDesktop")
    Q_PROPERTY(uint AvailableDeviceTypes READ availableDeviceTypes)
    Q_PROPERTY(uint version READ version)

public:
    uint availableDeviceTypes() const { return 7; }
    uint version() const { return 2; }

public slots:
    // Example: a caller with unique name ":1.42" and token "s1" gets
    // /org/freedesktop/portal/desktop/session/1_42/s1.
    QDBusObjectPath CreateSession(const QVariantMap& options) {
        const QString session =
            QStringLiteral("/org/freedesktop/portal/desktop/session/%1/%2")
                .arg(senderPart(), options.value("session_handle_token").toString());
        return respond(options, 0, QVariantMap{{"session_handle", session}}, 0);
    }
    // Keeps persist_mode and restore_token for Start, replacing whatever an earlier SelectDevices
    // stored for the same session.
    QDBusObjectPath SelectDevices(const QDBusObjectPath& session, const QVariantMap& options) {
        const uint persist = options.value("persist_mode").toUInt();
        desktop().events
            << QStringLiteral("select %1 %2").arg(options.value("types").toUInt()).arg(persist);
        pending_[session.path()] = {persist, options.value("restore_token").toString()};
        return respond(options, 0, {}, 0);
    }
    QDBusObjectPath Start(const QDBusObjectPath& session, const QString&,
                          const QVariantMap& options) {
        // operator[] gives a session that never selected devices a default entry (persist 0, no
        // token), so it is asked.
        const Pending pending = pending_[session.path()];
        // Only the token most recently handed out counts. Example: a start with persist 2 gets
        // "token-1"; the next start presenting "token-1" is "restored" and, with persist 2 again,
        // gets "token-2".
        const bool restored = !pending.token.isEmpty() && pending.token == validToken_;
        validToken_.clear();  // a token is good for one start
        uint response = 0;
        if (restored) {
            desktop().events << "restored";
        } else {
            desktop().events << "ask";
            response = desktop().response;
        }
        QVariantMap results{{"devices", QVariant::fromValue(1u)}};
        if (response == 0) {
            desktop().sessions << session.path();
            if (pending.persist == 2) {
                validToken_ = QStringLiteral("token-%1").arg(++tokens_);
                results.insert("restore_token", validToken_);
            }
        }
        // A restored start answers 0 without the configured delay, as no dialog would be shown.
        return respond(options, response, results, restored ? 0 : desktop().delayMs);
    }
    void NotifyKeyboardKeysym(const QDBusObjectPath& session, const QVariantMap&, int keysym,
                              uint state) {
        // A session that was never granted or was ended by CloseSessions gets an AccessDenied
        // error reply instead of a logged key.
        if (!desktop().sessions.contains(session.path())) {
            sendErrorReply(QDBusError::AccessDenied, "Invalid session");
            return;
        }
        desktop().events << QStringLiteral("key %1 %2").arg(keysym).arg(state);
    }

public:
    // Broadcast (not targeted) Closed signal on the session's own path, with an empty map as its
    // one argument.
    void closeSession(const QString& session) {
        QDBusConnection::sessionBus().send(
            QDBusMessage::createSignal(session, "org.freedesktop.portal.Session", "Closed")
            << QVariantMap{});
    }

private:
    struct Pending {
        uint persist = 0;
        QString token;
    };
    QString senderPart() const {
        // Unique names look like ":1.42"; dropping the colon and turning dots into underscores
        // gives "1_42", usable as a path element. message() needs an incoming call, so this works
        // only inside a slot.
        QString sender = message().service().mid(1);
        sender.replace('.', '_');
        return sender;
    }

    // The Request path comes from the caller and its handle_token. The caller's name is taken now
    // because message() is gone once the timer fires. The signal is targeted at that caller only
    // and follows the method reply that returns the same path.
    QDBusObjectPath respond(const QVariantMap& options, uint response, QVariantMap results,
                            uint delayMs) {
        const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                    .arg(senderPart(), options.value("handle_token").toString());
        const QString destination = message().service();
        QTimer::singleShot(delayMs, [request, destination, response, results] {
            QDBusMessage signal = QDBusMessage::createTargetedSignal(
                destination, request, "org.freedesktop.portal.Request", "Response");
            signal << QVariant::fromValue(response) << results;
            QDBusConnection::sessionBus().send(signal);
        });
        return QDBusObjectPath(request);
    }

    // Keyed by session path; entries stay after the session ends.
    std::map<QString, Pending> pending_;
    // The one token a Start will accept; empty when none is outstanding.
    QString validToken_;
    // Numbers issued tokens so each one differs from every earlier one.
    int tokens_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Any first argument other than "--frontend", or none, selects backend mode.
    const bool frontend = argc > 1 && std::strcmp(argv[1], "--frontend") == 0;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "vantari-test-portal: no session bus\n");
        return 1;
    }
    std::unique_ptr<QObject> portal;
    std::function<void(const QString&)> closeSession;
    if (frontend) {
        auto* remote = new FrontendRemoteDesktop;
        portal.reset(remote);
        // The raw pointer stays valid because portal owns the object until main returns, after
        // control is destroyed.
        closeSession = [remote](const QString& session) { remote->closeSession(session); };
    } else {
        portal.reset(new ImplRemoteDesktop);
        // Backend mode sends Closed on the impl Session interface, with no arguments.
        closeSession = [](const QString& session) {
            QDBusConnection::sessionBus().send(QDBusMessage::createSignal(
                session, "org.freedesktop.impl.portal.Session", "Closed"));
        };
    }
    Control control(closeSession);
    // Objects are registered before the name is claimed, so a call arriving once the name is owned
    // finds them.
    bus.registerObject(kPath, portal.get(),
                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
    bus.registerObject("/org/vantari/TestPortal", &control, QDBusConnection::ExportAllSlots);
    const QString name = frontend ? "org.freedesktop.portal.Desktop"
                                  : "org.freedesktop.impl.portal.desktop.vantaritest";
    // Fails when another process already owns the name, for instance a running portal frontend.
    if (!bus.registerService(name)) {
        std::fprintf(stderr, "vantari-test-portal: cannot own %s\n", qPrintable(name));
        return 1;
    }
    // Printed only once the name is owned and flushed at once, so a test reading the pipe knows
    // calls can be made.
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

#include "test_portal_main.moc"
