// The translation tools: statistics against a hand-made file, search, the used-id list,
// proposals and merging, moving ids, clearing and the markup check.
#include <gtest/gtest.h>

#include "TranslationToolsFixture.h"
#include "foundation/Language.h"
#include "foundation/TranslationTable.h"

namespace {

using namespace translationfixture;

TEST_F(TranslationToolsTest, StatisticsAgreeWithTheHandCountedFile) {
    TranslationTable table(FixturePath(), kDe);
    struct Case {
        int language;
        int other;
        int texts;
        int words;  // ASCII word runs; markup letters count as words
    };
    const Case cases[] = {
        {kEn, 0, 11, 26}, {kDe, 0, 8, 21},  {kJa, 0, 2, 0},   {kFr, 0, 2, 7},
        {kEn, kDe, 4, 6}, {kDe, kEn, 1, 2}, {kRu, kEn, 0, 0}, {kNote, 0, 1, 2},
        {kTw, kCn, 0, 0}, {kIt, kDe, 0, 0}, {5, 0, 0, 0},     {99, 0, 0, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(table.CountTexts(c.language, c.other), c.texts) << "case " << i;
        EXPECT_EQ(table.CountWords(c.language, c.other), c.words) << "case " << i;
    }
    EXPECT_EQ(table.PercentTranslated(kEn), 100);
    EXPECT_EQ(table.PercentTranslated(kDe), 72);  // 800 / 11, truncated
    EXPECT_EQ(table.PercentTranslated(kJa), 18);
    EXPECT_EQ(table.PercentTranslated(5), 0);  // no table

    EXPECT_EQ(table.CountLanguages(), 9);  // the note table has no code
    EXPECT_EQ(table.Languages().Mask(),
              LanguageSet::Bit(kCn) | LanguageSet::Bit(kDe) | LanguageSet::Bit(kEn) |
                  LanguageSet::Bit(kFr) | LanguageSet::Bit(kIt) | LanguageSet::Bit(kJa) |
                  LanguageSet::Bit(kKo) | LanguageSet::Bit(kTw) | LanguageSet::Bit(kRu));
    EXPECT_EQ(table.LanguageAt(0), kCn);
    EXPECT_EQ(table.LanguageAt(8), kRu);
    EXPECT_EQ(table.LanguageAt(9), 0);
    EXPECT_EQ(table.LanguageAt(-1), 0);

    EXPECT_TRUE(table.HasText(1, kJa));
    EXPECT_FALSE(table.HasText(2, kJa));
    EXPECT_FALSE(table.HasText(1, kRu + 1));  // no table
    EXPECT_FALSE(table.HasText(7000, kEn));
    EXPECT_TRUE(table.HasLanguage(kKo));
    EXPECT_FALSE(table.HasLanguage(5));
    EXPECT_FALSE(table.HasLanguage(-3));

    EXPECT_EQ(table.FindId(kDe, "Ko"), 3700);
    EXPECT_EQ(table.FindId(kIt, "Ko"), 3700);
    EXPECT_EQ(table.FindId(kEn, "ko"), 0);
    EXPECT_EQ(table.FindId(kEn, ""), 0);  // empty entries never match
    EXPECT_EQ(table.FindId(5, "Ko"), 0);
}

TEST_F(TranslationToolsTest, SearchWrapsAndNeverReportsItsStart) {
    TranslationTable table(FixturePath(), kDe);
    EXPECT_TRUE(table.Matches(1, "Öff", true));
    EXPECT_TRUE(table.Matches(1, "open", false));
    EXPECT_FALSE(table.Matches(1, "open", true));
    EXPECT_FALSE(table.Matches(1, "開", true));  // Japanese is not the current language
    EXPECT_FALSE(table.Matches(-1, "Open", true));

    struct Case {
        int start;
        const char* pattern;
        bool caseSensitive;
        bool backward;
        int found;
        bool inTranslation;
    };
    const Case cases[] = {
        {5, "<b>now", true, false, 3, false},   // wraps past 6799
        {3, "<b>now", true, false, -1, false},  // only the start matches
        {0, "Bibliothek", true, false, 4000, true},
        {0, "library", true, false, 4000, false},
        {4000, "OPEN", false, false, 1, false},
        {2, "Ko", true, true, 3700, false},  // backward through 0 to the top
        {3700, "Ko", true, true, -1, false},
        {-1, "Ohne", true, false, 4100, true},
        {100, "absent", false, true, -1, false},
        {100, "", true, false, -1, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        bool inTranslation = !c.inTranslation;
        EXPECT_EQ(table.FindNext(c.start, c.pattern, c.caseSensitive, c.backward, inTranslation),
                  c.found)
            << "case " << i;
        if (c.found >= 0) {
            EXPECT_EQ(inTranslation, c.inTranslation) << "case " << i;
        }
    }
}

TEST_F(TranslationToolsTest, UsedIdsFollowTheEnglishTexts) {
    TranslationTable table(FixturePath(), kEn);
    EXPECT_EQ(table.UsedIdCount(), 11);
    EXPECT_EQ(table.UsedIdAt(0), 1);
    EXPECT_EQ(table.UsedIdAt(4), 376);
    EXPECT_EQ(table.UsedIdAt(10), 4000);
    EXPECT_EQ(table.UsedIdAt(11), 0);
    EXPECT_EQ(table.UsedIdAt(-1), 0);
    EXPECT_EQ(table.UsedIdIndex(376), 4);
    EXPECT_EQ(table.UsedIdIndex(4), -1);
    EXPECT_EQ(table.UsedIdIndex(4100), -1);  // German only
    EXPECT_EQ(table.NextFreeId(1), 4);
    EXPECT_EQ(table.NextFreeId(-10), 4);

    table.Set(4, "Four", kEn);  // the cached list goes stale and is rebuilt
    EXPECT_EQ(table.UsedIdCount(), 12);
    EXPECT_EQ(table.UsedIdIndex(5), 4);
    EXPECT_EQ(table.NextFreeId(1), 6);
    table.SetPlaceholder(6);  // a marker counts as a text here...
    EXPECT_EQ(table.Get(6, kEn), "TODO: 6");
    EXPECT_EQ(table.UsedIdCount(), 13);
    EXPECT_EQ(table.NextFreeId(1), 7);
    table.SetPlaceholder(0);  // ...but the shared empty text stays empty
    EXPECT_EQ(table.Get(0, kEn), "");

    table.Set(6799, "Last", kEn);
    EXPECT_EQ(table.NextFreeId(6798), 0);
    EXPECT_EQ(table.NextFreeId(6799), 0);
    EXPECT_EQ(table.UsedIdAt(table.UsedIdCount() - 1), 6799);
}

TEST_F(TranslationToolsTest, NotesAndChangeMasks) {
    TranslationTable table(FixturePath(), kEn);
    EXPECT_FALSE(table.AnyChanged());
    EXPECT_FALSE(table.IsModified());
    table.SetNote(1, "Menu item");  // unchanged
    EXPECT_FALSE(table.AnyChanged());
    table.SetNote(2, "Toolbar too");
    EXPECT_TRUE(table.IsChanged(2));
    EXPECT_TRUE(table.IsChangedIn(2, kNote));
    EXPECT_FALSE(table.IsChangedIn(2, kEn));
    EXPECT_TRUE(table.IsModified());
    EXPECT_EQ(table.Note(2), "Toolbar too");
    EXPECT_FALSE(table.IsChanged(7000));
    EXPECT_FALSE(table.IsChangedIn(2, 40));
    table.SetNote(7000, "ignored");  // outside the tables: nothing happens
    table.ClearChanged();
    EXPECT_FALSE(table.AnyChanged());
}

TEST_F(TranslationToolsTest, MergeProposesDifferentTextsAndStoresNewOnes) {
    ASSERT_TRUE(WriteFile("other.tmx",
                          "<tmx version=\"1.4\"><body>"
                          "<tu tuid=\"1\"><tuv xml:lang=\"de\"><seg>Öffnen</seg></tuv></tu>"
                          "<tu tuid=\"2\"><tuv xml:lang=\"de\"><seg>Spiel speichern</seg></tuv>"
                          "</tu><tu tuid=\"5\"><tuv xml:lang=\"de\"><seg>Züge zählen</seg></tuv>"
                          "</tu></body></tmx>"));
    TranslationTable table(FixturePath(), kEn);
    TranslationTable other(PathOf("other.tmx"), kEn);
    bool newTexts = false;
    bool changedTexts = false;
    table.CompareLanguage(other, kDe, newTexts, changedTexts);
    EXPECT_TRUE(newTexts);
    EXPECT_TRUE(changedTexts);
    table.CompareLanguage(other, kJa, newTexts, changedTexts);  // other has no Japanese
    EXPECT_FALSE(newTexts);
    EXPECT_FALSE(changedTexts);

    table.MergeLanguage(other, kDe);
    EXPECT_EQ(table.Get(5, kDe), "Züge zählen");
    EXPECT_TRUE(table.IsChangedIn(5, kDe));
    EXPECT_EQ(table.Get(2, kDe), "Partie speichern");  // kept, the other text proposed
    EXPECT_FALSE(table.IsChanged(2));
    EXPECT_EQ(table.Proposal(2, kDe), "Spiel speichern");
    EXPECT_TRUE(table.DiffersFromProposal(2, kDe));
    EXPECT_FALSE(table.DiffersFromProposal(1, kDe));
    EXPECT_TRUE(table.HasProposal(2));
    EXPECT_TRUE(table.AnyProposal());
    EXPECT_EQ(table.NextProposalId(0), 2);
    EXPECT_EQ(table.NextProposalId(6000), 2);  // wraps
    EXPECT_EQ(table.NextProposalId(2), -1);    // never the start itself
    table.CompareLanguage(other, kDe, newTexts, changedTexts);
    EXPECT_FALSE(newTexts);
    EXPECT_TRUE(changedTexts);

    // Merging the same file again changes nothing.
    table.ClearChanged();
    table.MergeLanguage(other, kDe);
    EXPECT_FALSE(table.AnyChanged());
    EXPECT_EQ(table.Proposal(2, kDe), "Spiel speichern");

    // A proposal equal to the text is not a differing one, and accepting leaves it in place.
    table.SetProposal(1, "Öffnen", kDe);
    table.AcceptProposals(1);
    EXPECT_EQ(table.Proposal(1, kDe), "Öffnen");
    EXPECT_FALSE(table.IsChanged(1));

    table.AcceptAllProposals();
    EXPECT_EQ(table.Get(2, kDe), "Spiel speichern");
    EXPECT_TRUE(table.IsChangedIn(2, kDe));
    EXPECT_EQ(table.Proposal(2, kDe), "");
    EXPECT_FALSE(table.AnyProposal());
    EXPECT_EQ(table.NextProposalId(0), -1);

    table.SetProposal(3, "Neu", kDe);
    table.ClearAllProposals();
    EXPECT_EQ(table.Proposal(3, kDe), "");
    EXPECT_EQ(table.Proposal(1, kDe), "");
}

TEST_F(TranslationToolsTest, MergeIntoAnEmptyTableStoresEveryText) {
    TranslationTable source(FixturePath(), kEn);
    TranslationTable table(String8(), kEn);
    table.MergeLanguage(source, kEn);
    table.MergeLanguage(source, kDe);
    EXPECT_EQ(table.CountTexts(kEn, 0), 11);
    EXPECT_EQ(table.CountTexts(kDe, 0), 7);  // German 3602 is the marker of a missing text
    EXPECT_FALSE(table.HasText(3602, kDe));
    EXPECT_TRUE(table.IsChangedIn(4000, kDe));
    EXPECT_TRUE(table.IsChangedIn(4100, kDe));
    EXPECT_FALSE(table.AnyProposal());
    table.MergeLanguage(table, kDe);  // itself: nothing to take
    EXPECT_FALSE(table.AnyProposal());

    // A missing-text marker of the other table is no text to take.
    source.SetPlaceholder(7);
    bool newTexts = true;
    bool changedTexts = true;
    table.CompareLanguage(source, kEn, newTexts, changedTexts);
    EXPECT_FALSE(newTexts);
    EXPECT_FALSE(changedTexts);
    table.MergeLanguage(source, kEn);
    EXPECT_FALSE(table.HasText(7, kEn));
    EXPECT_FALSE(table.AnyProposal());
    // Proposals of a language without one are the shared empty text.
    EXPECT_EQ(&table.Proposal(1, kJa), &table.Get(0, kEn));
    EXPECT_EQ(table.Proposal(9000, kDe), "");
}

TEST_F(TranslationToolsTest, MovingIdsSwapsEverythingAndStaysInsideTheTables) {
    TranslationTable table(FixturePath(), kEn);
    table.SetProposal(3, "Vorschlag", kDe);
    EXPECT_EQ(table.MoveId(3, true), 2);
    EXPECT_EQ(table.Get(2, kEn), "Black to play <b>now</b>");
    EXPECT_EQ(table.Get(2, kFr), "Noir joue <i>maintenant</i>");
    EXPECT_EQ(table.Get(3, kEn), "Save the game record");
    EXPECT_EQ(table.Proposal(2, kDe), "Vorschlag");
    EXPECT_EQ(table.ChangedMask(2), 0xFFFFFFFFu);
    EXPECT_EQ(table.ChangedMask(3), 0xFFFFFFFFu);
    EXPECT_EQ(table.UsedIdCount(), 11);

    EXPECT_EQ(table.MoveId(1, true), 1);  // would reach id 0, the shared empty text
    EXPECT_EQ(table.Get(1, kEn), "Open");
    EXPECT_EQ(table.Get(0, kEn), "");
    EXPECT_EQ(table.MoveId(6799, false), 6799);
    EXPECT_EQ(table.MoveId(-5, false), -5);

    EXPECT_EQ(table.MoveId(1, false), 2);  // the note goes along
    EXPECT_EQ(table.Note(2), "Menu item");
    EXPECT_EQ(table.Note(1), "");

    // A missing-text marker moves as a marker of its new id.
    table.SetPlaceholder(6);
    EXPECT_EQ(table.MoveId(6, false), 7);
    EXPECT_EQ(table.Get(7, kEn), "TODO: 7");
    EXPECT_FALSE(table.HasText(6, kEn));
    EXPECT_EQ(table.MoveId(7, true), 6);
    EXPECT_EQ(table.Get(6, kEn), "TODO: 6");
    table.Set(8, "TODO: 6", kEn);  // only the marker of the moved id is renamed
    EXPECT_EQ(table.MoveId(8, true), 7);
    EXPECT_EQ(table.Get(7, kEn), "TODO: 6");
    table.ClearId(6);
    table.ClearId(7);

    EXPECT_FALSE(table.MoveIdTo(5, 1));  // target in use
    EXPECT_FALSE(table.MoveIdTo(5, 6800));
    EXPECT_TRUE(table.MoveIdTo(5, 6));
    EXPECT_EQ(table.Get(6, kEn), "Count of moves");
    EXPECT_FALSE(table.HasText(5, kEn));
}

TEST_F(TranslationToolsTest, ClearingAndReloading) {
    TranslationTable table(FixturePath(), kEn);
    table.SetProposal(1, "Aufmachen", kDe);
    table.ClearId(1);
    EXPECT_FALSE(table.HasText(1, kEn));
    EXPECT_FALSE(table.HasText(1, kDe));
    EXPECT_EQ(table.Note(1), "");
    EXPECT_EQ(table.Proposal(1, kDe), "Aufmachen");  // proposals are kept
    EXPECT_EQ(table.UsedIdCount(), 10);

    table.Set(3601, "Hane", kEn);
    table.ClearRange(3700, 3600);  // empty range
    EXPECT_EQ(table.UsedIdCount(), 11);
    table.ClearRange(3600, 3700);
    EXPECT_FALSE(table.HasText(3600, kJa));
    EXPECT_FALSE(table.IsChanged(3601));
    EXPECT_TRUE(table.HasText(4000, kEn));
    EXPECT_EQ(table.UsedIdCount(), 6);
    table.ClearRange(-100, 100000);  // clamped to the tables
    EXPECT_EQ(table.UsedIdCount(), 0);

    table.Reload();
    EXPECT_EQ(table.CountTexts(kEn, 0), 11);
    EXPECT_EQ(table.Note(1), "Menu item");
    EXPECT_EQ(table.Proposal(1, kDe), "");
    EXPECT_FALSE(table.AnyChanged());

    table.ClearAll();
    EXPECT_EQ(table.CountTexts(kDe, 0), 0);
    EXPECT_EQ(table.UsedIdCount(), 0);
    EXPECT_TRUE(table.HasLanguage(kDe));  // the tables stay
}

TEST_F(TranslationToolsTest, MarkupCheck) {
    TranslationTable table(FixturePath(), kEn);
    EXPECT_TRUE(table.CheckMarkup(3, kDe));   // same b tags as the English text
    EXPECT_FALSE(table.CheckMarkup(3, kFr));  // i where English has b
    EXPECT_TRUE(table.CheckMarkup(3, kEn));
    EXPECT_FALSE(table.CheckMarkup(3, kJa));  // no text: the English tags are missing in it

    struct Case {
        const char* english;
        const char* german;
        bool good;
    };
    const Case cases[] = {
        {"plain", "schlicht", true},
        {"<b>x</b>", "<b>y</b>", true},
        {"<b><i>x</i></b>", "<i>y</i> <b>z</b>", true},
        {"<strong>x</strong>", "<strong>y</strong>", true},
        {"<b>x</b>", "<b>y", false},                    // unbalanced
        {"<b>x</b>", "</b>y<b>", false},                // closing first
        {"<b><i>x</b></i>", "<b><i>y</b></i>", false},  // crossed
        {"<b>x</b>", "<b>y</b> <b>z</b>", true},        // same spellings, more often
        {"<b>x</b>", "<B>y</B>", false},                // "<B>" is text, so "<b>" is missing
        {"a < b > c", "a < b > c", true},               // not tags
        {"<a href=\"x\">y", "<a href=\"x\">y", true},   // "<a " is text
        {"<a>x</a>", "<a>y</a>", true},
        {"x</i>", "y", false},
        {"<b>", "</b>", false},  // each tag must occur in the other text
        {"", "<i>y</i>", false},
        {"<i>x</i>", "", false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        table.Set(10, cases[i].english, kEn);
        table.Set(10, cases[i].german, kDe);
        EXPECT_EQ(table.CheckMarkup(10, kDe), cases[i].good) << "case " << i;
    }
    // English is checked against itself: only nesting counts.
    table.Set(11, "<b>x", kEn);
    EXPECT_FALSE(table.CheckMarkup(11, kEn));
    table.Set(11, "<b>x</b><i>", kEn);
    EXPECT_FALSE(table.CheckMarkup(11, kEn));
    // Deep nesting is no limit.
    std::string deep;
    for (int i = 0; i < 100; ++i) deep += "<b>";
    for (int i = 0; i < 100; ++i) deep += "</b>";
    table.Set(12, deep.c_str(), kEn);
    EXPECT_TRUE(table.CheckMarkup(12, kEn));
    EXPECT_TRUE(table.CheckMarkup(7000, kEn));  // no text, nothing wrong
}

}  // namespace
