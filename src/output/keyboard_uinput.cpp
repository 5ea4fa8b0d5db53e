#include "output/keyboard_uinput.h"

#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstdio>
#include <thread>

namespace vantari {
namespace {

std::string describe(char32_t scalar) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(scalar));
    return text;
}

}  // namespace

UinputKeyBackend::UinputKeyBackend(std::shared_ptr<const UinputKeyPlanner> planner,
                                   UinputKeyBackendOptions options)
    : planner_(std::move(planner)), options_(std::move(options)) {
    if (!options_.openDevice) {
        const std::string path = options_.uinputPath;
        options_.openDevice = [path](const std::vector<std::uint16_t>& keys, std::string& whyNot) {
            return createUinputKeyboard(path, keys, whyNot);
        };
    }
    if (!options_.sleep) {
        options_.sleep = [](std::chrono::microseconds duration) {
            std::this_thread::sleep_for(duration);
        };
    }
    if (!options_.warn) {
        options_.warn = [](const std::string& message) {
            std::fprintf(stderr, "vantari: %s\n", message.c_str());
        };
    }
}

UinputKeyBackend::~UinputKeyBackend() = default;

bool UinputKeyBackend::isTrusted() {
    return device_ || uinputWritable(options_.uinputPath);
}

KeyEventWriter* UinputKeyBackend::device() {
    if (!device_ && planner_) {
        std::string whyNot;
        device_ = options_.openDevice(planner_->usedKeys(), whyNot);
        if (!device_) {
            if (!reportedDeviceFailure_) options_.warn("cannot type: " + whyNot);
            reportedDeviceFailure_ = true;
            return nullptr;
        }
        // Until the compositor has opened the new device, what is written to it is lost.
        options_.sleep(kDeviceSettleTime);
    }
    return device_.get();
}

void UinputKeyBackend::press(const KeyPlan& plan) {
    KeyEventWriter* writer = device();
    if (!writer) return;
    const auto key = [writer](std::uint16_t code, std::int32_t value) {
        writer->write(EV_KEY, code, value);
        writer->write(EV_SYN, SYN_REPORT, 0);
    };
    for (const std::uint16_t modifier : plan.modifiers) key(modifier, 1);
    key(plan.key, 1);
    key(plan.key, 0);
    for (auto modifier = plan.modifiers.rbegin(); modifier != plan.modifiers.rend(); ++modifier)
        key(*modifier, 0);
}

void UinputKeyBackend::pressCharacter(char32_t scalar) {
    const auto plan = planner_ ? planner_->planCharacter(scalar) : std::nullopt;
    if (!plan) {
        // A virtual keyboard can only press keys the layout has; there is no spare key to remap.
        if (reportedMissing_.insert(scalar).second)
            options_.warn("no key of the keyboard layout types " + describe(scalar) +
                          "; it is left out");
        return;
    }
    press(*plan);
}

void UinputKeyBackend::pressKey(NamedKey key) {
    const auto plan =
        planner_ ? planner_->planKeysym(key == NamedKey::returnKey ? XKB_KEY_Return : XKB_KEY_Tab)
                 : std::nullopt;
    // Return and Tab sit on the same keys in every layout.
    press(plan.value_or(KeyPlan{
        key == NamedKey::returnKey ? std::uint16_t{KEY_ENTER} : std::uint16_t{KEY_TAB}, {}}));
}

void UinputKeyBackend::pause(std::chrono::microseconds duration) {
    options_.sleep(duration);
}

std::shared_ptr<UinputKeyBackend> makeUinputKeyBackend() {
    std::string whyNot;
    std::shared_ptr<const UinputKeyPlanner> planner =
        UinputKeyPlanner::create(systemKeyLayout(), whyNot);
    if (!planner) {
        std::fprintf(stderr, "vantari: %s; typing with the us layout\n", whyNot.c_str());
        planner = UinputKeyPlanner::create({"", "", "us", "", ""}, whyNot);
    }
    return std::make_shared<UinputKeyBackend>(std::move(planner));
}

}  // namespace vantari
