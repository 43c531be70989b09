/*
 * Turns PO text into a lookup table in one pass over its lines. Parse gathers an entry's id and
 * text piece by piece, and the start of the next entry or the end of input files it as header,
 * translation or untranslated id. Problems are added to the error list and reading goes on. The
 * lookups afterwards read only what Parse stored.
 */
#include "engine/PoCatalogue.h"

#include <optional>

namespace engine {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // The carriage return is dropped at the end so that files with CRLF line ends parse the same.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The contents of a C-style quoted string, or absent when it is not one.
std::optional<std::string> Unquote(std::string_view s) {
    s = Trim(s);
    // The size test keeps a single quote mark from serving as both the opening and the closing
    // one. An empty pair of quotes is valid and gives an empty string, not an absent one.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
    s = s.substr(1, s.size() - 2);
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"') return std::nullopt;  // an unescaped quote inside
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        // A backslash with nothing after it had escaped the closing quote, so the string never
        // ended.
        if (++i == s.size()) return std::nullopt;
        switch (s[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

// Remembers which keyword came last, and so where a continuation line belongs.
enum class Field { None, Context, Id, Plural, Str, OtherStr };

}  // namespace

PoCatalogue PoCatalogue::Parse(std::string_view text) {
    PoCatalogue po;
    std::string id, str;
    bool fuzzy = false, nextFuzzy = false, haveEntry = false;
    Field field = Field::None;

    const auto finish = [&] {
        if (haveEntry) {
            // Judged only once the entry is complete: a long msgid often starts as "" and gets its
            // text from continuation lines, so it must not be taken for the header early.
            if (id.empty()) {
                po.header_ = str;
            } else if (!fuzzy && !str.empty()) {
                // The context is not part of the key. When a msgid occurs again, under another
                // context or the same one, the later translation replaces the earlier.
                po.entries_[id] = str;
            } else {
                po.untranslated_.push_back(id);
            }
        }
        id.clear();
        str.clear();
        haveEntry = false;
        fuzzy = false;
        field = Field::None;
    };

    size_t lineNo = 0;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        const std::string_view line = Trim(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        if (line.empty()) continue;
        if (line.front() == '#') {
            // The flag stands above its entry, while the previous entry is still open, so it waits
            // in nextFuzzy until the next entry starts.
            if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos)
                nextFuzzy = true;
            continue;
        }
        const auto fail = [&](std::string_view why) {
            po.errors_.push_back("line " + std::to_string(lineNo) + ": " + std::string(why));
        };
        if (line.front() == '"') {
            const auto part = Unquote(line);
            if (!part) {
                fail("a broken string");
                continue;
            }
            switch (field) {
                case Field::Id:
                    id += *part;
                    break;
                case Field::Str:
                    str += *part;
                    break;
                case Field::None:
                    fail("a string outside an entry");
                    break;
                // Continuations of a context, a plural id or a further plural form are dropped
                // without an error, as those texts are not kept.
                default:
                    break;
            }
            continue;
        }
        const size_t space = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, space);
        const auto value =
            space == std::string_view::npos ? std::nullopt : Unquote(line.substr(space + 1));
        if (!value) {
            // The entry so far ends here, so that the lines after cannot land on it.
            fail("expected a keyword and a quoted string");
            // With the entry closed, a msgstr that follows a broken msgid has no entry to join and
            // is discarded at the next finish.
            finish();
            continue;
        }
        // A msgid right after its msgctxt continues the same entry. Starting a new one there would
        // reset fuzzy to false and let a fuzzy text through as a translation.
        if (keyword == "msgctxt" || (keyword == "msgid" && field != Field::Context)) {
            finish();
            fuzzy = nextFuzzy;
            nextFuzzy = false;
        }
        if (keyword == "msgctxt") {
            field = Field::Context;
        } else if (keyword == "msgid") {
            field = Field::Id;
            id = *value;
            haveEntry = true;
        } else if (keyword == "msgid_plural") {
            // The text is ignored, but the field must change, or its continuation lines would be
            // added to the msgid.
            field = Field::Plural;
        } else if (keyword == "msgstr" || keyword == "msgstr[0]") {
            field = Field::Str;
            str = *value;
        } else if (keyword.starts_with("msgstr[")) {
            field = Field::OtherStr;
        } else {
            fail("unknown keyword " + std::string(keyword));
        }
    }
    // No keyword follows the last entry, so it is filed here.
    finish();
    return po;
}

std::string PoCatalogue::HeaderField(std::string_view name) const {
    std::string_view rest = header_;
    while (!rest.empty()) {
        const size_t nl = rest.find('\n');
        const std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        // The colon must follow the name directly, so "Language" does not match a "Language-Team:"
        // line. The size test keeps the index in range.
        if (line.size() > name.size() && line.starts_with(name) && line[name.size()] == ':')
            return std::string(Trim(line.substr(name.size() + 1)));
    }
    return {};
}

const std::string* PoCatalogue::Find(std::string_view msgid) const {
    const auto it = entries_.find(std::string(msgid));
    // The pointer refers into the catalogue's own map, so it must not outlive the catalogue.
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace engine
