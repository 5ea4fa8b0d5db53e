// Follows the XEmbed tray of the X display (the owner of _NET_SYSTEM_TRAY_S<n>) through the
// events that announce it, so that an idle Vantari need not look on a timer: a tray manager
// that takes the selection tells every client with a MANAGER message on the root window (which
// Qt's connection already receives), and the window that holds the selection is watched for
// its end.
#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>

struct xcb_connection_t;

namespace vantari {

class XembedTrayWatch final : public QAbstractNativeEventFilter {
public:
    // `changed` runs on the event loop when tray() has changed. Off X11 (no xcb connection in
    // this Qt application) tray() stays 0 and nothing is watched.
    explicit XembedTrayWatch(std::function<void()> changed);
    ~XembedTrayWatch() override;
    XembedTrayWatch(const XembedTrayWatch&) = delete;
    XembedTrayWatch& operator=(const XembedTrayWatch&) = delete;

    // The window that owns the tray selection; 0 for none.
    std::uint32_t tray() const { return tray_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void look();
    // The selection's owner, with its end watched.
    std::uint32_t watchedOwner() const;
    std::uint32_t selectionOwner() const;
    bool watchEnd(std::uint32_t window) const;

    std::function<void()> changed_;
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t selection_ = 0;  // the atom _NET_SYSTEM_TRAY_S<n>
    std::uint32_t manager_ = 0;    // the atom MANAGER
    std::uint32_t tray_ = 0;
};

}  // namespace vantari
