// The tray application's entry: the command line first (it needs no display), crash capture
// and the launch line, then one instance per session, the Qt application, the delegate and
// the event loop.
#include <QApplication>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/app_delegate.h"
#include "app/app_log.h"
#include "app/app_texts.h"
#include "app/help_page.h"
#include "app/pcsc_card_reader.h"
#include "app/signal_pipe.h"
#include "app/single_instance.h"
#include "common/command_line.h"
#include "common/deferred_main_queue.h"
#include "common/version.h"
#include "format/number_format.h"
#include "output/key_route.h"
#include "output/keyboard.h"
#include "platform/syslog/syslog_system_log.h"
#include "platform/system_backends.h"
#include "platform/tray/missing_tray_notice.h"
#include "platform/xdg/linux_capabilities.h"
#include "platform/xdg/xdg_autostart.h"
#include "settings/settings.h"
#include "shell/affix_dialog.h"
#include "shell/display_loss.h"
#include "shell/instance_service.h"
#include "shell/kiosk_alerts.h"
#include "shell/output_backends.h"
#include "shell/qt_catalogue.h"
#include "shell/qt_desktop.h"
#include "shell/qt_main_queue.h"
#include "shell/shell_language.h"
#include "shell/status_rows.h"
#include "shell/tray_icons.h"
#include "shell/tray_status_bar.h"

namespace {

// Before the list of formats.
constexpr char kHelpStart[] =
    "Usage: vantari [--help | --version]\n"
    "\n"
    "Sits in the panel's tray, reads the UID of each contactless card put on a PC/SC reader\n"
    "(through the card service pcscd) and types it as a number into the focused window,\n"
    "followed by Enter, Tab or nothing. Everything else is chosen in its menu; the choices\n"
    "are kept in $XDG_CONFIG_HOME/Vantari/Vantari.conf.\n"
    "\n"
    "The number formats of its menu (the numberFormat setting); a UID shorter than a\n"
    "format needs counts as left-filled with zero bytes:\n"
    "\n";
// After the list of formats.
constexpr char kHelpEnd[] =
    "\n"
    "One Vantari runs per session: starting it again says so and leaves the running one be.\n"
    "SIGTERM, SIGINT and SIGHUP end it the orderly way (exit status 0).\n"
    "\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and the typing routes this build has, and exit\n"
    "\n"
    "vantari-probe prints what the card readers report, without typing; vantari-probe\n"
    "--find NUMBER names the format that makes NUMBER from the card on the reader.\n";

// --help and --version answer without a display and without starting anything. Other
// arguments are left to Qt (-platform and the like).
bool answeredCommandLine(int argc, char** argv) {
    const std::string help = kHelpStart + vantari::numberFormatHelpLines(2) + kHelpEnd;
    for (int i = 1; i < argc; ++i) {
        if (vantari::answerHelpOrVersion(argv[i], "vantari", help,
                                         vantari::builtRoutesDescription()))
            return true;
    }
    return false;
}

// What vantari-probe --status prints: the menu's first rows, and the typing route while
// nothing blocks it (the menu shows only why typing is blocked).
QStringList statusRows(const vantari::MenuModel& menu) {
    using namespace vantari;
    QStringList rows;
    for (const std::string& row : leadingStatusRows(menu)) rows << QString::fromStdString(row);
    if (!Settings::shared().enabled()) {
        rows << translated(texts::kTypingSwitchedOff);
    } else if (const auto routing =
                   std::dynamic_pointer_cast<RoutingKeyBackend>(Keyboard::backend())) {
        const std::string route = typingRouteRow(routing->currentRoute());
        if (!route.empty()) rows << QString::fromStdString(route);
    }
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vantari;
    if (answeredCommandLine(argc, argv)) return 0;
    installUncaughtExceptionHandler();
    appLog(kLaunchMessage);

    // Two instances would type every number twice.
    const SingleInstanceLock instance;
    if (instance.state() == SingleInstanceLock::State::heldElsewhere) {
        // The session bus needs an application object, but not a display.
        QCoreApplication core(argc, argv);
        const ShellLanguage language;
        askRunningInstanceToPresent();
        std::fprintf(stderr, "%s\n", qPrintable(translated(texts::kAlreadyRunning)));
        return 0;
    }
    const bool mayType = instance.state() == SingleInstanceLock::State::held;
    // Before anything can take long: a logout must end us the orderly way from here on.
    SignalPipe signalPipe;

    // The card service and a card already on the reader are read while Qt connects to the
    // desktop, which takes longer; what the reader reports waits for the event loop.
    DeferredMainQueue earlyQueue;
    auto cardReader = std::make_unique<PcscCardReader>(earlyQueue);
    cardReader->start();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantari"));
    QApplication::setDesktopFileName(QStringLiteral("vantari"));
    QApplication::setApplicationVersion(
        QString::fromUtf8(kVersion.data(), static_cast<qsizetype>(kVersion.size())));
    QApplication::setWindowIcon(applicationIcon());
    const ShellLanguage language;
    const QtCatalogue catalogue;
    if (!mayType) {
        std::fprintf(
            stderr, "%s\n",
            fillIn(catalogue.translate(texts::kNoLockOnTerminal), {instance.reason()}).c_str());
    }
    // An alert closing is not the end of the application.
    QApplication::setQuitOnLastWindowClosed(false);
    const OutputBackends outputBackends;

    QtMainQueue mainQueue(&app);
    earlyQueue.attach(mainQueue);
    TrayStatusBar statusBar;
    QtAlerts alertWindows;
    KioskAlerts alerts(
        alertWindows, [&statusBar] { return currentAlertPlace(statusBar.hasTrayHost()); },
        [](std::string_view line) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        });
    QtAffixDialog affixDialog;
    QtClipboard clipboard;
    QtUrlOpener urlOpener;
    XdgAutostart loginItems(QCoreApplication::applicationFilePath().toStdString());
    SyslogSystemLog systemLog;
    LinuxCapabilities capabilities;
    QtApplication application;

    auto delegate = std::make_unique<AppDelegate>(
        Desktop{statusBar, alerts, affixDialog, clipboard, urlOpener, loginItems, systemLog,
                capabilities, application, mainQueue, catalogue},
        Settings::shared(), std::move(cardReader),
        typingHelpUrl(language.language().toStdString()));
    if (!mayType) delegate->refuseTyping(instance.reason());
    statusBar.setActionHandler(
        [&delegate](MenuAction action, std::int64_t tag) { delegate->perform(action, tag); });
    InstanceService instanceService([&statusBar] { statusBar.sayAlreadyRunning(); },
                                    [&statusBar] { return statusRows(statusBar.shownModel()); });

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
    QTimer typingRouteWatch;
    typingRouteWatch.setSingleShot(true);
    QObject::connect(&typingRouteWatch, &QTimer::timeout, [&delegate, &typingRouteWatch] {
        typingRouteWatch.start(delegate->typingRouteMayHaveChanged());
    });
    typingRouteWatch.start(AppDelegate::kTypingRouteLookWhileBlocked);
    const MissingTrayNotice trayNotice([&statusBar] { return statusBar.hasStatusNotifierHost(); });
    {
        // The reader thread and the keyboard's connection die with the process; what the user
        // chose is what must not be lost.
        const DisplayLossExit displayLoss([] { Settings::shared().synchronize(); });
        QApplication::exec();
    }
    if (!delegate->applicationWillTerminate()) {
        // The reader thread is stuck in a card exchange that cannot be cut short; waiting for
        // it would hold up a logout for as long as the card stays silent.
        appLog(texts::kReaderLeftRunning);
        std::fflush(nullptr);
        std::_Exit(0);
    }

    signalNotifier.reset();
    delegate.reset();
    return 0;
}
