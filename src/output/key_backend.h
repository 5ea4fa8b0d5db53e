// What Keyboard needs from a platform to post key events. Each route in src/platform is one;
// the process installs a RoutingKeyBackend over the routes of its build, tests a recording one.
#pragma once

#include <chrono>
#include <vector>

#include "output/typing_block.h"

namespace vantari {

enum class NamedKey { returnKey, tab };

// The pause after each key up: long enough for the slowest receiver we know of to take the
// key before the next one, short enough that a number types in a blink.
inline constexpr std::chrono::microseconds kPauseAfterKey{3000};

class KeyBackend {
public:
    virtual ~KeyBackend() = default;

    // True when events posted now reach the focused application. Asked afresh each time.
    virtual bool isTrusted() = 0;

    // Linux shows no system prompt for this; a backend may try to gain access and then
    // answers with the trust state.
    virtual bool promptForTrust() { return isTrusted(); }
    // What stops typing when isTrusted() is false; TypingBlock::none while it is true.
    virtual TypingBlock typingBlock() {
        return isTrusted() ? TypingBlock::none : TypingBlock::noSession;
    }

    // One key down and one key up that produce the Unicode scalar `scalar`, no pause between.
    virtual void pressCharacter(char32_t scalar) = 0;

    // One key down and one key up of a named key (the terminator).
    virtual void pressKey(NamedKey key) = 0;

    // The pacing pause after each key up. Real backends wait; test backends record.
    virtual void pause(std::chrono::microseconds duration);

    // Bracket one Keyboard::type call: a backend may take its connection and read the
    // keyboard map in beginTyping, and must undo every temporary change (a remapped key) in
    // endTyping, which runs after the last pause. Both are called once per type call.
    virtual void beginTyping() {}
    // Every character the coming type call will press, in order, before beginTyping; a
    // backend that sends a keymap of its own makes sure it holds all of them.
    virtual void announceCharacters(const std::vector<char32_t>& /*characters*/) {}
    virtual void endTyping() {}
};

// Returns at `deadline`: sleeps to the absolute deadline, so the pauses of a scan do not add up
// the time spent sending each key, and nothing spins while waiting.
void waitUntil(std::chrono::steady_clock::time_point deadline);

}  // namespace vantari
