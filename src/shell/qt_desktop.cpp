#include "shell/qt_desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

#include <vector>

#include "shell/tray_icons.h"

namespace vantari {

namespace {
QString qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

QtAlerts::~QtAlerts() {
    for (QMessageBox* box : open_) delete box;
}

void QtAlerts::show(const AlertSpec& alert, std::function<void(int answer)> answered) {
    auto* box = new QMessageBox();
    open_.insert(box);
    box->setWindowTitle(QStringLiteral("Vantari"));
    if (alert.icon == AlertSpec::kAppIconName) {
        box->setIconPixmap(applicationIcon().pixmap(64, 64));
    } else {
        box->setIcon(QMessageBox::Information);
    }
    box->setText(qstring(alert.message));
    box->setInformativeText(qstring(alert.informativeText));
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    std::vector<QPushButton*> buttons;
    // One role for all keeps the buttons in the order given.
    for (const auto& title : alert.buttons)
        buttons.push_back(box->addButton(qstring(title), QMessageBox::ActionRole));
    if (!buttons.empty()) {
        box->setDefaultButton(buttons.front());
        // Escape or closing the window answers like the last button ("Later", "OK").
        box->setEscapeButton(buttons.back());
    }
    QObject::connect(box, &QMessageBox::finished, box,
                     [this, box, buttons, answered = std::move(answered)](int) {
                         // The window's close button finishes the box before it names the
                         // escape button as the one clicked.
                         const QAbstractButton* clicked = box->clickedButton();
                         if (!clicked) clicked = box->escapeButton();
                         int answer = 0;
                         for (std::size_t i = 0; i < buttons.size(); ++i) {
                             if (clicked == buttons[i])
                                 answer = kFirstButtonReturn + static_cast<int>(i);
                         }
                         open_.erase(box);
                         box->deleteLater();
                         if (answered) answered(answer);
                     });
    box->open();
    box->raise();
    box->activateWindow();
}

void QtClipboard::setText(std::string_view text) {
    QGuiApplication::clipboard()->setText(qstring(text), QClipboard::Clipboard);
}

void QtUrlOpener::openUrl(std::string_view url, std::function<void()> failed) {
    const QUrl address(qstring(url));
    if (!address.isValid()) {
        failed();
        return;
    }
    // xdg-open itself, not QDesktopServices: only its exit status says whether a program
    // could show the page, and it may take a while (it can wait for the browser), so it is
    // watched without blocking.
    auto* process = new QProcess(QCoreApplication::instance());
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed](int exitCode, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || exitCode != 0) failed();
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, failed](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart) return;
                         failed();
                         process->deleteLater();
                     });
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(QStringLiteral("xdg-open"), {address.toString(QUrl::FullyEncoded)});
}

void QtApplication::activate() {
    // There is no application-wide activation on X11 or Wayland: each alert raises and
    // activates its own window.
}

void QtApplication::terminate() {
    QCoreApplication::quit();
}

}  // namespace vantari
