// Whether the RemoteDesktop portal is on the session bus, asked without blocking.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/portal/portal_options.h"

namespace vantari {

// What is known of the RemoteDesktop portal on the session bus. Its service is often started on
// demand and can take seconds to answer, so the answer comes later: checking until then.
enum class PortalPresence { checking, present, absent };

// The portal frontend on the session bus offers RemoteDesktop with a keyboard. Asks the bus
// and waits for the answer (at most `timeout`); for tools and tests, not the GUI thread.
bool remoteDesktopPortalAvailable(const std::string& busAddress = {},
                                  std::chrono::milliseconds timeout = std::chrono::seconds(1));

// Asks the bus for the portal without waiting: presence() is checking until the answer has come
// (through the Qt event loop of the thread that made it), then present or absent. recheck()
// asks again unless a question is under way. Tolerates a service that takes
// PortalOptions::activationWait to start.
class PortalPresenceCheck {
public:
    virtual ~PortalPresenceCheck() = default;
    virtual PortalPresence presence() = 0;
    virtual void recheck() = 0;
};
std::shared_ptr<PortalPresenceCheck> makePortalPresenceCheck(PortalOptions options = {});

}  // namespace vantari
