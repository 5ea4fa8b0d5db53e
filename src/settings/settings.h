// The user's choices, read afresh from the defaults store at every use (or once for a group of
// reads that go together, such as those of one scan).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/outcome.h"
#include "format/number_format.h"
#include "format/terminator.h"
#include "format/uid_format.h"
#include "settings/defaults_store.h"

namespace vantari {

class Settings {
public:
    // The widest zero fill read from the settings file. A UID has at most 64 bytes, whose
    // number has at most 155 digits; a wider fill would only type zeros (and a huge one would
    // exhaust memory or keep typing for minutes).
    static constexpr std::int64_t kMaxPadWidth = 160;

    enum class Key {
        byteOrder,
        terminator,
        padWidth,
        enabled,
        beepOnScan,
        numberFormat,
        hexCase,
        hexSeparator,
        facilitySeparator,
        prefix,
        suffix,
        skipRandomUids,
        ignoredReaders,
        sameCardPause,
        readerBeep,
    };
    static std::string_view keyName(Key key);

    // Registers the defaults with `store`, which must outlive this object.
    explicit Settings(DefaultsStore& store);

    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The process's one instance, over the user's standard store. Created on first use.
    static Settings& shared();

    // Each setter's failure says why the choice will not be kept.
    ByteOrder order() const;  // key "byteOrder"; unreadable text gives normal
    Outcome setOrder(ByteOrder order) { return write(Key::byteOrder, rawValue(order)); }

    Terminator terminator() const;  // key "terminator"; unreadable text gives enter
    Outcome setTerminator(Terminator terminator) {
        return write(Key::terminator, rawValue(terminator));
    }

    // Key "padWidth"; values above kMaxPadWidth read as kMaxPadWidth (reported once).
    std::int64_t padWidth() const;
    Outcome setPadWidth(std::int64_t width) { return write(Key::padWidth, width); }

    bool enabled() const;  // key "enabled": type each scan
    Outcome setEnabled(bool enabled) { return write(Key::enabled, enabled); }

    bool beepOnScan() const;  // key "beepOnScan"
    Outcome setBeepOnScan(bool beep) { return write(Key::beepOnScan, beep); }

    // Key "numberFormat"; unreadable text gives decimal, the number typed before it existed.
    NumberFormat numberFormat() const;
    Outcome setNumberFormat(NumberFormat format) {
        return write(Key::numberFormat, rawValue(format));
    }

    HexCase hexCase() const;  // key "hexCase"; unreadable text gives upper
    Outcome setHexCase(HexCase hexCase) { return write(Key::hexCase, rawValue(hexCase)); }

    HexSeparator hexSeparator() const;  // key "hexSeparator"; unreadable text gives none
    Outcome setHexSeparator(HexSeparator separator) {
        return write(Key::hexSeparator, rawValue(separator));
    }

    // Key "facilitySeparator"; unreadable text gives comma.
    FacilitySeparator facilitySeparator() const;
    Outcome setFacilitySeparator(FacilitySeparator separator) {
        return write(Key::facilitySeparator, rawValue(separator));
    }

    // Everything that decides the number: the format, its options, byte order and fill.
    NumberStyle numberStyle() const;

    // Keys "prefix" and "suffix": typed before and after the number. A stored text that
    // checkAffix refuses reads as empty; a setter refuses it with checkAffix's reason and
    // stores nothing.
    std::string prefix() const;
    Outcome setPrefix(std::string_view text) { return writeAffix(Key::prefix, text); }
    std::string suffix() const;
    Outcome setSuffix(std::string_view text) { return writeAffix(Key::suffix, text); }

    // Key "skipRandomUids": cards with a random UID are neither typed nor shown as a scan.
    bool skipRandomUids() const;
    Outcome setSkipRandomUids(bool skip) { return write(Key::skipRandomUids, skip); }

    // Key "ignoredReaders": the readers whose cards are not read, by their names without the
    // card service's numbers. Stored as one text, the names separated by commas (so an
    // administrator may also write QSettings' list syntax, a, b); names are trimmed, empty ones
    // dropped. The setter refuses a name with a comma in it, storing nothing.
    std::vector<std::string> ignoredReaders() const;
    Outcome setIgnoredReaders(const std::vector<std::string>& names);

    // The longest "same card again" pause read from the settings file.
    static constexpr std::int64_t kMaxSameCardPauseSeconds = 3600;
    // Key "sameCardPause": whole seconds during which a card that left is not typed again (0,
    // the default: typed every time). Unreadable or negative text gives 0 and a value above
    // kMaxSameCardPauseSeconds that limit, each with a line.
    std::chrono::seconds sameCardPause() const;
    Outcome setSameCardPause(std::chrono::seconds pause) {
        return write(Key::sameCardPause, static_cast<std::int64_t>(pause.count()));
    }

    // Key "readerBeep": whether the card reader itself beeps at each card, for readers that
    // can be told (not Vantari's scan sound, see beepOnScan). Empty while never chosen: the
    // readers are left as they are. Unreadable text reads as empty, with a line.
    std::optional<bool> readerBeep() const;
    Outcome setReaderBeep(bool beep) { return write(Key::readerBeep, beep); }

    // The desktop's token for restoring the remote-control consent without asking again; key
    // "portalRestoreToken", empty when there is none. Not a choice of the user's: no Key.
    std::string portalRestoreToken() const;
    Outcome setPortalRestoreToken(std::string_view token);

    // The administrator's file that locks `key`, when it is locked.
    std::optional<std::string> lockedBy(Key key) const;
    // The administrator's file for every locked key.
    std::map<Key, std::string> locks() const;

    // While the returned object lives, reads take the settings as they were at the first of them
    // (each file looked at once), and what this process writes is read back at once.
    class ReadingTogether {
    public:
        explicit ReadingTogether(DefaultsStore& store) : store_(&store) {
            store_->beginReadingTogether();
        }
        ~ReadingTogether() { store_->endReadingTogether(); }
        ReadingTogether(const ReadingTogether&) = delete;
        ReadingTogether& operator=(const ReadingTogether&) = delete;

    private:
        DefaultsStore* store_;
    };
    [[nodiscard]] ReadingTogether readTogether() const { return ReadingTogether(store_); }

    // Asks the store to write out what it holds back (see DefaultsStore::synchronize); when
    // that fails, one line to the reporter names the choices that are not kept.
    void synchronize();

    // Told, with a line a person can act on, once per key and value when a stored value
    // cannot be read and a default is used instead, and when synchronize loses choices.
    // Standard error until replaced.
    void setReporter(std::function<void(std::string_view line)> reporter);

private:
    // The stored text of `key` turned by `parse`, else `fallback` (reported once).
    template <class T, class Parse>
    T readChoice(Key key, Parse parse, T fallback) const;
    std::string readAffix(Key key) const;
    // Every setter ends here: the value in its stored form under `key`, written through.
    Outcome write(Key key, std::string_view text);
    Outcome write(Key key, std::int64_t number);
    Outcome write(Key key, bool on);
    // Refuses what checkAffix refuses, storing nothing.
    Outcome writeAffix(Key key, std::string_view text);
    void reportBadValue(Key key, const std::string& value, std::string_view why) const;
    void report(const std::string& line) const;

    DefaultsStore& store_;
    std::function<void(std::string_view)> reporter_;
    mutable std::set<std::string> reportedBadValues_;
};

}  // namespace vantari
