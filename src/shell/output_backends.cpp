#include "shell/output_backends.h"

#include <QApplication>

#include "platform/syslog/syslog_system_log.h"
#include "platform/system_backends.h"
#include "settings/settings.h"

namespace vantari {
namespace {

std::shared_ptr<KeyBackend> makeKeyBackend() {
    // What a key backend could not do (a character no key types, a lost uinput device) goes to
    // the system log. The portal's restore token lives in the settings file.
    return makeSystemKeyBackend(
        [](const std::string& message) { SyslogSystemLog().write(message); },
        {[] { return Settings::shared().portalRestoreToken(); },
         [](const std::string& token) {
             // Not kept, the desktop only asks once more at the next start.
             const Outcome saved = Settings::shared().setPortalRestoreToken(token);
             if (!saved)
                 SyslogSystemLog().write("Portal consent token not kept: " + saved.reason());
         }});
}

}  // namespace

OutputBackends::OutputBackends()
    : keys_(makeKeyBackend()), sound_(makeSystemSoundBackend([] { QApplication::beep(); })) {}

}  // namespace vantari
