// Where the settings live: the user's values over the administrator's, over defaults that are
// registered at start and never written; read by type. An interface, so that Settings is
// tested over any store.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "common/outcome.h"

namespace vantari {

class DefaultsStore {
public:
    using Value = std::variant<std::string, std::int64_t, bool>;

    virtual ~DefaultsStore() = default;

    // Answers reads of keys that hold no stored value. Never persisted.
    virtual void registerDefaults(const std::map<std::string, Value>& defaults) = 0;

    // The stored text, else the registered default, else nothing. A stored number or
    // boolean reads as its text form.
    virtual std::optional<std::string> stringForKey(std::string_view key) const = 0;
    // The stored integer, else the registered default, else 0. Text that is not a whole
    // number reads 0 ("true" reads 1).
    virtual std::int64_t integerForKey(std::string_view key) const = 0;
    // The stored boolean, else the registered default, else false. True only for
    // true/yes/1 in any case, or a non-zero number.
    virtual bool boolForKey(std::string_view key) const = 0;

    // Each write replaces the stored value and keeps every other key of the store. A failure
    // says why the value will not be kept (the store may still answer it until the process
    // ends, or not at all).
    virtual Outcome setString(std::string_view key, std::string_view value) = 0;
    virtual Outcome setInteger(std::string_view key, std::int64_t value) = 0;
    virtual Outcome setBool(std::string_view key, bool value) = 0;

    // Where an administrator locked `key` (a file name), so that it cannot be changed; nothing
    // when it is not locked.
    virtual std::optional<std::string> lockedBy(std::string_view key) const = 0;

    // Between the two, a store over files may look at each file once and answer every read from
    // that look: a scan reads a dozen keys on the main thread before its first key goes out, and
    // each look at a file is a system call. Calls nest; a write is read back at once.
    virtual void beginReadingTogether() {}
    virtual void endReadingTogether() {}

    // Writes out anything held back, before quit or logout: values written at once whose
    // write failed are tried once more. The failure names the keys that stay unsaved.
    virtual Outcome synchronize() = 0;
};

}  // namespace vantari
