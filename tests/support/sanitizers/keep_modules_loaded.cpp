// Linked into test programs whose libraries load plugins at run time (libcanberra's sound
// drivers, ALSA's PCM plugins, PipeWire's SPA plugins). Those libraries unload their plugins
// when they are done; a leak inside a plugin is then reported with "<unknown module>" frames
// that no suppression can name. Unloading nothing keeps the plugins' names in the report, so
// that the sanitizer run's suppression file can match them, and only them.
#include <dlfcn.h>

extern "C" int dlclose(void* /*handle*/) noexcept {
    return 0;
}
