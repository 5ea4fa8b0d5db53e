// A key backend that records every call as a line of text, for tests of whatever types.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "output/key_backend.h"

namespace vantari::testing {

class RecordingKeyBackend : public KeyBackend {
  public:
    // "char U+0031", "key return", "key tab", "pause 3000", "begin", "end".
    std::vector<std::string> calls;
    bool trusted = true;
    int promptCount = 0;

    bool isTrusted() override { return trusted; }
    bool promptForTrust() override {
        ++promptCount;
        return trusted;
    }
    void pressCharacter(char32_t scalar) override {
        char line[32];
        std::snprintf(line, sizeof line, "char U+%04X", static_cast<unsigned>(scalar));
        calls.emplace_back(line);
    }
    void pressKey(NamedKey key) override {
        calls.emplace_back(key == NamedKey::returnKey ? "key return" : "key tab");
    }
    void pause(std::chrono::microseconds duration) override {
        calls.push_back("pause " + std::to_string(duration.count()));
    }
    void beginTyping() override { calls.emplace_back("begin"); }
    void endTyping() override { calls.emplace_back("end"); }
};

}  // namespace vantari::testing
