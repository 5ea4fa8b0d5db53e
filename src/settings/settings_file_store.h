// The defaults store over INI files: the user's own file
// ($XDG_CONFIG_HOME/Vantari/Vantari.conf) over the administrator's files (Vantari/Vantari.conf
// in each of $XDG_CONFIG_DIRS, /etc/xdg by default), over the registered defaults.
//
// Keys live in the General section. A key's value comes from the user's file, else from the
// first system file that has it, else from the registered defaults. A system file may lock
// keys with "locked=<key>,<key>" in its [Administrator] section: a locked key ignores the
// user's file and cannot be written. Writes go to the user's file at once, atomically, and
// change only the written key's line (comments and other content stay). A write that fails
// still holds for this process and is saved with the next write that succeeds, or at the
// latest by synchronize.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "settings/defaults_store.h"
#include "settings/ini_document.h"

namespace vantari {

class SettingsFileStore final : public DefaultsStore {
public:
    struct Files {
        Expected<std::string> user;       // a failure: no user file (every write fails with it)
        std::vector<std::string> system;  // most important first
    };
    // The files of this session, from the XDG base directories.
    static Files standardFiles();

    explicit SettingsFileStore(Files files);
    // A store over one user file and no system files.
    explicit SettingsFileStore(std::string userFile);

    const Expected<std::string>& userFile() const { return files_.user; }

    void registerDefaults(const std::map<std::string, Value>& defaults) override;
    std::optional<std::string> stringForKey(std::string_view key) const override;
    std::int64_t integerForKey(std::string_view key) const override;
    bool boolForKey(std::string_view key) const override;
    Outcome setString(std::string_view key, std::string_view value) override;
    Outcome setInteger(std::string_view key, std::int64_t value) override;
    Outcome setBool(std::string_view key, bool value) override;
    std::optional<std::string> lockedBy(std::string_view key) const override;
    void beginReadingTogether() override;
    void endReadingTogether() override;
    Outcome synchronize() override;

private:
    // A file read once and read again only when it changed on disk.
    struct CachedFile {
        std::string path;
        bool known = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1;
        timespec modified{};
        IniDocument document;
        std::uint64_t lookedAtIn = 0;  // the reading together it was looked at in; 0: none
    };
    const IniDocument& load(CachedFile& file) const;
    std::optional<std::string> storedText(std::string_view key) const;
    Outcome store(std::string_view key, std::string_view text);
    // Writes every held-back value into the user's file.
    Outcome writeUnsaved();

    Files files_;
    mutable CachedFile user_;
    mutable std::vector<CachedFile> system_;
    std::map<std::string, Value, std::less<>> registered_;
    std::map<std::string, std::string, std::less<>> unsaved_;  // written, not yet on disk
    int readingTogether_ = 0;                                  // nesting depth
    std::uint64_t readingRound_ = 0;  // counts the outermost readings together
};

}  // namespace vantari
