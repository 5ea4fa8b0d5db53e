// The one recording key backend and the one recording sound backend of the tests: every call
// as a line of text, and optionally echoed to an outside event log.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "format/utf8.h"
#include "output/key_backend.h"
#include "output/sound.h"

namespace vantari::testing {

using EventEcho = std::function<void(const std::string&)>;

class RecordingKeyBackend : public KeyBackend {
public:
    RecordingKeyBackend() = default;
    explicit RecordingKeyBackend(EventEcho echo) : echo_(std::move(echo)) {}

    // Every call in order: "key 1" (the character in UTF-8), "key <Return>", "key <Tab>",
    // "pause 3000", "begin", "end", "keys prompt". The key and prompt lines are also echoed.
    std::vector<std::string> calls;
    // What reached the focused window: characters as UTF-8, named keys as <Return> and <Tab>.
    std::string typed;
    bool trusted = true;
    // Said while not trusted.
    TypingBlock block = TypingBlock::uinputNoAccess;
    int prompts = 0;
    // What the last type call announced before it began (not a call line: most tests do not
    // care).
    std::vector<char32_t> announced;

    bool isTrusted() override { return trusted; }
    TypingBlock typingBlock() override { return trusted ? TypingBlock::none : block; }
    bool promptForTrust() override {
        ++prompts;
        record("keys prompt", true);
        return trusted;
    }
    void pressCharacter(char32_t scalar) override {
        std::string text;
        appendUtf8(text, scalar);
        typed += text;
        record("key " + text, true);
    }
    void pressKey(NamedKey key) override {
        const std::string name = key == NamedKey::returnKey ? "<Return>" : "<Tab>";
        typed += name;
        record("key " + name, true);
    }
    void pause(std::chrono::microseconds duration) override {
        record("pause " + std::to_string(duration.count()), false);
    }
    void announceCharacters(const std::vector<char32_t>& characters) override {
        announced = characters;
    }
    void beginTyping() override { record("begin", false); }
    void endTyping() override { record("end", false); }

private:
    void record(const std::string& line, bool echoed) {
        calls.push_back(line);
        if (echoed && echo_) echo_(line);
    }
    EventEcho echo_;
};

class RecordingSoundBackend : public SoundBackend {
public:
    explicit RecordingSoundBackend(bool hasSound = true, EventEcho echo = {})
        : hasSound_(hasSound), echo_(std::move(echo)) {}

    // "lookup", "stop", "play", "error", "beep", in call order; each play and beep is echoed as
    // "sound".
    std::vector<std::string> calls;
    int plays = 0;  // plays and beeps

    bool lookUpScanSound() override {
        calls.emplace_back("lookup");
        return hasSound_;
    }
    void stopScanSound() override { calls.emplace_back("stop"); }
    void playScanSound() override { sounded("play"); }
    void playErrorSound() override { sounded("error"); }
    void beep() override { sounded("beep"); }

private:
    void sounded(const char* call) {
        calls.emplace_back(call);
        ++plays;
        if (echo_) echo_("sound");
    }
    bool hasSound_;
    EventEcho echo_;
};

}  // namespace vantari::testing
