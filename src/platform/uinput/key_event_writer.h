// Where the uinput backend writes its input events: the virtual keyboard, or a test's recorder.
#pragma once

#include <cstdint>

namespace vantari {

class KeyEventWriter {
public:
    virtual ~KeyEventWriter() = default;
    // One input event (EV_KEY with value 1 down / 0 up, EV_SYN SYN_REPORT). False on failure.
    virtual bool write(std::uint16_t type, std::uint16_t code, std::int32_t value) = 0;
};

}  // namespace vantari
