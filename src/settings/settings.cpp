#include "settings/settings.h"

#include <algorithm>
#include <string>

namespace vantari {

std::string_view Settings::keyName(Key key) {
    switch (key) {
        case Key::byteOrder:
            return "byteOrder";
        case Key::terminator:
            return "terminator";
        case Key::padWidth:
            return "padWidth";
        case Key::enabled:
            return "enabled";
        case Key::beepOnScan:
            return "beepOnScan";
    }
    return "";
}

Settings::Settings(DefaultsStore& store) : store_(store) {
    store_.registerDefaults({
        {std::string(keyName(Key::byteOrder)), std::string(rawValue(ByteOrder::normal))},
        {std::string(keyName(Key::terminator)), std::string(rawValue(Terminator::enter))},
        {std::string(keyName(Key::padWidth)), std::int64_t{0}},
        {std::string(keyName(Key::enabled)), true},
        {std::string(keyName(Key::beepOnScan)), true},
    });
}

ByteOrder Settings::order() const {
    return byteOrderFromRawValue(store_.stringForKey(keyName(Key::byteOrder)).value_or(""))
        .value_or(ByteOrder::normal);
}

Outcome Settings::setOrder(ByteOrder order) {
    return store_.setString(keyName(Key::byteOrder), rawValue(order));
}

Terminator Settings::terminator() const {
    return terminatorFromRawValue(store_.stringForKey(keyName(Key::terminator)).value_or(""))
        .value_or(Terminator::enter);
}

Outcome Settings::setTerminator(Terminator terminator) {
    return store_.setString(keyName(Key::terminator), rawValue(terminator));
}

std::int64_t Settings::padWidth() const {
    return std::min(store_.integerForKey(keyName(Key::padWidth)), kMaxPadWidth);
}

Outcome Settings::setPadWidth(std::int64_t width) {
    return store_.setInteger(keyName(Key::padWidth), width);
}

bool Settings::enabled() const {
    return store_.boolForKey(keyName(Key::enabled));
}
Outcome Settings::setEnabled(bool enabled) {
    return store_.setBool(keyName(Key::enabled), enabled);
}

bool Settings::beepOnScan() const {
    return store_.boolForKey(keyName(Key::beepOnScan));
}
Outcome Settings::setBeepOnScan(bool beep) {
    return store_.setBool(keyName(Key::beepOnScan), beep);
}

namespace {
constexpr std::string_view kPortalRestoreTokenKey = "portalRestoreToken";
}  // namespace

std::string Settings::portalRestoreToken() const {
    return store_.stringForKey(kPortalRestoreTokenKey).value_or("");
}
Outcome Settings::setPortalRestoreToken(std::string_view token) {
    return store_.setString(kPortalRestoreTokenKey, token);
}

std::optional<std::string> Settings::lockedBy(Key key) const {
    return store_.lockedBy(keyName(key));
}

void Settings::synchronize() {
    store_.synchronize();
}

}  // namespace vantari
