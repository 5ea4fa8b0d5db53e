// vantari-test-wayland-receiver: a Qt window, run as a native Wayland client
// (QT_QPA_PLATFORM=wayland), that reports the keys it gets on standard output, one line each and
// flushed at once. It says it is ready only once it holds the keyboard focus, so nothing sent
// after that can be lost to a window that is still mapping. Two ways of saying it:
//
// Without arguments, for the scripts (the uinput VM, the desktop sessions): "ready", then
// "press<TAB><text>" for every key press, with Return and Tab written as <Return> and <Tab>,
// other keys that type nothing as <Qt key>, and modifier keys (Shift, AltGr, ...) left out;
// "focus<TAB>in|out<TAB><ms since the epoch>" whenever the focus comes or goes after that (how
// long a desktop's dialog keeps it).
//
// With --keysyms, the lines of vantari-test-receiver (test_receiver.h), for TestReceiver:
// "ready<TAB>1", then one "press"/"release" line per key with the keysym's name and the text it
// produces.
#include <xkbcommon/xkbcommon.h>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void say(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void say(const QString& line) {
    say(line.toStdString());
}

bool isModifier(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_AltGr || key == Qt::Key_Meta || key == Qt::Key_Super_L ||
           key == Qt::Key_Super_R;
}

std::string keysymName(xkb_keysym_t keysym) {
    char name[64] = {};
    if (keysym == XKB_KEY_NoSymbol || xkb_keysym_get_name(keysym, name, sizeof name) <= 0) {
        return "NoSymbol";
    }
    return name;
}

// As vantari-test-receiver: control keys (Return, Tab) produce no text.
std::string keysymText(xkb_keysym_t keysym) {
    const auto scalar = xkb_keysym_to_utf32(keysym);
    if (scalar < 0x20 || scalar == 0x7F) return {};
    char utf8[8] = {};
    if (xkb_keysym_to_utf8(keysym, utf8, sizeof utf8) <= 0) return {};
    return utf8;
}

class ReceiverWindow final : public QRasterWindow {
public:
    explicit ReceiverWindow(bool keysyms) : keysyms_(keysyms) {
        if (keysyms_) setTitle(QStringLiteral("vantari-test-receiver"));
        resize(400, 200);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(QRect(QPoint(), size()), Qt::white);
    }
    void exposeEvent(QExposeEvent* event) override {
        QRasterWindow::exposeEvent(event);
        // sway may activate a new window without a focus event of its own. The desktops' own
        // focus rules are what the scripts test, so they only get the focus event.
        if (!keysyms_) return;
        QTimer::singleShot(0, this, [this] {
            if (isActive()) announce();
        });
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (keysyms_) {
            reportKeysym("press\t", event);
        } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            say(QStringLiteral("press\t<Return>"));
        } else if (event->key() == Qt::Key_Tab) {
            say(QStringLiteral("press\t<Tab>"));
        } else if (isModifier(event->key())) {
            return;  // held around the key it changes, which reports the text
        } else if (!event->text().isEmpty()) {
            say(QStringLiteral("press\t") + event->text());
        } else {
            say(QStringLiteral("press\t<%1>").arg(event->key()));
        }
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        if (keysyms_) reportKeysym("release\t", event);
    }
    void focusInEvent(QFocusEvent*) override {
        if (!ready_)
            announce();
        else if (!keysyms_)
            say(QStringLiteral("focus\tin\t%1").arg(QDateTime::currentMSecsSinceEpoch()));
    }
    void focusOutEvent(QFocusEvent*) override {
        if (!keysyms_)
            say(QStringLiteral("focus\tout\t%1").arg(QDateTime::currentMSecsSinceEpoch()));
    }

private:
    void announce() {
        if (ready_) return;
        ready_ = true;
        say(std::string(keysyms_ ? "ready\t1" : "ready"));
    }

    static void reportKeysym(const char* kind, QKeyEvent* event) {
        const auto keysym = static_cast<xkb_keysym_t>(event->nativeVirtualKey());
        say(std::string(kind) + keysymName(keysym) + "\t" + keysymText(keysym));
    }

    const bool keysyms_;
    bool ready_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    const bool keysyms = argc > 1 && std::strcmp(argv[1], "--keysyms") == 0;
    QGuiApplication app(argc, argv);
    ReceiverWindow window(keysyms);
    window.show();
    if (keysyms) window.requestActivate();
    return QGuiApplication::exec();
}
