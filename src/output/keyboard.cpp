#include "output/keyboard.h"

#include <chrono>
#include <mutex>
#include <utility>

#include "format/utf8.h"

namespace vantari {
namespace {

// The one key backend of the process. The mutex only guards the pointer; a type call works
// on its own copy so that replacing the backend mid-call cannot destroy it under the call.
struct InstalledBackend {
    std::mutex mutex;
    std::shared_ptr<KeyBackend> backend;
};

InstalledBackend& installed() {
    static InstalledBackend instance;
    return instance;
}

}  // namespace

bool Keyboard::isTrusted() {
    const auto current = backend();
    return current && current->isTrusted();
}

TypingBlock Keyboard::typingBlock() {
    const auto current = backend();
    return current ? current->typingBlock() : TypingBlock::noSession;
}

bool Keyboard::promptForTrust() {
    const auto current = backend();
    return current && current->promptForTrust();
}

void Keyboard::type(std::string_view text, Terminator terminator) {
    const auto current = backend();
    if (!current) return;
    const std::vector<char32_t> characters = decodeUtf8(text);
    current->announceCharacters(characters);
    current->beginTyping();
    for (const char32_t scalar : characters) {
        current->pressCharacter(scalar);
        current->pause(kPauseAfterKey);
    }
    if (terminator != Terminator::none) {
        current->pressKey(terminator == Terminator::enter ? NamedKey::returnKey : NamedKey::tab);
        current->pause(kPauseAfterKey);
    }
    current->endTyping();
}

void Keyboard::setBackend(std::shared_ptr<KeyBackend> backend) {
    auto& slot = installed();
    std::shared_ptr<KeyBackend> previous;
    {
        std::lock_guard lock(slot.mutex);
        previous = std::exchange(slot.backend, std::move(backend));
    }
    // `previous` is released outside the lock: its destructor may talk to the display.
}

std::shared_ptr<KeyBackend> Keyboard::backend() {
    auto& slot = installed();
    std::lock_guard lock(slot.mutex);
    return slot.backend;
}

}  // namespace vantari
