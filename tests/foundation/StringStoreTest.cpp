#include "foundation/StringStore.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/Language.h"
#include "support/CatalogueTMX.h"
#include "support/ScratchFolder.h"
#include "support/ShortLanguages.h"

namespace {

std::string Row(const StringStore& store, int index) {
    return store.At(index).Text();
}

std::string Column(const StringStore& store, int index, int language) {
    String8 out("stale");
    store.GetColumn(index, language, out);
    return out.Text();
}

std::string Fallback(const StringStore& store, int index, int language) {
    String8 out("stale");
    store.GetWithFallback(index, language, out);
    return out.Text();
}

TEST(StringStore, FreshStoreHoldsTheEmptyText) {
    StringStore store(10);
    EXPECT_EQ(store.Count(), 1);
    EXPECT_EQ(store.Capacity(), 256);
    EXPECT_EQ(store.Find(String8()), 0);
    EXPECT_EQ(store.Find(String8("x")), -1);
    EXPECT_EQ(store.Intern(String8()), 0);
}

TEST(StringStore, GrowsBeforeItCouldBecomeFull) {
    StringStore store(256);
    for (int i = 1; i < 254; ++i) {
        String8 name("player ");
        name.AppendInt(i);
        ASSERT_EQ(store.Intern(name), i);
    }
    ASSERT_EQ(store.Count(), 254);
    store.Intern(String8("player 1"));  // at count 254: no growth
    EXPECT_EQ(store.Capacity(), 256);
    EXPECT_EQ(store.Intern(String8("player 254")), 254);
    ASSERT_EQ(store.Count(), 255);
    // At count 255 the table grows first, even for a text that is present.
    EXPECT_EQ(store.Intern(String8("player 7")), 7);
    EXPECT_EQ(store.Capacity(), 512);
    // Every index survives growth, and lookups find every entry again.
    for (int i = 1; i < 255; ++i) {
        String8 name("player ");
        name.AppendInt(i);
        EXPECT_EQ(store.Find(name), i) << "entry " << i;
    }
}

TEST(StringStore, RandomNamesAgainstAMap) {
    // Seeded random names with repeats, checked against std::map through several growths.
    std::mt19937 random(7);
    std::vector<std::string> seen;
    std::map<std::string, int> oracle{{"", 0}};
    StringStore store(256);
    for (int step = 0; step < 20000; ++step) {
        std::string name;
        if (!seen.empty() && random() % 3 == 0) {
            name = seen[random() % seen.size()];
        } else {
            const int length = 1 + random() % 30;
            for (int i = 0; i < length; ++i) name.push_back(static_cast<char>('a' + random() % 4));
        }
        const auto [it, added] = oracle.emplace(name, static_cast<int>(oracle.size()));
        if (added) seen.push_back(name);
        ASSERT_EQ(store.Intern(String8(name.c_str())), it->second) << "step " << step;
    }
    EXPECT_EQ(store.Count(), static_cast<int>(oracle.size()));
    for (const auto& [name, index] : oracle) {
        EXPECT_EQ(Row(store, index), name);
        EXPECT_EQ(store.Find(String8(name.c_str())), index);
    }
}

TEST(StringStore, KeyIsTheTextUpToTheFirstTab) {
    StringStore store(256);
    const int black = store.Intern(String8("Black"));
    EXPECT_EQ(store.Intern(String8("Black\tKuro")), black);
    EXPECT_EQ(Row(store, black), "Black");
    const int white = store.Intern(String8("White\t白"));
    EXPECT_EQ(store.Intern(String8("White")), white);
    EXPECT_EQ(Row(store, white), "White\t白");
    // Keys that share a long prefix are still different keys.
    const int a = store.Intern(String8("Tournament of the year 2001"));
    const int b = store.Intern(String8("Tournament of the year 2002"));
    EXPECT_NE(a, b);
    EXPECT_EQ(store.Find(String8("Tournament of the year 2002\tx")), b);
    EXPECT_EQ(store.Find(String8("Black\t")), black);
    EXPECT_EQ(store.Find(String8("Blac")), -1);
}

TEST(StringStore, AddNewAppendUnhashedAndValues) {
    StringStore store(256);
    const int first = store.Intern(String8("Honinbo"));
    const int second = store.AddNew(String8("Honinbo"));
    EXPECT_NE(first, second);
    EXPECT_EQ(store.Find(String8("Honinbo")), first);  // the chain keeps index order
    const int hidden = store.AppendUnhashed(String8("Meijin"));
    EXPECT_EQ(Row(store, hidden), "Meijin");
    EXPECT_EQ(store.Find(String8("Meijin")), -1);
    store.SetValue(String8("Kisei"), 42);
    EXPECT_EQ(store.GetValue(store.Find(String8("Kisei"))), 42);
    store.Reset(300);
    EXPECT_EQ(store.Count(), 1);
    EXPECT_EQ(store.Capacity(), 300);
    EXPECT_EQ(store.Find(String8("Kisei")), -1);
}

TEST(StringStore, ColumnsAndFallbacks) {
    StringStore store(256);
    const int plain = store.Intern(String8("A"));
    const int chinese = store.Intern(String8("Z1\t\t\tZ"));
    const int blank = store.Intern(String8("B\t  \tK"));
    const int rich = store.Intern(String8("Go\t碁\t바둑\t围棋\t圍棋\tWeiqi\tBaduk"));
    struct Case {
        int index;
        int language;
        const char* column;
        const char* fallback;
    } cases[] = {
        {plain, kJa, "", "A"},       {plain, kEn, "A", "A"},
        {chinese, kTw, "", "Z"},     {chinese, kCn, "Z", "Z"},
        {chinese, kKo, "", "Z1"},    {blank, kJa, "", "B"},  // a blank column counts as absent
        {blank, kKo, "K", "K"},      {rich, kJa, "碁", "碁"},
        {rich, kKo, "바둑", "바둑"}, {rich, kCn, "围棋", "围棋"},
        {rich, kTw, "圍棋", "圍棋"}, {rich, 0, "Weiqi", "Weiqi"},
        {rich, 12, "Go", "Go"},  // languages without a column read English
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Column(store, cases[i].index, cases[i].language), cases[i].column)
            << "case " << i;
        EXPECT_EQ(Fallback(store, cases[i].index, cases[i].language), cases[i].fallback)
            << "case " << i;
    }
    // Chinese falls back to the other Chinese, then to Japanese.
    const int japanese = store.Intern(String8("J\tJa"));
    EXPECT_EQ(Fallback(store, japanese, kTw), "Ja");
    EXPECT_EQ(Fallback(store, japanese, kKo), "J");
}

TEST(StringStore, LanguageText) {
    StringStore store(256);
    const int index = store.Intern(String8("Go\t碁\t\t围棋"));
    String8 out;
    store.GetLanguageText(index, kKo, true, out);
    EXPECT_EQ(out, "Go\t碁\t\t围棋");  // no Korean column: the whole row
    store.GetLanguageText(index, kJa, true, out);
    EXPECT_EQ(out, "碁");
    store.GetLanguageText(index, kJa, false, out);
    EXPECT_EQ(out, "Go\t碁\t\t围棋");
    store.GetLanguageText(index, 0, true, out);
    EXPECT_EQ(out, "Go");
}

TEST(StringStore, SetColumnRewritesTheRow) {
    StringStore store(256);
    const int a = store.Intern(String8("A"));
    struct Step {
        int language;
        const char* text;
        const char* row;
    } steps[] = {
        {kJa, "J", "A\tJ"},
        {kJa, "A", "A"},  // equal to English: dropped
        {kCn, "Z", "A\t\t\tZ"},
        {kKo, "K", "A\t\tK\tZ"},
        {kCn, "", "A\t\tK"},
        {kEn, "ignored", "A\t\tK"},
        {0, "x,y", "A\t\tK\t\t\tx\ty"},
        {kTw, "T", "A\t\tK\t\tT\tx"},  // only the first other form is carried over
        {12, "ignored", "A\t\tK\t\tT\tx"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        store.SetColumn(a, steps[i].language, String8(steps[i].text));
        EXPECT_EQ(Row(store, a), steps[i].row) << "step " << i;
    }
    const int b = store.Intern(String8("B"));
    store.SetColumn(b, 0, String8("x,y"));
    EXPECT_EQ(Row(store, b), "B\t\t\t\t\tx\ty");
    EXPECT_EQ(Column(store, b, 0), "x");
    EXPECT_EQ(store.Find(String8("B")), b);
    // A Korean text equal to the Japanese one is not needed either.
    const int c = store.Intern(String8("C\tSame"));
    store.SetColumn(c, kKo, String8("Same"));
    EXPECT_EQ(Row(store, c), "C\tSame");
}

TEST(StringStore, CompoundTextsAreTranslatedPartByPart) {
    StringStore store(256);
    store.Intern(String8("Black\t黒"));
    store.Intern(String8("White\t白"));
    const int both = store.Intern(String8("Black & White"));
    EXPECT_EQ(Column(store, both, kJa), "黒 と 白");
    EXPECT_EQ(Column(store, both, kKo), "Black & White");
    EXPECT_EQ(Column(store, both, kEn), "Black & White");
    String8 out("untouched");
    EXPECT_FALSE(store.TranslateCompound(String8("Black"), kJa, out));
    EXPECT_EQ(out, "untouched");
    EXPECT_TRUE(store.TranslateCompound(String8(" & "), kJa, out));
    EXPECT_EQ(out, " と ");
    EXPECT_TRUE(store.TranslateCompound(String8(" Black&Unknown "), kKo, out));
    EXPECT_EQ(out, "Black & Unknown");
    // The other columns are written from their part-by-part translations (Chinese falls back
    // to Japanese); a column read back is translated part by part again.
    store.SetColumn(both, kJa, String8("Kuro to shiro"));
    EXPECT_EQ(Row(store, both),
              "Black & White\tKuro to shiro\tBlack & White\t黒 & 白\t黒 & 白\t"
              "Black & White");
    EXPECT_EQ(Column(store, both, kJa), "黒 と 白");
}

TEST(StringStore, AmpersandInAColumnDoesNotRecurse) {
    // Regression: the row was split at "&" as a whole, so a part found this very row again and
    // the lookup recursed without end.
    StringStore store(256);
    const int index = store.Intern(String8("Pair\tX & Y"));
    EXPECT_EQ(Column(store, index, kJa), "X & Y");
    EXPECT_EQ(Fallback(store, index, kKo), "Pair");
}

TEST(StringStore, ReadsCatalogueTranslationMemories) {
    ScratchFolder folder;
    const struct {
        const char* locale;
        int language;
    } catalogues[] = {{"ja", kJa}, {"ko", kKo}, {"zh_CN", kCn}};
    StringStore store(256);
    std::vector<std::pair<int, std::vector<CataloguePair>>> samples;
    for (const auto& catalogue : catalogues) {
        CatalogueTMX tmx;
        std::string why;
        if (!MakeCatalogueTMX(catalogue.locale, "iso_3166-1", folder.Path(""), tmx, why)) {
            GTEST_SKIP() << why;
        }
        store.ReadTMXFile(String8(tmx.tmxPath.c_str()));
        samples.emplace_back(catalogue.language, SampleOfPairs(tmx.pairs, 7, "\t&"));
    }
    EXPECT_GT(store.Count(), 200);
    int compared = 0;
    for (const auto& [language, sample] : samples) {
        for (const CataloguePair& pair : sample) {
            const int index = store.Find(String8(pair.source.c_str()));
            ASSERT_GE(index, 0) << pair.source;
            // A Chinese text equal to the Japanese one has no column of its own: the fallback
            // finds it.
            EXPECT_EQ(Fallback(store, index, language), pair.target)
                << pair.source << " in language " << language;
            ++compared;
        }
    }
    EXPECT_GT(compared, 60);
    // Traditional Chinese units are ignored by the store.
    CatalogueTMX traditional;
    std::string why;
    ASSERT_TRUE(MakeCatalogueTMX("zh_TW", "iso_3166-1", folder.Path(""), traditional, why)) << why;
    const int before = store.Count();
    store.ReadTMXFile(String8(traditional.tmxPath.c_str()));
    for (const CataloguePair& pair : SampleOfPairs(traditional.pairs, 5, "\t&")) {
        const int index = store.Find(String8(pair.source.c_str()));
        ASSERT_GE(index, 0);
        EXPECT_EQ(Column(store, index, kTw), "") << pair.source;
    }
    EXPECT_GE(store.Count(), before);
}

TEST(StringStore, MissingOrBrokenFilesChangeNothing) {
    ScratchFolder folder;
    StringStore store(256);
    store.ReadTMXFile(String8());
    store.ReadTMXFile(String8(folder.Path("absent.tmx").c_str()));
    const std::string broken = folder.Path("broken.tmx");
    ASSERT_TRUE(WriteWholeFile(broken,
                               "<tmx><body><tu><tuv xml:lang=\"ja\"><seg>only"
                               " Japanese</seg></tuv></tu><tu><tuv lang=\"en\"><seg>Cut"));
    store.ReadTMXFile(String8(broken.c_str()));
    EXPECT_LE(store.Count(), 2);  // at most the cut-off English text
}

}  // namespace
