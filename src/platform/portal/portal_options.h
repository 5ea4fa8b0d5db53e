// How the RemoteDesktop portal route waits for the desktop.
#pragma once

#include <chrono>
#include <string>

#include "platform/shared/portal_token_store.h"

namespace vantari {

struct PortalOptions {
    // The D-Bus bus to use; empty: the session bus.
    std::string busAddress;
    // A scan typed while the consent is still being asked waits this long for the answer;
    // after that it is dropped rather than typed into whatever has the focus by then.
    std::chrono::milliseconds consentWait{15'000};
    // A consent question unanswered this long is asked anew by the next scan.
    std::chrono::milliseconds answerWait{120'000};
    // How long a call may take while the portal service is being started on demand (it took
    // up to two seconds at a cold login).
    std::chrono::milliseconds activationWait{25'000};
    // After the desktop starts a session, the time until its new input device takes keys. No
    // signal says so to a portal client; keys sent earlier are lost. Measured on GNOME 43 with
    // two busy cores: the focus was back 80 ms after the answer, yet keys sent 355 ms after it
    // were still lost in one session of two; a second is a safe margin, paid once a session.
    std::chrono::milliseconds settleWait{1000};
    // After the priming key, before the first character.
    std::chrono::milliseconds primeWait{100};
};

}  // namespace vantari
