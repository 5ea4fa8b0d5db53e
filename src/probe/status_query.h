// vantari-probe --status: asks the running Vantari of this user, over the session bus, for the
// rows at the top of its menu, so its state can be read where no tray shows it (a kiosk, ssh).
#pragma once

namespace vantari {

// Prints the rows, one a line, and returns 0; returns 1 and says why on stderr when no
// Vantari answers (none runs, no session bus, no answer in time).
int printRunningStatus();

}  // namespace vantari
