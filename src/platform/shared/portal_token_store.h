// Where the RemoteDesktop portal's restore token lives between runs (the application's
// settings). Known to the composition whether or not the build has the portal route.
#pragma once

#include <functional>
#include <string>

namespace vantari {

struct PortalTokenStore {
    std::function<std::string()> load;
    std::function<void(const std::string&)> save;
};

}  // namespace vantari
