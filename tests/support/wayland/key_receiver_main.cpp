// vantari-test-wayland-receiver: a Qt window, run as a native Wayland client
// (QT_QPA_PLATFORM=wayland), that reports on standard output, one line each and flushed at
// once: "ready" when it holds the keyboard focus, then "press<TAB><text>" for every key press,
// with Return and Tab written as <Return> and <Tab>, other keys that type nothing as <Qt key>,
// and modifier keys (Shift, AltGr, ...) left out; "focus<TAB>in|out<TAB><ms since the epoch>"
// whenever the focus comes or goes after that (how long a desktop's dialog keeps it).
#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRasterWindow>

#include <cstdio>

namespace {

void say(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool isModifier(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_AltGr || key == Qt::Key_Meta || key == Qt::Key_Super_L ||
           key == Qt::Key_Super_R;
}

class ReceiverWindow final : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(QRect(QPoint(), size()), Qt::white);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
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
    void focusInEvent(QFocusEvent*) override {
        if (!ready_)
            say(QStringLiteral("ready"));
        else
            say(QStringLiteral("focus\tin\t%1").arg(QDateTime::currentMSecsSinceEpoch()));
        ready_ = true;
    }
    void focusOutEvent(QFocusEvent*) override {
        say(QStringLiteral("focus\tout\t%1").arg(QDateTime::currentMSecsSinceEpoch()));
    }

private:
    bool ready_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    ReceiverWindow window;
    window.resize(400, 200);
    window.show();
    return QGuiApplication::exec();
}
