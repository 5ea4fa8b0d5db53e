// The virtual keyboard of the uinput backend, through libevdev.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/outcome.h"
#include "platform/uinput/key_event_writer.h"

namespace vantari {

inline constexpr const char* kUinputPath = "/dev/uinput";
inline constexpr const char* kVirtualKeyboardName = "Vantari virtual keyboard";

// Creates a virtual keyboard through `uinputPath` that can press `keys` (evdev codes). Fails
// with the reason when the node cannot be opened or the device not created. The device is
// destroyed with the writer.
Expected<std::unique_ptr<KeyEventWriter>> createUinputKeyboard(
    const std::string& uinputPath, const std::vector<std::uint16_t>& keys);

// True when `uinputPath` can be opened for writing now.
bool uinputWritable(const std::string& uinputPath = kUinputPath);

}  // namespace vantari
