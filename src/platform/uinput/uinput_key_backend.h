// Key backend of last resort on Wayland: a virtual keyboard through /dev/uinput, typed
// layout-proof by planning each character on the layout the compositor applies to it.
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/outcome.h"
#include "output/key_backend.h"
#include "output/key_planner.h"
#include "output/warning_sink.h"
#include "platform/uinput/key_event_writer.h"
#include "platform/uinput/uinput_device.h"

namespace vantari {

// The planner for the layout in force now; asked at the start of every type call. Null when
// no layout can be read.
using KeyPlannerSource = std::function<std::shared_ptr<const KeyPlanner>()>;

struct UinputKeyBackendOptions {
    std::string uinputPath = kUinputPath;
    // Makes the virtual keyboard for the given evdev keys. Default: through uinputPath with
    // libevdev.
    std::function<Expected<std::unique_ptr<KeyEventWriter>>(const std::vector<std::uint16_t>& keys)>
        openDevice;
    // Every wait of the backend: the pacing pause and the settling of a new device.
    // Default: a real sleep.
    std::function<void(std::chrono::microseconds)> sleep;
    // Where the one notice per untypable character and per lost device goes.
    WarningSink warn;
};

class UinputKeyBackend final : public KeyBackend {
public:
    // Events written in the first second of a new device are lost: every device is waited for
    // once after it is made.
    static constexpr std::chrono::microseconds kDeviceSettleTime{1'000'000};

    UinputKeyBackend(KeyPlannerSource planners, UinputKeyBackendOptions options = {});
    ~UinputKeyBackend() override;  // waits for a device still being made
    UinputKeyBackend(const UinputKeyBackend&) = delete;
    UinputKeyBackend& operator=(const UinputKeyBackend&) = delete;

    // Starts making the device (and reading the layout) on a thread of its own, so that
    // neither the caller nor the first scan waits the settling second. Typing before it is
    // ready waits for it. Without this call the device is made on first use.
    void start();

    // The node can be opened for writing (or the device exists) and the device has not failed.
    bool isTrusted() override;
    // uinputFailed once the device stopped taking events and could not be made again;
    // uinputNoAccess where the node cannot be opened for writing.
    TypingBlock typingBlock() override;
    // After a failure: forgets it and makes the device again in the background.
    bool promptForTrust() override;

    void pressCharacter(char32_t scalar) override;
    void pressKey(NamedKey key) override;
    void pause(std::chrono::microseconds duration) override;
    void beginTyping() override;
    void endTyping() override;

private:
    struct Prepared {
        std::shared_ptr<const KeyPlanner> planner;
        Expected<std::unique_ptr<KeyEventWriter>> device;
    };
    Prepared prepare();
    void takePrepared(Prepared prepared);
    void awaitStart();
    void press(const KeyPlan& plan);
    bool write(const KeyPlan& plan);
    void fail(const std::string& why);

    KeyPlannerSource planners_;
    UinputKeyBackendOptions options_;
    std::shared_ptr<const KeyPlanner> planner_;  // of the current type call
    std::unique_ptr<KeyEventWriter> device_;
    bool failed_ = false;
    bool remade_ = false;  // the one new device of the present failure was made
    std::set<char32_t> reportedMissing_;
    std::future<Prepared> starting_;
};

// The keys a uinput keyboard declares: every key of a standard keyboard (udev calls a device
// a keyboard only with the first rows, libinput then reads it), and whatever else `planner`
// may press.
std::vector<std::uint16_t> uinputDeviceKeys(const KeyPlanner* planner);

// The layout a compositor applies to a new keyboard. In a Wayland session with XWayland
// reachable through `displayName` (empty: $DISPLAY), XWayland's keymap, which mirrors the
// compositor's; otherwise XKB_DEFAULT_*, then /etc/default/keyboard, then us.
KeyPlannerSource desktopKeyPlanners(std::string displayName = {});

// The backend for this machine on the real /dev/uinput, already starting its device.
std::shared_ptr<UinputKeyBackend> makeUinputKeyBackend(WarningSink warn = {});

}  // namespace vantari
