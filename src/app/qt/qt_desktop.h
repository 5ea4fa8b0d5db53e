// The desktop services of the delegate, met with Qt.
#pragma once

#include "app/desktop.h"

namespace vantari {

class QtAlerts final : public Alerts {
public:
    // The alert is a window of its own, not modal to anything: the event loop goes on.
    void show(const AlertSpec& alert, std::function<void(int answer)> answered) override;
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
