/*
 * Starts a trayer panel on a test's X display and finds where docked tray icons appear on screen.
 * start spawns trayer and polls trayManagerPresent until the tray selection has an owner.
 * trayIconRects walks the window tree from the root to the trayer panel, then to one socket per
 * icon, then to the client window. settledTrayIconRect repeats that walk until two consecutive
 * looks agree on a single icon. Each query opens and closes its own display connection, so no X
 * state is shared between calls.
 */
#include "tray_host.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

#include <chrono>
#include <thread>

#include "common/deleter.h"
#include "x_error_trap.h"

namespace vantari::testing {

// Opens a fresh connection for each call and closes it on return; a display that cannot be opened
// counts as having no tray.
bool trayManagerPresent(const std::string& display) {
    const CHandle<Display, XCloseDisplay> connection(XOpenDisplay(display.c_str()));
    if (!connection) return false;
    const Atom selection = XInternAtom(connection.get(), "_NET_SYSTEM_TRAY_S0", False);
    return XGetSelectionOwner(connection.get(), selection) != None;
}

namespace {

std::vector<Window> childrenOf(Display* connection, Window window) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // A failed query yields no children, so a window that vanished mid-walk drops out rather than
    // ending the walk.
    if (!XQueryTree(connection, window, &root, &parent, &children, &count)) return {};
    const CHandle<Window, XFree> owned(children);
    // A null list gives an empty vector; otherwise the entries are copied before the handle frees
    // the list.
    return owned ? std::vector<Window>(children, children + count) : std::vector<Window>();
}

bool isTrayerPanel(Display* connection, Window window) {
    XClassHint hint{};
    // Each returned hint string is owned by a handle, so both are freed whether or not the
    // comparison matches.
    if (!XGetClassHint(connection, window, &hint)) return false;
    const CHandle<char, XFree> name(hint.res_name);
    const CHandle<char, XFree> kind(hint.res_class);
    return name && std::string(name.get()) == "panel" && kind &&
           std::string(kind.get()) == "trayer";
}

}  // namespace

std::vector<ScreenRect> trayIconRects(const std::string& display) {
    std::vector<ScreenRect> rects;
    // An icon or the panel may go away during the walk; the trap outlives the connection.
    const XErrorTrap trap;
    const CHandle<Display, XCloseDisplay> owned(XOpenDisplay(display.c_str()));
    Display* connection = owned.get();
    if (!connection) return rects;
    const Window root = DefaultRootWindow(connection);
    for (const Window top : childrenOf(connection, root)) {
        if (!isTrayerPanel(connection, top)) continue;
        // panel -> socket per icon -> the docked client's window.
        for (const Window socket : childrenOf(connection, top)) {
            for (const Window client : childrenOf(connection, socket)) {
                XWindowAttributes attributes{};
                if (!XGetWindowAttributes(connection, client, &attributes)) continue;
                // Skips clients not yet shown and those at most 1 pixel wide, so an icon that is
                // still being set up is not reported.
                if (attributes.map_state != IsViewable || attributes.width < 2) continue;
                int x = 0;
                int y = 0;
                Window ignored = 0;
                // Converts the client's top-left corner to root coordinates, giving a screen
                // position regardless of how deeply the panel and socket nest it.
                if (!XTranslateCoordinates(connection, client, root, 0, 0, &x, &y, &ignored))
                    continue;
                rects.push_back({x, y, attributes.width, attributes.height});
            }
        }
    }
    // Ordered by x only; std::sort is not stable, so icons with equal x keep no guaranteed order.
    std::sort(rects.begin(), rects.end(),
              [](const ScreenRect& a, const ScreenRect& b) { return a.x < b.x; });
    return rects;
}

std::unique_ptr<TrayHost> TrayHost::start(const std::string& display, std::string& whyNot) {
    SpawnOptions options;
    options.environment = {{"DISPLAY", display}};
    options.discardStderr = true;
    auto process = ChildProcess::spawn(
        {"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "32",
         "--SetDockType", "true", "--transparent", "false", "--tint", "0x404040"},
        options, whyNot);
    if (!process) return nullptr;
    // Polls every 50 ms for up to ten seconds, about 200 looks, each on its own X connection.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (trayManagerPresent(display))
            return std::unique_ptr<TrayHost>(new TrayHost(std::move(process)));
        // Checked only after the presence test, so a trayer that took the selection and then quit
        // is still returned.
        if (process->hasExited()) {
            whyNot = "trayer ended at start";
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    whyNot = "trayer did not take the tray selection";
    return nullptr;
}

std::optional<ScreenRect> settledTrayIconRect(
    const std::string& display, std::chrono::milliseconds timeout,
    const std::function<void(std::chrono::milliseconds)>& pause) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::optional<ScreenRect> last;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::vector<ScreenRect> icons = trayIconRects(display);
        std::optional<ScreenRect> now;
        // Zero icons or several icons count as no place and reset the comparison, so a later
        // single icon needs two matching looks.
        if (icons.size() == 1) now = icons.front();
        // A place is accepted only when it equals the previous look: (1200,0,24,32) twice in a row
        // returns that rect, while (1220,0,24,32) followed by (1200,0,24,32) keeps polling.
        if (now && now == last) return now;
        last = now;
        // The pause also runs after the last look before the deadline, so the call may take longer
        // than timeout by one pause and one walk.
        pause(std::chrono::milliseconds(250));
    }
    return std::nullopt;
}

}  // namespace vantari::testing
