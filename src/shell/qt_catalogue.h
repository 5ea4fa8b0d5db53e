// The core's texts in the session's language: looked up in the catalogues that ShellLanguage
// installed into the application, the text as written where they have none.
#pragma once

#include <QString>

#include <string>

#include "common/translator.h"

namespace vantari {

QString translated(const SourceText& text);
// The form for `count` (not negative), %n replaced by its ASCII digits.
QString translated(const SourceText& text, int count);

// For the core, which hands over and takes back UTF-8. Main thread only, like the application's
// translators.
class QtCatalogue final : public Translator {
public:
    std::string translate(const SourceText& text) const override;
    std::string translate(const SourceText& text, int count) const override;
};

}  // namespace vantari
