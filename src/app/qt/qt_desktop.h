// The desktop services of the delegate, met with Qt.
#pragma once

#include "app/desktop.h"

namespace vantari {

class QtAlerts final : public Alerts {
public:
    int runModal(const AlertSpec& alert) override;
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
