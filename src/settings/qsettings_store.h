// The user's defaults store: an INI file through QSettings (QtCore only) at
// $XDG_CONFIG_HOME/Vantari/Vantari.conf, keys in the General section, plus an in-memory
// layer of registered defaults that is never written.
#pragma once

#include <QSettings>
#include <QString>

#include <map>
#include <memory>

#include "settings/defaults_store.h"

namespace vantari {

class QSettingsStore final : public DefaultsStore {
public:
    // The file of the current user: $XDG_CONFIG_HOME (else ~/.config) + /Vantari/Vantari.conf.
    QSettingsStore();
    // A store over `filePath`, for tests and tools.
    explicit QSettingsStore(const QString& filePath);

    static QString standardFilePath();
    QString filePath() const;

    void registerDefaults(const std::map<std::string, Value>& defaults) override;
    std::optional<std::string> stringForKey(std::string_view key) const override;
    std::int64_t integerForKey(std::string_view key) const override;
    bool boolForKey(std::string_view key) const override;
    void setString(std::string_view key, std::string_view value) override;
    void setInteger(std::string_view key, std::int64_t value) override;
    void setBool(std::string_view key, bool value) override;
    void synchronize() override;

private:
    QVariant valueForKey(std::string_view key) const;
    void store(std::string_view key, const QVariant& value);

    std::unique_ptr<QSettings> file_;
    std::map<std::string, Value, std::less<>> registered_;
};

}  // namespace vantari
