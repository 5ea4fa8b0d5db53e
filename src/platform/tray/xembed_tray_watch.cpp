#include "platform/tray/xembed_tray_watch.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/deleter.h"

namespace vantari {

namespace {

// The screen number of $DISPLAY (":0.1" is screen 1); 0 when it names none.
int displayScreen() {
    const char* display = std::getenv("DISPLAY");
    if (!display) return 0;
    const char* colon = std::strrchr(display, ':');
    const char* dot = colon ? std::strchr(colon, '.') : nullptr;
    return dot ? std::atoi(dot + 1) : 0;
}

xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t* connection, const std::string& name) {
    const CHandle<xcb_intern_atom_reply_t, std::free> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
        nullptr));
    return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A tray that changes hands this often while it is looked at is taken as it was last seen.
constexpr int kLookTries = 4;

}  // namespace

XembedTrayWatch::XembedTrayWatch(std::function<void()> changed)
    : changed_(std::move(changed)), connection_(x11Connection()) {
    if (!connection_) return;
    selection_ = internAtom(connection_, "_NET_SYSTEM_TRAY_S" + std::to_string(displayScreen()));
    manager_ = internAtom(connection_, "MANAGER");
    if (selection_ == XCB_ATOM_NONE) return;
    QCoreApplication::instance()->installNativeEventFilter(this);
    tray_ = watchedOwner();  // known from the start: not a change
}

XembedTrayWatch::~XembedTrayWatch() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool XembedTrayWatch::nativeEventFilter(const QByteArray& eventType, void* message,
                                        qintptr* /*result*/) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & ~0x80) {
        case XCB_CLIENT_MESSAGE: {
            const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (client->type == manager_ && client->format == 32 &&
                client->data.data32[1] == selection_)
                look();
            break;
        }
        case XCB_DESTROY_NOTIFY:
            if (tray_ != 0 &&
                reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == tray_)
                look();
            break;
        default:
            break;
    }
    return false;  // Qt handles every event as before
}

void XembedTrayWatch::look() {
    const std::uint32_t owner = watchedOwner();
    if (owner == tray_) return;
    tray_ = owner;
    if (changed_) changed_();
}

std::uint32_t XembedTrayWatch::watchedOwner() const {
    std::uint32_t owner = selectionOwner();
    // The owner may go between the question and the watch on its end: once watched, it is
    // asked again, until the answer holds.
    for (int tries = 1; owner != 0 && tries < kLookTries; ++tries) {
        const bool watched = watchEnd(owner);
        const std::uint32_t again = selectionOwner();
        if (watched && again == owner) break;
        owner = again;
    }
    return owner;
}

std::uint32_t XembedTrayWatch::selectionOwner() const {
    const CHandle<xcb_get_selection_owner_reply_t, std::free> owner(xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, selection_), nullptr));
    return owner ? owner->owner : 0;
}

bool XembedTrayWatch::watchEnd(std::uint32_t window) const {
    // Added to what this connection (Qt's) already selects on the window, which Qt's own tray
    // icon may watch as well.
    // An error taken here is not passed on to Qt, which would log it: a window that is gone
    // already is an answer.
    xcb_generic_error_t* gone = nullptr;
    const CHandle<xcb_get_window_attributes_reply_t, std::free> attributes(
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window),
                                        &gone));
    std::free(gone);
    if (!attributes) return false;
    if ((attributes->your_event_mask & XCB_EVENT_MASK_STRUCTURE_NOTIFY) != 0) return true;
    const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    const CHandle<xcb_generic_error_t, std::free> error(xcb_request_check(
        connection_,
        xcb_change_window_attributes_checked(connection_, window, XCB_CW_EVENT_MASK, &mask)));
    return !error;
}

}  // namespace vantari
