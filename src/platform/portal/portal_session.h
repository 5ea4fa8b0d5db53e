// One RemoteDesktop session with the keyboard device: the consent asked once, the session
// primed before its first key, the keys of scans held while it starts.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/portal/portal_options.h"

class QDBusPendingCallWatcher;

namespace vantari {

// One key of a typed text: a keysym, pressed and released.
using Keysym = std::int32_t;

// The session with the portal and every answer it gives. Lives on the GUI thread.
class PortalSession final : public QObject {
    Q_OBJECT

public:
    // priming: started, and waiting for the desktop to be ready for the first key.
    enum class State { idle, asking, priming, started, declined, unavailable };

    PortalSession(PortalTokenStore tokens, PortalOptions options);

    ~PortalSession() override;

    State state() const { return state_; }

    // Starts asking for a session unless one is started or being asked for.
    void ask();

    // Keys to type once the session has started, if that happens before `deadline`.
    void hold(std::vector<Keysym> keys, std::chrono::steady_clock::time_point deadline);

    // Sends one key down and up through the started session. Each call waits for its reply:
    // xdg-desktop-portal handles calls on a pool of threads, so calls sent back to back can
    // reach the desktop out of order (a release before its press). A refused call means the
    // session is gone (as its Closed signal will say), no answer that the portal is stuck:
    // either way the rest of the text is not sent, so a hung portal costs one wait, not one
    // per key.
    bool sendKey(Keysym keysym);

    // When the last key up went out.
    std::chrono::steady_clock::time_point keyUpSent() const { return keyUpSent_; }

private slots:
    void onVersion(QDBusPendingCallWatcher* watcher);

    // The desktop has had the time to take its dialog away and give the focus back. GNOME's
    // mutter drops the first key event of every new remote-desktop session, however long after
    // its start it comes (seen at 0, 1 and 3 s), so a key that types nothing goes first.
    void onSettled();

    void onResponse(const QDBusMessage& message);

    void onClosed(const QDBusMessage&);

    void onCallFailed(QDBusPendingCallWatcher* watcher);

private:
    enum class Step { version, createSession, selectDevices, start };
    struct HeldText {
        std::vector<Keysym> keys;
        std::chrono::steady_clock::time_point deadline;
    };

    QString nextToken();

    // Calls a portal method that answers through a Request object: the Response signal is
    // subscribed on the request's predictable path before the call goes out.
    void request(Step step, const char* method, const QVariantList& arguments);

    void unsubscribeRequest();

    void closeSession();

    void decline();

    // The scans that waited for the consent, in order, each only if still within its wait.
    void typeHeld();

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

}  // namespace vantari
