// The status item as a tray icon: QSystemTrayIcon with one QMenu whose rows are updated in
// place. The icon is created when a tray host exists and created again whenever the host
// changes (a panel restarting, or coming up after us at login).
#pragma once

#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

#include "desktop/desktop.h"
#include "platform/tray/tray_host_watch.h"
#include "shell/menu_renderer.h"
#include "shell/tray_icons.h"

namespace vantari {

class TrayStatusBar final : public StatusBar,
                            public StatusItem,
                            public StatusButton,
                            public MenuSink {
public:
    TrayStatusBar();
    ~TrayStatusBar() override;

    // Where chosen menu items go; set before the menu can open.
    void setActionHandler(MenuActionHandler handler) { handler_ = std::move(handler); }

    StatusItem& createStatusItem() override;
    StatusButton* button() override { return created_ ? this : nullptr; }
    MenuSink* menu() override { return menu_ ? this : nullptr; }
    void attachMenu(std::function<void()> menuNeedsUpdate,
                    std::function<void()> menuDidClose) override;
    bool menuIsOpen() const override { return menuOpen_; }
    bool setSymbolImage(std::string_view name, std::string_view accessibilityDescription) override;
    void clearImage() override;
    void setTitle(std::string_view title) override;
    void setToolTip(std::string_view toolTip) override;
    void update(const MenuModel& items) override;

    // A second start was made: a notice at the icon says where Vantari is. Never the menu: a
    // popup would take the keyboard from the user's window, and the next scan with it.
    void sayAlreadyRunning();

    // For tests and diagnostics.
    QSystemTrayIcon* trayIcon() const { return tray_.get(); }
    QMenu* qmenu() const { return menu_.get(); }
    MenuRenderer* renderer() const { return renderer_.get(); }
    bool showingSymbol() const { return !symbol_.isNull(); }
    QString title() const { return title_; }
    const TrayIcons& icons() const { return icons_; }
    // A StatusNotifierItem host is registered (a panel shows such items).
    bool hasStatusNotifierHost() const {
        return hosts_ && !hosts_->hosts().statusNotifierHost.isEmpty();
    }
    // Any tray host, StatusNotifierItem or XEmbed: somewhere the menu can be opened from.
    bool hasTrayHost() const {
        return hasStatusNotifierHost() || (hosts_ && hosts_->hosts().xembedTray != 0);
    }
    // The rows the menu was last given, whether or not any panel shows them.
    const MenuModel& shownModel() const { return shownModel_; }

private:
    void reconsiderHost();
    void createTray();
    void updateIcon();
    void openMenu();
    void keepOpenMenuOnScreen();
    void menuClosed();

    bool created_ = false;
    std::unique_ptr<QSystemTrayIcon> tray_;
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<MenuRenderer> renderer_;
    std::unique_ptr<TrayHostWatch> hosts_;
    std::optional<TrayHostWatch::Hosts> dockedAt_;
    std::optional<std::chrono::steady_clock::time_point> xembedOnlySince_;
    QTimer recheck_;
    // A panel that draws the menu itself may never say it closed: past this, it counts as
    // closed, so held scans are not lost.
    QTimer panelMenuLimit_;
    TrayIcons icons_;
    QIcon symbol_;
    QString title_;
    QString toolTip_;
    MenuActionHandler handler_;
    std::function<void()> menuNeedsUpdate_;
    std::function<void()> menuDidClose_;
    bool menuOpen_ = false;
    MenuModel shownModel_;
};

}  // namespace vantari
