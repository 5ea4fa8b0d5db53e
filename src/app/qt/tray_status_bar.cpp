#include "app/qt/tray_status_bar.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "app/qt/tray_icons.h"

namespace vantari {

TrayStatusBar::TrayStatusBar() {
    trayWatch_.setInterval(1000);
    QObject::connect(&trayWatch_, &QTimer::timeout, [this] { showWhenTrayExists(); });
}

TrayStatusBar::~TrayStatusBar() {
    if (tray_) tray_->setContextMenu(nullptr);
}

StatusItem& TrayStatusBar::createStatusItem() {
    if (tray_) return *this;
    tray_ = std::make_unique<QSystemTrayIcon>();
    // A tray needs some icon before it is shown; the delegate sets the real one at once.
    tray_->setIcon(titleIcon(QStringLiteral("NFC")));
    QObject::connect(tray_.get(), &QSystemTrayIcon::activated,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         // A left click opens the menu too, as a menu-bar item does.
                         if (reason == QSystemTrayIcon::Trigger) openMenu();
                     });
    showWhenTrayExists();
    return *this;
}

void TrayStatusBar::showWhenTrayExists() {
    // Qt picks its tray protocol when the icon is first shown, so wait for a tray to exist;
    // reading and typing go on meanwhile.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        trayWatch_.stop();
        tray_->show();
    } else if (!trayWatch_.isActive()) {
        trayWatch_.start();
    }
}

void TrayStatusBar::attachMenu(std::function<void()> menuNeedsUpdate) {
    menuNeedsUpdate_ = std::move(menuNeedsUpdate);
    menu_ = std::make_unique<QMenu>();
    QObject::connect(menu_.get(), &QMenu::aboutToShow, [this] {
        if (menuNeedsUpdate_) menuNeedsUpdate_();
    });
    tray_->setContextMenu(menu_.get());
}

void TrayStatusBar::openMenu() {
    if (!menu_ || menu_->isVisible()) return;
    menu_->popup(QCursor::pos());
}

bool TrayStatusBar::setSymbolImage(std::string_view name, std::string_view) {
    QIcon icon = symbolIcon(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    if (icon.isNull()) return false;
    symbol_ = icon;
    updateIcon();
    return true;
}

void TrayStatusBar::clearImage() {
    symbol_ = QIcon();
    updateIcon();
}

void TrayStatusBar::setTitle(std::string_view title) {
    title_ = QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
    updateIcon();
}

void TrayStatusBar::updateIcon() {
    if (!tray_) return;
    if (!symbol_.isNull()) {
        tray_->setIcon(symbol_);
    } else if (!title_.isEmpty()) {
        tray_->setIcon(titleIcon(title_));
    }
}

void TrayStatusBar::setItems(const MenuModel& items) {
    renderMenu(*menu_, items, [this](MenuAction action, std::int64_t tag) {
        if (handler_) handler_(action, tag);
    });
    // The first row is the reader's status: the tool tip tells it without opening the menu.
    if (!items.empty() && tray_) tray_->setToolTip(QString::fromStdString(items.front().title));
}

}  // namespace vantari
