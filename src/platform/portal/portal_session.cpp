/*
 * Drives one RemoteDesktop portal session through an asynchronous chain on the Qt event loop. ask
 * reads the portal version, onVersion sends CreateSession, and each successful Response advances
 * step_ through SelectDevices and Start. After Start the state is priming: onSettled waits
 * settleWait, sends a Shift key, and after primeWait the state becomes started and the held texts
 * are typed. A refusal leads to decline, and a failed call to unavailable; both drop the held
 * texts. The restore token is loaded before SelectDevices and saved after Start.
 */
#include "platform/portal/portal_session.h"

#include <xkbcommon/xkbcommon.h>

#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QRandomGenerator>
#include <QTimer>
#include <QVariantMap>

#include <utility>

#include "output/key_backend.h"
#include "platform/portal/portal_bus.h"

namespace vantari {

using namespace portal_bus;

namespace {

constexpr uint kPersistUntilRevoked = 2;
constexpr uint kResponseSuccess = 0;
// Each blocking press or release call waits at most one second.
constexpr int kKeyTimeoutMs = 1000;

}  // namespace

PortalSession::PortalSession(PortalTokenStore tokens, PortalOptions options)
    : tokens_(std::move(tokens)),
      options_(std::move(options)),
      bus_(connectionFor(options_.busAddress)) {}

PortalSession::~PortalSession() {
    // Close is sent without waiting, so destroying the object does not block on the portal.
    if (!sessionHandle_.isEmpty()) closeSession();
}

void PortalSession::ask() {
    if (state_ == State::started || state_ == State::priming) return;
    // A question unanswered for this long is taken as lost (the portal restarted, the
    // dialog went away unseen): a new scan asks anew rather than wait for ever.
    const auto now = std::chrono::steady_clock::now();
    // With the default answerWait of 120 s, a second ask 30 s after the first does nothing, while
    // one 130 s after drops the old request and session and starts over.
    if (state_ == State::asking && now - askedAt_ < options_.answerWait) return;
    if (state_ == State::asking) {
        unsubscribeRequest();
        closeSession();
    }
    if (!bus_.isConnected()) {
        state_ = State::unavailable;
        return;
    }
    state_ = State::asking;
    askedAt_ = now;
    // The version says whether restore tokens are offered. Asked without waiting: the
    // portal may still be starting on demand.
    step_ = Step::version;
    auto* watcher = new QDBusPendingCallWatcher(
        bus_.asyncCall(propertyGet("version"), milliseconds(options_.activationWait)), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &PortalSession::onVersion);
}

void PortalSession::hold(std::vector<Keysym> keys, std::chrono::steady_clock::time_point deadline) {
    held_.push_back({std::move(keys), deadline});
}

bool PortalSession::sendKey(Keysym keysym) {
    if (state_ != State::started && state_ != State::priming) return false;
    // State 1 is the press and 0 the release, each a separate blocking call.
    for (const uint state : {1u, 0u}) {
        QDBusMessage notify = QDBusMessage::createMethodCall(
            kPortalService, kPortalPath, kRemoteDesktop, "NotifyKeyboardKeysym");
        notify << QVariant::fromValue(QDBusObjectPath(sessionHandle_)) << QVariantMap{} << keysym
               << state;
        // Stamped before the release call goes out, so pause and typeHeld measure their delay
        // including that call's round trip.
        if (state == 0) keyUpSent_ = std::chrono::steady_clock::now();
        const QDBusMessage reply = bus_.call(notify, QDBus::Block, kKeyTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage) {
            const QString error = reply.errorName();
            // NoReply (a timeout) and Disconnected mean the portal cannot be reached, giving
            // unavailable; any other error is taken as the session refused or closed, giving
            // declined, which typingBlock reports as portalDeclined.
            const bool refused = error != "org.freedesktop.DBus.Error.NoReply" &&
                                 error != "org.freedesktop.DBus.Error.Disconnected";
            closeSession();
            state_ = refused ? State::declined : State::unavailable;
            return false;
        }
    }
    return true;
}

void PortalSession::onVersion(QDBusPendingCallWatcher* watcher) {
    watcher->deleteLater();
    if (state_ != State::asking || step_ != Step::version) return;  // asked anew since
    const QDBusMessage reply = watcher->reply();
    if (reply.type() != QDBusMessage::ReplyMessage) {
        held_.clear();
        state_ = State::unavailable;
        return;
    }
    // Version 2 or higher is taken to offer persist_mode and restore tokens; an unreadable value
    // converts to 0, so there is no persistence.
    persist_ = propertyValue(reply).toUInt() >= 2;
    // handle_token decides the request path that request() subscribes to; each call gets fresh
    // random tokens.
    QVariantMap options{{"handle_token", nextToken()}, {"session_handle_token", nextToken()}};
    request(Step::createSession, "CreateSession", {options});
}

void PortalSession::onSettled() {
    // If the Shift key fails, sendKey has already set declined or unavailable, so nothing more is
    // scheduled.
    if (state_ != State::priming || !sendKey(XKB_KEY_Shift_L)) return;
    // Still priming: a scan now joins the held ones rather than overtake them.
    QTimer::singleShot(options_.primeWait, this, [this] {
        if (state_ != State::priming) return;
        state_ = State::started;
        typeHeld();
    });
}

void PortalSession::onResponse(const QDBusMessage& message) {
    // Responses on other paths, including those of a request abandoned by a later ask, are
    // ignored, as are malformed ones with fewer than two arguments.
    if (message.path() != pendingRequest_ || message.arguments().size() < 2) return;
    unsubscribeRequest();
    const uint response = message.arguments().at(0).toUInt();
    const QVariantMap results = toMap(message.arguments().at(1));
    // Any non-zero response code, such as the user cancelling the dialog, counts as a refusal.
    if (response != kResponseSuccess) {
        decline();
        return;
    }
    switch (step_) {
        case Step::version:
            return;
        case Step::createSession: {
            const QVariant handle = unwrap(results.value("session_handle"));
            // The handle may arrive as an object path or as a plain string; both are accepted, and
            // an empty result means there is no session.
            sessionHandle_ = handle.canConvert<QDBusObjectPath>()
                                 ? handle.value<QDBusObjectPath>().path()
                                 : handle.toString();
            if (sessionHandle_.isEmpty()) {
                decline();
                return;
            }
            // Subscribed as soon as the handle is known, so the desktop closing the session at any
            // later step reaches onClosed.
            bus_.connect(kPortalService, sessionHandle_, kSession, "Closed", this,
                         SLOT(onClosed(QDBusMessage)));
            QVariantMap options{{"handle_token", nextToken()},
                                {"types", QVariant::fromValue(kKeyboardDevice)}};
            if (persist_) {
                options.insert("persist_mode", QVariant::fromValue(kPersistUntilRevoked));
                // A missing load function or an empty stored token just leaves out restore_token,
                // so the portal shows its dialog again.
                const std::string token = tokens_.load ? tokens_.load() : std::string();
                if (!token.empty()) {
                    options.insert("restore_token", QString::fromStdString(token));
                }
            }
            request(Step::selectDevices, "SelectDevices",
                    {QVariant::fromValue(QDBusObjectPath(sessionHandle_)), options});
            break;
        }
        case Step::selectDevices:
            request(Step::start, "Start",
                    {QVariant::fromValue(QDBusObjectPath(sessionHandle_)), QString(),
                     QVariantMap{{"handle_token", nextToken()}}});
            break;
        case Step::start: {
            // devices is the bit mask of granted device types; without the keyboard bit the
            // session cannot type and is declined.
            const uint devices = unwrap(results.value("devices")).toUInt();
            if ((devices & kKeyboardDevice) == 0) {
                decline();
                return;
            }
            const QString token = unwrap(results.value("restore_token")).toString();
            // Each start gives a new token; the one it was started with is spent.
            if (!token.isEmpty() && tokens_.save) tokens_.save(token.toStdString());
            state_ = State::priming;
            // Priming, not started: sendKey already works, but ask returns at once and new texts
            // are still held, so they queue behind the earlier ones.
            QTimer::singleShot(options_.settleWait, this, &PortalSession::onSettled);
            break;
        }
    }
}

void PortalSession::onClosed(const QDBusMessage&) {
    // The desktop ended the session (the user stopped the sharing): ask again later.
    bus_.disconnect(kPortalService, sessionHandle_, kSession, "Closed", this,
                    SLOT(onClosed(QDBusMessage)));
    sessionHandle_.clear();
    // Declined rather than unavailable, so the next type call or promptForTrust asks again.
    state_ = State::declined;
    held_.clear();
}

void PortalSession::onCallFailed(QDBusPendingCallWatcher* watcher) {
    watcher->deleteLater();
    // The watcher also finishes for calls that succeed, whose real answer comes later as a
    // Response; only errors are handled here.
    if (!watcher->isError()) return;
    // No portal, or one without RemoteDesktop: not the user's refusal.
    unsubscribeRequest();
    const bool hadSession = !sessionHandle_.isEmpty();
    if (hadSession) closeSession();
    held_.clear();
    state_ = State::unavailable;
}

QString PortalSession::nextToken() {
    // A random 32-bit number in each token makes it unlikely that successive request paths repeat.
    return QStringLiteral("vantari%1").arg(QRandomGenerator::global()->generate());
}

void PortalSession::request(Step step, const char* method, const QVariantList& arguments) {
    step_ = step;
    const QVariantMap options = toMap(arguments.last());
    // For a unique name :1.42 this gives 1_42, so the path is
    // /org/freedesktop/portal/desktop/request/1_42/ followed by the handle_token, where the portal
    // emits Response.
    QString sender = bus_.baseService().mid(1);
    sender.replace('.', '_');
    pendingRequest_ = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                          .arg(sender, options.value("handle_token").toString());
    bus_.connect(kPortalService, pendingRequest_, kRequest, "Response", this,
                 SLOT(onResponse(QDBusMessage)));
    QDBusMessage call =
        QDBusMessage::createMethodCall(kPortalService, kPortalPath, kRemoteDesktop, method);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &PortalSession::onCallFailed);
}

void PortalSession::unsubscribeRequest() {
    if (pendingRequest_.isEmpty()) return;
    bus_.disconnect(kPortalService, pendingRequest_, kRequest, "Response", this,
                    SLOT(onResponse(QDBusMessage)));
    pendingRequest_.clear();
}

void PortalSession::closeSession() {
    if (sessionHandle_.isEmpty()) return;
    bus_.disconnect(kPortalService, sessionHandle_, kSession, "Closed", this,
                    SLOT(onClosed(QDBusMessage)));
    // Closed is unsubscribed first, so this close does not reach onClosed and change the state.
    bus_.send(QDBusMessage::createMethodCall(kPortalService, sessionHandle_, kSession, "Close"));
    sessionHandle_.clear();
}

void PortalSession::decline() {
    unsubscribeRequest();
    if (!sessionHandle_.isEmpty()) closeSession();
    held_.clear();
    state_ = State::declined;
    // A token that led to no session stands for no consent.
    if (persist_ && tokens_.save) tokens_.save({});
}

void PortalSession::typeHeld() {
    const auto now = std::chrono::steady_clock::now();
    while (!held_.empty()) {
        const HeldText text = std::move(held_.front());
        held_.pop_front();
        // now is taken once before typing, so a slowly typed text does not make the texts after it
        // expire partway through.
        if (now > text.deadline) continue;
        for (const Keysym keysym : text.keys) {
            // A failed key ends typing at once; sendKey has already set the new state.
            if (!sendKey(keysym)) return;
            waitUntil(keyUpSent_ + kPauseAfterKey);
        }
    }
}

}  // namespace vantari
