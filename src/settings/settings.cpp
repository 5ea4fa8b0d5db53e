/*
 * Reads and writes the program's settings through a DefaultsStore, by names taken from kKeyNames
 * in the order of Settings::Key. The constructor registers a default for every key except
 * readerBeep, so most reads always find some text. Each typed read parses the stored text afresh
 * on every call; when it cannot use it, it falls back to a default and reports the value once
 * through the reporter, which prints to stderr until setReporter replaces it. Writes go straight
 * to the store and pass its Outcome back.
 */
#include "settings/settings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/text.h"
#include "format/affix.h"
#include "format/utf8.h"

namespace vantari {

namespace {
// Indexed by Settings::Key: the names in the settings file.
constexpr std::string_view kKeyNames[] = {
    "byteOrder",    "terminator",     "padWidth",       "enabled",           "beepOnScan",
    "numberFormat", "hexCase",        "hexSeparator",   "facilitySeparator", "prefix",
    "suffix",       "skipRandomUids", "ignoredReaders", "sameCardPause",     "readerBeep",
};
// A Key without a name, or a name without a Key, stops the build, so keyName and locks can index
// this table by the key's number.
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Settings::Key::readerBeep) + 1,
              "one name per key, in the order of Settings::Key");
}  // namespace

std::string_view Settings::keyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    // A number outside the table gives an empty name instead of reading past its end.
    return index < std::size(kKeyNames) ? kKeyNames[index] : std::string_view();
}

Settings::Settings(DefaultsStore& store)
    : store_(store), reporter_([](std::string_view line) {
          std::fprintf(stderr, "Vantari: %.*s\n", static_cast<int>(line.size()), line.data());
      }) {
    // Registered before any read, so an unset choice reads its default text instead of "" and is
    // not reported as bad.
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
        {std::string(keyName(Key::ignoredReaders)), std::string()},
        {std::string(keyName(Key::sameCardPause)), std::int64_t{0}},
        // readerBeep has no default: unset leaves the readers as they are.
    });
}

void Settings::setReporter(std::function<void(std::string_view line)> reporter) {
    reporter_ = std::move(reporter);
}

namespace {

// How much of an unreadable value a line quotes back: enough to find it in the file, however
// large the value is.
constexpr std::size_t kQuotedCharacters = 40;

// The start of `value` (whole characters), with how long it is when that is not all of it.
std::string excerpt(std::string_view value) {
    // No character takes more than four bytes, so these hold the first kQuotedCharacters.
    const std::size_t enough = kQuotedCharacters * 4;
    // Example: a 500-byte ASCII value decodes 160 characters, more than 40, so 40 are kept, then
    // an ellipsis and "(500 bytes)"; a 30-byte, 30-character value comes back whole.
    const std::vector<char32_t> start = decodeUtf8(value.substr(0, enough));
    if (value.size() <= enough && start.size() <= kQuotedCharacters) return std::string(value);
    std::string cut;
    for (std::size_t i = 0; i < kQuotedCharacters && i < start.size(); ++i)
        appendUtf8(cut, start[i]);
    return cut + "\u2026 (" + std::to_string(value.size()) + " bytes)";
}

}  // namespace

void Settings::reportBadValue(Key key, const std::string& value, std::string_view why) const {
    // Values are read afresh at every use: say it once, not at every scan.
    const std::string name(keyName(key));
    // Keyed by name and value together: the same bad value is reported once per Settings object,
    // while a different bad value for the same key is reported again.
    if (!reportedBadValues_.insert(name + '=' + value).second) return;
    // The value comes from a file anyone may have edited: one line, no terminal controls.
    report("settings: " + name + "=" + oneLine(excerpt(value)) + " " + std::string(why));
}

void Settings::report(const std::string& line) const {
    if (reporter_) reporter_(line);
}

template <class T, class Parse>
T Settings::readChoice(Key key, Parse parse, T fallback) const {
    // An absent key reads as empty text and goes to parse like any other; a value that parse
    // rejects yields fallback and one report.
    const std::string stored = store_.stringForKey(keyName(key)).value_or("");
    if (const std::optional<T> value = parse(stored)) return *value;
    reportBadValue(key, stored, "is not one of the known values; using the default");
    return fallback;
}

Outcome Settings::write(Key key, std::string_view text) {
    return store_.setString(keyName(key), text);
}

Outcome Settings::write(Key key, std::int64_t number) {
    return store_.setInteger(keyName(key), number);
}

Outcome Settings::write(Key key, bool on) {
    return store_.setBool(keyName(key), on);
}

Outcome Settings::writeAffix(Key key, std::string_view text) {
    if (Outcome usable = checkAffix(text); !usable) return usable;
    return write(key, text);
}

std::string Settings::readAffix(Key key) const {
    std::string stored = store_.stringForKey(keyName(key)).value_or("");
    const Outcome usable = checkAffix(stored);
    if (usable) return stored;
    // A stored affix that fails the check writeAffix applies reads as empty, so hand-edited text
    // that cannot be typed adds nothing there.
    reportBadValue(key, stored, "cannot be typed (" + usable.reason() + "); typing nothing there");
    return {};
}

ByteOrder Settings::order() const {
    return readChoice(Key::byteOrder, byteOrderFromRawValue, ByteOrder::normal);
}

Terminator Settings::terminator() const {
    return readChoice(Key::terminator, terminatorFromRawValue, Terminator::enter);
}

std::int64_t Settings::padWidth() const {
    const std::int64_t width = store_.integerForKey(keyName(Key::padWidth));
    // A width above kMaxPadWidth is clamped to it; the raw text is fetched again only to quote it,
    // because integerForKey has already turned it into a number.
    if (width <= kMaxPadWidth) return width;
    reportBadValue(Key::padWidth, store_.stringForKey(keyName(Key::padWidth)).value_or(""),
                   "is wider than any number (at most " + std::to_string(kMaxPadWidth) +
                       " digits); using " + std::to_string(kMaxPadWidth));
    return kMaxPadWidth;
}

bool Settings::enabled() const {
    return store_.boolForKey(keyName(Key::enabled));
}

bool Settings::beepOnScan() const {
    return store_.boolForKey(keyName(Key::beepOnScan));
}

NumberFormat Settings::numberFormat() const {
    return readChoice(Key::numberFormat, numberFormatFromRawValue, NumberFormat::decimal);
}

HexCase Settings::hexCase() const {
    return readChoice(Key::hexCase, hexCaseFromRawValue, HexCase::upper);
}

HexSeparator Settings::hexSeparator() const {
    return readChoice(Key::hexSeparator, hexSeparatorFromRawValue, HexSeparator::none);
}

FacilitySeparator Settings::facilitySeparator() const {
    return readChoice(Key::facilitySeparator, facilitySeparatorFromRawValue,
                      FacilitySeparator::comma);
}

// Six separate reads, each falling back and reporting on its own.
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

std::string Settings::suffix() const {
    return readAffix(Key::suffix);
}

bool Settings::skipRandomUids() const {
    return store_.boolForKey(keyName(Key::skipRandomUids));
}

namespace {

// Blanks around the number are allowed; anything else, empty text, or a number beyond int64 range
// gives nothing.
std::optional<std::int64_t> parseWholeNumber(std::string_view text) {
    text = trim(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

std::vector<std::string> Settings::ignoredReaders() const {
    const std::string stored = store_.stringForKey(keyName(Key::ignoredReaders)).value_or("");
    std::vector<std::string> names;
    std::size_t start = 0;
    // The loop runs once past the last comma, with comma clamped to the size, so the final part is
    // read; blank parts are dropped. Example: " a, ,b" gives "a" and "b", and empty text gives no
    // names.
    while (start <= stored.size()) {
        const std::size_t comma = std::min(stored.find(',', start), stored.size());
        const std::string_view name = trim(std::string_view(stored).substr(start, comma - start));
        if (!name.empty()) names.emplace_back(name);
        start = comma + 1;
    }
    return names;
}

Outcome Settings::setIgnoredReaders(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        // A comma would split the name on reading, so the whole write is refused; the other names
        // are trimmed and joined with ", ", the form ignoredReaders reads back.
        if (name.find(',') != std::string::npos)
            return Outcome::failure("a reader name with a comma cannot be stored: " +
                                    oneLine(name));
        if (trim(name).empty()) continue;
        if (!joined.empty()) joined += ", ";
        joined += trim(name);
    }
    return write(Key::ignoredReaders, joined);
}

std::chrono::seconds Settings::sameCardPause() const {
    // Parsed from the text rather than through integerForKey, so "5s" or "-1" is reported instead
    // of silently becoming 0. Example: " 7 " gives 7 seconds.
    const std::string stored = store_.stringForKey(keyName(Key::sameCardPause)).value_or("0");
    const std::optional<std::int64_t> seconds = parseWholeNumber(stored);
    if (!seconds || *seconds < 0) {
        reportBadValue(Key::sameCardPause, stored, "is not a number of seconds; typing every card");
        return std::chrono::seconds(0);
    }
    if (*seconds > kMaxSameCardPauseSeconds) {
        reportBadValue(
            Key::sameCardPause, stored,
            "is longer than " + std::to_string(kMaxSameCardPauseSeconds) + " seconds; using that");
        return std::chrono::seconds(kMaxSameCardPauseSeconds);
    }
    return std::chrono::seconds(*seconds);
}

std::optional<bool> Settings::readerBeep() const {
    const std::optional<std::string> stored = store_.stringForKey(keyName(Key::readerBeep));
    if (!stored) return std::nullopt;
    // No default is registered, so nullopt means unset; words compare in ASCII lower case, so
    // "YES" reads true.
    const std::string lower = asciiLower(trim(*stored));
    if (lower == "true" || lower == "yes" || lower == "1") return true;
    if (lower == "false" || lower == "no" || lower == "0") return false;
    reportBadValue(Key::readerBeep, *stored,
                   "is neither true nor false; leaving the readers as they are");
    return std::nullopt;
}

namespace {
// A name outside kKeyNames: locks never checks it and no default is registered, so an unset token
// reads as empty text.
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

std::map<Settings::Key, std::string> Settings::locks() const {
    std::map<Key, std::string> locked;
    // Walks every key by its number, which the static_assert keeps in step with the table;
    // unlocked keys are left out.
    for (std::size_t index = 0; index < std::size(kKeyNames); ++index) {
        const auto key = static_cast<Key>(index);
        if (auto file = lockedBy(key)) locked.emplace(key, std::move(*file));
    }
    return locked;
}

// Unlike the writes, a failure here is not returned; it goes only to the reporter.
void Settings::synchronize() {
    // The last chance to keep these choices: the line says which ones are lost.
    if (const Outcome written = store_.synchronize(); !written)
        report("settings: " + written.reason());
}

}  // namespace vantari
