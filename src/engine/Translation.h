#pragma once
// The language texts are shown in. Texts are written in English in the code and the content; the
// renderer passes each label's text through Translate, so that no screen needs to know about
// languages. The catalogues are gettext PO files in the content folder's po/ (the languages named
// in po/LINGUAS); a text a catalogue lacks shows in English.
//
// Formatted texts are translated through templates: a msgid such as "LEVEL {0}" matches
// "LEVEL 12" and its msgstr gets "12" in place of {0} (a matched value that is itself a msgid is
// translated too). Rich-text tags are kept; the texts between them are translated one by one.
#include <string>
#include <string_view>
#include <vector>

namespace engine::Translation {

struct LanguageInfo {
    std::string code;  // "en", "de", "pt_BR"
    std::string name;  // in its own language: "Deutsch"
};

// English first, then each catalogue's language (read on first use).
const std::vector<LanguageInfo>& Languages();

// The catalogue language for a locale name: "de_DE.UTF-8" and "de-AT" give "de", "pt" gives
// "pt_BR"; anything without a catalogue ("C", "ja_JP", "") gives "en".
std::string Resolve(std::string_view locale);
// Shows texts in that language (resolved as above). An empty code follows the system's language.
void SetLanguage(std::string_view code);
// Picks the language at start: the saved choice (preference "language") or the system's.
void Start();
const std::string& Language();
// Changes whenever the language does, for caches of translated texts.
unsigned Version();

std::string Translate(std::string_view text);

// Texts with letters that were asked for in a language other than English and found nowhere,
// each once, in the order met (for the test that every shown text is translated).
const std::vector<std::string>& Untranslated();
// Back to English, catalogues read again on next use (tests, a new content folder).
void Reset();

}  // namespace engine::Translation
