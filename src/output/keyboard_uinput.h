// Key backend for sessions without XTEST (Wayland, kiosks): a virtual keyboard through
// /dev/uinput, typed layout-proof by planning each character on the system's layout.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "output/key_backend.h"
#include "output/key_event_writer.h"
#include "output/uinput_device.h"
#include "output/uinput_key_planner.h"

namespace vantari {

struct UinputKeyBackendOptions {
    std::string uinputPath = kUinputPath;
    // Makes the virtual keyboard for the keys the planner may use. Default: through
    // uinputPath with libevdev.
    std::function<std::unique_ptr<KeyEventWriter>(const std::vector<std::uint16_t>& keys,
                                                  std::string& whyNot)>
        openDevice;
    // Every wait of the backend: the pacing pause and the settling of a new device.
    // Default: a real sleep.
    std::function<void(std::chrono::microseconds)> sleep;
    // Where the one notice per untypable character goes. Default: standard error.
    std::function<void(const std::string&)> warn;
};

class UinputKeyBackend final : public KeyBackend {
  public:
    // Events written in the first second of a new device are lost: the device is made once,
    // on first use, and waited for once.
    static constexpr std::chrono::microseconds kDeviceSettleTime{1'000'000};

    // `planner` null: nothing can be typed (every character is skipped and said once).
    explicit UinputKeyBackend(std::shared_ptr<const UinputKeyPlanner> planner,
                              UinputKeyBackendOptions options = {});
    ~UinputKeyBackend() override;

    // `uinputPath` can be opened for writing (or the device already exists).
    bool isTrusted() override;
    void pressCharacter(char32_t scalar) override;
    void pressKey(NamedKey key) override;
    void pause(std::chrono::microseconds duration) override;

  private:
    KeyEventWriter* device();
    void press(const KeyPlan& plan);

    std::shared_ptr<const UinputKeyPlanner> planner_;
    UinputKeyBackendOptions options_;
    std::unique_ptr<KeyEventWriter> device_;
    std::set<char32_t> reportedMissing_;
    bool reportedDeviceFailure_ = false;
};

// The backend for this machine: the system's layout (systemKeyLayout()), "us" where that
// layout cannot be compiled, and the real /dev/uinput.
std::shared_ptr<UinputKeyBackend> makeUinputKeyBackend();

}  // namespace vantari
