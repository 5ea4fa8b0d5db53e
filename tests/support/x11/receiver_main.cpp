// vantari-test-receiver: a window that takes and keeps the input focus on $DISPLAY and reports
// every key event it gets on standard output, one line each, flushed at once. The line
// protocol is described in test_receiver.h.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string keysymName(KeySym keysym) {
    if (keysym == NoSymbol) return "NoSymbol";
    if (const char* name = XKeysymToString(keysym)) return name;
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%lx", keysym);
    return hex;
}

// The text the key produces, as a Unicode-aware application sees it; control characters
// (Return, Tab, ...) produce none.
std::string keysymText(KeySym keysym) {
    const auto scalar = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(keysym));
    if (scalar < 0x20 || scalar == 0x7F) return {};
    char utf8[8] = {};
    if (xkb_keysym_to_utf8(static_cast<xkb_keysym_t>(keysym), utf8, sizeof utf8) <= 0) return {};
    return utf8;
}

void report(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    // --no-refocus: take the focus once and let others take it (an alert under test).
    // --show: also draw what was typed into the window, one line per Return (for a demo).
    bool keepFocus = true;
    bool show = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--no-refocus") keepFocus = false;
        if (arg == "--show") show = true;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "vantari-test-receiver: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 400, 200, 0,
                            BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, "vantari-test-receiver");
    XSelectInput(display, window,
                 KeyPressMask | KeyReleaseMask | FocusChangeMask | StructureNotifyMask |
                     (show ? ExposureMask : 0));
    XMapRaised(display, window);
    std::vector<std::string> lines(1);
    const GC gc = DefaultGC(display, screen);
    auto redraw = [&] {
        if (!show) return;
        XClearWindow(display, window);
        int y = 20;
        for (const auto& line : lines) {
            XDrawString(display, window, gc, 10, y, line.data(), static_cast<int>(line.size()));
            y += 16;
        }
        XFlush(display);
    };

    bool ready = false;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
            case MapNotify:
                XSetInputFocus(display, window, RevertToParent, CurrentTime);
                break;
            case FocusIn:
                if (!ready) {
                    ready = true;
                    report("ready\t" + std::to_string(window));
                }
                break;
            case FocusOut:
                // Keep the focus: whatever took it, the keys under test are meant for us.
                if (keepFocus && event.xfocus.mode == NotifyNormal &&
                    event.xfocus.detail != NotifyInferior) {
                    XSetInputFocus(display, window, RevertToParent, CurrentTime);
                }
                break;
            case MappingNotify:
                XRefreshKeyboardMapping(&event.xmapping);
                break;
            case KeyPress:
            case KeyRelease: {
                KeySym keysym = NoSymbol;
                char ignored[32];
                XLookupString(&event.xkey, ignored, sizeof ignored, &keysym, nullptr);
                report(std::string(event.type == KeyPress ? "press\t" : "release\t") +
                       keysymName(keysym) + "\t" + keysymText(keysym));
                if (show && event.type == KeyPress) {
                    if (keysym == XK_Return) {
                        lines.emplace_back();
                        if (lines.size() > 10) lines.erase(lines.begin());
                    } else {
                        lines.back() += keysymText(keysym);
                    }
                    redraw();
                }
                break;
            }
            case Expose:
                if (event.xexpose.count == 0) redraw();
                break;
            case ClientMessage:
                report("marker\t" + std::to_string(event.xclient.data.l[0]));
                break;
            default:
                break;
        }
    }
}
