// A sound backend that records what it was asked, for tests of whatever plays the scan sound.
#pragma once

#include <string>
#include <vector>

#include "output/sound.h"

namespace vantari::testing {

class FakeSoundBackend : public SoundBackend {
  public:
    explicit FakeSoundBackend(bool hasSound = true) : hasSound_(hasSound) {}

    // "lookup", "stop", "play", "beep", in call order.
    std::vector<std::string> calls;

    bool lookUpScanSound() override {
        calls.emplace_back("lookup");
        return hasSound_;
    }
    void stopScanSound() override { calls.emplace_back("stop"); }
    void playScanSound() override { calls.emplace_back("play"); }
    void beep() override { calls.emplace_back("beep"); }

  private:
    bool hasSound_;
};

}  // namespace vantari::testing
