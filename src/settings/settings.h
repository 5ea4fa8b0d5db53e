// The user's five choices, read afresh from the defaults store at every use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/outcome.h"
#include "format/uid_format.h"
#include "output/terminator.h"
#include "settings/defaults_store.h"

namespace vantari {

class Settings {
public:
    // The widest zero fill read from the settings file. A UID has at most 64 bytes, whose
    // number has at most 155 digits; a wider fill would only type zeros (and a huge one would
    // exhaust memory or keep typing for minutes).
    static constexpr std::int64_t kMaxPadWidth = 160;

    enum class Key { byteOrder, terminator, padWidth, enabled, beepOnScan };
    static std::string_view keyName(Key key);

    // Registers the defaults with `store`, which must outlive this object.
    explicit Settings(DefaultsStore& store);

    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The process's one instance, over the user's standard store. Created on first use.
    static Settings& shared();

    // Each setter's failure says why the choice will not be kept.
    ByteOrder order() const;  // key "byteOrder"; unreadable text gives normal
    Outcome setOrder(ByteOrder order);

    Terminator terminator() const;  // key "terminator"; unreadable text gives enter
    Outcome setTerminator(Terminator terminator);

    // Key "padWidth"; values above kMaxPadWidth read as kMaxPadWidth.
    std::int64_t padWidth() const;
    Outcome setPadWidth(std::int64_t width);

    bool enabled() const;  // key "enabled": type each scan
    Outcome setEnabled(bool enabled);

    bool beepOnScan() const;  // key "beepOnScan"
    Outcome setBeepOnScan(bool beep);

    // The desktop's token for restoring the remote-control consent without asking again; key
    // "portalRestoreToken", empty when there is none. Not a choice of the user's: no Key.
    std::string portalRestoreToken() const;
    Outcome setPortalRestoreToken(std::string_view token);

    // The administrator's file that locks `key`, when it is locked.
    std::optional<std::string> lockedBy(Key key) const;

    // Writes out anything the store has not yet persisted.
    void synchronize();

private:
    DefaultsStore& store_;
};

}  // namespace vantari
