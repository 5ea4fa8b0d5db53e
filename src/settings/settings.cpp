#include "settings/settings.h"

#include <string>

namespace vantari {

namespace {
constexpr std::string_view kByteOrderKey = "byteOrder";
constexpr std::string_view kTerminatorKey = "terminator";
constexpr std::string_view kPadWidthKey = "padWidth";
constexpr std::string_view kEnabledKey = "enabled";
constexpr std::string_view kBeepOnScanKey = "beepOnScan";
constexpr std::string_view kPortalRestoreTokenKey = "portalRestoreToken";
}  // namespace

Settings::Settings(DefaultsStore& store) : d(store) {
    d.registerDefaults({
        {std::string(kByteOrderKey), std::string(rawValue(ByteOrder::normal))},
        {std::string(kTerminatorKey), std::string(rawValue(Terminator::enter))},
        {std::string(kPadWidthKey), std::int64_t{0}},
        {std::string(kEnabledKey), true},
        {std::string(kBeepOnScanKey), true},
    });
}

ByteOrder Settings::order() const {
    return byteOrderFromRawValue(d.stringForKey(kByteOrderKey).value_or(""))
        .value_or(ByteOrder::normal);
}

void Settings::setOrder(ByteOrder order) { d.setString(kByteOrderKey, rawValue(order)); }

Terminator Settings::terminator() const {
    return terminatorFromRawValue(d.stringForKey(kTerminatorKey).value_or(""))
        .value_or(Terminator::enter);
}

void Settings::setTerminator(Terminator terminator) {
    d.setString(kTerminatorKey, rawValue(terminator));
}

std::int64_t Settings::padWidth() const { return d.integerForKey(kPadWidthKey); }
void Settings::setPadWidth(std::int64_t width) { d.setInteger(kPadWidthKey, width); }

bool Settings::enabled() const { return d.boolForKey(kEnabledKey); }
void Settings::setEnabled(bool enabled) { d.setBool(kEnabledKey, enabled); }

bool Settings::beepOnScan() const { return d.boolForKey(kBeepOnScanKey); }
void Settings::setBeepOnScan(bool beep) { d.setBool(kBeepOnScanKey, beep); }

std::string Settings::portalRestoreToken() const {
    return d.stringForKey(kPortalRestoreTokenKey).value_or("");
}
void Settings::setPortalRestoreToken(std::string_view token) {
    d.setString(kPortalRestoreTokenKey, token);
}

void Settings::synchronize() { d.synchronize(); }

}  // namespace vantari
