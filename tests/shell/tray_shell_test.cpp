// The Qt shell on a real X server with a real tray: the menu drawn from the model, the icon
// in the tray, a click opening the menu, and the alerts.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/app_delegate.h"
#include "common/task_queue.h"
#include "output/keyboard.h"
#include "output/sound.h"
#include "platform/tray/tray_host_watch.h"
#include "settings/settings_file_store.h"
#include "shell/affix_dialog.h"
#include "shell/qt_desktop.h"
#include "shell/qt_main_queue.h"
#include "shell/tray_icons.h"
#include "shell/tray_status_bar.h"
#include "support/app/desktop_fakes.h"
#include "support/app/desktop_session.h"
#include "support/app/tray_host.h"
#include "xvfb_server.h"

namespace vantari::testing {
namespace {

// The display, tray and application live for the whole test program.
std::unique_ptr<XvfbServer> gXvfb;
std::unique_ptr<TrayHost> gTray;
std::string gWhyNot;

bool waitFor(const std::function<bool()>& done,
             std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

class TrayShellTest : public ::testing::Test, protected FakeDesktopServices {
protected:
    void SetUp() override {
        if (!gTray) GTEST_SKIP() << gWhyNot;
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantari-tray-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        store = std::make_unique<SettingsFileStore>(directory + "/V.conf");
        settings = std::make_unique<Settings>(*store);
        installedKeys.emplace(keys);
        installedSound.emplace(sound);
    }

    void TearDown() override {
        delegate.reset();
        bar.reset();
        installedKeys.reset();
        installedSound.reset();
        if (!directory.empty()) std::filesystem::remove_all(directory);
    }

    void launch() {
        bar = std::make_unique<TrayStatusBar>();
        auto fakeReader = std::make_unique<FakeCardReader>(log);
        reader = fakeReader.get();
        delegate = std::make_unique<AppDelegate>(desktop(*bar), *settings, std::move(fakeReader),
                                                 "file:///nowhere.html");
        bar->setActionHandler(
            [this](MenuAction action, std::int64_t tag) { delegate->perform(action, tag); });
        delegate->applicationDidFinishLaunching();
        ASSERT_TRUE(waitFor([&] { return bar->trayIcon() != nullptr; })) << "never docked";
    }

    QMenu& openMenu() {
        QMenu& menu = *bar->qmenu();
        menu.popup(QPoint(200, 200));
        EXPECT_TRUE(waitFor([&] { return menu.isVisible(); }));
        return menu;
    }

    QAction* action(const QString& text) {
        for (QAction* a : bar->qmenu()->actions())
            if (a->text() == text) return a;
        ADD_FAILURE() << "no action " << text.toStdString();
        return nullptr;
    }

    std::string directory;
    std::unique_ptr<SettingsFileStore> store;
    std::unique_ptr<Settings> settings;
    FakeCardReader* reader = nullptr;
    std::unique_ptr<TrayStatusBar> bar;
    std::unique_ptr<AppDelegate> delegate;
};

TEST_F(TrayShellTest, MenuShowsEveryRowOfTheModel) {
    keys->trusted = false;
    ASSERT_TRUE(store->setInteger("padWidth", 10));
    launch();
    reader->deliverStatus(1, "1 reader connected");
    reader->deliverScan({0x04, 0xA1, 0xB2, 0xC3});
    QMenu& menu = openMenu();

    // The menu and each submenu show their own rows of the model, in the model's order.
    const MenuModel model = delegate->buildMenuModel();
    const auto rowsOf = [&](const std::string& parent) {
        MenuModel rows;
        for (const MenuItem& item : model)
            if (item.parent == parent) rows.push_back(item);
        return rows;
    };
    const auto visibleActions = [](const QMenu& shown) {
        QList<QAction*> visible;
        for (QAction* a : shown.actions())
            if (a->isVisible()) visible << a;
        return visible;
    };
    const auto checkRows = [&](const QMenu& shown, const MenuModel& rows) {
        const QList<QAction*> visible = visibleActions(shown);
        ASSERT_EQ(visible.size(), static_cast<qsizetype>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const MenuItem& item = rows[i];
            const QAction* a = visible[static_cast<qsizetype>(i)];
            SCOPED_TRACE(item.id);
            EXPECT_EQ(a, bar->renderer()->row(item.id));
            EXPECT_EQ(a->isSeparator(), item.separator);
            EXPECT_EQ(a->menu() != nullptr, item.submenu);
            if (item.separator) continue;
            EXPECT_EQ(a->text().toStdString(), item.title);
            EXPECT_EQ(a->isEnabled(), item.enabled.value_or(true));
            EXPECT_EQ(a->isCheckable(), item.checked.has_value());
            EXPECT_EQ(a->isChecked(), item.checked.value_or(false));
            // Exclusive choices are radio items (a panel draws them so); switches are not.
            EXPECT_EQ(a->actionGroup() != nullptr && a->actionGroup()->isExclusive(),
                      !item.radioGroup.empty());
            // A panel would show a key equivalent it cannot pass on: none is shown.
            EXPECT_TRUE(a->shortcut().isEmpty());
        }
    };
    checkRows(menu, rowsOf(""));
    QAction* formats = bar->renderer()->row("format");
    ASSERT_NE(formats, nullptr);
    ASSERT_NE(formats->menu(), nullptr);
    checkRows(*formats->menu(), rowsOf("format"));
    EXPECT_EQ(visibleActions(*formats->menu()).at(4)->text(),
              QString::fromUtf8("Hexadecimal \u2014 04A1B2C3"));
    const QList<QAction*> actions = visibleActions(menu);
    // Spot checks against the texts a user reads.
    EXPECT_EQ(actions[0]->text(), QStringLiteral("1 reader connected"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Last scan: 0077705923"));
    EXPECT_EQ(
        actions[4]->text(),
        QString::fromUtf8("\u26A0\uFE0E Cannot type: install vantari-uinput for /dev/uinput"));
    EXPECT_TRUE(action(QStringLiteral("10 digits"))->isChecked());
    EXPECT_EQ(
        bar->trayIcon()->toolTip(),
        QString::fromUtf8("Vantari \u2014 1 reader connected\n"
                          "\u26A0\uFE0E Cannot type: install vantari-uinput for /dev/uinput"));
    menu.hide();
}

TEST_F(TrayShellTest, ChoosingARowRunsItsCommandAndTheMenuFollows) {
    launch();
    QMenu& menu = openMenu();
    QAction* tenDigits = action(QStringLiteral("10 digits"));
    ASSERT_NE(tenDigits, nullptr);
    tenDigits->trigger();
    ASSERT_TRUE(waitFor([&] { return settings->padWidth() == 10; }));
    EXPECT_TRUE(action(QStringLiteral("10 digits"))->isChecked());
    EXPECT_FALSE(action(QStringLiteral("Off"))->isChecked());
    menu.hide();
}

// Status reports and scans change rows in place: the open menu stays open, every row keeps its
// action (a panel's cached id), a row that goes and comes back is the same row, and a row
// fetched before the change still runs its command.
TEST_F(TrayShellTest, TheOpenMenuIsUpdatedInPlace) {
    launch();
    QMenu& menu = openMenu();
    const QList<QAction*> before = menu.actions();
    QAction* quit = bar->renderer()->row("quit");
    QAction* status = bar->renderer()->row("status");

    for (int i = 0; i < 5; ++i) {
        reader->deliverStatus({ReaderState::serviceNotRunning, 0, 0x8010001D,
                               "PC/SC unavailable: SCardEstablishContext: Service not available."});
        reader->deliverStatus(1, "1 reader connected");
        reader->deliverScan({0x04, static_cast<std::uint8_t>(i)});
        keys->trusted = (i % 2) == 0;
        reader->deliverStatus(1, "1 reader connected");
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(bar->renderer()->row("status"), status);
    EXPECT_EQ(status->text(), QStringLiteral("1 reader connected"));
    // Rows seen for the first time were added; none of the first ones was replaced.
    const QList<QAction*> after = menu.actions();
    for (QAction* a : before) EXPECT_TRUE(after.contains(a));
    EXPECT_EQ(after.size(),
              before.size() + 5);  // last scan, UID, service hint, warning + its separator
    EXPECT_TRUE(bar->renderer()->row("status.hint")->isVisible() == false);

    quit->trigger();
    EXPECT_TRUE(waitFor([&] { return application.terminated == 1; }));
    menu.hide();
}

// Rows that come and go in any order stand where the model puts them after every step: a row
// first seen after a later one was hidden must not land behind it.
TEST_F(TrayShellTest, VisibleRowsFollowTheModelOrderThroughEveryStateSequence) {
    namespace fs = std::filesystem;
    const std::string file = directory + "/V.conf";
    enum class Step {
        scan,
        saveFails,
        saveWorks,
        readerLost,
        readerBack,
        typingRefused,
        typingBack
    };
    const auto run = [&](Step step) {
        switch (step) {
            case Step::scan:
                reader->deliverScan({0x04, 0xA1, 0xB2, 0xC3});
                break;
            case Step::saveFails:
                fs::remove(file);
                fs::create_directory(file);
                delegate->perform(MenuAction::setTermTab);
                break;
            case Step::saveWorks:
                fs::remove_all(file);
                delegate->perform(MenuAction::setTermEnter);
                break;
            case Step::readerLost:
                reader->deliverStatus(
                    {ReaderState::serviceNotRunning, 0, 0x8010001D,
                     "PC/SC unavailable: SCardEstablishContext: Service not available."});
                break;
            case Step::readerBack:
                reader->deliverStatus(1, "1 reader connected");
                break;
            case Step::typingRefused:
                keys->trusted = false;
                delegate->menuNeedsUpdate();
                break;
            case Step::typingBack:
                keys->trusted = true;
                delegate->menuNeedsUpdate();
                break;
        }
    };
    using S = Step;
    const std::vector<std::vector<Step>> sequences = {
        {S::saveFails, S::saveWorks, S::scan, S::saveFails},
        {S::saveFails, S::scan, S::saveWorks, S::readerLost, S::readerBack},
        {S::typingRefused, S::typingBack, S::readerLost, S::scan, S::typingRefused, S::readerBack},
        {S::readerLost, S::readerBack, S::saveFails, S::typingRefused, S::scan, S::saveWorks,
         S::readerLost},
        {S::typingRefused, S::saveFails, S::readerLost, S::typingBack, S::saveWorks, S::scan,
         S::readerBack, S::typingRefused, S::saveFails},
    };
    for (std::size_t n = 0; n < sequences.size(); ++n) {
        SCOPED_TRACE(::testing::Message() << "sequence " << n);
        fs::remove_all(file);
        keys->trusted = true;
        launch();
        QMenu& menu = openMenu();
        for (std::size_t i = 0; i < sequences[n].size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "step " << i);
            run(sequences[n][i]);
            // The menu's own rows; the submenu keeps a fixed set of its own.
            std::vector<std::string> expected;
            for (const MenuItem& item : delegate->buildMenuModel())
                if (item.parent.empty()) expected.push_back(item.id);
            const QList<QAction*> actions = menu.actions();
            std::vector<std::string> shown;
            for (QAction* a : actions) {
                if (!a->isVisible()) continue;
                for (const std::string& id : expected)
                    if (bar->renderer()->row(id) == a) shown.push_back(id);
            }
            ASSERT_EQ(shown, expected);
            // No row outside the model is showing.
            ASSERT_EQ(std::count_if(actions.begin(), actions.end(),
                                    [](QAction* a) { return a->isVisible(); }),
                      static_cast<qsizetype>(expected.size()));
        }
        menu.hide();
        delegate.reset();
        bar.reset();
    }
}

// Memory stays flat over many scans: each state's image is drawn once and the tray is not
// handed a new one while the state holds.
TEST_F(TrayShellTest, IconsAreDrawnOncePerState) {
    launch();
    reader->deliverStatus(1, "1 reader connected");
    const qint64 key = bar->trayIcon()->icon().cacheKey();
    const int drawn = bar->icons().drawn();
    for (int i = 0; i < 200; ++i) reader->deliverScan({0x04, static_cast<std::uint8_t>(i)});
    EXPECT_EQ(bar->icons().drawn(), drawn);
    EXPECT_EQ(bar->trayIcon()->icon().cacheKey(), key);
    // Both states were drawn at launch already (no reader, then a reader).
    reader->deliverStatus(0, "No reader connected");
    reader->deliverStatus(1, "1 reader connected");
    EXPECT_EQ(bar->icons().drawn(), drawn);
    EXPECT_EQ(bar->trayIcon()->icon().cacheKey(), key);
}

// The icon lives in this process: its events go on between the looks.
std::optional<ScreenRect> settledIconRect() {
    return settledTrayIconRect(
        gXvfb->display(), std::chrono::seconds(10),
        [](std::chrono::milliseconds pause) { waitFor([] { return false; }, pause); });
}

TEST_F(TrayShellTest, IconSitsInTheTrayAndAClickOpensTheMenu) {
    launch();
    ASSERT_TRUE(waitFor([&] { return bar->trayIcon()->isVisible(); })) << "the icon never showed";
    std::optional<ScreenRect> where = settledIconRect();
    ASSERT_TRUE(where) << trayIconRects(gXvfb->display()).size()
                       << " icons in the tray, or one that kept moving";
    EXPECT_TRUE(bar->showingSymbol());
    // The light strokes of the symbol are on the screen where the tray put the icon.
    ASSERT_TRUE(waitFor([&] {
        const QImage shot = QGuiApplication::primaryScreen()
                                ->grabWindow(0, where->x, where->y, where->width, where->height)
                                .toImage();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) > 200) return true;
        return false;
    })) << "no icon pixels at "
        << where->x << "," << where->y;

    int triggers = 0;
    int shown = 0;
    QObject::connect(bar->qmenu(), &QMenu::aboutToShow, [&] { ++shown; });
    QObject::connect(bar->trayIcon(), &QSystemTrayIcon::activated,
                     [&](QSystemTrayIcon::ActivationReason why) {
                         if (why == QSystemTrayIcon::Trigger) ++triggers;
                     });
    // A tray still busy with the icon it has just embedded may not pass a click on; a person
    // looks again and clicks again, and so does this test, up to three times. A click that did
    // arrive is not repeated: a second one would land on the menu it is opening (slowly, on a
    // busy machine).
    std::vector<std::string> missed;
    for (int click = 1; click <= 3 && triggers == 0; ++click) {
        if (click > 1) where = settledIconRect();
        ASSERT_TRUE(where) << "the icon left the tray after " << missed.size() << " clicks";
        const std::string x = std::to_string(where->centerX());
        const std::string y = std::to_string(where->centerY());
        EXPECT_EQ(runOnDisplay(gXvfb->display(), {"xdotool", "mousemove", x, y, "click", "1"}), 0);
        if (!waitFor([&] { return triggers > 0; }, std::chrono::seconds(4)))
            missed.push_back(x + "," + y);
    }
    ASSERT_GT(triggers, 0) << "three clicks on the icon never reached it (clicked at "
                           << ::testing::PrintToString(missed) << ")";
    EXPECT_TRUE(waitFor([&] { return bar->qmenu()->isVisible(); }))
        << "a click on the icon opened no menu (" << triggers << " clicks seen, the menu shown "
        << shown << " times)";
    EXPECT_EQ(bar->qmenu()->actions().front()->text(), QString::fromUtf8("Starting\u2026"));
    bar->qmenu()->hide();
}

TEST_F(TrayShellTest, WithoutSymbolsTheTitleIsDrawnIntoTheIcon) {
    capabilities.symbolImages = false;
    launch();
    EXPECT_FALSE(bar->showingSymbol());
    EXPECT_EQ(bar->title(), QString::fromUtf8("NFC\u26A0"));
    EXPECT_FALSE(bar->trayIcon()->icon().isNull());
    reader->deliverStatus(1, "1 reader connected");
    EXPECT_EQ(bar->title(), QStringLiteral("NFC"));
}

// Every status image and the application icon at the sizes panels use (16, 22, 24 px), on a
// light and a dark panel: each stands out from both, and the sheet is kept as a screenshot.
TEST_F(TrayShellTest, IconsReadOnLightAndDarkPanelsAtPanelSizes) {
    TrayIcons icons;
    const QString names[] = {QStringLiteral("wave.3.right"), QStringLiteral("wave.3.right.slash"),
                             QStringLiteral("wave.3.right.xmark"),
                             QStringLiteral("keyboard.badge.exclamationmark")};
    std::vector<QIcon> all;
    for (const QString& name : names) all.push_back(icons.symbol(name));
    all.push_back(applicationIcon());
    const QColor panels[] = {QColor(0xf2, 0xf2, 0xf2), QColor(0x2b, 0x2b, 0x2b)};
    const int sizes[] = {16, 22, 24};

    QImage sheet(40 * 5 * 3, 40 * 2, QImage::Format_RGB32);
    QPainter painter(&sheet);
    for (int p = 0; p < 2; ++p) {
        painter.fillRect(0, 40 * p, sheet.width(), 40, panels[p]);
        for (std::size_t i = 0; i < all.size(); ++i) {
            for (int z = 0; z < 3; ++z) {
                const int size = sizes[z];
                SCOPED_TRACE(::testing::Message()
                             << "icon " << i << " size " << size << " panel " << p);
                ASSERT_FALSE(all[i].isNull());
                QImage icon =
                    all[i].pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
                ASSERT_EQ(icon.width(), size);
                // Readable: a good share of the square is drawn, most of it in a colour far
                // from the panel's, and a white glyph stands out inside it.
                int drawn = 0;
                int distinct = 0;
                int glyph = 0;
                const QColor panel = panels[p];
                for (int y = 0; y < size; ++y) {
                    for (int x = 0; x < size; ++x) {
                        const QColor pixel = QColor::fromRgba(icon.pixel(x, y));
                        if (pixel.alpha() < 128) continue;
                        ++drawn;
                        const int dr = pixel.red() - panel.red();
                        const int dg = pixel.green() - panel.green();
                        const int db = pixel.blue() - panel.blue();
                        if (dr * dr + dg * dg + db * db > 100 * 100) ++distinct;
                        if (qGray(pixel.rgb()) > 220) ++glyph;
                    }
                }
                EXPECT_GT(drawn, size * size / 2);
                EXPECT_GT(distinct, drawn * 2 / 3);
                EXPECT_GT(glyph, drawn / 20);
                painter.drawImage(QPoint((static_cast<int>(i) * 3 + z) * 40 + (40 - size) / 2,
                                         40 * p + (40 - size) / 2),
                                  icon);
            }
        }
    }
    painter.end();
    // Shown on the X server and captured from it, as a panel would show them.
    QLabel window;
    window.setPixmap(QPixmap::fromImage(sheet));
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.move(0, 0);
    window.show();
    ASSERT_TRUE(waitFor([&] { return window.isVisible(); }));
    waitFor([] { return false; }, std::chrono::milliseconds(300));
    const auto dir = std::filesystem::path(VANTARI_SOURCE_DIR) / "artifacts";
    std::filesystem::create_directories(dir);
    EXPECT_EQ(runOnDisplay(gXvfb->display(), {"import", "-window", "root", "-crop",
                                              std::to_string(sheet.width()) + "x" +
                                                  std::to_string(sheet.height()) + "+0+0",
                                              (dir / "icons-light-dark-16-22-24.png").string()}),
              0);
}

// Answers the next alert by pressing its button `index` (or Escape when -1), and reports the
// order in which its buttons stand, left to right.
void answerNextAlert(int index, QStringList& order) {
    QTimer::singleShot(50, [index, &order] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no alert";
            return;
        }
        auto buttons = box->buttons();
        std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
            return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
        });
        for (auto* b : buttons) order << b->text();
        if (index < 0) {
            box->close();  // the window's close button
        } else {
            buttons[index]->click();
        }
    });
}

// The texts before and after the number are edited in a window that blocks nothing: the
// preview follows the fields, a refusal is shown in the window and stores nothing, and Save
// keeps both texts and closes it.
TEST_F(TrayShellTest, AffixDialogPreviewsTheLastCardAndRefusesInPlace) {
    QtAffixDialog dialogs;
    bar = std::make_unique<TrayStatusBar>();
    auto fakeReader = std::make_unique<FakeCardReader>(log);
    reader = fakeReader.get();
    delegate = std::make_unique<AppDelegate>(
        Desktop{*bar, alerts, dialogs, clipboard, urls, loginItems, systemLog, capabilities,
                application, queue, translator},
        *settings, std::move(fakeReader), "");
    delegate->applicationDidFinishLaunching();
    reader->deliverScan({0xDE, 0xAD, 0xBE, 0xEF});

    delegate->perform(MenuAction::editAffixes);
    QDialog* dialog = dialogs.window();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitFor([&] { return dialog->isVisible(); }));
    EXPECT_FALSE(dialog->isModal());
    auto* prefix = dialog->findChild<QLineEdit*>(QStringLiteral("prefix"));
    auto* suffix = dialog->findChild<QLineEdit*>(QStringLiteral("suffix"));
    auto* preview = dialog->findChild<QLabel*>(QStringLiteral("preview"));
    auto* refusal = dialog->findChild<QLabel*>(QStringLiteral("refusal"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_TRUE(prefix && suffix && preview && refusal && buttons);
    EXPECT_EQ(preview->text(), QStringLiteral("3735928559"));

    prefix->setText(QString::fromUtf8("\u00E9 "));
    suffix->setText(QString(33, QLatin1Char('x')));
    EXPECT_EQ(preview->text(), QString::fromUtf8("\u00E9 3735928559") + QString(33, 'x'));
    buttons->button(QDialogButtonBox::Save)->click();
    EXPECT_TRUE(dialog->isVisible()) << "a refusal keeps the window and what was typed";
    EXPECT_FALSE(refusal->isHidden());
    EXPECT_TRUE(refusal->text().startsWith(QStringLiteral("The text after the number is refused")))
        << refusal->text().toStdString();
    EXPECT_EQ(settings->prefix(), "");

    // Choosing the row again brings the same window forward; the fields keep their text.
    delegate->perform(MenuAction::editAffixes);
    EXPECT_EQ(dialogs.window(), dialog);
    EXPECT_EQ(suffix->text().size(), 33);

    suffix->setText(QStringLiteral(";"));
    EXPECT_TRUE(refusal->isHidden()) << "an edit clears the refusal";
    QPointer<QDialog> closing(dialog);
    buttons->button(QDialogButtonBox::Save)->click();
    EXPECT_TRUE(waitFor([&] { return closing.isNull(); })) << "the window did not close";
    EXPECT_EQ(settings->prefix(), "\u00E9 ");
    EXPECT_EQ(settings->suffix(), ";");
    keys->typed.clear();
    reader->deliverScan({0xDE, 0xAD, 0xBE, 0xEF});
    EXPECT_EQ(keys->typed, "\u00E9 3735928559;<Return>");
}

TEST_F(TrayShellTest, AlertButtonsStandInOrderAndTheFirstCountsAs1000) {
    QtAlerts qtAlerts;
    const AlertSpec spec{"Vantari cannot type here", "text", {"Open Help", "Later"}, ""};
    struct Case {
        int press;
        int expected;
    };
    for (const Case c : {Case{0, 1000}, Case{1, 1001}, Case{-1, 1001}}) {
        SCOPED_TRACE(c.press);
        QStringList order;
        answerNextAlert(c.press, order);
        int answer = 0;
        qtAlerts.show(spec, [&answer](int given) { answer = given; });
        ASSERT_TRUE(waitFor([&] { return answer != 0; })) << "the alert was never answered";
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(order, (QStringList{QStringLiteral("Open Help"), QStringLiteral("Later")}));
    }
}

// A private session bus on which `watcher` owns the StatusNotifierWatcher's name and path
// (the peer), beside the connection a TrayHostWatch uses (the client). The watcher must outlive
// it, and a TrayHostWatch on the client must end before it.
class WatcherBus {
public:
    static std::unique_ptr<WatcherBus> start(QDBusVirtualObject& watcher, const QString& name,
                                             std::string& whyNot) {
        auto bus = SessionBus::start(whyNot);
        if (!bus) return nullptr;
        std::unique_ptr<WatcherBus> made(new WatcherBus(std::move(bus), name));
        if (!made->peer_->isConnected()) {
            whyNot =
                "the watcher's connection: " + made->peer_->lastError().message().toStdString();
            return nullptr;
        }
        if (!made->peer_->registerVirtualObject(QStringLiteral("/StatusNotifierWatcher"),
                                                &watcher) ||
            !made->peer_->registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
            whyNot = "the watcher's path or name could not be taken";
            return nullptr;
        }
        if (!made->client_->isConnected()) {
            whyNot = "the client's connection did not open";
            return nullptr;
        }
        return made;
    }
    ~WatcherBus() {
        peer_->unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
        peer_.reset();
        client_.reset();
        QDBusConnection::disconnectFromBus(clientName_);
        QDBusConnection::disconnectFromBus(peerName_);
    }
    QDBusConnection& peer() { return *peer_; }
    QDBusConnection& client() { return *client_; }

private:
    WatcherBus(std::unique_ptr<SessionBus> bus, const QString& name)
        : bus_(std::move(bus)),
          peerName_(name + QStringLiteral("-watcher")),
          clientName_(name + QStringLiteral("-client")),
          peer_(QDBusConnection::connectToBus(QString::fromStdString(bus_->address()), peerName_)),
          client_(QDBusConnection::connectToBus(QString::fromStdString(bus_->address()),
                                                clientName_)) {}
    std::unique_ptr<SessionBus> bus_;
    QString peerName_;
    QString clientName_;
    std::optional<QDBusConnection> peer_;
    std::optional<QDBusConnection> client_;
};

// A StatusNotifierWatcher that answers whether a host is registered only after `delay`.
class SlowWatcher final : public QDBusVirtualObject {
public:
    explicit SlowWatcher(std::chrono::milliseconds delay) : delay_(delay) {}
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != QLatin1String("Get")) return false;
        ++asked;
        const QDBusMessage reply = message.createReply(QVariant::fromValue(QDBusVariant(true)));
        // Answered from the event loop later, as a busy panel would.
        QMetaObject::invokeMethod(
            this,
            [this, reply, connection] {
                QTimer::singleShot(delay_, this, [this, reply, connection] {
                    answered = true;
                    QDBusConnection(connection).send(reply);
                });
            },
            Qt::QueuedConnection);
        return true;
    }
    std::atomic<int> asked{0};
    std::atomic<bool> answered{false};

private:
    std::chrono::milliseconds delay_;
};

// A panel that takes 5 s to answer holds up nothing (the menu, scans and typing all run on
// this loop), and its late answer still docks the icon.
TEST_F(TrayShellTest, ASlowTrayHostNeitherHoldsUpTheLoopNorIsMissed) {
    SlowWatcher watcher(std::chrono::seconds(5));
    std::string why;
    auto bus = WatcherBus::start(watcher, QStringLiteral("slow"), why);
    ASSERT_TRUE(bus) << why;

    int changes = 0;
    TrayHostWatch watch([&] { ++changes; }, bus->client());
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    ASSERT_TRUE(waitFor([&] { return ran && watcher.asked > 0; }, std::chrono::seconds(5)))
        << "the watch never asked the watcher";
    EXPECT_FALSE(watcher.answered) << "the event loop waited for the watcher's answer";
    ASSERT_TRUE(waitFor([&] { return !watch.hosts().statusNotifierHost.isEmpty(); },
                        std::chrono::seconds(15)))
        << "the late answer was dropped";
    EXPECT_EQ(watch.hosts().statusNotifierHost, bus->peer().baseService());
    EXPECT_GE(changes, 1);
}

// A StatusNotifierWatcher whose host registers and leaves on the test's word, announcing it as
// a watcher does; counts how often it is asked whether a host is registered.
class AnnouncingWatcher final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != QLatin1String("Get")) return false;
        ++asked;
        QDBusConnection(connection)
            .send(message.createReply(QVariant::fromValue(QDBusVariant(registered.load()))));
        return true;
    }
    void setHost(QDBusConnection& connection, bool present) {
        registered = present;
        connection.send(
            QDBusMessage::createSignal(QStringLiteral("/StatusNotifierWatcher"),
                                       QStringLiteral("org.kde.StatusNotifierWatcher"),
                                       present ? QStringLiteral("StatusNotifierHostRegistered")
                                               : QStringLiteral("StatusNotifierHostUnregistered")));
    }
    std::atomic<int> asked{0};
    std::atomic<bool> registered{false};
};

// While a host is registered nothing is polled: the watcher says when a host comes or goes.
TEST_F(TrayShellTest, ARegisteredTrayHostIsNotPolledAndItsLeavingIsHeard) {
    AnnouncingWatcher watcher;
    std::string why;
    auto bus = WatcherBus::start(watcher, QStringLiteral("announcing"), why);
    ASSERT_TRUE(bus) << why;

    TrayHostWatch watch([] {}, bus->client());
    ASSERT_TRUE(waitFor([&] { return watcher.asked > 0; }, std::chrono::seconds(5)))
        << "the watch never asked the watcher";
    watcher.setHost(bus->peer(), true);
    ASSERT_TRUE(waitFor([&] { return !watch.hosts().statusNotifierHost.isEmpty(); },
                        std::chrono::seconds(5)))
        << "the host that registered was not seen";
    const int askedOnceDocked = watcher.asked;
    bool waited = false;
    QTimer::singleShot(4500, [&] { waited = true; });  // two polls' worth
    ASSERT_TRUE(waitFor([&] { return waited; }, std::chrono::seconds(10)));
    EXPECT_EQ(watcher.asked, askedOnceDocked) << "the watcher was polled with a host there";

    watcher.setHost(bus->peer(), false);
    EXPECT_TRUE(waitFor([&] { return watch.hosts().statusNotifierHost.isEmpty(); },
                        std::chrono::seconds(5)))
        << "the host that left was not heard";
}

// The XEmbed tray is followed through X events: its owner going and a new tray taking the
// selection both reach the watch, the second tray's end too (the new owner is watched in turn;
// the X server may give it the same window id).
TEST_F(TrayShellTest, AnXembedTrayThatLeavesAndComesBackIsFollowed) {
    int changes = 0;
    TrayHostWatch watch([&] { ++changes; }, QDBusConnection(QStringLiteral("no bus")));
    ASSERT_NE(watch.hosts().xembedTray, 0u) << "the running tray was not seen";

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        gTray.reset();
        EXPECT_TRUE(waitFor([&] { return watch.hosts().xembedTray == 0; }, std::chrono::seconds(5)))
            << "the tray that left was not heard";
        std::string why;
        gTray = TrayHost::start(gXvfb->display(), why);
        ASSERT_TRUE(gTray) << why;
        EXPECT_TRUE(waitFor([&] { return watch.hosts().xembedTray != 0; }, std::chrono::seconds(5)))
            << "the tray that came was not heard";
    }
    EXPECT_EQ(changes, 4);
}

TEST_F(TrayShellTest, MainQueueRunsPostsInOrderOnTheGuiThreadAndDelaysOnRequest) {
    QObject context;
    QtMainQueue mainQueue(&context);
    std::vector<int> ran;
    std::vector<bool> onGuiThread;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            mainQueue.post([&, i] {
                ran.push_back(i);
                onGuiThread.push_back(QThread::currentThread() == context.thread());
            });
        }
    });
    worker.join();
    EXPECT_TRUE(ran.empty());  // never inside post()
    ASSERT_TRUE(waitFor([&] { return ran.size() == 3; }));
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(onGuiThread, (std::vector<bool>{true, true, true}));

    const auto posted = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point fired;
    mainQueue.postAfter(AppDelegate::kTypeLastDelay,
                        [&] { fired = std::chrono::steady_clock::now(); });
    ASSERT_TRUE(waitFor([&] { return fired != std::chrono::steady_clock::time_point{}; }));
    EXPECT_GE(fired - posted, std::chrono::milliseconds(350));
}

}  // namespace
}  // namespace vantari::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::setlocale(LC_ALL, "C.UTF-8");
    using namespace vantari::testing;
    // Listing the tests (at build time) needs no servers.
    if (!GTEST_FLAG_GET(list_tests)) gXvfb = XvfbServer::start(gWhyNot);
    if (gXvfb) gTray = TrayHost::start(gXvfb->display(), gWhyNot);
    // XEmbed into trayer: no session bus, so Qt does not look for a StatusNotifier host.
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (gXvfb) ::setenv("DISPLAY", gXvfb->display().c_str(), 1);
    int result = 0;
    {
        std::unique_ptr<QApplication> app;
        if (gTray) {
            static int qtArgc = 1;
            static char name[] = "tray_shell_tests";
            static char* qtArgv[] = {name, nullptr};
            app = std::make_unique<QApplication>(qtArgc, qtArgv);
            QApplication::setQuitOnLastWindowClosed(false);
        }
        result = RUN_ALL_TESTS();
    }
    gTray.reset();
    gXvfb.reset();
    return result;
}
