#include "settings/qsettings_store.h"
#include "settings/settings.h"

namespace vantari {

Settings& Settings::shared() {
    // Function-local statics: created once, safely, on first use, and never replaced.
    static QSettingsStore standardStore;
    static Settings instance(standardStore);
    return instance;
}

}  // namespace vantari
