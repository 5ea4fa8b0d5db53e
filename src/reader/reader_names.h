// Reader names as people and settings use them. pcscd lists a reader as its product name, the
// USB interface in brackets when the device has several, then a reader number and a slot
// number ("ACS ACR1252 1S CL Reader [ACR1252 Dual Reader PICC] 00 00"); the numbers change
// with plug order and port.
#pragma once

#include <string>
#include <string_view>

namespace vantari {

// The name without pcscd's numbers: what a choice about a reader is stored by, so that it
// survives unplugging and another USB port. Two slots of one device stay apart.
std::string stableReaderName(std::string_view name);

// The device's name as a person calls it: the stable name without the interface in brackets
// ("ACS ACR1252 1S CL Reader").
std::string readerDisplayName(std::string_view name);

}  // namespace vantari
