// The status item as a tray icon: QSystemTrayIcon with one QMenu, rebuilt before it opens.
#pragma once

#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

#include <memory>

#include "app/desktop.h"
#include "app/qt/menu_renderer.h"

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
    StatusButton* button() override { return tray_ ? this : nullptr; }
    MenuSink* menu() override { return menu_ ? this : nullptr; }
    void attachMenu(std::function<void()> menuNeedsUpdate) override;
    bool setSymbolImage(std::string_view name, std::string_view accessibilityDescription) override;
    void clearImage() override;
    void setTitle(std::string_view title) override;
    void setItems(const MenuModel& items) override;

    // For tests and diagnostics.
    QSystemTrayIcon* trayIcon() const { return tray_.get(); }
    QMenu* qmenu() const { return menu_.get(); }
    bool showingSymbol() const { return !symbol_.isNull(); }
    QString title() const { return title_; }

private:
    void updateIcon();
    void showWhenTrayExists();
    void openMenu();

    std::unique_ptr<QSystemTrayIcon> tray_;
    std::unique_ptr<QMenu> menu_;
    QTimer trayWatch_;
    QIcon symbol_;
    QString title_;
    MenuActionHandler handler_;
    std::function<void()> menuNeedsUpdate_;
};

}  // namespace vantari
