#include "settings/settings.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/text.h"
#include "format/affix.h"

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
        case Key::numberFormat:
            return "numberFormat";
        case Key::hexCase:
            return "hexCase";
        case Key::hexSeparator:
            return "hexSeparator";
        case Key::facilitySeparator:
            return "facilitySeparator";
        case Key::prefix:
            return "prefix";
        case Key::suffix:
            return "suffix";
        case Key::skipRandomUids:
            return "skipRandomUids";
    }
    return "";
}

Settings::Settings(DefaultsStore& store)
    : store_(store), badValueReporter_([](std::string_view line) {
          std::fprintf(stderr, "Vantari: %.*s\n", static_cast<int>(line.size()), line.data());
      }) {
    store_.registerDefaults({
        {std::string(keyName(Key::byteOrder)), std::string(rawValue(ByteOrder::normal))},
        {std::string(keyName(Key::terminator)), std::string(rawValue(Terminator::enter))},
        {std::string(keyName(Key::padWidth)), std::int64_t{0}},
        {std::string(keyName(Key::enabled)), true},
        {std::string(keyName(Key::beepOnScan)), true},
        {std::string(keyName(Key::numberFormat)), std::string(rawValue(NumberFormat::decimal))},
        {std::string(keyName(Key::hexCase)), std::string(rawValue(HexCase::upper))},
        {std::string(keyName(Key::hexSeparator)), std::string(rawValue(HexSeparator::none))},
        {std::string(keyName(Key::facilitySeparator)),
         std::string(rawValue(FacilitySeparator::comma))},
        {std::string(keyName(Key::prefix)), std::string()},
        {std::string(keyName(Key::suffix)), std::string()},
        {std::string(keyName(Key::skipRandomUids)), false},
    });
}

void Settings::setBadValueReporter(std::function<void(std::string_view line)> reporter) {
    badValueReporter_ = std::move(reporter);
}

void Settings::reportBadValue(Key key, const std::string& value, std::string_view why) const {
    // Values are read afresh at every use: say it once, not at every scan.
    const std::string name(keyName(key));
    if (!reportedBadValues_.insert(name + '=' + value).second || !badValueReporter_) return;
    // The value comes from a file anyone may have edited: one line, no terminal controls.
    badValueReporter_("settings: " + name + "=" + oneLine(value) + " " + std::string(why));
}

template <class T, class Parse>
T Settings::readChoice(Key key, Parse parse, T fallback) const {
    const std::string stored = store_.stringForKey(keyName(key)).value_or("");
    if (const std::optional<T> value = parse(stored)) return *value;
    reportBadValue(key, stored, "is not one of the known values; using the default");
    return fallback;
}

std::string Settings::readAffix(Key key) const {
    std::string stored = store_.stringForKey(keyName(key)).value_or("");
    const Outcome usable = checkAffix(stored);
    if (usable) return stored;
    reportBadValue(key, stored, "cannot be typed (" + usable.reason() + "); typing nothing there");
    return {};
}

ByteOrder Settings::order() const {
    return readChoice(Key::byteOrder, byteOrderFromRawValue, ByteOrder::normal);
}

Outcome Settings::setOrder(ByteOrder order) {
    return store_.setString(keyName(Key::byteOrder), rawValue(order));
}

Terminator Settings::terminator() const {
    return readChoice(Key::terminator, terminatorFromRawValue, Terminator::enter);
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

NumberFormat Settings::numberFormat() const {
    return readChoice(Key::numberFormat, numberFormatFromRawValue, NumberFormat::decimal);
}
Outcome Settings::setNumberFormat(NumberFormat format) {
    return store_.setString(keyName(Key::numberFormat), rawValue(format));
}

HexCase Settings::hexCase() const {
    return readChoice(Key::hexCase, hexCaseFromRawValue, HexCase::upper);
}
Outcome Settings::setHexCase(HexCase hexCase) {
    return store_.setString(keyName(Key::hexCase), rawValue(hexCase));
}

HexSeparator Settings::hexSeparator() const {
    return readChoice(Key::hexSeparator, hexSeparatorFromRawValue, HexSeparator::none);
}
Outcome Settings::setHexSeparator(HexSeparator separator) {
    return store_.setString(keyName(Key::hexSeparator), rawValue(separator));
}

FacilitySeparator Settings::facilitySeparator() const {
    return readChoice(Key::facilitySeparator, facilitySeparatorFromRawValue,
                      FacilitySeparator::comma);
}
Outcome Settings::setFacilitySeparator(FacilitySeparator separator) {
    return store_.setString(keyName(Key::facilitySeparator), rawValue(separator));
}

NumberStyle Settings::numberStyle() const {
    NumberStyle style;
    style.format = numberFormat();
    style.order = order();
    style.padWidth = padWidth();
    style.hexCase = hexCase();
    style.hexSeparator = hexSeparator();
    style.facilitySeparator = facilitySeparator();
    return style;
}

std::string Settings::prefix() const {
    return readAffix(Key::prefix);
}
Outcome Settings::setPrefix(std::string_view text) {
    if (Outcome usable = checkAffix(text); !usable) return usable;
    return store_.setString(keyName(Key::prefix), text);
}

std::string Settings::suffix() const {
    return readAffix(Key::suffix);
}
Outcome Settings::setSuffix(std::string_view text) {
    if (Outcome usable = checkAffix(text); !usable) return usable;
    return store_.setString(keyName(Key::suffix), text);
}

bool Settings::skipRandomUids() const {
    return store_.boolForKey(keyName(Key::skipRandomUids));
}
Outcome Settings::setSkipRandomUids(bool skip) {
    return store_.setBool(keyName(Key::skipRandomUids), skip);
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
