// Types text into the application that has keyboard focus.
#pragma once

#include <memory>
#include <string_view>

#include "format/terminator.h"
#include "output/key_backend.h"
#include "output/scoped_backend.h"

namespace vantari {

class Keyboard {
public:
    Keyboard() = delete;

    // False while no backend is installed.
    static bool isTrusted();
    static bool promptForTrust();
    // Why typing cannot reach the focused window now; noSession while no backend is installed.
    static TypingBlock typingBlock();

    // One key press per Unicode scalar of the UTF-8 `text` (ill-formed parts are typed as
    // U+FFFD), a 3000 µs pause after each, then the terminator key and one more pause.
    // Does not check trust: callers ask isTrusted() first. Main thread.
    static void type(std::string_view text, Terminator terminator);

    // The one door to the key backend: main installs the routes of the build through it, a
    // test installs its fake. Main thread, before any typing; null removes it. Prefer
    // ScopedKeyBackend, which puts the previous backend back.
    static void setBackend(std::shared_ptr<KeyBackend> backend);
    static std::shared_ptr<KeyBackend> backend();
};

using ScopedKeyBackend = ScopedBackend<Keyboard, KeyBackend>;

}  // namespace vantari
