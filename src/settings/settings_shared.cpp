#include "settings/settings.h"
#include "settings/settings_file_store.h"

namespace vantari {

Settings& Settings::shared() {
    // Function-local statics: created once, safely, on first use, and never replaced.
    static SettingsFileStore standardStore(SettingsFileStore::standardFiles());
    static Settings instance(standardStore);
    return instance;
}

}  // namespace vantari
