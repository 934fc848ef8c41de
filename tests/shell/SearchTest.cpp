// The tab's search texts: a leading move number is a pending target, a trailing '~' or '$' the
// wrong-move or right-move mode; finding a comment and a move number in a real game.
#include <gtest/gtest.h>

#include <filesystem>

#include "UiCoreTestEnv.h"
#include "commands/FindCmds.h"
#include "tabs/GameTabs.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

class SearchTest : public UiCoreTest {};

TEST_F(SearchTest, SearchTextsSetTargetsOrCriteria) {
    GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
    struct Case {
        const char* text;
        int target;          // -1: a text search
        const char* path;    // pending target path
        bool right, wrong;   // the flags of the text options after the call
        const char* search;  // the search text kept (for a text search)
    };
    const Case cases[] = {
        {"120", 120, "120", false, false, ""},
        {"120~", 120, "120", false, true, ""},
        {"-3", -3, "-3", false, false, ""},
        {"  42$", 42, "  42", true, false, ""},
        {"501", -1, "", false, false, "501"},  // above 500: searched as text
        {"ko$", -1, "", true, false, "ko"},
        {"abc", -1, "", false, false, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextFindOptions text;
        text.property = prop::findText;
        text.text = c.text;
        text.rightMove = text.wrongMove = true;  // cleared unless the text asks
        FindOptions options;
        Annotator* before = tab.Search();
        tab.SetSearch(nullptr, text, options);
        EXPECT_EQ(tab.TargetMove(), c.target);
        EXPECT_STREQ(tab.TargetPath().Text(), c.path);
        EXPECT_EQ(text.rightMove, c.right);
        EXPECT_EQ(text.wrongMove, c.wrong);
        if (c.target == -1) {
            ASSERT_NE(tab.Search(), nullptr);
            String8 kind;
            tab.Search()->TypeName(kind);
            EXPECT_STREQ(kind.Text(), "Text");
            EXPECT_STREQ(tab.SearchText().Text(), c.search);
        } else {
            EXPECT_EQ(tab.Search(), before);  // a target changes nothing else
        }
        tab.ClearPendingTarget();
    }
    // An empty text searches no property; the internal find properties get no criteria.
    TextFindOptions empty;
    empty.property = prop::findText;
    FindOptions options;
    tab.SetSearch(nullptr, empty, options);
    EXPECT_EQ(tab.SearchProp(), 0);
    TextFindOptions ko;
    ko.property = prop::findKo;
    tab.SetSearch(nullptr, ko, options);
    EXPECT_EQ(tab.Search(), nullptr);
}

// A branch search follows the markup style the contest uses when the criteria are updated;
// other criteria stay what they were.
TEST_F(SearchTest, UpdatedCriteriaFollowTheMarkupStyle) {
    GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
    tab.UpdateSearchCriteria();  // whatever the new tab holds: no crash
    struct Case {
        int searched, style, expected;
    };
    const Case cases[] = {{prop::branch, 1, prop::atBranch},
                          {prop::atBranch, 0, prop::branch},
                          {prop::branch, 0, prop::branch},
                          {prop::comment, 1, prop::comment}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.searched);
        TextFindOptions text;
        text.property = c.searched;
        FindOptions options;
        tab.SetSearch(nullptr, text, options);
        tab.Contest().SetMarkupStyleWord(c.style);
        tab.UpdateSearchCriteria();
        const auto* criteria = dynamic_cast<const PropSearchCriteria*>(tab.Search());
        ASSERT_NE(criteria, nullptr);
        EXPECT_EQ(criteria->Property(), c.expected);
    }
    // No criteria (a ko search has none): nothing to copy.
    TextFindOptions ko;
    ko.property = prop::findKo;
    FindOptions options;
    tab.SetSearch(nullptr, ko, options);
    tab.UpdateSearchCriteria();
    EXPECT_EQ(tab.Search(), nullptr);
}

TEST_F(SearchTest, FindsACommentAndAMoveNumberInARealGame) {
    const char* path = "/usr/share/goban/Hon-62-3.sgf";  // 253 moves, a comment on the last
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "goban-original-games is not installed";
    GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
    ASSERT_GE(tab.Files().OpenFile(String8(path), nullptr, true), 0);
    ASSERT_EQ(tab.Games().Count(), 1);
    tab.GoToNode(Node::Root(tab.Games().Item(0)));

    TextFindOptions text;
    text.property = prop::findText;
    text.text = "moves complete";
    FindOptions where;
    FindCmd find(&tab, 0x08, nullptr, text, where, true);
    EXPECT_TRUE(ui->Perform(&find, find.Flags()));
    Node* found = tab.Contest().CurrentNode();
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(Node::HasProp(found, prop::comment));
    EXPECT_EQ(tab.Contest().MoveNumber(false, nullptr), 253);
    // Nothing further: the error sound and false.
    FindAgainCmd again(&tab, 0x28, 0);
    TakeLog();
    EXPECT_FALSE(ui->Perform(&again, again.Flags()));
    EXPECT_EQ(ui->CountLog("PlaySound(0,0)"), 1);

    // A number is a move-number target.
    text.text = "120";
    FindCmd toMove(&tab, 0x08, nullptr, text, where, true);
    EXPECT_TRUE(ui->Perform(&toMove, toMove.Flags()));
    EXPECT_EQ(tab.Contest().MoveNumber(false, nullptr), 120);
    GoToMoveNumberCmd forward(&tab, 0, 200);
    EXPECT_TRUE(ui->Perform(&forward, forward.Flags()));
    EXPECT_EQ(tab.Contest().MoveNumber(false, nullptr), 200);
}

}  // namespace

namespace {

TEST_F(SearchTest, CollectsEveryMatchOnce) {
    GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
    const std::string path = scratch.Path("marks.sgf");
    ASSERT_TRUE(WriteWholeFile(path, "(;SZ[9]GN[one];B[aa]C[x];W[bb];B[cc]C[x]FG[0:fig];W[dd])"
                                     "(;SZ[9]GN[two];B[ee]C[x])"));
    ASSERT_GE(tab.Files().OpenFile(String8(path.c_str()), nullptr, true), 0);
    ASSERT_EQ(tab.Games().Count(), 2);
    for (int row = 0; row < 2; ++row)
        if (GameName(tab.Games().Item(row)) == "one") tab.GoToNode(Node::Root(tab.Games().Item(row)));
    TextFindOptions text;
    text.property = prop::findText;
    text.text = "x";
    FindOptions options;
    tab.SetSearch(nullptr, text, options);
    std::vector<Node*> found;
    tab.CollectMatches(tab.Search(), options, found);
    EXPECT_EQ(found.size(), 2u);  // one game
    options.allGames = true;
    tab.CollectMatches(tab.Search(), options, found);
    EXPECT_EQ(found.size(), 3u);  // both games, each node once
    for (Node* node : found) EXPECT_TRUE(Node::HasProp(node, prop::comment));
    // From a matching node the walk comes round to it again: still each node once.
    tab.GoToNode(Node::FirstChild(Node::Root(tab.Contest().CurrentNode())));
    ASSERT_TRUE(Node::HasProp(tab.Contest().CurrentNode(), prop::comment));
    tab.CollectMatches(tab.Search(), options, found);
    EXPECT_EQ(found.size(), 3u);
    tab.CollectFigures(options, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(Node::HasProp(found[0], prop::figure));
    EXPECT_EQ(tab.FindNextNode(nullptr, tab.Search(), options, false), nullptr);
    // Finding all: one FindCmd through the user interface.
    TakeLog();
    tab.FindAll();
    EXPECT_EQ(ui->CountLog("Perform(FindCmd,8)"), 1);
    tab.CollectMatches(nullptr, options, found);
    EXPECT_TRUE(found.empty());
}

}  // namespace
