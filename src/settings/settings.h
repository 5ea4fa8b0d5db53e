// The user's five choices (and the desktop's consent token), read afresh from the defaults store at every use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "format/uid_format.h"
#include "output/terminator.h"
#include "settings/defaults_store.h"

namespace vantari {

class Settings {
public:
    // Registers the defaults with `store`, which must outlive this object.
    explicit Settings(DefaultsStore& store);

    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The process's one instance, over the user's standard store. Created on first use.
    static Settings& shared();

    ByteOrder order() const;  // key "byteOrder"; unreadable text gives normal
    void setOrder(ByteOrder order);

    Terminator terminator() const;  // key "terminator"; unreadable text gives enter
    void setTerminator(Terminator terminator);

    std::int64_t padWidth() const;  // key "padWidth"; any integer, unclamped
    void setPadWidth(std::int64_t width);

    bool enabled() const;  // key "enabled": type each scan
    void setEnabled(bool enabled);

    bool beepOnScan() const;  // key "beepOnScan"
    void setBeepOnScan(bool beep);

    // The desktop's token for restoring the remote-control consent without asking again; key
    // "portalRestoreToken", empty when there is none.
    std::string portalRestoreToken() const;
    void setPortalRestoreToken(std::string_view token);

    // Writes out anything the store has not yet persisted.
    void synchronize();

private:
    DefaultsStore& d;
};

}  // namespace vantari
