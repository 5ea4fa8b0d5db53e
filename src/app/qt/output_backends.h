// Installs the process's key and sound backends into Keyboard and Sound.
#pragma once

namespace vantari {

// Main thread, after the QApplication exists (the bell needs it).
void installOutputBackends();
// Before the QApplication goes away.
void removeOutputBackends();

}  // namespace vantari
