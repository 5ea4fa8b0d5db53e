// What happens when the display server goes away under us (a logout that takes the X server
// first). Qt has no way back from a broken display connection: it calls exit(1) from inside the
// event loop. exit() would then run the static destructors while the key backend still holds
// its own connection to that server, and report a failure for what is a normal end.
#pragma once

#include <functional>

namespace vantari {

inline constexpr char kDisplayGoneMessage[] = "the display went away; ending";

// While one lives, an exit() that does not come from main's own return writes
// kDisplayGoneMessage to the log, runs `save` and ends the process with status 0 at once,
// without static destructors. Create it right before the event loop and destroy it right
// after; at most one at a time.
class DisplayLossExit {
public:
    explicit DisplayLossExit(std::function<void()> save);
    ~DisplayLossExit();
    DisplayLossExit(const DisplayLossExit&) = delete;
    DisplayLossExit& operator=(const DisplayLossExit&) = delete;
};

}  // namespace vantari
