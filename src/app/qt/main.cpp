// The tray application's entry: crash capture and the launch line first, then one instance
// per session, the Qt application, the delegate and the event loop.
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/app_delegate.h"
#include "app/app_log.h"
#include "app/app_texts.h"
#include "app/pcsc_card_reader.h"
#include "app/qt/help_page.h"
#include "app/qt/output_backends.h"
#include "app/qt/qt_desktop.h"
#include "app/qt/qt_main_queue.h"
#include "app/qt/tray_status_bar.h"
#include "app/signal_pipe.h"
#include "app/single_instance.h"
#include "app/syslog_system_log.h"
#include "app/xdg_autostart.h"
#include "settings/settings.h"

int main(int argc, char** argv) {
    using namespace vantari;
    installUncaughtExceptionHandler();
    appLog(kLaunchMessage);

    // Two instances would type every number twice.
    const SingleInstanceLock instance;
    if (instance.state() == SingleInstanceLock::State::heldElsewhere) {
        std::fputs(texts::kAlreadyRunning.data(), stderr);
        return 0;
    }
    const bool mayType = instance.state() == SingleInstanceLock::State::held;
    if (!mayType) {
        std::fprintf(stderr, "%s%s\n", texts::kNoLockStderrPrefix.data(),
                     instance.reason().c_str());
    }
    // Before anything can take long: a logout must end us the orderly way from here on.
    SignalPipe signalPipe;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantari"));
    QApplication::setDesktopFileName(QStringLiteral("vantari"));
    // An alert closing is not the end of the application.
    QApplication::setQuitOnLastWindowClosed(false);
    installOutputBackends();

    QtMainQueue mainQueue(&app);
    TrayStatusBar statusBar;
    QtAlerts alerts;
    QtClipboard clipboard;
    QtUrlOpener urlOpener;
    XdgAutostart loginItems(QCoreApplication::applicationFilePath().toStdString());
    SyslogSystemLog systemLog;
    LinuxCapabilities capabilities;
    QtApplication application;

    auto delegate = std::make_unique<AppDelegate>(
        Desktop{statusBar, alerts, clipboard, urlOpener, loginItems, systemLog, capabilities,
                application, mainQueue},
        Settings::shared(), std::make_unique<PcscCardReader>(mainQueue), typingHelpUrl());
    if (!mayType) delegate->refuseTyping(instance.reason());
    statusBar.setActionHandler(
        [&delegate](MenuAction action, std::int64_t tag) { delegate->perform(action, tag); });

    std::unique_ptr<QSocketNotifier> signalNotifier;
    if (signalPipe.readFd() >= 0) {
        signalNotifier =
            std::make_unique<QSocketNotifier>(signalPipe.readFd(), QSocketNotifier::Read);
        QObject::connect(signalNotifier.get(), &QSocketNotifier::activated, [&] {
            signalPipe.drain();
            delegate->quit();
        });
    }

    delegate->applicationDidFinishLaunching();
    QApplication::exec();
    if (!delegate->applicationWillTerminate()) {
        // The reader thread is stuck in a card exchange that cannot be cut short; waiting for
        // it would hold up a logout for as long as the card stays silent.
        std::fflush(nullptr);
        std::_Exit(0);
    }

    signalNotifier.reset();
    delegate.reset();
    removeOutputBackends();
    return 0;
}
