// vantari-test-uinput-type: types one text and terminator through the uinput backend the way
// the application does: the device is made at start-up in the background, on the layout the
// desktop applies, and the text is typed later, when the scan comes.
//
//     vantari-test-uinput-type [--scan-after-ms N] TEXT enter|tab|none
//
// Standard output: "route uinput" or "blocked <reason>", then "typed". Exit status 0 when typed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "output/keyboard.h"
#include "platform/uinput/uinput_key_backend.h"

int main(int argc, char** argv) {
    using namespace vantari;
    int argument = 1;
    int scanAfterMs = 3000;
    if (argc > 2 && std::string(argv[1]) == "--scan-after-ms") {
        scanAfterMs = std::atoi(argv[2]);
        argument = 3;
    }
    if (argc - argument != 2) {
        std::fprintf(stderr, "usage: %s [--scan-after-ms N] TEXT enter|tab|none\n", argv[0]);
        return 2;
    }
    const auto terminator = terminatorFromRawValue(argv[argument + 1]);
    if (!terminator) return 2;

    Keyboard::setBackend(makeUinputKeyBackend([](const std::string& message) {
        std::fprintf(stderr, "warning: %s\n", message.c_str());
    }));
    std::this_thread::sleep_for(std::chrono::milliseconds(scanAfterMs));
    if (!Keyboard::isTrusted()) {
        std::printf("blocked %d\n", static_cast<int>(Keyboard::typingBlock()));
        return 1;
    }
    std::printf("route uinput\n");
    Keyboard::type(argv[argument], *terminator);
    std::printf("typed\n");
    std::fflush(stdout);
    // The compositor reads the events from the device; it must outlive them.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    Keyboard::setBackend(nullptr);
    return 0;
}
