// The translation tools' files: the three export files, the changed and the full TMX file,
// each checked with xmllint and read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TranslationToolsFixture.h"
#include "foundation/Language.h"
#include "foundation/TranslationTable.h"
#include "support/FakeHooks.h"

namespace {

using namespace translationfixture;

struct Entry {
    int id;
    int language;
    const char* text;
};

bool HaveXmlLint() {
    return std::system("command -v xmllint > /dev/null 2>&1") == 0;
}

// Whether xmllint finds the file well-formed.
bool IsWellFormed(const std::string& path) {
    const std::string command = "xmllint --noout '" + path + "' > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Reads the file at path and checks that it holds exactly the entries (texts and notes).
void ExpectHolds(const std::string& path, const std::vector<Entry>& entries) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(IsWellFormed(path));
    const std::string bytes = ReadWholeFile(path);
    EXPECT_EQ(bytes.find("TODO: "), std::string::npos);
    TranslationTable table(String8(path.c_str()), kEn);
    int total = 0;
    for (int language = 0; language < TranslationTable::kLanguageSlots; ++language) {
        total += table.CountTexts(language, 0);
    }
    EXPECT_EQ(total, static_cast<int>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        EXPECT_TRUE(table.HasText(e.id, e.language)) << "entry " << i;
        const String8& text = e.language == kNote ? table.Note(e.id) : table.Get(e.id, e.language);
        EXPECT_EQ(text, e.text) << "entry " << i;
    }
}

class TranslationExportTest : public TranslationToolsTest {
  protected:
    void SetUp() override {
        TranslationToolsTest::SetUp();
        if (!HaveXmlLint()) GTEST_SKIP() << "xmllint not installed (package libxml2-utils)";
        m_files.documents = String8(m_folder.Path("").c_str());
    }

    FakeFileHooks m_files;  // installed as the global file hooks
};

// The fixture's marked texts: the application's languages are 4 7 9 10 12 17 18 23 25, the
// books' 4 7 9 10 12 16 17 18 19 31; markers of missing texts are never exported.
const std::vector<Entry> kTouchEntries = {
    {1, kEn, "Open"},
    {1, kDe, "Öffnen"},
    {1, kJa, "開く"},
    {2, kEn, "Save the game record"},
    {2, kDe, "Partie speichern"},
    {3600, kEn, "Tesuji"},
    {3600, kJa, "手筋"},
    {3600, kCn, "手筋"},
    {3600, kTw, "手筋"},
    {3602, kEn, "Atari"},
    {3603, kEn, "Snapback"},
    {3700, kEn, "Ko"},
    {3700, kDe, "Ko"},
    {3700, kKo, "패"},
};

std::vector<Entry> TouchProEntries() {
    std::vector<Entry> entries = kTouchEntries;
    entries.insert(entries.end(), {{376, kEn, "Problem"},
                                   {376, kRu, "Задача"},
                                   {3068, kEn, "White to play"},
                                   {3068, kDe, "Weiß am Zug"}});
    return entries;
}

const std::vector<Entry> kBookEntries = {
    {1, kEn, "Open"},
    {1, kDe, "Öffnen"},
    {1, kJa, "開く"},
    {2, kEn, "Save the game record"},
    {2, kDe, "Partie speichern"},
    {376, kEn, "Problem"},
    {3068, kEn, "White to play"},
    {3068, kDe, "Weiß am Zug"},
    {3068, kIt, "Muove il bianco"},
    {3600, kEn, "Tesuji"},
    {3600, kJa, "手筋"},
    {3600, kCn, "手筋"},
    {3602, kEn, "Atari"},
    {3603, kEn, "Snapback"},
    {3700, kEn, "Ko"},
    {3700, kDe, "Ko"},
    {3700, kKo, "패"},
    {3700, kIt, "Ko"},
};

TEST_F(TranslationExportTest, ExportFilesHoldTheMarkedIdsAndLanguages) {
    TranslationTable table(FixturePath(), kEn);
    table.SetPlaceholder(3601);  // a marker in English: the unit must not appear
    table.Set(3604, "TODO: 3604", kEn);
    ASSERT_TRUE(table.WriteExportTMXFiles());
    EXPECT_EQ(m_folder.Entries(), (std::vector<std::string>{"book_strings.tmx", "touch.tmx",
                                                            "touch_pro.tmx", "translations.tmx"}));
    ExpectHolds(m_folder.Path("touch.tmx"), kTouchEntries);
    ExpectHolds(m_folder.Path("touch_pro.tmx"), TouchProEntries());
    ExpectHolds(m_folder.Path("book_strings.tmx"), kBookEntries);

    // The masks keep the book marks, less the markers.
    EXPECT_TRUE(table.IsChangedIn(3068, kIt));
    EXPECT_TRUE(table.IsChangedIn(3810, kEn));
    EXPECT_FALSE(table.IsChangedIn(3068, kRu));
    EXPECT_FALSE(table.IsChangedIn(3602, kDe));
    EXPECT_FALSE(table.IsChanged(3601));
    EXPECT_FALSE(table.IsChanged(4000));
    EXPECT_FALSE(table.IsChanged(3811));
}

TEST_F(TranslationExportTest, ExportNeedsAWritableDocumentsFolder) {
    TranslationTable table(FixturePath(), kEn);
    m_files.documents = String8(m_folder.Path("missing/").c_str());
    EXPECT_FALSE(table.WriteExportTMXFiles());
    m_files.documents = String8();
    EXPECT_FALSE(table.WriteExportTMXFiles());
    m_files.documents = String8(m_folder.Path("").c_str());
    m_files.documents.Truncate(m_files.documents.Length() - 1);  // without the final "/"
    EXPECT_TRUE(table.WriteExportTMXFiles());
    EXPECT_TRUE(IsWellFormed(m_folder.Path("touch.tmx")));
}

TEST_F(TranslationExportTest, MarkingIdsAndRanges) {
    TranslationTable table(FixturePath(), kEn);
    table.MarkForExport(5);
    EXPECT_EQ(table.ChangedMask(5), TranslationTable::kAppExportLanguages);
    table.MarkForBookExport(5);
    EXPECT_EQ(table.ChangedMask(5),
              TranslationTable::kAppExportLanguages | TranslationTable::kBookExportLanguages);
    table.MarkRangeForExport(20, 10);  // empty
    EXPECT_FALSE(table.IsChanged(10));
    table.MarkRangeForBookExport(10, 12);
    EXPECT_EQ(table.ChangedMask(12), TranslationTable::kBookExportLanguages);
    EXPECT_FALSE(table.IsChanged(13));
    table.MarkRangeForExport(6790, 9000);  // clamped to the tables
    EXPECT_EQ(table.ChangedMask(6799), TranslationTable::kAppExportLanguages);
    table.MarkForExport(-1);

    table.MarkAppExportIds(false);
    EXPECT_FALSE(table.IsChanged(5));
    EXPECT_EQ(table.ChangedMask(1), TranslationTable::kAppExportLanguages);
    EXPECT_EQ(table.ChangedMask(3600), TranslationTable::kAppExportLanguages);
    EXPECT_EQ(table.ChangedMask(3810), TranslationTable::kAppExportLanguages);
    // The larger list holds the whole first one.
    std::vector<int> first;
    for (int id = 0; id < TranslationTable::kMaxStringIds; ++id) {
        if (table.IsChanged(id)) first.push_back(id);
    }
    table.MarkAppExportIds(true);
    for (int id : first) EXPECT_TRUE(table.IsChanged(id)) << "id " << id;
    table.MarkBookExportIds();
    EXPECT_EQ(table.ChangedMask(2), TranslationTable::kBookExportLanguages);
    EXPECT_EQ(table.ChangedMask(3700), TranslationTable::kBookExportLanguages);
    for (int id = 5000; id < TranslationTable::kMaxStringIds; ++id) {
        ASSERT_FALSE(table.IsChanged(id)) << "id " << id;
    }
}

TEST_F(TranslationExportTest, FullAndChangedFilesReadBackEqual) {
    TranslationTable table(FixturePath(), kEn);
    table.Set(10, "Tom & \"Jerry\" <i>'quoted'</i>", kEn);
    table.SetNote(10, "Escaped: < > & \"");
    table.SetPlaceholder(6000);
    const std::string full = m_folder.Path("full.tmx");
    ASSERT_TRUE(table.WriteFullTMXFile(String8(full.c_str())));
    EXPECT_TRUE(IsWellFormed(full));
    EXPECT_EQ(ReadWholeFile(full).find("TODO: 36"), std::string::npos);
    TranslationTable back(String8(full.c_str()), kEn);
    for (int language = 0; language < TranslationTable::kLanguageSlots; ++language) {
        for (int id = 1; id < TranslationTable::kMaxStringIds; ++id) {
            // Markers of missing texts are not texts: never written, never read back. A unit
            // needs an English text, so German 4100 has none.
            const bool marker = (id == 3602 && language == kDe) || id == 6000;
            const bool had = table.HasText(id, language) && !marker && id != 4100;
            ASSERT_EQ(back.HasText(id, language), had) << "id " << id << " language " << language;
            if (had) {
                ASSERT_EQ(back.Get(id, language), table.Get(id, language))
                    << "id " << id << " language " << language;
            }
        }
    }
    EXPECT_EQ(back.Note(10), "Escaped: < > & \"");
    EXPECT_FALSE(back.AnyChanged());

    table.ClearChanged();
    table.Set(2, "Save the game", kEn);
    table.Set(3068, "Weiss am Zug", kDe);
    table.SetNote(5, "Counts every move");
    const std::string changed = m_folder.Path("changed.tmx");
    ASSERT_TRUE(table.WriteChangedTMXFile(String8(changed.c_str())));
    ExpectHolds(
        changed,
        {{2, kEn, "Save the game"}, {3068, kDe, "Weiss am Zug"}, {5, kNote, "Counts every move"}});

    EXPECT_FALSE(table.WriteFullTMXFile(String8(m_folder.Path("no/such/folder.tmx").c_str())));
}

}  // namespace
