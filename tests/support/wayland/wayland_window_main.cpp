// vantari-test-wayland-window: a Wayland-native window (Qt, QT_QPA_PLATFORM=wayland) that
// reports every key event it gets on standard output in the line protocol of
// vantari-test-receiver (test_receiver.h): "ready", then one "press"/"release" line per key,
// with the keysym's name and the text it produces. It says ready only once it is active, so
// nothing sent after that can be lost to a window that is still mapping.
#include <xkbcommon/xkbcommon.h>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <string>

namespace {

void report(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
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

class ReceiverWindow : public QWidget {
public:
    ReceiverWindow() {
        setWindowTitle("vantari-test-receiver");
        resize(400, 200);
        // Tab must arrive as a key, not move the focus.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    bool focusNextPrevChild(bool) override { return false; }
    void keyPressEvent(QKeyEvent* event) override { reportKey("press\t", event); }
    void keyReleaseEvent(QKeyEvent* event) override { reportKey("release\t", event); }
    void focusInEvent(QFocusEvent*) override { announce(); }
    void showEvent(QShowEvent*) override {
        QTimer::singleShot(0, this, [this] {
            if (isActiveWindow()) announce();
        });
    }
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::ActivationChange && isActiveWindow()) announce();
        QWidget::changeEvent(event);
    }

private:
    void announce() {
        if (ready_) return;
        ready_ = true;
        report("ready\t1");
    }

    void reportKey(const char* kind, QKeyEvent* event) {
        const auto keysym = static_cast<xkb_keysym_t>(event->nativeVirtualKey());
        report(std::string(kind) + keysymName(keysym) + "\t" + keysymText(keysym));
    }

    bool ready_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ReceiverWindow window;
    window.show();
    window.activateWindow();
    window.setFocus();
    return QApplication::exec();
}
