#include "shell/tray_status_bar.h"

#include <QCursor>
#include <QDBusConnection>
#include <QScreen>

#include <algorithm>

#include "app/app_texts.h"
#include "shell/qt_catalogue.h"
#include "shell/status_notifier_menu_item.h"

namespace vantari {

namespace {

// A panel that offers both kinds of tray (xfce4-panel) may take the XEmbed selection before
// its StatusNotifierItem host registers. Qt chooses its tray protocol once per process, when
// the first tray icon is made, so wait this long for the better one before settling.
constexpr std::chrono::milliseconds kPreferStatusNotifierFor{2000};

// How long a menu drawn by a StatusNotifierItem panel counts as open when the panel does not
// say that it closed (the dbusmenu "closed" event is optional).
constexpr std::chrono::milliseconds kPanelMenuLimit{10000};

QString qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TrayStatusBar::TrayStatusBar() {
    recheck_.setSingleShot(true);
    QObject::connect(&recheck_, &QTimer::timeout, [this] { reconsiderHost(); });
    panelMenuLimit_.setSingleShot(true);
    QObject::connect(&panelMenuLimit_, &QTimer::timeout, [this] {
        // Our own popup says when it closes.
        if (menu_ && !menu_->isVisible()) menuClosed();
    });
}

TrayStatusBar::~TrayStatusBar() {
    if (tray_) tray_->setContextMenu(nullptr);
}

StatusItem& TrayStatusBar::createStatusItem() {
    if (created_) return *this;
    created_ = true;
    // Reading and typing go on without a tray; the icon docks once a host is there.
    hosts_ = std::make_unique<TrayHostWatch>([this] { reconsiderHost(); });
    reconsiderHost();
    return *this;
}

void TrayStatusBar::reconsiderHost() {
    const TrayHostWatch::Hosts& hosts = hosts_->hosts();
    TrayHostWatch::Hosts wanted = hosts;
    if (!hosts.statusNotifierHost.isEmpty()) {
        wanted.xembedTray = 0;  // Qt docks over D-Bus whenever a host is registered
        xembedOnlySince_.reset();
    } else if (hosts.xembedTray != 0 && !dockedAt_ && QDBusConnection::sessionBus().isConnected()) {
        const auto now = std::chrono::steady_clock::now();
        if (!xembedOnlySince_) xembedOnlySince_ = now;
        const auto waited = now - *xembedOnlySince_;
        if (waited < kPreferStatusNotifierFor) {
            recheck_.start(std::chrono::duration_cast<std::chrono::milliseconds>(
                kPreferStatusNotifierFor - waited));
            return;
        }
    }
    if (dockedAt_ && *dockedAt_ == wanted) return;
    const bool anyHost = !wanted.statusNotifierHost.isEmpty() || wanted.xembedTray != 0;
    if (tray_) {
        tray_->setContextMenu(nullptr);
        tray_.reset();
    }
    dockedAt_.reset();
    if (!anyHost) return;
    dockedAt_ = wanted;
    createTray();
}

void TrayStatusBar::createTray() {
    tray_ = std::make_unique<QSystemTrayIcon>();
    QObject::connect(tray_.get(), &QSystemTrayIcon::activated,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         // A left click opens the menu too, as a menu-bar item does.
                         if (reason == QSystemTrayIcon::Trigger) openMenu();
                     });
    if (menu_) tray_->setContextMenu(menu_.get());
    tray_->setToolTip(toolTip_.isEmpty() ? qstring(texts::kAccessibilityDescription) : toolTip_);
    updateIcon();
    tray_->show();
    // Panels then open the menu at the icon on a left click too.
    if (dockedAt_ && !dockedAt_->statusNotifierHost.isEmpty()) StatusNotifierMenuItem::takeOver();
}

void TrayStatusBar::attachMenu(std::function<void()> menuNeedsUpdate,
                               std::function<void()> menuDidClose) {
    menuNeedsUpdate_ = std::move(menuNeedsUpdate);
    menuDidClose_ = std::move(menuDidClose);
    menu_ = std::make_unique<QMenu>();
    renderer_ = std::make_unique<MenuRenderer>(*menu_, [this](MenuAction action, std::int64_t tag) {
        if (handler_) handler_(action, tag);
    });
    // Both signals also come when a panel draws the menu from its dbusmenu export.
    QObject::connect(menu_.get(), &QMenu::aboutToShow, [this] {
        menuOpen_ = true;
        if (dockedAt_ && !dockedAt_->statusNotifierHost.isEmpty())
            panelMenuLimit_.start(kPanelMenuLimit);
        if (menuNeedsUpdate_) menuNeedsUpdate_();
    });
    QObject::connect(menu_.get(), &QMenu::aboutToHide, [this] { menuClosed(); });
    // A row chosen closes the menu on every panel, even one that never says "closed"; the
    // rows of a submenu reach this menu's signal too. Choosing a submenu's own row opens it.
    QObject::connect(menu_.get(), &QMenu::triggered, [this](QAction* chosen) {
        if (!chosen->menu()) menuClosed();
    });
    if (tray_) tray_->setContextMenu(menu_.get());
}

void TrayStatusBar::menuClosed() {
    panelMenuLimit_.stop();
    if (!menuOpen_) return;
    menuOpen_ = false;
    if (menuDidClose_) menuDidClose_();
}

void TrayStatusBar::keepOpenMenuOnScreen() {
    // An open menu grows with a longer row; near the panel's edge it would grow off screen.
    const QScreen* screen = menu_->screen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    QRect wanted(menu_->pos(), menu_->sizeHint());
    if (wanted.right() > available.right()) wanted.moveRight(available.right());
    if (wanted.bottom() > available.bottom()) wanted.moveBottom(available.bottom());
    wanted.moveLeft(std::max(wanted.left(), available.left()));
    wanted.moveTop(std::max(wanted.top(), available.top()));
    if (wanted != menu_->geometry()) menu_->setGeometry(wanted);
}

void TrayStatusBar::openMenu() {
    if (!menu_ || menu_->isVisible()) return;
    menu_->popup(QCursor::pos());
}

void TrayStatusBar::sayAlreadyRunning() {
    // A notification (or, on an XEmbed tray, a balloon that takes no focus).
    if (tray_ && tray_->isVisible()) {
        tray_->showMessage(qstring(texts::kAccessibilityDescription),
                           translated(texts::kAlreadyRunningNotice), symbol_);
    }
}

bool TrayStatusBar::setSymbolImage(std::string_view name, std::string_view) {
    const QIcon& icon = icons_.symbol(qstring(name));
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
    title_ = qstring(title);
    updateIcon();
}

void TrayStatusBar::setToolTip(std::string_view toolTip) {
    toolTip_ = qstring(toolTip);
    if (tray_ && tray_->toolTip() != toolTip_) tray_->setToolTip(toolTip_);
}

void TrayStatusBar::updateIcon() {
    if (!tray_) return;
    const QIcon* wanted = nullptr;
    if (!symbol_.isNull()) {
        wanted = &symbol_;
    } else if (!title_.isEmpty()) {
        wanted = &icons_.title(title_);
    } else {
        wanted = &icons_.title(qstring(texts::kTitleNoReader));
    }
    // The same state keeps the same image: a panel is not handed it again on every scan.
    if (tray_->icon().cacheKey() != wanted->cacheKey()) tray_->setIcon(*wanted);
}

void TrayStatusBar::update(const MenuModel& items) {
    shownModel_ = items;
    if (!renderer_) return;
    renderer_->update(items);
    if (menu_->isVisible()) keepOpenMenuOnScreen();
}

}  // namespace vantari
