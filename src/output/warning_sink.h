// Where a key backend says what it could not do (a character no key types, a device that
// stopped taking events). The application decides where that goes; no sink: nowhere.
#pragma once

#include <functional>
#include <string>

namespace vantari {

using WarningSink = std::function<void(const std::string& message)>;

}  // namespace vantari
