/*
 * Implements the layered defaults store over INI files. A read takes this process's held-back
 * writes and the user's file unless an administrator's file locks the key, then each system file
 * in order, then the registered defaults. Each file sits in a CachedFile that is parsed again only
 * when stat shows a change, and within a reading together it is looked at once per round. Writes
 * go through store, which refuses locked keys, holds the value in unsaved_, and rewrites the
 * user's file from its current disk content; only a write that succeeds empties unsaved_.
 */
#include "settings/settings_file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/atomic_file.h"
#include "common/file_descriptor.h"
#include "common/text.h"
#include "common/xdg_dirs.h"

namespace vantari {

namespace {

constexpr std::string_view kGeneral = IniDocument::kGeneral;
constexpr std::string_view kAdministrator = "Administrator";
constexpr std::string_view kLockedKey = "locked";
// Appended directly to each XDG directory, hence the leading slash.
constexpr char kRelativePath[] = "/Vantari/Vantari.conf";

// The whole content of a regular file; "" when there is no file. Never blocks on a FIFO.
Expected<std::string> readRegularFile(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.valid()) {
        // A missing file is not an error: a user who never saved anything simply has no file, and
        // it reads as empty.
        if (errno == ENOENT) return std::string();
        return Expected<std::string>::failure(errnoText(path));
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return Expected<std::string>::failure(errnoText(path));
    if (!S_ISREG(info.st_mode))
        return Expected<std::string>::failure(path + " is not a regular file");
    std::string content;
    char buffer[65536];
    // Reads until read returns 0 and retries on EINTR; any other error fails the whole read
    // instead of returning part of the content.
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Expected<std::string>::failure(errnoText(path));
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    return content;
}

// Turns a registered default into the text a stored value would have, so integerForKey and
// boolForKey parse both alike: 5 gives "5" and true gives "true".
std::string textOf(const DefaultsStore::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    return std::get<bool>(value) ? "true" : "false";
}

// Allows surrounding whitespace (whatever trim removes) and one leading '+', which from_chars
// alone refuses. Trailing characters, empty text or a value beyond int64 give nullopt. Example: "
// +42 " gives 42, while "42x" and "+" give nothing.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return number;
}

}  // namespace

SettingsFileStore::Files SettingsFileStore::standardFiles() {
    Files files{Expected<std::string>::failure(""), {}};
    auto configHome = xdg::configHome();
    // Without a config home, reads still use the system files and the defaults, but every write
    // fails with this reason.
    files.user = configHome ? Expected<std::string>(*configHome + kRelativePath)
                            : Expected<std::string>::failure("no folder for the settings file: " +
                                                             configHome.reason());
    // The order of configDirs is kept, so the first directory's file wins in storedText and
    // lockedBy.
    for (const std::string& dir : xdg::configDirs()) files.system.push_back(dir + kRelativePath);
    return files;
}

SettingsFileStore::SettingsFileStore(Files files) : files_(std::move(files)) {
    // Without a user file, user_.path stays empty, and load reads that as an empty document.
    if (files_.user) user_.path = *files_.user;
    for (const std::string& path : files_.system) {
        system_.emplace_back();
        system_.back().path = path;
    }
}

SettingsFileStore::SettingsFileStore(std::string userFile)
    : SettingsFileStore(Files{std::move(userFile), {}}) {}

const IniDocument& SettingsFileStore::load(CachedFile& file) const {
    // Within a reading together, a file already looked at in this round is returned without stat,
    // so all reads of one scan see the same content. lookedAtIn 0 never matches, because the first
    // round is 1.
    if (readingTogether_ > 0) {
        if (file.lookedAtIn == readingRound_) return file.document;
        file.lookedAtIn = readingRound_;
    }
    struct stat info {};
    // A missing path or a failed stat drops the cache (known=false), so a file that reappears is
    // read afresh.
    if (file.path.empty() || ::stat(file.path.c_str(), &info) != 0) {
        file.known = false;
        file.document = IniDocument();
        return file.document;
    }
    // A change to any of these fields triggers a reparse; a rewrite that keeps all of them is not
    // seen.
    const bool same = file.known && info.st_dev == file.device && info.st_ino == file.inode &&
                      info.st_size == file.size && info.st_mtim.tv_sec == file.modified.tv_sec &&
                      info.st_mtim.tv_nsec == file.modified.tv_nsec;
    if (same) return file.document;
    // An unreadable file reads as an empty one: every key falls back to the next layer.
    const auto content = readRegularFile(file.path);
    file.document = IniDocument(content ? *content : std::string());
    file.known = true;
    // The stat taken before the read is what gets recorded, so a change that lands between stat
    // and read is caught by the next load.
    file.device = info.st_dev;
    file.inode = info.st_ino;
    file.size = info.st_size;
    file.modified = info.st_mtim;
    return file.document;
}

// Splits each system file's [Administrator] locked value at commas and compares each trimmed piece
// with key. The first file that lists the key is named. Example: "padWidth , prefix" locks
// "prefix".
std::optional<std::string> SettingsFileStore::lockedBy(std::string_view key) const {
    for (CachedFile& file : system_) {
        const auto locked = load(file).value(kAdministrator, kLockedKey);
        if (!locked) continue;
        std::string_view rest = *locked;
        while (!rest.empty()) {
            const auto comma = rest.find(',');
            if (trim(rest.substr(0, comma)) == key) return file.path;
            // npos means the last piece has just been compared.
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
    return std::nullopt;
}

std::optional<std::string> SettingsFileStore::storedText(std::string_view key) const {
    // A lock skips both the held-back writes and the user's file, so the system files decide even
    // after the user set a value. unsaved_ comes first because it holds writes not yet on disk.
    if (!lockedBy(key)) {
        if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
        if (auto value = load(user_).value(kGeneral, key)) return value;
    }
    for (CachedFile& file : system_) {
        if (auto value = load(file).value(kGeneral, key)) return value;
    }
    return std::nullopt;
}

void SettingsFileStore::registerDefaults(const std::map<std::string, Value>& defaults) {
    // Later registrations overwrite earlier ones key by key; keys they don't name are kept.
    for (const auto& [key, value] : defaults) registered_[key] = value;
}

std::optional<std::string> SettingsFileStore::stringForKey(std::string_view key) const {
    if (auto text = storedText(key)) return text;
    if (auto it = registered_.find(key); it != registered_.end()) return textOf(it->second);
    return std::nullopt;
}

// A missing key or unparsable text gives 0. "true" gives 1, while "false" gives 0 through the
// failed parse.
std::int64_t SettingsFileStore::integerForKey(std::string_view key) const {
    const auto text = stringForKey(key);
    if (!text) return 0;
    if (*text == "true") return 1;
    return wholeNumber(*text).value_or(0);
}

// Gives true for a case-insensitive "true" or "yes", or for text that strtod reads whole as a
// finite nonzero number. "YES", "1" and "0.5" give true; "false", "0", "on", "nan" and "" give
// false.
bool SettingsFileStore::boolForKey(std::string_view key) const {
    const auto stored = stringForKey(key);
    if (!stored) return false;
    const std::string text(trim(*stored));
    if (::strcasecmp(text.c_str(), "true") == 0 || ::strcasecmp(text.c_str(), "yes") == 0)
        return true;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(number) &&
           number != 0.0;
}

Outcome SettingsFileStore::store(std::string_view key, std::string_view text) {
    // A locked key is refused before anything is held, so a locked value never lingers in
    // unsaved_.
    if (const auto file = lockedBy(key))
        return Outcome::failure("locked by the administrator in " + *file);
    // Held until a write succeeds: the choice applies now, and is saved with the next write
    // that works.
    unsaved_.insert_or_assign(std::string(key), std::string(text));
    return writeUnsaved();
}

Outcome SettingsFileStore::writeUnsaved() {
    if (!files_.user) return Outcome::failure(files_.user.reason());
    // Read afresh: what another program wrote since is kept.
    const auto current = readRegularFile(user_.path);
    if (!current) return Outcome::failure(current.reason());
    IniDocument document(*current);
    // Every held value is written, not only the newest, so earlier writes that failed are saved
    // along with this one.
    for (const auto& [unsavedKey, unsavedText] : unsaved_)
        document.setValue(kGeneral, unsavedKey, unsavedText);
    const std::string updated = document.text();
    // Skips the write when the file would not change, for example when the stored value is already
    // on disk.
    Outcome written =
        updated == *current ? Outcome::success() : replaceFileAtomically(user_.path, updated);
    if (written) unsaved_.clear();
    // The next read looks at the file again, even within a reading together.
    user_.lookedAtIn = 0;
    return written;
}

void SettingsFileStore::beginReadingTogether() {
    // Only the outermost begin starts a new round, so nested readings share the outer round's
    // snapshot.
    if (readingTogether_++ == 0) ++readingRound_;
}

void SettingsFileStore::endReadingTogether() {
    // An unmatched end is ignored instead of driving the depth below zero.
    if (readingTogether_ > 0) --readingTogether_;
}

Outcome SettingsFileStore::setString(std::string_view key, std::string_view value) {
    return store(key, value);
}

Outcome SettingsFileStore::setInteger(std::string_view key, std::int64_t value) {
    // Stored as decimal text, which integerForKey reads back through wholeNumber.
    return store(key, std::to_string(value));
}

Outcome SettingsFileStore::setBool(std::string_view key, bool value) {
    return store(key, value ? "true" : "false");
}

// Every write that worked is on disk already; what failed gets its last try.
Outcome SettingsFileStore::synchronize() {
    if (unsaved_.empty()) return Outcome::success();
    const Outcome written = writeUnsaved();
    // On success, writeUnsaved has already emptied unsaved_.
    if (written) return written;
    std::string keys;
    // Names every held key in key order, for example "not kept: enabled, prefix (reason)".
    for (const auto& entry : unsaved_) keys += (keys.empty() ? "" : ", ") + entry.first;
    return Outcome::failure("not kept: " + keys + " (" + written.reason() + ")");
}

}  // namespace vantari
