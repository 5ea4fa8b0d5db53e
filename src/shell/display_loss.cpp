#include "shell/display_loss.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "app/app_log.h"

namespace vantari {

namespace {

// exit() takes only a plain function, so what it must do lives here for the guard's lifetime.
std::function<void()>& armedSave() {
    static auto* save = new std::function<void()>();  // never destroyed: exit may run late
    return *save;
}

void onExit() {
    std::function<void()>& save = armedSave();
    if (!save) return;  // main's own return: the orderly end already ran
    appLog(kDisplayGoneMessage);
    save();
    std::fflush(nullptr);
    ::_exit(0);
}

}  // namespace

DisplayLossExit::DisplayLossExit(std::function<void()> save) {
    // Registered after every static the process has made by now, so it runs before their
    // destructors.
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(onExit); });
    armedSave() = std::move(save);
}

DisplayLossExit::~DisplayLossExit() {
    armedSave() = nullptr;
}

}  // namespace vantari
