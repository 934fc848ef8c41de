// Ending the count of finished real games (the counted score stored, the game's own result
// kept, the game no longer in progress), always offered and storing only a count, undoing a
// count, the take-back's enabled rules, and
// the partial board chosen from selections of every size.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "OptionsSnapshot.h"
#include "UiCoreTestEnv.h"
#include "board/PointCode.h"
#include "commands/CommandFactory.h"
#include "commands/PartialBoardCmd.h"
#include "foundation/AlertQueue.h"
#include "foundation/List.h"
#include "foundation/StringIds.h"
#include "tabs/MouseModes.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

class ScoringCommandsTest : public UiCoreTest {
  protected:
    static Node* LastNode(Node* n) {
        while (Node::FirstChild(n) != nullptr) n = Node::FirstChild(n);
        return n;
    }
    std::string Validation(int id, GamesTab& tab) {
        return ValidateCommandId(ui.get(), id, &tab, 0) ? "E" : "-";
    }
    static std::string Result(Node* root) {
        String8 result;
        Node::GetText(root, prop::result, result);
        return result.Text();
    }

    OptionsSnapshot options;
};

TEST_F(ScoringCommandsTest, CountingFinishedRealGamesKeepsTheirResults) {
    for (const char* path : {"/usr/share/goban/Hon-45-1.sgf", "/usr/share/goban/Hon-62-3.sgf"}) {
        if (!std::filesystem::exists(path)) GTEST_SKIP() << "goban-original-games is not installed";
        SCOPED_TRACE(path);
        GamesTab& tab = OpenTab(0, path);
        Node* root = tab.Contest().CurrentNode();
        const std::string result = Result(root);
        Node* last = LastNode(root);
        tab.GoToNode(last);
        tab.Contest().AddPlayingGame(root, 2);
        EXPECT_EQ(Validation(4628, tab), "-");  // nothing to undo outside the count
        tab.StartScoring();
        tab.Contest().ScorePosition(true, false);
        ASSERT_TRUE(Node::HasProp(last, prop::terr));
        EXPECT_EQ(Validation(4627, tab), "E");
        EXPECT_EQ(Validation(4628, tab), "E");
        ASSERT_TRUE(PerformCommandId(ui.get(), 4627, &tab, 0));
        EXPECT_TRUE(Node::HasProp(last, prop::value));
        EXPECT_EQ(Result(root), result);  // a counted game's result stays
        EXPECT_TRUE(tab.Contest().PlayingGames().empty());
        EXPECT_FALSE(Node::HasProp(root, prop::autoPlayer));
        // Undoing the count takes its marks and value away.
        ASSERT_TRUE(PerformCommandId(ui.get(), 4628, &tab, 0));
        EXPECT_FALSE(Node::HasProp(last, prop::terr));
        EXPECT_FALSE(Node::HasProp(last, prop::value));
        EXPECT_EQ(Result(root), result);
        EXPECT_TRUE(tab.IsModified());
    }
}

TEST_F(ScoringCommandsTest, TakeBackOnlyOfTheLastMoveWhileTheUserMayMove) {
    GamesTab& tab = OpenTab(0, Write("take.sgf", "(;SZ[9];B[aa];W[bb](;B[cc])(;B[dd];W[ee]))"));
    Node* root = tab.Contest().CurrentNode();
    Node* w = Node::FirstChild(Node::FirstChild(root));
    Node* end = Node::FirstChild(Node::NextSibling(Node::FirstChild(w)));
    Node* empty = Node::AppendChild(end, false);
    const struct {
        const char* what;
        Node* node;
        const char* enabled;
    } cases[] = {
        {"root", root, "-"}, {"a move with children", w, "-"}, {"the first line's end", Node::FirstChild(w), "E"},
        {"a variation's end", end, "-"}, {"an empty last node", empty, "-"},
    };
    for (const auto& c : cases) {
        tab.GoToNode(c.node);
        EXPECT_EQ(Validation(4629, tab), c.enabled) << c.what;
    }
    // In play, while the colour to play is the program's, the user takes nothing back.
    Node* firstEnd = Node::FirstChild(w);
    tab.GoToNode(firstEnd);
    tab.Contest().AddPlayingGame(root, tab.Contest().ToPlay());
    tab.SetGameMode(GamesTab::kModePlay);
    EXPECT_EQ(Validation(4629, tab), "-");
    EXPECT_FALSE(PerformCommandId(ui.get(), 4629, &tab, 0));
    EXPECT_EQ(tab.Contest().CurrentNode(), firstEnd);
}

// Ending the count is always offered; with nothing counted it stores nothing and the document
// stays as saved, a game in progress ends, and a value on the position becomes the result.
TEST_F(ScoringCommandsTest, DoneCountingStoresOnlyACount) {
    GamesTab& tab = OpenTab(0, Write("done.sgf", "(;SZ[9];B[aa];W[ee];B[cc]V[-3.5])"));
    Node* root = tab.Contest().CurrentNode();
    Node* second = Node::FirstChild(Node::FirstChild(root));
    const std::string before = GameText(root);
    tab.GoToNode(second);
    EXPECT_EQ(Validation(4627, tab), "E");
    ASSERT_TRUE(PerformCommandId(ui.get(), 4627, &tab, 0));
    EXPECT_EQ(GameText(root), before);  // nothing counted, nothing in progress
    EXPECT_FALSE(tab.IsModified());
    tab.Contest().AddPlayingGame(root, 1);
    EXPECT_EQ(Validation(4627, tab), "E");
    ASSERT_TRUE(PerformCommandId(ui.get(), 4627, &tab, 0));
    EXPECT_TRUE(tab.Contest().PlayingGames().empty());
    // A value stored on the position is a count to store as the result: an edit.
    tab.GoToNode(LastNode(root));
    EXPECT_EQ(Validation(4627, tab), "E");
    ASSERT_TRUE(PerformCommandId(ui.get(), 4627, &tab, 0));
    EXPECT_EQ(Result(root), "W+3.5");
    EXPECT_TRUE(tab.IsModified());
}

TEST_F(ScoringCommandsTest, PartialBoardFromSelectionsOfEverySize) {
    const int a = MakePoint(1, 1), b = MakePoint(3, 3), c = MakePoint(5, 2);
    const struct {
        std::vector<int> selection;
        bool warn;
        bool stored;  // the selection became the view
        bool told;    // alert 511
        bool selecting;  // still in the selection mode afterwards (else back to stones)
    } cases[] = {
        {{}, true, false, true, true},       {{a}, true, false, true, true},
        {{}, false, false, false, false},    {{a}, false, false, false, false},
        {{a, b}, false, true, false, false}, {{a, b, c}, true, true, false, false},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(std::to_string(cs.selection.size()) + (cs.warn ? " warn" : ""));
        GamesTab& tab = OpenTab(0, Write("part" + std::to_string(&cs - cases) + ".sgf", "(;SZ[9];B[aa];W[ee])"));
        Node* current = LastNode(tab.Contest().CurrentNode());
        tab.GoToNode(current);
        ASSERT_TRUE(PerformCommandId(ui.get(), 4224, &tab, 0));
        ASSERT_EQ(tab.MouseMode(), mouse_mode::kPartialBoard);
        List drawn;
        for (int p : cs.selection) drawn.Append(p);
        Node::SetList(current, prop::temporary, drawn);
        AlertQueue::Clear();
        PartialBoardCmd done(&tab, 0x40, cs.warn);
        ASSERT_TRUE(ui->Perform(&done, done.Flags()));
        List view;
        EXPECT_EQ(Node::GetList(current, prop::view, view) && view.Length() == int(cs.selection.size()),
                  cs.stored);
        EXPECT_EQ(Node::HasProp(current, prop::temporary), !cs.stored);
        EXPECT_EQ(AlertQueue::Count(), cs.told ? 1 : 0);
        AlertRecord shown;
        if (cs.told && AlertQueue::TakeNext(shown)) { EXPECT_EQ(shown.stringId, kMsgPartialBoardTooSmall); }
        EXPECT_EQ(tab.MouseMode(), cs.selecting ? mouse_mode::kPartialBoard : 0);  // black to play
        EXPECT_EQ(tab.IsModified(), cs.stored);
    }
}

}  // namespace
