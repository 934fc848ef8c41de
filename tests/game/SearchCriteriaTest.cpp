// Search criteria and find options: text, label-region and property tests of nodes as tables;
// ForRecord's ownership; find options that keep their values and markers over any number of
// save and load rounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameRecordTestSupport.h"
#include "GameTestEnv.h"
#include "game/Annotator.h"
#include "game/FindOptions.h"
#include "tree/Node.h"

namespace {

// The first node after the root of a one-game SGF text; the game is kept in roots.
struct OneNode {
    explicit OneNode(const std::string& sgf) {
        roots.list = RootsFromText(sgf);
        node = roots.list.empty() ? nullptr : Node::FirstChild(roots.list[0]);
    }
    OwnedRoots roots;
    Node* node = nullptr;
};

// Each case's criterion, made by make(case), tested on the second node of the case's game.
template <class Case, size_t N, class Make>
void ExpectMatches(const Case (&cases)[N], Make make) {
    for (size_t i = 0; i < N; ++i) {
        const Case& c = cases[i];
        OneNode game(c.sgf);
        ASSERT_NE(game.node, nullptr) << i;
        EXPECT_EQ(make(c).Matches(game.node, nullptr), c.expected) << "case " << i << ": " << c.sgf;
    }
}

struct TextCase {
    const char* sgf;      // the game; its second node is tested
    const char* text;     // search text
    bool caseSensitive;
    bool inRegion;
    bool outRegion;
    bool expected;
};

TEST(SearchCriteria, TextAndLabelRegionTests) {
    const TextCase cases[] = {
        // Plain text: any property of the node, case as asked.
        {"(;GN[x];B[aa]C[A Hane])", "hane", false, false, false, true},
        {"(;GN[x];B[aa]C[A Hane])", "hane", true, false, false, false},
        {"(;GN[x];B[aa]C[A Hane])", "tsuke", false, false, false, false},
        // Region mode needs both LB and RG, whatever the labels say.
        {"(;GN[x];B[aa]LB[bb:right])", "right", false, true, true, false},
        {"(;GN[x];B[aa]RG[bb])", "", false, true, true, false},
        // Empty text: an RG point with a label (inRegion), or none (outRegion).
        {"(;GN[x];B[aa]RG[bb][cc]LB[dd:x])", "", false, false, true, true},
        {"(;GN[x];B[aa]RG[bb][cc]LB[dd:x])", "", false, true, false, false},
        {"(;GN[x];B[aa]RG[bb][cc]LB[cc:x])", "", false, true, false, true},
        {"(;GN[x];B[aa]RG[bb][cc]LB[cc:x])", "", false, false, true, false},
        // A text: a label containing it inside the region (right) or outside (wrong).
        {"(;GN[x];B[aa]RG[bb][cc]LB[cc:Right][dd:Wrong])", "right", false, true, false, true},
        {"(;GN[x];B[aa]RG[bb][cc]LB[cc:Right][dd:Wrong])", "right", true, true, false, false},
        {"(;GN[x];B[aa]RG[bb][cc]LB[cc:Right][dd:Wrong])", "wrong", false, true, false, false},
        {"(;GN[x];B[aa]RG[bb][cc]LB[cc:Right][dd:Wrong])", "wrong", false, false, true, true},
        {"(;GN[x];B[aa]RG[bb][cc]LB[cc:Right][dd:Wrong])", "right", false, false, true, false},
        {"(;GN[x];B[aa]RG[bb][cc]LB[cc:Right][dd:Wrong])", "r", false, true, true, true},
    };
    ExpectMatches(cases, [](const TextCase& c) {
        return TextSearchCriteria(c.text, c.caseSensitive, c.inRegion, c.outRegion);
    });
}

TEST(SearchCriteria, PlainTextFindsRootInformationAtTheRoot) {
    OwnedRoots roots;
    roots.list = RootsFromText("(;PB[Honinbo Shusaku]PW[Gennan Inseki];B[pd])");
    const TextSearchCriteria criteria("shusaku", false, false, false);
    EXPECT_TRUE(criteria.Matches(roots.list[0], nullptr));
    EXPECT_FALSE(criteria.Matches(Node::FirstChild(roots.list[0]), nullptr));
}

struct PropCase {
    const char* sgf;
    PropID id;
    bool testDegree;
    bool wantDegreeTwo;
    bool searchChildren;
    bool expected;
};

TEST(SearchCriteria, PropertyTests) {
    const PropCase cases[] = {
        {"(;GN[x];B[aa]TE[2])", prop::goodMove, true, true, false, true},
        {"(;GN[x];B[aa]TE[1])", prop::goodMove, true, true, false, false},
        {"(;GN[x];B[aa]TE[1])", prop::goodMove, true, false, false, true},
        {"(;GN[x];B[aa]TE[2])", prop::goodMove, false, true, false, true},
        {"(;GN[x];B[aa]TE[1])", prop::goodMove, false, true, false, true},
        {"(;GN[x];B[aa])", prop::goodMove, false, true, false, false},
        // Property 0 matches every node.
        {"(;GN[x];B[aa])", prop::none, false, false, false, true},
        // A property without a degree ignores the degree test.
        {"(;GN[x];B[aa]C[note])", prop::comment, true, true, false, true},
        // Move annotations on the children: the node's own mark does not count.
        {"(;GN[x];B[aa]BM[1](;W[bb])(;W[cc]BM[2]))", prop::badMove, false, true, true, true},
        {"(;GN[x];B[aa]BM[1](;W[bb])(;W[cc]))", prop::badMove, false, true, true, false},
        {"(;GN[x];B[aa](;W[bb])(;W[cc]BM[1]))", prop::badMove, true, true, true, false},
        {"(;GN[x];B[aa](;W[bb]BM[2])(;W[cc]BM[1]))", prop::badMove, true, true, true, true},
        // searchChildren is for move annotations only: the comment is tested on the node.
        {"(;GN[x];B[aa]C[a](;W[bb]))", prop::comment, false, true, true, true},
    };
    ExpectMatches(cases, [](const PropCase& c) {
        return PropSearchCriteria(c.id, c.testDegree, c.wantDegreeTwo, c.searchChildren);
    });
}

TEST(SearchCriteria, ForRecordAlwaysGivesTheCallerANewObject) {
    RecordFixture f;
    for (int style : {0, GameRecord::kMarkupAlternate}) {
        f.record.SetMarkupStyleWord(style);
        const PropID shown = style != 0 ? prop::atBranch : prop::branch;
        for (PropID id : {prop::branch, prop::atBranch, prop::goodMove}) {
            const PropSearchCriteria criteria(id, true, false, false);
            std::unique_ptr<Annotator> adapted = criteria.ForRecord(f.record);
            ASSERT_NE(adapted, nullptr);
            EXPECT_NE(adapted.get(), &criteria);  // never the criterion itself
            const auto* prop = dynamic_cast<const PropSearchCriteria*>(adapted.get());
            ASSERT_NE(prop, nullptr);
            EXPECT_EQ(prop->Property(), id == prop::goodMove ? prop::goodMove : shown)
                << "style " << style << " id " << id;
        }
        const TextSearchCriteria text("x", false, false, false);
        std::unique_ptr<Annotator> copy = text.ForRecord(f.record);
        EXPECT_NE(copy.get(), &text);
        String8 name;
        copy->TypeName(name);
        EXPECT_STREQ(name.Text(), "Text");
    }
}

class FindOptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureGameEnvironment();
        for (int i = kOptFindPropID; i <= kOptFindWrongMove; ++i) saved.push_back(Options::GetInt(i));
        Options::GetTextCopy(kOptFindString, savedText);
    }
    void TearDown() override {
        for (int i = kOptFindPropID; i <= kOptFindWrongMove; ++i)
            if (i != kOptFindString && i != 254) Options::SetInt(i, saved[size_t(i - kOptFindPropID)]);
        Options::SetText(kOptFindString, savedText);
    }
    std::vector<int> saved;
    String8 savedText;
};

TEST_F(FindOptionsTest, TextMarkersStayOneOfEachOverRounds) {
    struct Case {
        const char* stored;  // the text option before the first load
        bool right;
        bool wrong;
        const char* loaded;  // the text after every load
    };
    const Case cases[] = {
        {"abc", false, true, "abc~"},   {"abc", true, false, "abc$"},
        {"abc", true, true, "abc~$"},   {"abc", false, false, "abc"},
        {"abc~$", true, true, "abc~$"}, {"abc~$", false, false, "abc"},
        {"abc~", true, false, "abc$"},  {"", true, true, "~$"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Options::SetText(kOptFindString, c.stored);
        Options::SetInt(kOptFindRightMove, c.right);
        Options::SetInt(kOptFindWrongMove, c.wrong);
        for (int round = 0; round < 3; ++round) {
            TextFindOptions options;
            options.Load();
            EXPECT_STREQ(options.text.Text(), c.loaded) << "case " << i << " round " << round;
            EXPECT_EQ(options.rightMove, c.right) << i;
            EXPECT_EQ(options.wrongMove, c.wrong) << i;
            options.Save();
        }
    }
}

TEST_F(FindOptionsTest, ValuesSurviveSaveAndLoadTwice) {
    TextFindOptions text;
    text.property = prop::goodMove;
    text.text = "tesuji~";
    text.caseSensitive = true;
    text.matchEmphasis = true;
    text.findDouble = false;
    text.moveAnnoNext = true;
    text.rightMove = false;
    text.wrongMove = true;
    FindOptions where;
    where.onMainLine = true;
    where.inVariations = false;
    where.branchFirst = true;
    where.allGames = false;
    where.inRange = true;
    where.fromNumber = 10;
    where.toNumber = 20;
    for (int round = 0; round < 2; ++round) {
        text.Save();
        where.Save();
        TextFindOptions t;
        FindOptions w;
        t.Load();
        w.Load();
        EXPECT_EQ(t.property, text.property);
        EXPECT_STREQ(t.text.Text(), "tesuji~");
        EXPECT_EQ(t.caseSensitive, true);
        EXPECT_EQ(t.matchEmphasis, true);
        EXPECT_EQ(t.findDouble, false);
        EXPECT_EQ(t.moveAnnoNext, true);
        EXPECT_EQ(t.rightMove, false);
        EXPECT_EQ(t.wrongMove, true);
        EXPECT_EQ(w.onMainLine, true);
        EXPECT_EQ(w.inVariations, false);
        EXPECT_EQ(w.branchFirst, true);
        EXPECT_EQ(w.allGames, false);
        EXPECT_EQ(w.inRange, true);
        EXPECT_EQ(w.fromNumber, 10);
        EXPECT_EQ(w.toNumber, 20);
        text = t;
        where = w;
    }
}

TEST(FindMarkers, TakenOffLastAddedFirst) {
    struct Case {
        const char* text;
        const char* rest;
        bool right;
        bool wrong;
    };
    const Case cases[] = {
        {"abc~$", "abc", true, true}, {"abc$", "abc", true, false}, {"abc~", "abc", false, true},
        {"abc$~", "abc$", false, true}, {"abc", "abc", false, false}, {"~$", "", true, true},
    };
    for (const Case& c : cases) {
        String8 text(c.text);
        bool right = false, wrong = false;
        TakeOffFindMarkers(text, right, wrong);
        EXPECT_STREQ(text.Text(), c.rest) << c.text;
        EXPECT_EQ(right, c.right) << c.text;
        EXPECT_EQ(wrong, c.wrong) << c.text;
    }
}

}  // namespace
