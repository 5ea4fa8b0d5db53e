#include "platform/syslog/syslog_system_log.h"

#include <syslog.h>

#include <string>

namespace vantari {

void SyslogSystemLog::write(std::string_view message) {
    // The message is data, never a format: a path with a percent sign stays as it is.
    const std::string text(message);
    ::syslog(LOG_USER | LOG_WARNING, "%s", text.c_str());
}

}  // namespace vantari
