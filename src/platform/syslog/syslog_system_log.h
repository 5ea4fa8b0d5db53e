// The system log: syslog(3), which journald collects.
#pragma once

#include "desktop/desktop.h"

namespace vantari {

class SyslogSystemLog final : public SystemLog {
public:
    void write(std::string_view message) override;
};

}  // namespace vantari
