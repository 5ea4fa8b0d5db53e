/*
 * Answers the store's reads from an INI file through QSettings, falling back to an in-memory map
 * of registered defaults that is never written to the file. Every read goes through valueForKey,
 * which asks the file first and turns a registered default into a QVariant only when the file
 * holds nothing; the typed reads then coerce whatever variant comes back. Every write goes through
 * store, which sets the value and syncs the file at once.
 */
#include "settings/qsettings_store.h"

#include <QDir>
#include <QStringList>
#include <QVariant>

namespace vantari {

namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Each alternative becomes a QVariant of matching type, so a registered number or boolean takes
// the LongLong or Bool branch of the typed reads below.
QVariant fromValue(const DefaultsStore::Value& value) {
    return std::visit([](const auto& v) -> QVariant {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) return toQString(v);
        else if constexpr (std::is_same_v<T, std::int64_t>) return QVariant::fromValue(qint64{v});
        else return QVariant(v);
    }, value);
}

// The INI reader turns "a, b" into a list; put such a value back together as it was written.
QString variantText(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

}  // namespace

QSettingsStore::QSettingsStore() : QSettingsStore(standardFilePath()) {}

QSettingsStore::QSettingsStore(const QString& filePath)
    : file_(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

// A relative XDG_CONFIG_HOME is ignored like an empty one; with it unset and a home of /home/u,
// the path is /home/u/.config/Vantari/Vantari.conf.
QString QSettingsStore::standardFilePath() {
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty() || !QDir::isAbsolutePath(configHome))
        configHome = QDir::homePath() + QStringLiteral("/.config");
    return configHome + QStringLiteral("/Vantari/Vantari.conf");
}

QString QSettingsStore::filePath() const { return file_->fileName(); }

void QSettingsStore::registerDefaults(const std::map<std::string, Value>& defaults) {
    for (const auto& [key, value] : defaults) registered_[key] = value;
}

QVariant QSettingsStore::valueForKey(std::string_view key) const {
    // Any value in the file shadows the default, even an empty string.
    const QVariant stored = file_->value(toQString(key));
    if (stored.isValid()) return stored;
    if (auto it = registered_.find(key); it != registered_.end()) return fromValue(it->second);
    return {};
}

std::optional<std::string> QSettingsStore::stringForKey(std::string_view key) const {
    const QVariant value = valueForKey(key);
    if (!value.isValid()) return std::nullopt;
    return variantText(value).toStdString();
}

// Values read back from the file are usually text and take the text path: trimmed, then parsed
// whole, so "12abc", empty text or an unset key gives 0.
std::int64_t QSettingsStore::integerForKey(std::string_view key) const {
    const QVariant value = valueForKey(key);
    switch (value.typeId()) {
        case QMetaType::Bool: return value.toBool() ? 1 : 0;
        case QMetaType::Int:
        case QMetaType::LongLong: return value.toLongLong();
        default: break;
    }
    bool ok = false;
    const qlonglong number = variantText(value).trimmed().toLongLong(&ok);
    return ok ? number : 0;
}

bool QSettingsStore::boolForKey(std::string_view key) const {
    const QVariant value = valueForKey(key);
    switch (value.typeId()) {
        case QMetaType::Bool: return value.toBool();
        case QMetaType::Int:
        case QMetaType::LongLong: return value.toLongLong() != 0;
        default: break;
    }
    const QString text = variantText(value).trimmed();
    if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 ||
        text.compare(QStringLiteral("yes"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && number != 0.0;
}

void QSettingsStore::store(std::string_view key, const QVariant& value) {
    file_->setValue(toQString(key), value);
    // Written out at once: a choice made in the menu must survive a crash or a power cut.
    file_->sync();
}

void QSettingsStore::setString(std::string_view key, std::string_view value) {
    store(key, toQString(value));
}

void QSettingsStore::setInteger(std::string_view key, std::int64_t value) {
    store(key, QVariant::fromValue(qint64{value}));
}

void QSettingsStore::setBool(std::string_view key, bool value) { store(key, value); }

void QSettingsStore::synchronize() { file_->sync(); }

}  // namespace vantari
