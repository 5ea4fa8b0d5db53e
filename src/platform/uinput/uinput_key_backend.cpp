#include "platform/uinput/uinput_key_backend.h"

#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <thread>

#include "output/key_layout.h"
#include "output/pacer.h"
#if VANTARI_WITH_X11
#include "platform/x11/x11_keyboard.h"
#endif

namespace vantari {
namespace {

std::uint16_t evdevCode(std::uint32_t keycode) {
    return static_cast<std::uint16_t>(keycode - kEvdevKeycodeOffset);
}

}  // namespace

std::vector<std::uint16_t> uinputDeviceKeys(const KeyPlanner* planner) {
    std::vector<std::uint16_t> keys;
    for (std::uint16_t key = KEY_ESC; key <= 255; ++key) keys.push_back(key);
    if (planner) {
        for (const std::uint32_t keycode : planner->usedKeycodes()) {
            if (keycode > kEvdevKeycodeOffset + 255 && keycode - kEvdevKeycodeOffset <= KEY_MAX)
                keys.push_back(evdevCode(keycode));
        }
    }
    return keys;
}

UinputKeyBackend::UinputKeyBackend(KeyPlannerSource planners, UinputKeyBackendOptions options)
    : planners_(std::move(planners)), options_(std::move(options)) {
    if (!options_.openDevice) {
        options_.openDevice = [path = options_.uinputPath](const std::vector<std::uint16_t>& keys) {
            return createUinputKeyboard(path, keys);
        };
    }
    if (!options_.sleep) {
        options_.sleep = [pacer = std::make_shared<Pacer>()](std::chrono::microseconds duration) {
            pacer->waitUntil(std::chrono::steady_clock::now() + duration);
        };
    }
}

UinputKeyBackend::~UinputKeyBackend() {
    if (starting_.valid()) starting_.wait();
}

void UinputKeyBackend::start() {
    if (starting_.valid() || device_) return;
    starting_ = std::async(std::launch::async, [this] { return prepare(); });
}

UinputKeyBackend::Prepared UinputKeyBackend::prepare() {
    std::shared_ptr<const KeyPlanner> planner = planners_ ? planners_() : nullptr;
    auto device = options_.openDevice(uinputDeviceKeys(planner.get()));
    // Until the compositor has opened the new device, what is written to it is lost.
    if (device) options_.sleep(kDeviceSettleTime);
    return {std::move(planner), std::move(device)};
}

void UinputKeyBackend::takePrepared(Prepared prepared) {
    if (prepared.planner) planner_ = std::move(prepared.planner);
    if (prepared.device) {
        device_ = std::move(*prepared.device);
    } else if (uinputWritable(options_.uinputPath)) {
        fail(prepared.device.reason());
    }
    // Otherwise there is simply no access (yet): typingBlock says so, and the next type call
    // tries again.
}

void UinputKeyBackend::awaitStart() {
    if (starting_.valid()) takePrepared(starting_.get());
}

TypingBlock UinputKeyBackend::typingBlock() {
    // A device made (or not) in the background counts as soon as it is done.
    if (starting_.valid() &&
        starting_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        awaitStart();
    if (failed_) return TypingBlock::uinputFailed;
    if (device_ || starting_.valid()) return TypingBlock::none;
    return uinputWritable(options_.uinputPath) ? TypingBlock::none : TypingBlock::uinputNoAccess;
}

bool UinputKeyBackend::isTrusted() {
    return typingBlock() == TypingBlock::none;
}

bool UinputKeyBackend::promptForTrust() {
    if (failed_) {
        awaitStart();
        failed_ = false;
        remade_ = false;
        start();
    }
    return isTrusted();
}

void UinputKeyBackend::beginTyping() {
    if (!device_ && !failed_ && !starting_.valid()) takePrepared(prepare());
    awaitStart();
    // The layout may have changed since the last scan (XWayland follows the compositor).
    if (planners_) {
        if (auto current = planners_()) planner_ = std::move(current);
    }
}

void UinputKeyBackend::endTyping() {
    // A device that took a whole type call earns the next failure its one new device again.
    if (device_) remade_ = false;
}

void UinputKeyBackend::fail(const std::string& why) {
    if (!failed_ && options_.warn) options_.warn("typing through uinput stopped: " + why);
    failed_ = true;
    device_.reset();
}

bool UinputKeyBackend::write(const KeyPlan& plan) {
    KeyEventWriter& writer = *device_;
    bool ok = true;
    const auto key = [&](std::uint32_t keycode, std::int32_t value) {
        ok = ok && writer.write(EV_KEY, evdevCode(keycode), value) &&
             writer.write(EV_SYN, SYN_REPORT, 0);
    };
    for (const std::uint32_t modifier : plan.modifiers) key(modifier, 1);
    key(plan.keycode, 1);
    key(plan.keycode, 0);
    for (auto modifier = plan.modifiers.rbegin(); modifier != plan.modifiers.rend(); ++modifier)
        key(*modifier, 0);
    return ok;
}

void UinputKeyBackend::press(const KeyPlan& plan) {
    if (failed_ || !device_) return;
    if (write(plan)) return;
    // The device is gone (the compositor or udev dropped it, the node was revoked): make a new
    // one, once, and press the key again on it.
    device_.reset();
    if (!remade_) {
        remade_ = true;
        auto made = options_.openDevice(uinputDeviceKeys(planner_.get()));
        if (made) {
            device_ = std::move(*made);
            options_.sleep(kDeviceSettleTime);
            if (write(plan)) return;
            fail("the new virtual keyboard did not take events either");
            return;
        }
        fail(made.reason());
        return;
    }
    fail("the virtual keyboard stopped taking events");
}

void UinputKeyBackend::pressCharacter(char32_t scalar) {
    if (!planner_) {
        if (reportedMissing_.insert(scalar).second && options_.warn)
            options_.warn("cannot type " + describeScalar(scalar) + ": no keyboard layout");
        return;
    }
    const auto plan = planner_->planCharacter(scalar);
    if (!plan) {
        // A virtual keyboard can only press keys the layout has; there is no spare key to remap.
        if (reportedMissing_.insert(scalar).second && options_.warn)
            options_.warn("cannot type " + describeScalar(scalar) + ": " + plan.reason());
        return;
    }
    press(*plan);
}

void UinputKeyBackend::pressKey(NamedKey key) {
    const bool enter = key == NamedKey::returnKey;
    if (planner_) {
        if (const auto plan = planner_->planKeysym(keysymOf(key))) {
            press(*plan);
            return;
        }
    }
    // Return and Tab sit on the same keys in every layout.
    press(KeyPlan{(enter ? KEY_ENTER : KEY_TAB) + kEvdevKeycodeOffset, {}});
}

void UinputKeyBackend::pause(std::chrono::microseconds duration) {
    options_.sleep(duration);
}

KeyPlannerSource desktopKeyPlanners(std::string displayName) {
    struct Layouts {
        std::string displayName;
#if VANTARI_WITH_X11
        std::unique_ptr<X11Keyboard> xwayland;
#endif
        std::shared_ptr<const KeyPlanner> fallback;
    };
    auto layouts = std::make_shared<Layouts>();
    layouts->displayName = std::move(displayName);
    return [layouts]() -> std::shared_ptr<const KeyPlanner> {
#if VANTARI_WITH_X11
        // XWayland follows the layout the compositor applies, including the user's changes.
        const char* display = std::getenv("DISPLAY");
        if (!layouts->displayName.empty() || (display && *display)) {
            if (!layouts->xwayland || !layouts->xwayland->refresh()) {
                layouts->xwayland.reset();
                if (auto opened = X11Keyboard::open(layouts->displayName))
                    layouts->xwayland = std::move(*opened);
            }
            if (layouts->xwayland) return layouts->xwayland->planner();
        }
#endif
        if (!layouts->fallback) {
            auto keymap = compileKeymap(systemKeyLayout());
            if (!keymap) keymap = compileKeymap({"", "", "us", "", ""});
            if (keymap) layouts->fallback = std::make_shared<KeyPlanner>(std::move(*keymap));
        }
        return layouts->fallback;
    };
}

std::shared_ptr<UinputKeyBackend> makeUinputKeyBackend(WarningSink warn) {
    UinputKeyBackendOptions options;
    options.warn = std::move(warn);
    auto backend = std::make_shared<UinputKeyBackend>(desktopKeyPlanners(), std::move(options));
    backend->start();
    return backend;
}

}  // namespace vantari
