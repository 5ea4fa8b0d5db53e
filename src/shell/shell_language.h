// The language of the menus, dialogs and notices: the session's locale decides (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG, as QLocale::system().uiLanguages() reads them), among the
// languages Vantari has catalogues for, else English. What is typed never depends on it.
#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>
#include <Qt>

namespace vantari {

// The catalogue language for `uiLanguages` (most wanted first, "pt-BR" or "pt_BR"): the first
// entry that is English, or whose full name or, failing that, whose language alone is among
// `catalogued` ("de", "pt_BR"). English ("en") when none is. A region is never made up:
// pt_PT does not get pt_BR, just as gettext would not give it.
QString chooseLanguage(const QStringList& uiLanguages, const QStringList& catalogued);

// The folder of the vantari_<language>.qm files: beside this binary's prefix (an installed tree
// that was moved), where `cmake --install` put them, then the build's own (not installed).
// Empty when none has a catalogue.
QString catalogueFolder();

// The languages that `folder` has a vantari_<language>.qm for.
QStringList cataloguedLanguages(const QString& folder);

// Installs the chosen language's catalogue and Qt's own (qtbase_<language>.qm, for the
// standard dialog buttons) into the running application for as long as it lives, and lays the
// widgets out from right to left where the catalogue says the language is written so.
class ShellLanguage {
public:
    ShellLanguage();
    ShellLanguage(const QStringList& uiLanguages, const QString& folder);
    ~ShellLanguage();
    ShellLanguage(const ShellLanguage&) = delete;
    ShellLanguage& operator=(const ShellLanguage&) = delete;

    // "en" when the texts stay as written.
    const QString& language() const { return language_; }
    Qt::LayoutDirection direction() const { return direction_; }

private:
    QString language_;
    Qt::LayoutDirection direction_ = Qt::LeftToRight;
    Qt::LayoutDirection directionBefore_ = Qt::LeftToRight;
    QTranslator own_;
    QTranslator qt_;
    bool ownInstalled_ = false;
    bool qtInstalled_ = false;
};

}  // namespace vantari
