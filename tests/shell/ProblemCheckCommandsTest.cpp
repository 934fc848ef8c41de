// Tools over games and problem collections: marking the moves that took longest (from the
// times left recorded on the main line) and checking that comments are standard texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiCoreTestEnv.h"
#include "commands/CheckTranslateTextCmd.h"
#include "commands/MarkLongestMovesCmd.h"
#include "foundation/AlertQueue.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "game/GameFile.h"
#include "tabs/GameTabs.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

class ProblemCheckCommandsTest : public UiCoreTest {
  protected:
    void SetUp() override {
        UiCoreTest::SetUp();
        tab = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0)).get();
        AlertQueue::Clear();
    }
    // Lists the games of sgf in the tab; the roots in order.
    std::vector<Node*> Load(const std::string& sgf) {
        std::vector<Node*> roots;
        bool oldMarkup = false;
        GameFile file(sgf.c_str());
        EXPECT_TRUE(file.ReadGames(roots, oldMarkup));
        for (Node* root : roots) {
            trees.push_back(root);
            Node* held = root;
            tab->Games().AddGame(held);
        }
        return roots;
    }
    // The main-line nodes below root with HO, as their move numbers from 1.
    static std::string MarkedMoves(Node* root) {
        std::string out;
        int number = 0;
        for (Node* n = Node::FirstChild(root); n != nullptr; n = Node::FirstChild(n)) {
            ++number;
            if (!Node::HasProp(n, prop::hotSpot)) continue;
            if (!out.empty()) out += " ";
            out += std::to_string(number);
        }
        return out;
    }
    GamesTab* tab = nullptr;
};

// Times spent by the six moves: 10, 30, 30, 5, 60, 5 (seconds).
constexpr const char* kTimedGame =
    "(;SZ[9]BL[600]WL[600];B[aa]BL[590];W[bb]WL[570];B[cc]BL[560];W[dd]WL[565]"
    ";B[ee]BL[500]CH[1];W[ff]WL[560])";

TEST_F(ProblemCheckCommandsTest, LongestMovesAreMarkedLongestFirstAndEarliestOnATie) {
    struct Case {
        const char* name;
        const char* sgf;
        int count;            // option NumLongestMoves
        bool result;
        const char* marked;   // move numbers with HO afterwards
        const char* alert;    // the message posted
    };
    const Case cases[] = {
        {"three of six", kTimedGame, 3, true, "2 3 5", "592|3|0"},
        {"more than there are", kTimedGame, 8, false, "1 2 3 4 5 6", "593|8|1"},
        {"none asked for", kTimedGame, 0, true, "", "592|0|0"},
        {"no times recorded", "(;SZ[9];B[aa];W[bb];B[cc])", 2, false, "", "593|2|1"},
        {"only Black has a clock", "(;SZ[9]BL[100];B[aa]BL[90];W[bb];B[cc]BL[40])", 5, false, "1 3",
         "593|5|1"},
        {"time gained is not time spent", "(;SZ[9]BL[100];B[aa]BL[120];W[bb];B[cc]BL[130])", 1,
         false, "", "593|1|1"},
        {"times at the ends of the range", "(;SZ[9]BL[9999999];B[aa]BL[-9999999];W[bb])", 1, true,
         "1", "592|1|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Load(c.sgf).front();
        tab->GoToNode(root);
        NoticeCounter notices;
        MarkLongestMovesCmd mark(tab, 0x00, c.count);
        EXPECT_EQ(ui->Perform(&mark, mark.Flags()), c.result);
        EXPECT_EQ(MarkedMoves(root), c.marked);
        EXPECT_EQ(TakeAlerts(), std::vector<std::string>{c.alert});
        EXPECT_EQ(notices.will, 1);
        EXPECT_EQ(notices.did, 1);
        tab->GoToNode(nullptr);
        tab->Games().Clear();
    }
}

TEST_F(ProblemCheckCommandsTest, MarkingTakesSolvedMarksOffTheLineBelowOnly) {
    const int count = 1;  // moves marked per run
    Node* root = Load("(;SZ[9]BL[600]WL[600]CH[1];B[aa]BL[590]CH[1];W[bb]WL[570]CH[1];B[cc]BL[500]"
                      "CH[1](;W[dd]WL[560]CH[1])(;W[ee]CH[1]))").front();
    Node* second = Node::FirstChild(Node::FirstChild(root));
    tab->GoToNode(second);
    MarkLongestMovesCmd mark(tab, 0x00, count);
    ASSERT_TRUE(ui->Perform(&mark, mark.Flags()));
    EXPECT_EQ(MarkedMoves(root), "3");
    EXPECT_TRUE(Node::HasProp(root, prop::check));
    EXPECT_TRUE(Node::HasProp(Node::FirstChild(root), prop::check));
    for (Node* n = second; n != nullptr; n = Node::FirstChild(n))
        EXPECT_FALSE(Node::HasProp(n, prop::check));
    // The variation beside the line keeps its mark.
    EXPECT_TRUE(Node::HasProp(Node::LastChild(Node::FirstChild(second)), prop::check));
    // Marked moves are not marked twice: the next run takes the next longest.
    ASSERT_TRUE(ui->Perform(&mark, mark.Flags()));
    EXPECT_EQ(MarkedMoves(root), "2 3");
    // Without a game nothing happens.
    tab->GoToNode(nullptr);
    MarkLongestMovesCmd without(tab, 0x00, count);
    EXPECT_FALSE(without.Perform());
}

TEST_F(ProblemCheckCommandsTest, StandardTextsAllowALetterAfterEachCaret) {
    struct Case {
        const char* comment;
        bool standard;
    };
    const Case cases[] = {
        {"^ to play", true},          {"^b to play", true},     {"^W to live", true},
        {"^B to play next", true},    {"Black to play", false}, {"^1 to play", false},
        {"^bb to play", false},       {"^b to play ", false},   {"^\xc3\xa9 to play", false},
        {"^", false},                 {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckTranslateTextCmd::IsStandardText(String8(c.comment)), c.standard) << c.comment;
}

TEST_F(ProblemCheckCommandsTest, CommentsThatAreNoStandardTextAreMarkedAndCounted) {
    const std::vector<Node*> roots = Load(
        "(;SZ[9]C[^b to kill]AB[aa];B[bb]C[^W to live];W[cc]C[Nice move];B[dd]C[look])"
        "(;SZ[9]AB[aa]RO[7]HO[1];B[bb]HO[1]C[^ to play])"
        "(;SZ[9]RO[abc]C[^1 to play];B[cc]C[^b to play ](;W[dd])(;W[ee]C[^w to play]))");
    ASSERT_EQ(roots.size(), 3u);
    tab->GoToNode(roots[1]);  // the check covers every listed game, wherever it starts
    NoticeCounter notices;
    CheckTranslateTextCmd check(tab, 0x00);
    ASSERT_TRUE(ui->Perform(&check, check.Flags()));
    const auto marks = [](Node* root) {
        std::string out;
        for (Node* n = root; n != nullptr; n = Node::Navigate(n, 4)) {
            out += Node::HasProp(n, prop::hotSpot) ? std::to_string(Node::GetInt(n, prop::hotSpot)) : "-";
            if (Node::Navigate(n, 4) == root) break;
        }
        return out;
    };
    const auto count = [](Node* root) {
        String8 text;
        return Node::GetText(root, prop::round, text) ? std::string(text.Text()) : std::string("none");
    };
    EXPECT_EQ(marks(roots[0]), "--11");
    EXPECT_EQ(count(roots[0]), "2");
    EXPECT_EQ(marks(roots[1]), "2-");  // a root without a comment; the old marks are gone
    EXPECT_EQ(count(roots[1]), "none");
    EXPECT_EQ(marks(roots[2]), "11--");
    EXPECT_EQ(count(roots[2]), "2");
    EXPECT_EQ(notices.will, notices.did);
    EXPECT_GE(notices.will, 3);
}

}  // namespace
