// The texts a user reads, marked where they are written and put into the user's language by
// whoever shows them. The core knows no toolkit: it marks its texts with the VANTARI_TR macros
// (lupdate collects them as aliases of QT_TRANSLATE_NOOP and its kin, see
// translations/CMakeLists.txt) and asks a Translator handed to it for the words; the shell's
// Translator looks them up in the catalogues of the session's language.
//
// A text is a whole sentence with numbered placeholders ("Reader: %1"), never pieces glued
// together, so that a language with another word order can be written. A comment of the form
// `//: ...` just above a marked text reaches the translator; the disambiguation tells apart
// equal English words with different meanings ("Nothing" pressed after a number, "Nothing"
// found).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace vantari {

struct SourceText {
    // String literals: the toolkit looks them up as NUL-terminated strings.
    const char* context;
    const char* text;
    const char* disambiguation;
    // Whether the text has a form per count (%n); the translation picks the form.
    bool plural;
};

}  // namespace vantari

#define VANTARI_TR(context, text) (::vantari::SourceText{context, text, "", false})
#define VANTARI_TR3(context, text, disambiguation) \
    (::vantari::SourceText{context, text, disambiguation, false})
#define VANTARI_TR_N(context, text) (::vantari::SourceText{context, text, "", true})
#define VANTARI_TR_N3(context, text, disambiguation) \
    (::vantari::SourceText{context, text, disambiguation, true})

namespace vantari {

class Translator {
public:
    virtual ~Translator() = default;
    // `text` in the user's language as UTF-8, or as written when there is no translation.
    virtual std::string translate(const SourceText& text) const = 0;
    // The form of `text` for `count`, with every %n replaced by `count` in ASCII digits: a count
    // is a number and numbers never change with the language.
    virtual std::string translate(const SourceText& text, int count) const = 0;
};

// The texts as written (English), for a program or test without catalogues. Plural forms come
// out as written too ("%n readers" for 1); the shell's English catalogue has the singular.
class SourceLanguage final : public Translator {
public:
    std::string translate(const SourceText& text) const override;
    std::string translate(const SourceText& text, int count) const override;
};

// `pattern` with %1 ... %9 replaced by the arguments in one pass, so that an argument holding
// "%2" (a reader's name, a reason from the system) stays as it is. A placeholder without an
// argument, and any other %, are kept.
std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// `text` between the Unicode first-strong isolate and its pop: inside a right-to-left sentence
// a number, a hexadecimal UID or a path keeps its own order. For what is shown only, never
// for what is typed or copied.
std::string isolated(std::string_view text);

// `text` with every %n replaced by the decimal digits of `count`.
std::string withCount(std::string_view text, int count);

}  // namespace vantari
