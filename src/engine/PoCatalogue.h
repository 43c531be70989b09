#pragma once
// One language's texts, read from a gettext PO file: each English msgid to its msgstr. Entries
// marked fuzzy and those not yet translated (empty msgstr) are left out, so that their English
// shows. Plural forms keep their first msgstr.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class PoCatalogue {
public:
    // Reads PO text. A malformed line is skipped and described in Errors() ("line N: ..."), the
    // rest of the file still counts.
    static PoCatalogue Parse(std::string_view text);

    // The translation of `msgid`, or null when the catalogue has none.
    const std::string* Find(std::string_view msgid) const;
    const std::unordered_map<std::string, std::string>& Entries() const { return entries_; }
    // The msgids left without a translation (a template file holds only these).
    const std::vector<std::string>& Untranslated() const { return untranslated_; }
    const std::vector<std::string>& Errors() const { return errors_; }
    // A field of the header entry ("Language" gives "de"), empty when absent.
    std::string HeaderField(std::string_view name) const;

private:
    std::unordered_map<std::string, std::string> entries_;
    std::vector<std::string> untranslated_;
    std::vector<std::string> errors_;
    std::string header_;
};

}  // namespace engine
