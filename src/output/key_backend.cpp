#include "output/key_backend.h"

#include <thread>

namespace vantari {

void KeyBackend::pause(std::chrono::microseconds duration) {
    waitUntil(std::chrono::steady_clock::now() + duration);
}

void waitUntil(std::chrono::steady_clock::time_point deadline) {
    // How late a sleeping thread typically wakes on a busy desktop.
    constexpr std::chrono::microseconds kWakeUpMargin{400};
    std::this_thread::sleep_until(deadline - kWakeUpMargin);
    while (std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

}  // namespace vantari
