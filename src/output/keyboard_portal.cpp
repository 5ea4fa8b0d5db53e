#include "output/keyboard_portal.h"

#include <xkbcommon/xkbcommon.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>

#include <QDBusVariant>
#include <QObject>
#include <QRandomGenerator>
#include <QTimer>
#include <QVariantMap>
#include <utility>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

namespace vantari {
namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kRemoteDesktop = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kSession = QStringLiteral("org.freedesktop.portal.Session");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

constexpr uint kKeyboardDevice = 1;
constexpr uint kPersistUntilRevoked = 2;
constexpr uint kResponseSuccess = 0;
constexpr int kKeyTimeoutMs = 1000;
constexpr std::chrono::microseconds kPauseAfterKey{3000};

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
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return unwrap(reply.arguments().first());
}

int milliseconds(std::chrono::milliseconds duration) {
    return static_cast<int>(std::min<std::chrono::milliseconds::rep>(duration.count(), INT32_MAX));
}

bool offersKeyboard(const QDBusMessage& reply) {
    return (propertyValue(reply).toUInt() & kKeyboardDevice) != 0;
}

// One key of a typed text: a keysym, pressed and released.
using Keysym = std::int32_t;

// The session with the portal and every answer it gives. Lives on the GUI thread.
class PortalSession final : public QObject {
    Q_OBJECT

public:
    // priming: started, and waiting for the desktop to be ready for the first key.
    enum class State { idle, asking, priming, started, declined, unavailable };

    PortalSession(PortalTokenStore tokens, PortalOptions options)
        : tokens_(std::move(tokens)),
          options_(std::move(options)),
          bus_(connectionFor(options_.busAddress)) {}

    ~PortalSession() override {
        if (!sessionHandle_.isEmpty()) closeSession();
    }

    State state() const { return state_; }

    // Starts asking for a session unless one is started or being asked for.
    void ask() {
        if (state_ == State::started || state_ == State::priming) return;
        // A question unanswered for this long is taken as lost (the portal restarted, the
        // dialog went away unseen): a new scan asks anew rather than wait for ever.
        const auto now = std::chrono::steady_clock::now();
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

    // Keys to type once the session has started, if that happens before `deadline`.
    void hold(std::vector<Keysym> keys, std::chrono::steady_clock::time_point deadline) {
        held_.push_back({std::move(keys), deadline});
    }

    // Sends one key down and up through the started session. Each call waits for its reply:
    // xdg-desktop-portal handles calls on a pool of threads, so calls sent back to back can
    // reach the desktop out of order (a release before its press). A refused call means the
    // session is gone (as its Closed signal will say), no answer that the portal is stuck:
    // either way the rest of the text is not sent, so a hung portal costs one wait, not one
    // per key.
    bool sendKey(Keysym keysym) {
        if (state_ != State::started && state_ != State::priming) return false;
        for (const uint state : {1u, 0u}) {
            QDBusMessage notify = QDBusMessage::createMethodCall(
                kPortalService, kPortalPath, kRemoteDesktop, "NotifyKeyboardKeysym");
            notify << QVariant::fromValue(QDBusObjectPath(sessionHandle_)) << QVariantMap{}
                   << keysym << state;
            if (state == 0) keyUpSent_ = std::chrono::steady_clock::now();
            const QDBusMessage reply = bus_.call(notify, QDBus::Block, kKeyTimeoutMs);
            if (reply.type() != QDBusMessage::ReplyMessage) {
                const QString error = reply.errorName();
                const bool refused = error != "org.freedesktop.DBus.Error.NoReply" &&
                                     error != "org.freedesktop.DBus.Error.Disconnected";
                closeSession();
                state_ = refused ? State::declined : State::unavailable;
                return false;
            }
        }
        return true;
    }

    // When the last key up went out.
    std::chrono::steady_clock::time_point keyUpSent() const { return keyUpSent_; }

private slots:
    void onVersion(QDBusPendingCallWatcher* watcher) {
        watcher->deleteLater();
        if (state_ != State::asking || step_ != Step::version) return;  // asked anew since
        const QDBusMessage reply = watcher->reply();
        if (reply.type() != QDBusMessage::ReplyMessage) {
            held_.clear();
            state_ = State::unavailable;
            return;
        }
        persist_ = propertyValue(reply).toUInt() >= 2;
        QVariantMap options{{"handle_token", nextToken()}, {"session_handle_token", nextToken()}};
        request(Step::createSession, "CreateSession", {options});
    }

    // The desktop has had the time to take its dialog away and give the focus back. GNOME's
    // mutter drops the first key event of every new remote-desktop session, however long after
    // its start it comes (seen at 0, 1 and 3 s), so a key that types nothing goes first.
    void onSettled() {
        if (state_ != State::priming || !sendKey(XKB_KEY_Shift_L)) return;
        // Still priming: a scan now joins the held ones rather than overtake them.
        QTimer::singleShot(options_.primeWait, this, [this] {
            if (state_ != State::priming) return;
            state_ = State::started;
            typeHeld();
        });
    }

    void onResponse(const QDBusMessage& message) {
        if (message.path() != pendingRequest_ || message.arguments().size() < 2) return;
        unsubscribeRequest();
        const uint response = message.arguments().at(0).toUInt();
        const QVariantMap results = toMap(message.arguments().at(1));
        if (response != kResponseSuccess) {
            decline();
            return;
        }
        switch (step_) {
            case Step::version:
                return;
            case Step::createSession: {
                const QVariant handle = unwrap(results.value("session_handle"));
                sessionHandle_ = handle.canConvert<QDBusObjectPath>()
                                     ? handle.value<QDBusObjectPath>().path()
                                     : handle.toString();
                if (sessionHandle_.isEmpty()) {
                    decline();
                    return;
                }
                bus_.connect(kPortalService, sessionHandle_, kSession, "Closed", this,
                             SLOT(onClosed(QDBusMessage)));
                QVariantMap options{{"handle_token", nextToken()},
                                    {"types", QVariant::fromValue(kKeyboardDevice)}};
                if (persist_) {
                    options.insert("persist_mode", QVariant::fromValue(kPersistUntilRevoked));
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
                const uint devices = unwrap(results.value("devices")).toUInt();
                if ((devices & kKeyboardDevice) == 0) {
                    decline();
                    return;
                }
                const QString token = unwrap(results.value("restore_token")).toString();
                // Each start gives a new token; the one it was started with is spent.
                if (!token.isEmpty() && tokens_.save) tokens_.save(token.toStdString());
                state_ = State::priming;
                QTimer::singleShot(options_.settleWait, this, &PortalSession::onSettled);
                break;
            }
        }
    }

    void onClosed(const QDBusMessage&) {
        // The desktop ended the session (the user stopped the sharing): ask again later.
        bus_.disconnect(kPortalService, sessionHandle_, kSession, "Closed", this,
                        SLOT(onClosed(QDBusMessage)));
        sessionHandle_.clear();
        state_ = State::declined;
        held_.clear();
    }

    void onCallFailed(QDBusPendingCallWatcher* watcher) {
        watcher->deleteLater();
        if (!watcher->isError()) return;
        // No portal, or one without RemoteDesktop: not the user's refusal.
        unsubscribeRequest();
        const bool hadSession = !sessionHandle_.isEmpty();
        if (hadSession) closeSession();
        held_.clear();
        state_ = State::unavailable;
    }

private:
    enum class Step { version, createSession, selectDevices, start };
    struct HeldText {
        std::vector<Keysym> keys;
        std::chrono::steady_clock::time_point deadline;
    };

    QString nextToken() {
        return QStringLiteral("vantari%1").arg(QRandomGenerator::global()->generate());
    }

    // Calls a portal method that answers through a Request object: the Response signal is
    // subscribed on the request's predictable path before the call goes out.
    void request(Step step, const char* method, const QVariantList& arguments) {
        step_ = step;
        const QVariantMap options = toMap(arguments.last());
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

    void unsubscribeRequest() {
        if (pendingRequest_.isEmpty()) return;
        bus_.disconnect(kPortalService, pendingRequest_, kRequest, "Response", this,
                        SLOT(onResponse(QDBusMessage)));
        pendingRequest_.clear();
    }

    void closeSession() {
        if (sessionHandle_.isEmpty()) return;
        bus_.disconnect(kPortalService, sessionHandle_, kSession, "Closed", this,
                        SLOT(onClosed(QDBusMessage)));
        bus_.send(
            QDBusMessage::createMethodCall(kPortalService, sessionHandle_, kSession, "Close"));
        sessionHandle_.clear();
    }

    void decline() {
        unsubscribeRequest();
        if (!sessionHandle_.isEmpty()) closeSession();
        held_.clear();
        state_ = State::declined;
        // A token that led to no session stands for no consent.
        if (persist_ && tokens_.save) tokens_.save({});
    }

    // The scans that waited for the consent, in order, each only if still within its wait.
    void typeHeld() {
        const auto now = std::chrono::steady_clock::now();
        while (!held_.empty()) {
            const HeldText text = std::move(held_.front());
            held_.pop_front();
            if (now > text.deadline) continue;
            for (const Keysym keysym : text.keys) {
                if (!sendKey(keysym)) return;
                waitUntil(keyUpSent_ + kPauseAfterKey);
            }
        }
    }

    PortalTokenStore tokens_;
    PortalOptions options_;
    QDBusConnection bus_;
    State state_ = State::idle;
    Step step_ = Step::createSession;
    bool persist_ = false;
    QString pendingRequest_;
    QString sessionHandle_;
    std::deque<HeldText> held_;
    std::chrono::steady_clock::time_point keyUpSent_;
    std::chrono::steady_clock::time_point askedAt_;
};

class PortalKeyBackend final : public KeyBackend {
public:
    PortalKeyBackend(PortalTokenStore tokens, PortalOptions options)
        : consentWait_(options.consentWait),
          session_(std::make_unique<PortalSession>(std::move(tokens), std::move(options))) {}

    // Until the user declines, typing goes ahead: the first type call asks for consent.
    bool isTrusted() override { return typingBlock() == TypingBlock::none; }

    TypingBlock typingBlock() override {
        switch (session_->state()) {
            case PortalSession::State::declined:
                return TypingBlock::portalDeclined;
            case PortalSession::State::unavailable:
                return TypingBlock::noSession;
            default:
                return TypingBlock::none;
        }
    }

    bool promptForTrust() override {
        session_->ask();
        return session_->state() == PortalSession::State::started;
    }

    void beginTyping() override {
        holding_ = session_->state() != PortalSession::State::started;
        held_.clear();
    }

    void pressCharacter(char32_t scalar) override {
        const xkb_keysym_t keysym = xkb_utf32_to_keysym(scalar);
        if (keysym == XKB_KEY_NoSymbol || scalar < 0x20 || (scalar >= 0x7F && scalar < 0xA0))
            return;
        press(static_cast<Keysym>(keysym));
    }

    void pressKey(NamedKey key) override {
        press(key == NamedKey::returnKey ? XKB_KEY_Return : XKB_KEY_Tab);
    }

    // The pause runs from the moment the key up was sent; its round trip is part of it.
    void pause(std::chrono::microseconds duration) override {
        if (!holding_) waitUntil(session_->keyUpSent() + duration);
    }

    void endTyping() override {
        if (!holding_) return;
        holding_ = false;
        session_->hold(std::move(held_), std::chrono::steady_clock::now() + consentWait_);
        held_.clear();
        session_->ask();
    }

private:
    void press(Keysym keysym) {
        if (holding_) {
            held_.push_back(keysym);
            return;
        }
        session_->sendKey(keysym);
    }

    std::chrono::milliseconds consentWait_;
    std::unique_ptr<PortalSession> session_;
    bool holding_ = false;
    std::vector<Keysym> held_;
};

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

std::shared_ptr<KeyBackend> makePortalKeyBackend(PortalTokenStore tokens, PortalOptions options) {
    return std::make_shared<PortalKeyBackend>(std::move(tokens), std::move(options));
}

}  // namespace vantari

#include "keyboard_portal.moc"
