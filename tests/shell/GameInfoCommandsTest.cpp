// The game-information editor's record and commands: collecting one and several games, writing
// back only what was edited ("---" never, one-game fields only for one game), komi in
// sixteenths, handicap stones on the edited game's own board, damaged numbers refused without
// touching anything else; GameInfoCmd on the list's selection (else the current game) and
// CreateCollectionCmd marking one position per listed game, both back on the node shown before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiCoreTestEnv.h"
#include "commands/GameInfoCmds.h"
#include "commands/GameInfoRecord.h"
#include "foundation/List.h"
#include "shell/HeadlessGamesList.h"
#include "tabs/FileInfo.h"
#include "tabs/GameTabs.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

using Field = GameInfoRecord::Field;

class GameInfoCommandsTest : public UiCoreTest {
  protected:
    void SetUp() override {
        UiCoreTest::SetUp();
        tab = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0)).get();
    }
    // Opens text as a file of the tab; its games in file order.
    std::vector<Node*> Open(const std::string& text) {
        const std::string path = scratch.Path("games" + std::to_string(++files) + ".sgf");
        EXPECT_TRUE(WriteWholeFile(path, text));
        const int index = tab->Files().OpenFile(String8(path.c_str()), nullptr, true);
        EXPECT_GE(index, 0);
        file = data->Tabs().Store().GetFile(index);
        return file != nullptr ? file->games : std::vector<Node*>();
    }
    static std::string Text(Node* n, PropID id) {
        String8 out;
        return Node::GetText(n, id, out) ? out.Text() : "";
    }
    static int Stones(Node* root) {
        List points;
        (void)Node::GetList(root, prop::addBlack, points);
        return points.Length();
    }

    GamesTab* tab = nullptr;
    FileInfo* file = nullptr;
    int files = 0;
};

const char* const kOneGame =
    "(;GM[1]FF[4]SZ[19]GN[one]PB[Black A]PW[White B]BR[3d]DT[2020-01-01]KM[6.5]RU[Japanese]"
    "TM[5400]OT[5x30 byo-yomi]CO[3]EV[Cup]CA[UTF-8]C[root comment];B[pd];W[dp];B[pp];W[dd])";

TEST_F(GameInfoCommandsTest, OneGameIsCollectedWhole) {
    Node* root = Open(kOneGame).at(0);
    GameInfoRecord record;
    record.Collect(Node::FirstChild(root));  // the game information is found upwards
    EXPECT_EQ(record.games, 1);
    EXPECT_STREQ(record.Text(GameInfoRecord::kBlack).Text(), "Black A");
    EXPECT_STREQ(record.Text(GameInfoRecord::kBlackRank).Text(), "3d");
    EXPECT_STREQ(record.Text(GameInfoRecord::kEvent).Text(), "Cup");
    EXPECT_STREQ(record.Text(GameInfoRecord::kKomi).Text(), "6.5");
    EXPECT_STREQ(record.Text(GameInfoRecord::kOvertime).Text(), "5x30 byo-yomi");
    EXPECT_STREQ(record.Text(GameInfoRecord::kFormat).Text(), "FF[4]");
    EXPECT_STREQ(record.Text(GameInfoRecord::kCharset).Text(), "UTF-8");
    EXPECT_EQ(record.hours, 1);
    EXPECT_EQ(record.minutes, 30);
    EXPECT_FALSE(record.mainTimeIsText);
    EXPECT_EQ(record.coolness, 3);
    EXPECT_EQ(record.boardSize, 19);
    EXPECT_FALSE(record.Text(GameInfoRecord::kMainLine).IsEmpty());
    EXPECT_FALSE(record.Text(GameInfoRecord::kGameCount).IsEmpty());
    EXPECT_FALSE(record.Text(GameInfoRecord::kFilePath).IsEmpty());
}

// Each edit writes its own property and nothing else; damaged numbers write nothing at all.
TEST_F(GameInfoCommandsTest, EditsOfOneGameWriteOnlyWhatChanged) {
    struct Case {
        const char* name;
        void (*edit)(GameInfoRecord&);
        PropID changed;    // the one property that changes; 0 when nothing does
        const char* text;  // its text afterwards, or
        int value;         // its number afterwards
    };
    const Case cases[] = {
        {"nothing edited", [](GameInfoRecord&) {}, 0, nullptr, 0},
        {"komi 7.5", [](GameInfoRecord& r) { r.Text(GameInfoRecord::kKomi) = "7.5"; }, prop::komi,
         nullptr, 120},
        {"komi -0.5", [](GameInfoRecord& r) { r.Text(GameInfoRecord::kKomi) = " -0.5 "; },
         prop::komi, nullptr, -8},
        {"komi abc", [](GameInfoRecord& r) { r.Text(GameInfoRecord::kKomi) = "abc"; }, 0, nullptr,
         0},
        {"komi 6.5x", [](GameInfoRecord& r) { r.Text(GameInfoRecord::kKomi) = "6.5x"; }, 0, nullptr,
         0},
        {"komi 1e300", [](GameInfoRecord& r) { r.Text(GameInfoRecord::kKomi) = "1e300"; }, 0,
         nullptr, 0},
        {"komi nan", [](GameInfoRecord& r) { r.Text(GameInfoRecord::kKomi) = "nan"; }, 0, nullptr,
         0},
        {"komi cleared", [](GameInfoRecord& r) { r.Text(GameInfoRecord::kKomi).Clear(); },
         prop::komi, nullptr, 0},
        {"komi 0", [](GameInfoRecord& r) { r.Text(GameInfoRecord::kKomi) = "0"; }, prop::komi, "0",
         0},  // given, and written as KM[0]
        {"handicap 200", [](GameInfoRecord& r) { r.handicap = 200; }, 0, nullptr, 0},
        {"handicap -2", [](GameInfoRecord& r) { r.handicap = -2; }, 0, nullptr, 0},
        {"hours 10^6", [](GameInfoRecord& r) { r.hours = 1000000; }, 0, nullptr, 0},
        {"minutes -5", [](GameInfoRecord& r) { r.minutes = -5; }, 0, nullptr, 0},
        {"two hours", [](GameInfoRecord& r) { r.hours = 2, r.minutes = 0; }, prop::time, nullptr,
         7200000},
        {"overtime", [](GameInfoRecord& r) { r.Text(GameInfoRecord::kOvertime) = "none"; },
         prop::overtime, "none", 0},
        {"coolness", [](GameInfoRecord& r) { r.coolness = 5; }, prop::coolness, nullptr, 5},
        {"white player", [](GameInfoRecord& r) { r.Text(GameInfoRecord::kWhite) = "W2"; },
         prop::playerWhite, "W2", 0},
        {"event deleted", [](GameInfoRecord& r) { r.Text(GameInfoRecord::kEvent).Clear(); },
         prop::event, "", 0},
        {"charset named",
         [](GameInfoRecord& r) { r.Text(GameInfoRecord::kCharset) = "Unicode:  UTF-8"; }, 0,
         nullptr, 0},  // the same name once the label is taken off
        {"place as ---", [](GameInfoRecord& r) { r.Text(GameInfoRecord::kPlace) = "---"; }, 0,
         nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Open(kOneGame).at(0);
        GameInfoRecord record;
        record.Collect(root);
        c.edit(record);
        // What the game would be with only the expected change.
        Node* expected = Node::CopyTree(root);
        if (c.changed == prop::komi || c.changed == prop::time || c.changed == prop::coolness) {
            if (c.value == 0 && c.text == nullptr)
                (void)Node::DeleteProp(expected, c.changed);
            else
                Node::SetInt(expected, c.changed, c.value);
        } else if (c.changed != 0) {
            Node::SetText(expected, c.changed, String8(c.text));
        }
        const std::string want = GameText(expected);
        Node::DeleteTree(expected);
        record.Apply(root);
        EXPECT_EQ(GameText(root), want);
        if (c.changed == prop::komi && c.value == 120) {
            EXPECT_EQ(Node::GetInt(root, prop::komi), 120);
        }
        if (c.changed == prop::komi && c.text != nullptr) {
            EXPECT_NE(GameText(root).find("KM[0]"), std::string::npos);
        }
    }
}

// Bad input: no node to collect, a node that is not a root to write into.
TEST_F(GameInfoCommandsTest, NoGameOrANodeInsideAGameChangesNothing) {
    Node* root = Open(kOneGame).at(0);
    const std::string before = GameText(root);
    GameInfoRecord record;
    record.Collect(nullptr);
    EXPECT_EQ(record.games, 0);
    record.Text(GameInfoRecord::kBlack) = "Someone";
    record.Text(GameInfoRecord::kKomi) = "0.5";
    record.Apply(Node::FirstChild(root));
    record.Apply(nullptr);
    EXPECT_EQ(GameText(root), before);
}

TEST_F(GameInfoCommandsTest, KomiIsKeptInSixteenths) {
    Node* root = Open("(;SZ[19]PB[a];B[aa])").at(0);
    GameInfoRecord record;
    record.Collect(root);
    EXPECT_TRUE(record.Text(GameInfoRecord::kKomi).IsEmpty());
    record.Text(GameInfoRecord::kKomi) = "6.5";
    record.Apply(root);
    EXPECT_EQ(Node::GetInt(root, prop::komi), 104);
    EXPECT_NE(GameText(root).find("KM[6.5]"), std::string::npos);
}

// Handicap stones: placed by the Japanese rules or in place of old handicap stones, on the
// edited game's own board; other rules only write HA.
TEST_F(GameInfoCommandsTest, HandicapStonesFollowRulesAndTheGamesBoard) {
    struct Case {
        const char* game;
        const char* rules;  // written into the rules field
        int handicap;
        int stones;  // AB points afterwards
    };
    const Case cases[] = {
        {"(;SZ[19];B[pd])", "Japanese", 3, 3},
        {"(;SZ[19];B[pd])", "Chinese", 3, 0},
        {"(;SZ[19]HA[2]AB[pd][dp]PL[W];W[dd])", "Chinese", 4, 4},      // old stones were handicap
        {"(;SZ[19]HA[2]AB[pd][dp][dd]PL[W];W[pp])", "Chinese", 4, 3},  // a third stone: kept
        {"(;SZ[19]HA[3]AB[pd][dp][pp]PL[W];W[dd])", "Chinese", 0, 0},
        {"(;SZ[9];B[ee])", "Japanese", 4, 4},
        {"(;SZ[13];B[gg])", "Japanese", 9, 9},
    };
    // The tab shows a 19-line game meanwhile; a 9-line game still gets 9-line stones.
    ShowGame(*tab, "shown", 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + c.rules);
        Node* root = Open(c.game).at(0);
        GameInfoRecord record;
        record.Collect(root);
        record.Text(GameInfoRecord::kRules) = c.rules;
        record.handicap = c.handicap;
        record.Apply(root);
        EXPECT_EQ(Node::GetInt(root, prop::handicap), c.handicap);
        EXPECT_EQ(Stones(root), c.stones);
        List points;
        (void)Node::GetList(root, prop::addBlack, points);
        for (int i = 0; i < points.Length(); ++i)
            EXPECT_TRUE(IsOnBoard(int(points.Nth(i)), Node::BoardSize(root))) << points.Nth(i);
    }
}

// A time limit kept as text stays text; one given as hours and minutes becomes milliseconds.
TEST_F(GameInfoCommandsTest, TimeLimitAsTextOrHoursAndMinutes) {
    Node* root = Open("(;SZ[19]TM[2h + 5 byoyomi]OT[x];B[aa])").at(0);
    GameInfoRecord record;
    record.Collect(root);
    EXPECT_TRUE(record.mainTimeIsText);
    const std::string before = GameText(root);
    record.Apply(root);
    EXPECT_EQ(GameText(root), before);
    record.Text(GameInfoRecord::kMainTime) = "3h sudden death";
    record.Apply(root);
    EXPECT_NE(GameText(root).find("TM[3h sudden death]"), std::string::npos) << GameText(root);
    EXPECT_NE(GameText(root).find("OT[x]"), std::string::npos);  // overtime kept
    record.mainTimeIsText = false;
    record.hours = 0;
    record.minutes = 45;
    record.Apply(root);
    EXPECT_EQ(Node::GetInt(root, prop::time), 45 * 60000);
    record.minutes = 0;
    record.Apply(root);
    EXPECT_FALSE(Node::HasProp(root, prop::time));
}

// Several games: texts that differ become "---" and are never written; a text only some games
// have differs too; the one-game fields are cleared and never written.
TEST_F(GameInfoCommandsTest, SeveralGamesShareOnlyTheirCommonTexts) {
    const std::vector<Node*> roots = Open(
        "(;SZ[19]GN[a]PB[Ann]PW[Bob]EV[Cup]KM[6.5]HA[2]AB[pd][dp]TM[600];B[aa])"
        "(;SZ[19]GN[b]PB[Cid]PW[Bob]EV[Cup]PC[Tokyo]KM[0.5];B[bb])"
        "(;SZ[19]GN[c]PB[Dee]PW[Eve]EV[League]KM[7.5];B[cc])");
    ASSERT_EQ(roots.size(), 3u);
    GameInfoRecord record;
    record.Collect(roots[0]);
    record.Collect(roots[1]);
    EXPECT_EQ(record.games, 2);
    EXPECT_STREQ(record.Text(GameInfoRecord::kBlack).Text(), "---");
    EXPECT_STREQ(record.Text(GameInfoRecord::kWhite).Text(), "Bob");
    EXPECT_STREQ(record.Text(GameInfoRecord::kEvent).Text(), "Cup");
    // The first game has no place, the second one: they differ, the first must not get one.
    EXPECT_STREQ(record.Text(GameInfoRecord::kPlace).Text(), "---");
    EXPECT_TRUE(record.Text(GameInfoRecord::kKomi).IsEmpty());
    EXPECT_EQ(record.handicap, 0);
    EXPECT_EQ(record.hours + record.minutes, 0);
    EXPECT_EQ(record.boardSize, 0);

    record.Text(GameInfoRecord::kWhite) = "Bo";
    record.Text(GameInfoRecord::kKomi) = "5.5";
    record.handicap = 4;
    record.coolness = 2;
    record.hours = 3;
    record.Text(GameInfoRecord::kOvertime) = "3x30";
    const std::string third = GameText(roots[2]);
    for (Node* root : {roots[0], roots[1]}) record.Apply(root);
    EXPECT_EQ(Text(roots[0], prop::playerBlack), "Ann");
    EXPECT_EQ(Text(roots[1], prop::playerBlack), "Cid");
    EXPECT_EQ(Text(roots[0], prop::playerWhite), "Bo");
    EXPECT_EQ(Text(roots[1], prop::playerWhite), "Bo");
    EXPECT_EQ(Text(roots[0], prop::place), "");
    EXPECT_EQ(Text(roots[1], prop::place), "Tokyo");
    EXPECT_EQ(Node::GetInt(roots[0], prop::komi), 104);
    EXPECT_EQ(Node::GetInt(roots[1], prop::komi), 8);
    EXPECT_EQ(Node::GetInt(roots[0], prop::handicap), 2);
    EXPECT_EQ(Stones(roots[0]), 2);
    EXPECT_EQ(Node::GetInt(roots[0], prop::time), 600000);
    EXPECT_FALSE(Node::HasProp(roots[1], prop::coolness));
    EXPECT_FALSE(Node::HasProp(roots[0], prop::overtime));
    EXPECT_FALSE(Node::HasProp(roots[1], prop::overtime));
    for (Node* root : roots) EXPECT_EQ(GameText(root).find("---"), std::string::npos);
    EXPECT_EQ(GameText(roots[2]), third);
}

// GameInfoCmd edits the selected games (else the current game), one change bracket each, marks
// their file modified and comes back to the node shown before.
TEST_F(GameInfoCommandsTest, GameInfoCmdEditsTheSelectionElseTheCurrentGame) {
    const std::vector<Node*> roots =
        Open("(;GN[a]PB[x];B[aa];W[bb])(;GN[b]PB[y];B[cc])(;GN[c]PB[z];B[dd])");
    ASSERT_EQ(roots.size(), 3u);
    HeadlessGamesList list(&tab->Games());
    Node* shown = Node::FirstChild(Node::FirstChild(roots[1]));
    ASSERT_EQ(shown, nullptr);  // game b has one move
    shown = Node::FirstChild(roots[1]);
    tab->GoToNode(shown);
    GameInfoRecord record;
    record.Collect(roots[0]);
    record.Collect(roots[2]);
    record.Text(GameInfoRecord::kEvent) = "Edited";
    list.Select(tab->Games().IndexOf(roots[0], false, -1));
    list.Select(tab->Games().IndexOf(roots[2], false, -1));
    file->SetModified(false);
    {
        NoticeCounter notices;
        GameInfoCmd edit(tab, 0, record);
        ASSERT_TRUE(ui->Perform(&edit, edit.Flags()));
        EXPECT_EQ(notices.will, 2);
        EXPECT_EQ(notices.did, 2);
    }
    EXPECT_EQ(Text(roots[0], prop::event), "Edited");
    EXPECT_EQ(Text(roots[1], prop::event), "");
    EXPECT_EQ(Text(roots[2], prop::event), "Edited");
    EXPECT_EQ(Text(roots[0], prop::playerBlack), "x");  // "---" not written
    EXPECT_EQ(tab->Contest().CurrentNode(), shown);
    EXPECT_TRUE(tab->Contest().IsInteractive());
    EXPECT_TRUE(file->modified);

    // Nothing selected: the current game.
    list.ClearSelection();
    GameInfoRecord one;
    one.Collect(roots[1]);
    one.Text(GameInfoRecord::kKomi) = "6.5";
    GameInfoCmd current(tab, 0, one);
    ASSERT_TRUE(ui->Perform(&current, current.Flags()));
    EXPECT_EQ(Node::GetInt(roots[1], prop::komi), 104);
    EXPECT_EQ(Node::GetInt(roots[0], prop::komi), 0);
    EXPECT_EQ(tab->Contest().CurrentNode(), shown);

    // Without a current node it is disabled and does nothing.
    tab->GoToNode(nullptr);
    GameInfoCmd none(tab, 0x20, one);
    EXPECT_FALSE(none.IsEnabled());
    EXPECT_FALSE(none.Perform());
}

// CreateCollectionCmd: one RG per listed game, on the main line between the lowest and highest
// move (at most the line's length less 10), naming the next move; a game too short gets it on
// its root; a ko capture at the chosen move moves it one further.
TEST_F(GameInfoCommandsTest, CreateCollectionMarksOnePositionPerGame) {
    auto line = [](int moves, const std::string& name) {
        std::string text = "(;SZ[19]GN[" + name + "]";
        for (int m = 0; m < moves; ++m) {
            text += m % 2 ? ";W[" : ";B[";
            text += char('a' + m % 19);
            text += char('a' + m / 19);
            text += "]";
        }
        return text + ")";
    };
    const std::vector<Node*> roots = Open(line(200, "long") + line(40, "mid") + line(5, "short"));
    ASSERT_EQ(roots.size(), 3u);
    Node* shown = Node::FirstChild(roots[0]);
    tab->GoToNode(shown);
    for (int run = 0; run < 5; ++run) {
        for (Node* root : roots)
            for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root))
                (void)Node::DeleteProp(n, prop::diamond);
        CreateCollectionCmd create(tab, 0, String8("c"), String8("Problem:"), 20, 100);
        ASSERT_TRUE(ui->Perform(&create, create.Flags()));
        EXPECT_EQ(tab->Contest().CurrentNode(), shown);
        for (Node* root : roots) {
            SCOPED_TRACE(GameName(root));
            std::vector<Node*> marked;
            for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root))
                if (Node::HasProp(n, prop::diamond)) marked.push_back(n);
            ASSERT_EQ(marked.size(), 1u);
            Node* at = marked[0];
            List region;
            (void)Node::GetList(at, prop::diamond, region);
            ASSERT_EQ(region.Length(), 1);
            EXPECT_EQ(int(region.Nth(0)), Node::Point(Node::FirstChild(at)));
            const int k = Node::MoveNumber(at, true, false);
            if (GameName(root) == "short") {
                EXPECT_EQ(at, root);
            } else {
                EXPECT_GE(k, 20);
                EXPECT_LE(k, GameName(root) == "long" ? 100 : 30);
            }
        }
    }
}

TEST_F(GameInfoCommandsTest, CreateCollectionStepsPastAKoCapture) {
    // Black's first move takes a ko (the white stone at bb); White may not retake at once.
    const std::string setup = "AB[ab][ba][bc]AW[bb][ca][cc][db]PL[B]";
    std::string moves = ";B[cb]";
    for (int m = 0; m < 14; ++m)
        moves += std::string(m % 2 ? ";B[" : ";W[") + char('k' + m % 8) + char('k' + m / 8) + "]";
    struct Case {
        const char* name;
        std::string game;
        int markedMove;
    };
    const Case cases[] = {
        {"ko", "(;SZ[19]" + setup + moves + ")", 2},
        {"no ko", "(;SZ[19]AB[ab][ba][bc]AW[ca][cc][db]PL[B]" + moves + ")", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Open(c.game).at(0);
        tab->GoToNode(root);
        CreateCollectionCmd create(tab, 0, String8(), String8(), 1, 1);
        ASSERT_TRUE(ui->Perform(&create, create.Flags()));
        Node* marked = nullptr;
        for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root))
            if (Node::HasProp(n, prop::diamond)) marked = n;
        ASSERT_NE(marked, nullptr);
        EXPECT_EQ(Node::MoveNumber(marked, true, false), c.markedMove);
    }
}

}  // namespace
