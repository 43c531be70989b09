/*
 * Turns English text into the current language by lookup in catalogues parsed from PO files. Every
 * function works on one shared State, whose catalogues are read by the first call that goes
 * through Languages, Resolve or SetLanguage. SetLanguage picks the catalogue that Translate then
 * uses; until it picks one, Translate returns its input. Translate tries the whole text, then its
 * lines, then the runs between tags, and each try goes through Lookup: exact msgid first, then
 * templates. Text that no try can find is returned unchanged and collected once.
 */
#include "engine/Translation.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PoCatalogue.h"
#include "engine/Prefs.h"
#include "engine/backend/PlatformServices.h"

namespace engine::Translation {
namespace {

// A msgid with placeholders, split at them: literals[0] {slots[0]} literals[1] ... literals[n].
struct Template {
    // Holds one entry more than slots; the first and last may be empty, as in "LEVEL {0}", which
    // gives "LEVEL " and "".
    std::vector<std::string> literals;
    // The digit of each placeholder in msgid order, so "{1} of {0}" gives 1, 0. An index here is
    // also the index of the matched value.
    std::vector<int> slots;
    // Points into the entries of the Catalogue that owns this template, so those entries must stay
    // put as long as the template lives.
    const std::string* msgstr = nullptr;
    size_t literalSize = 0;
};

struct Catalogue {
    LanguageInfo info;
    PoCatalogue po;
    std::vector<Template> templates;
};

struct State {
    bool loaded = false;
    std::vector<LanguageInfo> infos;
    // Held by pointer so that a catalogue keeps its address while the vector grows; `current` and
    // the templates' msgstr rely on that.
    std::vector<std::unique_ptr<Catalogue>> languages;  // without English
    // Null means English: Translate then returns texts as they are and records none as missing.
    const Catalogue* current = nullptr;
    std::string code = "en";
    unsigned version = 1;
    std::vector<std::string> untranslated;
};

State& TheState() {
    static State state;
    return state;
}

// Only a single digit between braces is a placeholder; other braces stay literal text. "LEVEL {0}"
// yields slots 0 and a literalSize of 6. A msgid without placeholders yields nothing, as the exact
// lookup covers it.
std::optional<Template> TemplateOf(const std::string& msgid, const std::string& msgstr) {
    Template t;
    t.msgstr = &msgstr;
    std::string literal;
    for (size_t i = 0; i < msgid.size(); ++i) {
        if (msgid[i] == '{' && i + 2 < msgid.size() && msgid[i + 1] >= '0' && msgid[i + 1] <= '9' &&
            msgid[i + 2] == '}') {
            // Two placeholders side by side could not be told apart.
            if (!t.slots.empty() && literal.empty()) return std::nullopt;
            t.literalSize += literal.size();
            t.literals.push_back(std::move(literal));
            literal.clear();
            t.slots.push_back(msgid[i + 1] - '0');
            i += 2;
        } else {
            literal += msgid[i];
        }
    }
    if (t.slots.empty()) return std::nullopt;
    t.literalSize += literal.size();
    t.literals.push_back(std::move(literal));
    if (t.literalSize == 0) return std::nullopt;  // "{0}" alone would match everything
    return t;
}

void Load(State& s) {
    if (s.loaded) return;
    // Set before reading, so a missing LINGUAS leaves English alone and is not tried again until
    // Reset.
    s.loaded = true;
    s.infos = {{"en", "English"}};
    const std::string dir = Files::Join(Files::ContentDir(), "po");
    const auto linguas = Files::Read(Files::Join(dir, "LINGUAS"));
    if (!linguas) return;
    // Codes separated by white space; a '#' starts a comment to the end of its line.
    std::string list;
    bool comment = false;
    for (const uint8_t c : *linguas) {
        if (c == '\n') comment = false;
        if (c == '#') comment = true;
        // Comments and other white space become spaces, so the loop below has one separator to
        // split at; runs of them give empty codes, which it skips.
        list += comment || c == '\n' || c == '\t' || c == '\r' ? ' ' : static_cast<char>(c);
    }
    size_t at = 0;
    while (at < list.size()) {
        const size_t end = std::min(list.find(' ', at), list.size());
        const std::string code = list.substr(at, end - at);
        at = end + 1;
        if (code.empty()) continue;
        std::string error;
        const auto bytes = Files::Read(Files::Join(dir, code + ".po"), &error);
        if (!bytes) {
            Log::Warning("Translation " + code + " not read: " + error);
            continue;
        }
        auto lang = std::make_unique<Catalogue>();
        lang->po = PoCatalogue::Parse(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        // Parse errors are only logged; the catalogue is still used with the entries it has.
        for (const auto& e : lang->po.Errors()) Log::Warning(code + ".po " + e);
        std::string name = lang->po.HeaderField("X-Language-Name");
        if (name.empty()) name = code;
        lang->info = {code, name};
        for (const auto& [id, str] : lang->po.Entries())
            if (auto t = TemplateOf(id, str)) lang->templates.push_back(std::move(*t));
        // The longest literal text first, so the most particular template wins.
        std::stable_sort(
            lang->templates.begin(), lang->templates.end(),
            [](const Template& a, const Template& b) { return a.literalSize > b.literalSize; });
        s.infos.push_back(lang->info);
        s.languages.push_back(std::move(lang));
    }
}

bool HasLetters(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Any byte of a multi-byte UTF-8 character counts as a letter. For the rest, setting bit
        // 0x20 folds case: 'G' gives 6, while '5' wraps to a huge unsigned number and fails.
        return u >= 0x80 || static_cast<unsigned>((u | 0x20) - 'a') < 26u;
    });
}

// Fills `values` from slot `slot` on, with `text` from `at`. Every way the literals can be found
// is tried; the one whose values are most often texts the catalogue knows wins ("settings file"
// over "settings" then "file Vornix.settings"). Returns that count, or -1 when nothing matches.
int MatchFrom(const Template& t, const PoCatalogue& po, std::string_view text, size_t slot,
              size_t at, std::vector<std::string_view>& values) {
    // Where the closing literal starts. Match has already checked that the text ends with it, so
    // the subtraction cannot wrap.
    const size_t tail = text.size() - t.literals.back().size();
    if (slot + 1 == t.slots.size()) {
        if (tail <= at) return -1;
        values[slot] = text.substr(at, tail - at);
        return po.Find(values[slot]) ? 1 : 0;
    }
    const std::string& next = t.literals[slot + 1];
    int best = -1;
    std::vector<std::string_view> trial = values, kept;
    // Searching from at + 1 keeps each value at least one character long. With "{0} and {1}", "a
    // and b and c" is tried as "a" with "b and c", then as "a and b" with "c"; if the catalogue
    // knows only the last two, the scores are 0 and 2 and the second wins.
    for (size_t end = text.find(next, at + 1); end != std::string_view::npos && end < tail;
         end = text.find(next, end + 1)) {
        trial[slot] = text.substr(at, end - at);
        const int rest = MatchFrom(t, po, text, slot + 1, end + next.size(), trial);
        if (rest < 0) continue;
        const int score = rest + (po.Find(trial[slot]) ? 1 : 0);
        // Strictly greater, so on a tie the earliest split, with the shorter value here, is kept.
        if (score > best) {
            best = score;
            kept = trial;
        }
    }
    if (best >= 0) values = std::move(kept);
    return best;
}

// The values a template's placeholders take in `text`, or absent when it does not match.
std::optional<std::vector<std::string_view>> Match(const Template& t, const PoCatalogue& po,
                                                   std::string_view text) {
    // The size test demands one character per placeholder and also stops the first and last
    // literals from overlapping in a short text.
    if (!text.starts_with(t.literals.front()) || !text.ends_with(t.literals.back()) ||
        text.size() < t.literalSize + t.slots.size())
        return std::nullopt;
    std::vector<std::string_view> values(t.slots.size());
    if (MatchFrom(t, po, text, 0, t.literals.front().size(), values) < 0) return std::nullopt;
    return values;
}

std::optional<std::string> Lookup(const Catalogue& lang, std::string_view text) {
    if (const std::string* found = lang.po.Find(text)) return *found;
    for (const Template& t : lang.templates) {
        const auto values = Match(t, lang.po, text);
        if (!values) continue;
        std::string out;
        const std::string& str = *t.msgstr;
        for (size_t i = 0; i < str.size(); ++i) {
            if (str[i] == '{' && i + 2 < str.size() && str[i + 2] == '}') {
                const int slot = str[i + 1] - '0';
                // The msgstr may reorder or repeat placeholders, so the digit is looked up rather
                // than used as an index. One the msgid lacks is copied as it stands.
                const auto which = std::find(t.slots.begin(), t.slots.end(), slot);
                if (which != t.slots.end()) {
                    const std::string_view value = (*values)[which - t.slots.begin()];
                    // A value may be a formatted text itself ("Complete 5 levels" in a
                    // sentence); it is always shorter than the text, so this ends.
                    const auto own = Lookup(lang, value);
                    out += own ? std::string_view(*own) : value;
                    i += 2;
                    continue;
                }
            }
            out += str[i];
        }
        return out;
    }
    return std::nullopt;
}

// The linear search keeps the list free of duplicates and in order of first meeting. Pure numbers
// and punctuation are not recorded.
void NoteMissing(State& s, std::string_view text) {
    if (!HasLetters(text)) return;
    if (std::find(s.untranslated.begin(), s.untranslated.end(), text) == s.untranslated.end())
        s.untranslated.emplace_back(text);
}

}  // namespace

const std::vector<LanguageInfo>& Languages() {
    State& s = TheState();
    Load(s);
    return s.infos;
}

// With catalogues de and pt_BR, "de-AT" becomes "de_AT" and matches de in the second loop; "pt_PT"
// reaches the third loop and gets pt_BR.
std::string Resolve(std::string_view locale) {
    State& s = TheState();
    Load(s);
    std::string tag(locale.substr(0, locale.find_first_of(".@")));
    std::replace(tag.begin(), tag.end(), '-', '_');
    const std::string base = tag.substr(0, tag.find('_'));
    const auto lower = [](std::string v) {
        // Good enough for comparing, since both sides are changed alike; the code returned is the
        // catalogue's own spelling.
        for (char& c : v) c = static_cast<char>(c | 0x20);
        return v;
    };
    // The whole tag, then its language alone, then any catalogue of that language.
    for (const auto& l : s.infos)
        if (lower(l.code) == lower(tag)) return l.code;
    for (const auto& l : s.infos)
        if (lower(l.code) == lower(base)) return l.code;
    for (const auto& l : s.infos)
        if (!base.empty() && lower(l.code.substr(0, l.code.find('_'))) == lower(base))
            return l.code;
    return "en";
}

void SetLanguage(std::string_view code) {
    State& s = TheState();
    const std::string resolved = Resolve(code.empty() ? backend::SystemLanguage() : code);
    // Choosing the language already shown leaves the version alone, so cached translations stay
    // valid.
    if (resolved == s.code) return;
    s.code = resolved;
    // Stays null when the result is English, which has no entry in `languages`.
    s.current = nullptr;
    for (const auto& l : s.languages)
        if (l->info.code == resolved) s.current = l.get();
    ++s.version;
}

void Start() {
    SetLanguage(Prefs::GetString("language"));
}

const std::string& Language() {
    return TheState().code;
}

unsigned Version() {
    return TheState().version;
}

std::string Translate(std::string_view text) {
    State& s = TheState();
    if (!s.current || text.empty()) return std::string(text);
    const Catalogue& lang = *s.current;
    // The whole text goes first, so a msgid that itself contains line breaks or tags wins over the
    // piecewise translation below.
    if (auto found = Lookup(lang, text)) return std::move(*found);
    if (const size_t nl = text.find('\n'); nl != std::string_view::npos) {
        // Messages joined line by line are translated line by line.
        return Translate(text.substr(0, nl)) + '\n' + Translate(text.substr(nl + 1));
    }
    if (text.find('<') == std::string_view::npos) {
        NoteMissing(s, text);
        return std::string(text);
    }
    // Rich text: the tags stay, the runs of text between them are translated.
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '<') {
            const size_t close = text.find('>', at);
            // A '<' that is never closed takes the rest of the text with it, untranslated.
            const size_t end = close == std::string_view::npos ? text.size() : close + 1;
            out += text.substr(at, end - at);
            at = end;
            continue;
        }
        const size_t end = std::min(text.find('<', at), text.size());
        const std::string_view run = text.substr(at, end - at);
        const size_t lead = run.find_first_not_of(' ');
        const size_t last = run.find_last_not_of(' ');
        if (lead == std::string_view::npos) {
            out += run;
        } else {
            // Msgids are looked up without the spaces around a run, which are put back: " PLAY "
            // looks up "PLAY".
            const std::string_view word = run.substr(lead, last - lead + 1);
            out += run.substr(0, lead);
            if (auto found = Lookup(lang, word)) {
                out += *found;
            } else {
                NoteMissing(s, word);
                out += word;
            }
            out += run.substr(last + 1);
        }
        at = end;
    }
    return out;
}

const std::vector<std::string>& Untranslated() {
    return TheState().untranslated;
}

void Reset() {
    // Frees all catalogues together with the pointers into them. Texts stay English until
    // SetLanguage or Start is called again.
    TheState() = State{};
}

}  // namespace engine::Translation
