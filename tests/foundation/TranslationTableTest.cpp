#include "foundation/TranslationTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "TextModuleScope.h"
#include "foundation/Language.h"
#include "foundation/StringStore.h"
#include "support/CatalogueTMX.h"
#include "support/ScratchFolder.h"
#include "support/ShortLanguages.h"

namespace {

// A small translation file: id 10 in English, Japanese and simplified Chinese, id 11 in
// English and traditional Chinese, id 12 with a note, tags in several spellings.
const char* const kSmallTMX =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<tmx version=\"1.4\"><header srclang=\"en\"/><body>\n"
    "<tu tuid=\"10\"><tuv xml:lang=\"en\"><seg>Ten</seg></tuv>"
    "<tuv xml:lang=\"ja\"><seg>十</seg></tuv><tuv lang=\"zh\"><seg>十 cn</seg></tuv></tu>\n"
    "<tu tuid=\"11\"><tuv xml:lang=\"en-US\"><seg>Eleven &amp; more</seg></tuv>"
    "<tuv xml:lang=\"zh_TW\"><seg>十一</seg></tuv></tu>\n"
    "<tu tuid=\"12\"><tuv xml:lang=\"en\"><seg>Twelve</seg></tuv>"
    "<note>Count of twelve</note></tu>\n"
    "<tu tuid=\"13\"><tuv xml:lang=\"zh-Hant-TW\"><seg>十三</seg></tuv>"
    "<tuv xml:lang=\"ui\"><seg>ui text</seg></tuv></tu>\n"
    "<tu><tuv xml:lang=\"en\"><seg>No id</seg></tuv></tu>\n"
    "<tu tuid=\"7000\"><tuv xml:lang=\"en\"><seg>Out of range</seg></tuv></tu>\n"
    "</body></tmx>\n";

class TranslationTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_path = m_folder.Path("small.tmx");
        ASSERT_TRUE(WriteWholeFile(m_path, kSmallTMX));
    }
    String8 Path() const { return String8(m_path.c_str()); }

    ScratchFolder m_folder;
    std::string m_path;
};

TEST_F(TranslationTableTest, ReadsUnitsIntoLanguageTables) {
    TranslationTable table(Path(), kEn);
    EXPECT_EQ(table.Get(10, kEn), "Ten");
    EXPECT_EQ(table.Get(10, kJa), "十");
    EXPECT_EQ(table.Get(10, kCn), "十 cn");
    EXPECT_EQ(table.Get(11, kEn), "Eleven & more");
    EXPECT_EQ(table.Get(11, kTw), "十一");  // zh_TW: traditional, not simplified
    EXPECT_EQ(table.Get(11, kCn), "Eleven & more");
    EXPECT_EQ(table.Get(13, kTw), "十三");     // zh-Hant-TW likewise
    EXPECT_TRUE(table.HasTable(28));           // a "ui" tag fills table 28, which Get never reads
    EXPECT_EQ(table.Get(13, 28), "TODO: 13");  // 28 means the current language, English
    EXPECT_EQ(table.Note(12), "Count of twelve");
    EXPECT_EQ(table.Get(12, 0), "Twelve");  // language 0 reads texts, never the notes
    EXPECT_EQ(table.ChangedMask(10), 0u);
    EXPECT_EQ(table.ChangedMask(12), 0u);
    EXPECT_FALSE(table.IsModified());
}

TEST_F(TranslationTableTest, FallbackChain) {
    TranslationTable table(Path(), kTw);
    EXPECT_EQ(table.Language(), kTw);
    EXPECT_EQ(&table.Get(10, 28), &table.Get(10, kTw));
    EXPECT_EQ(table.Get(10, kTw), "十 cn");  // traditional falls back to simplified
    EXPECT_EQ(table.Get(12, kTw), "Twelve");
    EXPECT_EQ(table.Get(12, 12), "Twelve");  // no French table: English
    // Built-in texts fill a missing text of an existing table; without a table, English.
    EXPECT_EQ(table.Get(3067, kJa), "Black to play");
    EXPECT_EQ(table.Get(4853, kEn), "Screenshot 3");
    EXPECT_EQ(table.Get(3069, 12), " at ");
    EXPECT_EQ(table.Get(1512, kEn), "TODO: 1512");
    EXPECT_EQ(table.Get(1704, kEn), "");  // a copy of the (empty) text of 3543
    EXPECT_EQ(table.Get(0, kEn), "");
    EXPECT_EQ(table.Get(7000, kJa), "");
    EXPECT_EQ(table.Get(-1, kJa), "");
    EXPECT_EQ(&table.Get(7000, kJa), &table.Get(0, kEn));
}

TEST_F(TranslationTableTest, MissingTextShowsMarkerButIsNeverWritten) {
    TranslationTable table(Path(), kEn);
    EXPECT_EQ(table.Get(5000, kJa), "TODO: 5000");
    EXPECT_EQ(table.Get(5000, kEn), "TODO: 5000");
    EXPECT_EQ(&table.Get(5000, kJa), &table.Get(5000, kEn));  // one marker, kept
    EXPECT_EQ(table.Get(1512, kEn), "TODO: 1512");  // a built-in text that is a marker too
    EXPECT_FALSE(table.IsModified());
    // Regression: the marker was stored as the English text and so written into exports.
    const std::string out = m_folder.Path("out.tmx");
    ASSERT_TRUE(table.WriteTMXFile(String8(out.c_str()), true, false, 0));
    const std::string written = ReadWholeFile(out);
    EXPECT_EQ(written.find("TODO"), std::string::npos) << written;
    EXPECT_EQ(written.find("5000"), std::string::npos);
    EXPECT_NE(written.find("十一"), std::string::npos);
    // A later text replaces the marker.
    table.Set(5000, String8("Five thousand"), kEn);
    EXPECT_EQ(table.Get(5000, kJa), "Five thousand");
}

TEST_F(TranslationTableTest, SetMarksChangesOnce) {
    TranslationTable table(Path(), kEn);
    table.Set(10, String8("十"), kJa);  // equal: nothing changes
    EXPECT_FALSE(table.IsModified());
    EXPECT_EQ(table.ChangedMask(10), 0u);
    table.Set(10, String8("とお"), kJa);
    EXPECT_TRUE(table.IsModified());
    EXPECT_EQ(table.ChangedMask(10), LanguageSet::Bit(kJa));
    table.Set(10, String8("とお"), kJa);
    EXPECT_EQ(table.ChangedMask(10), LanguageSet::Bit(kJa));
    table.Set(0, String8("zero"), kEn);
    table.Set(6800, String8("big"), kEn);
    EXPECT_EQ(table.Get(0, kEn), "");
    EXPECT_FALSE(table.HasTable(12));
    table.Set(10, String8("Dix"), 12);
    EXPECT_TRUE(table.HasTable(12));
}

TEST_F(TranslationTableTest, LanguageWithoutTableFallsBackToEnglish) {
    TranslationTable missing(String8(m_folder.Path("absent.tmx").c_str()), kJa);
    EXPECT_EQ(missing.Language(), kEn);
    EXPECT_EQ(missing.Get(10, kEn), "TODO: 10");
    TranslationTable table(Path(), 12);
    EXPECT_EQ(table.Language(), kEn);
    table.SetLanguage(kJa, Path());
    EXPECT_EQ(table.Language(), kJa);
    table.SetLanguage(12, Path());  // still no French table
    EXPECT_EQ(table.Language(), kEn);
    // A new path empties the tables, reads the other file and keeps emptied tables.
    const std::string other = m_folder.Path("other.tmx");
    ASSERT_TRUE(WriteWholeFile(other,
                               "<tmx><body><tu tuid=\"20\"><tuv xml:lang=\"en\">"
                               "<seg>Twenty</seg></tuv></tu></body></tmx>"));
    table.Set(12, String8("changed"), kEn);
    table.SetLanguage(kJa, String8(other.c_str()));
    EXPECT_EQ(table.Language(), kJa);
    EXPECT_EQ(table.Path(), String8(other.c_str()));
    EXPECT_EQ(table.Get(20, kJa), "Twenty");
    EXPECT_EQ(table.Get(10, kJa), "TODO: 10");
    EXPECT_EQ(table.ChangedMask(12), 0u);
}

TEST_F(TranslationTableTest, DamagedFilesAreReadWithoutHarm) {
    // Seeded random damage to a good file (bytes replaced, cut, or markup bytes inserted): both
    // readers go through every variant; whatever they keep stays a valid table or store.
    std::mt19937 random(3);
    const std::string good = kSmallTMX;
    const std::string markup = "<>/\"'=&;tu";
    StringStore store(256);
    for (int round = 0; round < 300; ++round) {
        std::string damaged = good;
        const int edits = 1 + random() % 6;
        for (int e = 0; e < edits; ++e) {
            const size_t at = random() % damaged.size();
            switch (random() % 3) {
                case 0:
                    damaged[at] = markup[random() % markup.size()];
                    break;
                case 1:
                    damaged.resize(at);
                    break;
                default:
                    damaged.insert(at, 1, markup[random() % markup.size()]);
                    break;
            }
            if (damaged.empty()) damaged = "<";
        }
        ASSERT_TRUE(WriteWholeFile(m_path, damaged));
        TranslationTable table(Path(), kJa);
        store.ReadTMXFile(Path());
        for (int id : {10, 11, 12, 13}) {
            const String8& text = table.Get(id, kJa);
            ASSERT_EQ(static_cast<int>(std::strlen(text.Text())), text.Length()) << damaged;
        }
    }
    EXPECT_GE(store.Count(), 1);
}

// Writes the table, checks the file with xmllint when it is installed, reads it back and
// compares every text of every language.
void ExpectRoundTrip(TranslationTable& table, const std::string& path) {
    ASSERT_TRUE(table.WriteTMXFile(String8(path.c_str()), true, false, 0));
    if (std::system("command -v xmllint >/dev/null 2>&1") == 0) {
        const std::string lint = "xmllint --noout '" + path + "'";
        EXPECT_EQ(std::system(lint.c_str()), 0) << ReadWholeFile(path);
    }
    TranslationTable back(String8(path.c_str()), table.Language());
    for (int language = 0; language < 32; ++language) {
        if (!table.HasTable(language)) continue;
        String8 code;
        if (language != 0 && !LanguageCode(language, code)) continue;
        for (int id = 1; id < TranslationTable::kMaxStringIds; ++id) {
            if (table.Get(id, kEn).IsEmpty() || TextStartsWith(table.Get(id, kEn), "TODO: ")) {
                continue;
            }
            const String8& expected = language == 0 ? table.Note(id) : table.Get(id, language);
            const String8& actual = language == 0 ? back.Note(id) : back.Get(id, language);
            ASSERT_EQ(actual, expected) << "id " << id << " language " << language;
        }
    }
}

TEST_F(TranslationTableTest, WrittenFileIsValidAndReadsBackEqual) {
    TranslationTable table(Path(), kEn);
    table.Set(14, String8("Quotes \" ' & <tags> and\nlines"), kEn);
    table.Set(14, String8("引用 \"'\" &amp;"), kJa);
    ExpectRoundTrip(table, m_folder.Path("round.tmx"));
    const std::string written = ReadWholeFile(m_folder.Path("round.tmx"));
    EXPECT_NE(written.find("creationtool=\"Kirvano\""), std::string::npos);
    EXPECT_NE(written.find("<tuv xml:lang=\"zh-tw\">"), std::string::npos);
    EXPECT_NE(written.find("<note>Count of twelve</note>"), std::string::npos);
}

TEST_F(TranslationTableTest, WritesOnlyChangedTextsOfOneLanguage) {
    TranslationTable table(Path(), kEn);
    table.Set(10, String8("とお"), kJa);
    table.Set(11, String8("Eleven"), kEn);
    const std::string out = m_folder.Path("changed.tmx");
    ASSERT_TRUE(table.WriteTMXFile(String8(out.c_str()), false, true, kJa));
    const std::string written = ReadWholeFile(out);
    EXPECT_NE(written.find("<tu tuid=\"10\">"), std::string::npos);
    EXPECT_NE(written.find("とお"), std::string::npos);
    EXPECT_EQ(written.find("<seg>Ten</seg>"), std::string::npos);  // English unchanged for 10
    EXPECT_NE(written.find("<seg>Eleven</seg>"), std::string::npos);
    EXPECT_EQ(written.find("十一"), std::string::npos);
    EXPECT_EQ(written.find("tuid=\"12\""), std::string::npos);
    EXPECT_FALSE(table.WriteTMXFile(String8(m_folder.Path("no/such/folder/x.tmx").c_str()), false,
                                    false, 0));
}

// Gives the units of a converted catalogue ids in order (such files carry none) and writes the
// result beside it; returns the number of units, 0 on failure.
int NumberUnits(const CatalogueTMX& tmx, const std::string& numberedPath) {
    std::string text = ReadWholeFile(tmx.tmxPath);
    int units = 0;
    for (size_t at = text.find("<tu>"); at != std::string::npos; at = text.find("<tu>", at)) {
        text.replace(at, 4, "<tu tuid=\"" + std::to_string(++units) + "\">");
    }
    return WriteWholeFile(numberedPath, text) ? units : 0;
}

// Compares a sample of the catalogue's pairs with the table's English and language texts.
int CompareSample(TranslationTable& table, const CatalogueTMX& tmx, int units, int language) {
    int compared = 0;
    for (const CataloguePair& pair : SampleOfPairs(tmx.pairs, 9, "")) {
        for (int id = 1; id <= units && id < TranslationTable::kMaxStringIds; ++id) {
            if (table.Get(id, kEn) == pair.source.c_str()) {
                EXPECT_EQ(table.Get(id, language), pair.target.c_str()) << "id " << id;
                ++compared;
                break;
            }
        }
    }
    return compared;
}

TEST(TranslationTableCatalogue, ReadsATranslationMemoryFromACatalogue) {
    // A catalogue of an installed package converted by po2tmx: a header without content, a
    // DOCTYPE, space indentation, multi-line segments.
    ScratchFolder folder;
    CatalogueTMX tmx;
    std::string why;
    if (!MakeCatalogueTMX("ja", "coreutils", folder.Path(""), tmx, why)) GTEST_SKIP() << why;
    const TranslationTable plain(String8(tmx.tmxPath.c_str()), kJa);
    EXPECT_EQ(plain.Language(), kEn);  // no unit has an id: nothing is read
    const std::string numbered = folder.Path("numbered.tmx");
    const int units = NumberUnits(tmx, numbered);
    ASSERT_GT(units, 100);
    TranslationTable table(String8(numbered.c_str()), kJa);
    EXPECT_EQ(table.Language(), kJa);
    EXPECT_GT(CompareSample(table, tmx, units, kJa), 50);
    ExpectRoundTrip(table, folder.Path("coreutils-back.tmx"));
}

TEST(TranslationTableCatalogue, TraditionalChineseCatalogueFillsItsOwnTable) {
    // po2tmx writes the tag of a zh_TW catalogue as "zh_TW".
    ScratchFolder folder;
    CatalogueTMX tmx;
    std::string why;
    if (!MakeCatalogueTMX("zh_TW", "iso_3166-1", folder.Path(""), tmx, why)) GTEST_SKIP() << why;
    const std::string numbered = folder.Path("numbered.tmx");
    const int units = NumberUnits(tmx, numbered);
    ASSERT_GT(units, 100);
    TranslationTable table(String8(numbered.c_str()), kTw);
    EXPECT_EQ(table.Language(), kTw);
    EXPECT_FALSE(table.HasTable(kCn));
    EXPECT_GT(CompareSample(table, tmx, units, kTw), 20);
}

}  // namespace
