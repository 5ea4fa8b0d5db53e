/*
 * Picks the interface language from the session's preferred list among the catalogues found on
 * disk, and installs the matching translators while a ShellLanguage lives. The default constructor
 * chains catalogueFolder, cataloguedLanguages and chooseLanguage. The other constructor loads our
 * catalogue and, except for English, Qt's qtbase one, then reads the layout direction from the
 * installed translators. The destructor removes only what it installed and restores the direction
 * it found.
 */
#include "shell/shell_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>

#ifndef VANTARI_TRANSLATIONS_RELATIVE
#error "VANTARI_TRANSLATIONS_RELATIVE must name the catalogue folder below the install prefix"
#endif
#ifndef VANTARI_TRANSLATIONS_INSTALLED
#error "VANTARI_TRANSLATIONS_INSTALLED must name the installed catalogue folder"
#endif
#ifndef VANTARI_TRANSLATIONS_BUILD
#error "VANTARI_TRANSLATIONS_BUILD must name the folder the build writes the catalogues to"
#endif

namespace vantari {

namespace {

const QString kPrefix = QStringLiteral("vantari_");
const QString kSuffix = QStringLiteral(".qm");

// C and POSIX name no language at all, so like any en or en_ region they keep the texts as
// written.
bool isEnglish(const QString& name) {
    return name == QLatin1String("C") || name == QLatin1String("POSIX") ||
           name == QLatin1String("en") || name.startsWith(QLatin1String("en_"));
}

Qt::LayoutDirection directionOfCatalogues() {
    // The same entry Qt's own catalogues carry, so that ours alone (without
    // qt6-translations-l10n) still turns the layout.
    const QString direction = QCoreApplication::translate(
        "QGuiApplication", "QT_LAYOUT_DIRECTION",
        "Translate this string to the string 'LTR' in left-to-right languages or to 'RTL' in "
        "right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.");
    // Anything but exactly RTL, including the untranslated key itself, keeps left to right.
    return direction == QLatin1String("RTL") ? Qt::RightToLeft : Qt::LeftToRight;
}

}  // namespace

QString chooseLanguage(const QStringList& uiLanguages, const QStringList& catalogued) {
    for (QString name : uiLanguages) {
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
        // "de_DE.UTF-8" and "sr_RS@latin" name the language before the dot or at sign.
        const qsizetype modifier = name.indexOf(QRegularExpression(QStringLiteral("[.@]")));
        // Example: "sr-RS@latin" becomes "sr_RS@latin", then "sr_RS"; a name that begins with a
        // dot or at sign ends up empty and is skipped.
        if (modifier >= 0) name.truncate(modifier);
        if (name.isEmpty()) continue;
        // English ends the search even when a later entry has a catalogue, since the texts are
        // already in it.
        if (isEnglish(name)) return QStringLiteral("en");
        if (catalogued.contains(name)) return name;
        // The region is dropped only after the full name failed: "de_AT" with catalogue "de" gets
        // "de".
        const QString language = name.section(QLatin1Char('_'), 0, 0);
        if (catalogued.contains(language)) return language;
    }
    return QStringLiteral("en");
}

QString catalogueFolder() {
    // The first folder holding at least one non-English catalogue wins, so a moved install beats
    // the configured prefix and the build tree comes last.
    const QStringList candidates = {
        QCoreApplication::applicationDirPath() + QStringLiteral("/../") +
            QStringLiteral(VANTARI_TRANSLATIONS_RELATIVE),
        QStringLiteral(VANTARI_TRANSLATIONS_INSTALLED),
        QStringLiteral(VANTARI_TRANSLATIONS_BUILD),
    };
    for (const QString& folder : candidates) {
        if (!cataloguedLanguages(folder).isEmpty()) return QDir::cleanPath(folder);
    }
    return {};
}

QStringList cataloguedLanguages(const QString& folder) {
    QStringList languages;
    if (folder.isEmpty()) return languages;
    const QStringList files =
        QDir(folder).entryList({kPrefix + QStringLiteral("*") + kSuffix}, QDir::Files);
    for (const QString& file : files) {
        // Example: "vantari_pt_BR.qm" has 16 characters; mid(8, 16 - 8 - 3) gives "pt_BR".
        const QString language =
            file.mid(kPrefix.size(), file.size() - kPrefix.size() - kSuffix.size());
        // The English catalogue holds only the plural forms of the texts as written.
        if (!language.isEmpty() && language != QLatin1String("en")) languages.append(language);
    }
    return languages;
}

ShellLanguage::ShellLanguage()
    : ShellLanguage(QLocale::system().uiLanguages(), catalogueFolder()) {}

ShellLanguage::ShellLanguage(const QStringList& uiLanguages, const QString& folder)
    : language_(chooseLanguage(uiLanguages, cataloguedLanguages(folder))) {
    // A failed load leaves the flag false, so the destructor removes only what was installed.
    if (own_.load(kPrefix + language_ + kSuffix, folder))
        ownInstalled_ = QCoreApplication::installTranslator(&own_);
    if (language_ != QLatin1String("en") &&
        qt_.load(QStringLiteral("qtbase_") + language_,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qtInstalled_ = QCoreApplication::installTranslator(&qt_);
    }
    // Read after both installs, so either catalogue can supply the RTL answer.
    direction_ = directionOfCatalogues();
    // A plain QCoreApplication has no layout direction, so there the direction is only computed,
    // never set.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        directionBefore_ = QGuiApplication::layoutDirection();
        QGuiApplication::setLayoutDirection(direction_);
    }
}

ShellLanguage::~ShellLanguage() {
    if (qtInstalled_) QCoreApplication::removeTranslator(&qt_);
    if (ownInstalled_) QCoreApplication::removeTranslator(&own_);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setLayoutDirection(directionBefore_);
}

}  // namespace vantari
