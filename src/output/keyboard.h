// Types text into the application that has keyboard focus.
#pragma once

#include <memory>
#include <string_view>

#include "format/terminator.h"
#include "output/key_backend.h"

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

    // Installs the process's key backend (main thread, before any typing). Null removes it.
    static void setBackend(std::shared_ptr<KeyBackend> backend);
    static std::shared_ptr<KeyBackend> backend();
};

}  // namespace vantari
