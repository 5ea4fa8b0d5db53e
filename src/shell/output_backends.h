// The process's key and sound backends, built from the routes this build has and installed
// behind Keyboard and Sound for the object's lifetime.
#pragma once

#include "output/keyboard.h"
#include "output/sound.h"

namespace vantari {

class OutputBackends {
public:
    // Main thread, after the QApplication exists (the bell needs it); to be destroyed before
    // the QApplication goes away.
    OutputBackends();

private:
    ScopedKeyBackend keys_;
    ScopedSoundBackend sound_;
};

}  // namespace vantari
