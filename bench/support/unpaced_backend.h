// A route's key backend with the pacing pauses left out: what the key events themselves cost.
#pragma once

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "output/key_backend.h"

namespace vantari::bench {

class UnpacedBackend final : public KeyBackend {
public:
    explicit UnpacedBackend(std::shared_ptr<KeyBackend> inner) : inner_(std::move(inner)) {}
    bool isTrusted() override { return inner_->isTrusted(); }
    void pressCharacter(char32_t scalar) override { inner_->pressCharacter(scalar); }
    void pressKey(NamedKey key) override { inner_->pressKey(key); }
    void pause(std::chrono::microseconds) override {}
    void announceCharacters(const std::vector<char32_t>& characters) override {
        inner_->announceCharacters(characters);
    }
    void beginTyping() override { inner_->beginTyping(); }
    void endTyping() override { inner_->endTyping(); }

private:
    std::shared_ptr<KeyBackend> inner_;
};

}  // namespace vantari::bench
