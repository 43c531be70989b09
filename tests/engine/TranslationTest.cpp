// The PO reader and the lookup the renderer asks: each language's catalogue, the English
// fallback, templates of formatted texts, rich text, the choice of language and the fonts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PoCatalogue.h"
#include "engine/Prefs.h"
#include "engine/Translation.h"
#include "engine/render/Font.h"
#include "records/RecordFile.h"

namespace {

using engine::PoCatalogue;
namespace Translation = engine::Translation;

// The path starts from the VORNIX_SOURCE_DIR macro, so the catalogues come from the source tree
// whatever the working directory is. The slash at the end matters, because ReadPo appends a bare
// file name.
const std::string kPoDir = std::string(VORNIX_SOURCE_DIR) + "/content/po/";

// An unreadable file fails the expectation by name, but the test runs on with an empty text for
// the parser. ASSERT_TRUE can't be used here: gtest's fatal assertions need a function that
// returns void.
PoCatalogue ReadPo(const std::string& file) {
    const auto bytes = engine::Files::Read(kPoDir + file);
    EXPECT_TRUE(bytes) << file;
    return PoCatalogue::Parse(bytes ? std::string(bytes->begin(), bytes->end()) : "");
}

// Makes an expected text from a translated template. Slots are found by number, not by position,
// so a translation may put {1} ahead of {0}. Fill("LEVEL {0}", {"12"}) gives "LEVEL 12". A value
// whose slot is absent makes find return npos, and replace then throws std::out_of_range.
std::string Fill(std::string text, const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string slot = "{" + std::to_string(i) + "}";
        text.replace(text.find(slot), slot.size(), values[i]);
    }
    return text;
}

TEST(PoCatalogueTest, ReadsEntriesContinuationsEscapesAndTheHeader) {
    const PoCatalogue po = PoCatalogue::Parse(R"(# a translator's note
msgid ""
msgstr ""
"Language: de\n"
"X-Language-Name: Deutsch\n"

#: somewhere
msgid "PLAY"
msgstr "SPIELEN"

msgid ""
"Two\n"
"lines"
msgstr "Zwei\nZeilen \"so\""

#, fuzzy
msgid "GUESS"
msgstr "RATEN"

msgid "LATER"
msgstr ""

msgctxt "menu"
msgid "BACK"
msgstr "ZURÜCK"

msgid "{0} CAR"
msgid_plural "{0} CARS"
msgstr[0] "{0} AUTO"
msgstr[1] "{0} AUTOS"
)");
    EXPECT_TRUE(po.Errors().empty());
    EXPECT_EQ(po.HeaderField("Language"), "de");
    EXPECT_EQ(po.HeaderField("X-Language-Name"), "Deutsch");
    EXPECT_EQ(po.HeaderField("Plural-Forms"), "");
    struct Case {
        const char* id;
        const char* str;  // null: no entry
    };
    // The header sits under the empty id and isn't offered as a translation, so Find gives null
    // for it. BACK is found by its id alone, without its context, and a plural entry answers to
    // its singular id with form 0.
    for (const Case c : {Case{"PLAY", "SPIELEN"}, Case{"Two\nlines", "Zwei\nZeilen \"so\""},
                         Case{"GUESS", nullptr}, Case{"LATER", nullptr}, Case{"BACK", "ZURÜCK"},
                         Case{"{0} CAR", "{0} AUTO"}, Case{"", nullptr}}) {
        SCOPED_TRACE(c.id);
        const std::string* found = po.Find(c.id);
        if (c.str) {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(*found, c.str);
        } else {
            EXPECT_EQ(found, nullptr);
        }
    }
    // A fuzzy entry counts as untranslated just like one with an empty msgstr, even though it
    // carries a text.
    EXPECT_EQ(po.Untranslated(), (std::vector<std::string>{"GUESS", "LATER"}));
}

TEST(PoCatalogueTest, AMalformedLineIsReportedWithItsNumberAndTheRestStillCounts) {
    const PoCatalogue po = PoCatalogue::Parse(
        "msgid \"A\"\nmsgstr \"B\"\nmsgid \"broken\nmsgstr \"x\"\nbogus \"y\"\n"
        "msgid \"C\"\nmsgstr \"D\\q\"\nmsgid \"E\"\nmsgstr \"F\"\n");
    ASSERT_TRUE(po.Find("A") && po.Find("E"));
    EXPECT_EQ(*po.Find("A"), "B");
    EXPECT_EQ(*po.Find("E"), "F");
    EXPECT_EQ(po.Find("C"), nullptr);  // its msgstr had an unknown escape
    ASSERT_EQ(po.Errors().size(), 3u);
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // wording after the line number free.
    EXPECT_EQ(po.Errors()[0].rfind("line 3:", 0), 0u);
    EXPECT_EQ(po.Errors()[1].rfind("line 5:", 0), 0u);
    EXPECT_EQ(po.Errors()[2].rfind("line 7:", 0), 0u);
}

class TranslationTest : public ::testing::Test {
protected:
    // The language and the notes on missing texts live in Translation itself and outlast a test,
    // so they are reset on both sides of each one.
    void SetUp() override {
        engine::Files::SetContentDir(std::string(VORNIX_SOURCE_DIR) + "/content");
        Translation::Reset();
    }
    void TearDown() override {
        Translation::Reset();
        engine::Files::SetContentDir("");
    }
    // English is left out because callers turn each code into the name of a .po file, and English
    // texts are their own ids.
    static std::vector<std::string> Codes() {
        std::vector<std::string> codes;
        for (const auto& l : Translation::Languages())
            if (l.code != "en") codes.push_back(l.code);
        return codes;
    }
};

TEST_F(TranslationTest, EachCatalogueIsCompleteAndLookedUpFromItsOwnFile) {
    engine::Log::ClearCapture();
    EXPECT_EQ(Translation::Languages().front().code, "en");
    // The streamed message is evaluated only when the expectation fails, so front() isn't called
    // on an empty capture.
    EXPECT_TRUE(engine::Log::Captured().empty()) << engine::Log::Captured().front().text;
    EXPECT_EQ(Codes(), (std::vector<std::string>{"de", "fr", "es", "pt_BR", "ru"}));
    const PoCatalogue pot = ReadPo("vornix.pot");
    // A template leaves its msgstr lines empty, so its untranslated ids are the texts a catalogue
    // has to supply. Without this check an empty template would let the loop over them pass by
    // running zero times.
    ASSERT_FALSE(pot.Untranslated().empty());
    for (const auto& l : Translation::Languages()) {
        if (l.code == "en") continue;
        SCOPED_TRACE(l.code);
        const PoCatalogue po = ReadPo(l.code + ".po");
        EXPECT_TRUE(po.Errors().empty());
        EXPECT_EQ(po.HeaderField("Language"), l.code);
        EXPECT_EQ(l.name, po.HeaderField("X-Language-Name"));
        for (const auto& id : pot.Untranslated()) EXPECT_TRUE(po.Find(id)) << "missing: " << id;
        // This goes further than the loop above: it also catches an entry that the catalogue has
        // beyond the template but leaves empty or fuzzy.
        EXPECT_TRUE(po.Untranslated().empty());
        Translation::SetLanguage(l.code);
        EXPECT_EQ(Translation::Language(), l.code);
        for (const char* id : {"PLAY", "SETTINGS", "The traffic got you. Try again!"})
            EXPECT_EQ(Translation::Translate(id), *po.Find(id));
    }
}

TEST_F(TranslationTest, AMissingTextFallsBackToEnglishAndIsNotedOnceUnlessItHasNoLetters) {
    EXPECT_EQ(Translation::Translate("NOT IN ANY CATALOGUE"), "NOT IN ANY CATALOGUE");
    EXPECT_TRUE(Translation::Untranslated().empty());  // English needs no catalogue
    Translation::SetLanguage("de");
    // Two lookups of the same missing text must leave a single note, which the exact list at the
    // end of the test checks.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Translation::Translate("NOT IN ANY CATALOGUE"), "NOT IN ANY CATALOGUE");
    for (const char* figure : {"1200$", "+900$", "00:42:07", "3"})
        EXPECT_EQ(Translation::Translate(figure), figure);
    EXPECT_EQ(Translation::Untranslated(), (std::vector<std::string>{"NOT IN ANY CATALOGUE"}));
}

TEST_F(TranslationTest, FormattedTextsGoThroughTemplatesWithTheirValuesInPlace) {
    // The message comes from the function that words it, so this case fails if that wording and
    // the template in the catalogues drift apart. The function takes the whole path, while the
    // text names the file and its directory separately, as slots 1 and 2.
    const std::string saved = vornix::records::UnreadableFileMessage(
        "settings file", "/home/p/.local/share/vornix/Vornix.settings", "damaged");
    for (const std::string& code : Codes()) {
        SCOPED_TRACE(code);
        const PoCatalogue po = ReadPo(code + ".po");
        Translation::SetLanguage(code);
        // Expected texts are taken from the catalogue itself, so a translator can reword an entry
        // without touching this test. The ids used below must match the catalogue's letter for
        // letter, since the result of Find is dereferenced directly.
        const auto str = [&](const char* id) { return *po.Find(id); };
        struct Case {
            std::string text, expected;
        };
        // A formatted text arrives already filled in, so the lookup has to recover template and
        // values. "LEVEL 12" is no id, but it fits "LEVEL {0}" with 12 in slot 0, and 12 then goes
        // into the translated template.
        const Case cases[] = {
            {"LEVEL 12", Fill(str("LEVEL {0}"), {"12"})},
            {"Complete 45 levels", Fill(str("Complete {0} levels"), {"45"})},
            // A value the catalogue knows is translated in place.
            {"MODE: New Game +", Fill(str("MODE: {0}"), {str("New Game +")})},
            {"You have finished Hardcore! True Gamer is open now: faster traffic, more money.",
             Fill(str("You have finished {0}! {1} is open now: faster traffic, more money."),
                  {str("Hardcore"), str("True Gamer")})},
            // A value that is a formatted text itself is translated through its template.
            {"New achievement: Complete 5 levels. Claim it in the menu.",
             Fill(str("New achievement: {0}. Claim it in the menu."),
                  {Fill(str("Complete {0} levels"), {"5"})})},
            // "settings file" holds a space: the split that yields known texts wins.
            {saved, Fill(str("Your {0} {1} in {2} could not be read ({3}); it was left untouched. "
                             "The game goes on with defaults, which are not saved until the file "
                             "is repaired or removed."),
                         {str("settings file"), "Vornix.settings", "/home/p/.local/share/vornix",
                          "damaged"})},
            // Rich-text tags stay, the texts between them are translated.
            {"<color=#FFD700>PLAY</color> <b>LEVEL 3</b>",
             "<color=#FFD700>" + str("PLAY") + "</color> <b>" + Fill(str("LEVEL {0}"), {"3"}) +
                 "</b>"},
            // Messages joined line by line.
            {"CRASHED!\n\nSaved data problem",
             str("CRASHED!") + "\n\n" + str("Saved data problem")},
        };
        for (const Case& c : cases) EXPECT_EQ(Translation::Translate(c.text), c.expected);
        // Values put in place must not be noted as missing, not even those with letters such as
        // the file name and its directory.
        EXPECT_TRUE(Translation::Untranslated().empty());
    }
}

TEST_F(TranslationTest, LocaleNamesResolveToTheirCatalogue) {
    struct Case {
        const char* locale;
        const char* code;
    };
    // Encoding and modifier are ignored, as are letter case and the choice between "-" and "_". A
    // region without a catalogue falls back to its language, and "pt" or "pt_PT" takes the one
    // Portuguese catalogue there is. A language with no catalogue gives English.
    for (const Case c : {Case{"de_DE.UTF-8", "de"}, Case{"de-AT", "de"}, Case{"fr_CA@euro", "fr"},
                         Case{"es_MX", "es"}, Case{"pt_BR.UTF-8", "pt_BR"}, Case{"PT-br", "pt_BR"},
                         Case{"pt_PT", "pt_BR"}, Case{"pt", "pt_BR"}, Case{"ru_RU.KOI8-R", "ru"},
                         Case{"en_GB.UTF-8", "en"}, Case{"C", "en"}, Case{"POSIX", "en"},
                         Case{"ja_JP", "en"}, Case{"", "en"}}) {
        EXPECT_EQ(Translation::Resolve(c.locale), c.code) << c.locale;
    }
}

TEST_F(TranslationTest, TheSavedChoiceWinsOverTheSystemLanguageWhichIsTheDefault) {
    // The data directory is shared by the whole process. It is remembered here and put back at the
    // end, and the saved choice goes to a temporary directory in between.
    const std::string kept = engine::Files::DataDir();
    engine::Files::SetDataDir(::testing::TempDir() + "vornix-translation-prefs");
    engine::Prefs::Reload();
    ::setenv("LANG", "ru_RU.UTF-8", 1);
    const unsigned before = Translation::Version();
    Translation::Start();
    EXPECT_EQ(Translation::Language(), "ru");
    EXPECT_NE(Translation::Version(), before);
    ASSERT_TRUE(engine::Prefs::SetString("language", "es"));
    Translation::Start();
    EXPECT_EQ(Translation::Language(), "es");
    ASSERT_TRUE(engine::Prefs::SetString("language", ""));
    Translation::Start();
    EXPECT_EQ(Translation::Language(), "ru");
    ::setenv("LANG", "C", 1);
    // The key has to go while the data directory is still the temporary one. After the switch
    // back, the same call would act on the preferences kept there.
    engine::Prefs::DeleteKey("language");
    engine::Files::SetDataDir(kept);
    engine::Prefs::Reload();
}

// Each character of every translation is drawn by both built fonts (the browser build packs the
// same cut-down fonts).
TEST_F(TranslationTest, TheFontsHoldEveryCharacterOfEveryCatalogue) {
    const std::string fonts = std::string(VORNIX_BINARY_DIR) + "/assets/fonts/";
    for (const char* file : {"Title.ttf", "Text.ttf"}) {
        SCOPED_TRACE(file);
        std::string error;
        const auto font = engine::Font::Load(fonts + file, &error);
        ASSERT_TRUE(font) << error;
        EXPECT_FALSE(font->HasGlyph(U'\u4E2D'));  // the check can fail: no CJK in the cut
        for (const std::string& code : Codes()) {
            std::string missing;
            const PoCatalogue po = ReadPo(code + ".po");
            for (const auto& [id, str] : po.Entries()) {
                for (size_t i = 0; i < str.size();) {
                    const auto c = static_cast<unsigned char>(str[i]);
                    // The first byte of a UTF-8 sequence tells its length. "Ü" is C3 9C: C3 lies
                    // below E0, so two bytes.
                    const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
                    // The mask keeps the payload bits of the first byte, and each further byte
                    // adds six. For "Ü", C3 & 1F is 3, and 3 << 6 | 1C gives DC, which is U+00DC.
                    // This relies on the catalogue being valid UTF-8.
                    char32_t cp = len == 1 ? c : c & (0x3F >> (len - 1));
                    for (int k = 1; k < len; ++k) cp = (cp << 6) | (str[i + k] & 0x3F);
                    i += len;
                    // Control characters such as line breaks are skipped, as they need no glyph.
                    // The missing ones are collected so that one failure names them together for a
                    // language.
                    if (cp >= 0x20 && !font->HasGlyph(cp)) missing += " U+" + std::to_string(cp);
                }
            }
            EXPECT_TRUE(missing.empty()) << code << " lacks" << missing;
        }
    }
}

}  // namespace
