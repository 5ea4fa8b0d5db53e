// The system log: syslog(3), which journald collects.
#pragma once

#include "app/desktop.h"

namespace vantari {

class SyslogSystemLog final : public SystemLog {
public:
    void write(std::string_view message) override;
};

// What every Linux desktop offers: our own symbol icons, and XDG autostart.
class LinuxCapabilities final : public Capabilities {
public:
    bool symbolImagesAvailable() override { return true; }
    bool loginItemsAvailable() override { return true; }
};

}  // namespace vantari
