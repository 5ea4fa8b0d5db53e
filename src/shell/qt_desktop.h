// The desktop services of the delegate, met with Qt.
#pragma once

#include <QMessageBox>

#include <set>

#include "desktop/desktop.h"

namespace vantari {

class QtAlerts final : public Alerts {
public:
    QtAlerts() = default;
    // Closes the alerts still open, unanswered (the application is ending).
    ~QtAlerts() override;
    QtAlerts(const QtAlerts&) = delete;
    QtAlerts& operator=(const QtAlerts&) = delete;

    // The alert is a window of its own, not modal to anything: the event loop goes on.
    void show(const AlertSpec& alert, std::function<void(int answer)> answered) override;

private:
    std::set<QMessageBox*> open_;
};

class QtClipboard final : public Clipboard {
public:
    void setText(std::string_view text) override;
};

class QtUrlOpener final : public UrlOpener {
public:
    void openUrl(std::string_view url, std::function<void()> failed) override;
};

class QtApplication final : public Application {
public:
    void activate() override;
    void terminate() override;
};

}  // namespace vantari
