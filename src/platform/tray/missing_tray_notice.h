// GNOME Shell has no tray of its own: without the AppIndicator extension the icon, and with it
// the whole menu, is nowhere to be seen. One notification says what to install; typing goes on.
#pragma once

#include <QTimer>

#include <chrono>
#include <functional>
#include <string_view>

namespace vantari {

// XDG_CURRENT_DESKTOP names GNOME among its colon-separated entries ("ubuntu:GNOME" too).
bool isGnomeDesktop(std::string_view currentDesktop);

class MissingTrayNotice {
public:
    // Once, `delay` after it is made: in a GNOME session (XDG_CURRENT_DESKTOP) where
    // `statusNotifierHostPresent` says no, sends the notification through
    // org.freedesktop.Notifications on the session bus. The delay leaves the shell and its
    // extensions the time to register a host (about three seconds after a cold start).
    explicit MissingTrayNotice(std::function<bool()> statusNotifierHostPresent,
                               std::chrono::milliseconds delay = std::chrono::seconds(6));

    // Whether the notification went out (for tests).
    bool sent() const { return sent_; }

private:
    void check();

    std::function<bool()> hostPresent_;
    QTimer timer_;
    bool sent_ = false;
};

}  // namespace vantari
