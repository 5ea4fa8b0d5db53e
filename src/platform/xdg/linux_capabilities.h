// What every Linux desktop offers through the freedesktop standards: symbol icons (the XDG
// icon theme, where the install puts ours, with the program's own copy behind it) and login
// items (XDG autostart, XdgAutostart beside this file).
#pragma once

#include "desktop/desktop.h"

namespace vantari {

class LinuxCapabilities final : public Capabilities {
public:
    bool symbolImagesAvailable() override { return true; }
    bool loginItemsAvailable() override { return true; }
};

}  // namespace vantari
