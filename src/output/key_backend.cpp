#include "output/key_backend.h"

#include <thread>

namespace vantari {

void KeyBackend::pause(std::chrono::microseconds duration) {
    std::this_thread::sleep_for(duration);
}

}  // namespace vantari
