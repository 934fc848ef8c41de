// Annotating the current node and changing whole games: the emphasis cycles, one annotation of
// a group, the commands a node without a move disables, node counts, and the eight board
// symmetries and the colour exchange on real games (each edit inside one change bracket).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "UiCoreTestEnv.h"
#include "board/PointCode.h"
#include "commands/AnnotateCmds.h"
#include "commands/CommandFactory.h"
#include "game/GameFile.h"
#include "tabs/GameTabs.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"
#include "tree/ScalarProperty.h"

namespace {

// The annotations of a node as "TE2", "IT", "GB1" ... joined by spaces.
std::string Annotations(const Node* node) {
    struct Name {
        PropID id;
        const char* text;
    };
    const Name names[] = {{prop::goodMove, "TE"}, {prop::badMove, "BM"}, {prop::interest, "IT"},
                          {prop::doubtful, "DO"}, {prop::goodBlack, "GB"},
                          {prop::goodWhite, "GW"}, {prop::evenPos, "DM"}, {prop::unclear, "UC"},
                          {prop::hotSpot, "HO"},  {prop::check, "CH"}};
    std::string out;
    for (const Name& n : names) {
        if (!Node::HasProp(node, n.id)) continue;
        if (!out.empty()) out += " ";
        out += n.text;
        const int value = Node::GetInt(node, n.id);
        if (value != 0) out += std::to_string(value);
    }
    return out;
}

std::string ReadRealGame(const char* name) {
    std::ifstream in(std::string("/usr/share/goban/") + name, std::ios::binary);
    if (!in) return std::string();
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

class AnnotateCommandsTest : public UiCoreTest {
  protected:
    void SetUp() override {
        UiCoreTest::SetUp();
        tab = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0)).get();
    }
    Node* Load(const std::string& sgf, int depth) { return ShowSgf(*tab, sgf, depth); }
    Node* Current() { return tab->Contest().CurrentNode(); }
    bool Perform(int id) { return PerformCommandId(ui.get(), id, tab, 0); }
    bool Perform(Command& command) { return ui->Perform(&command, command.Flags()); }
    bool Enabled(int id, bool* checked = nullptr) {
        return ValidateCommandId(ui.get(), id, tab, 0, checked);
    }
    GamesTab* tab = nullptr;
};

TEST_F(AnnotateCommandsTest, AnnotationCyclesAndGroups) {
    struct Case {
        const char* name;
        const char* props;  // properties of the move node before
        std::vector<int> ids;
        std::vector<const char*> after;  // annotations after each command
    };
    const Case cases[] = {
        {"emphasised good move", "", {4115, 4115, 4115, 4115}, {"TE2", "IT", "", "TE2"}},
        {"emphasised bad move", "", {4118, 4118, 4118}, {"BM2", "DO", ""}},
        {"plain good move removes TE 2", "TE[2]", {4113}, {""}},
        {"TE 1 replaces TE 2, then goes", "TE[2]", {4114, 4114}, {"TE1", ""}},
        {"bad move replaces good move", "TE[1]", {4117}, {"BM1"}},
        {"GB replaces GW", "GW[1]", {4120}, {"GB1"}},
        {"position and move annotations together", "TE[1]", {4126}, {"TE1 DM1"}},
        {"interesting, then doubtful", "", {4151, 4152, 4152}, {"IT", "DO", ""}},
        {"problem marks side by side", "HO[1]", {4135}, {"HO1 CH1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Load(std::string("(;SZ[9];B[cc]") + c.props + ";W[dd])", 1);
        ASSERT_NE(root, nullptr);
        for (size_t i = 0; i < c.ids.size(); ++i) {
            NoticeCounter notices;
            EXPECT_TRUE(Perform(c.ids[i]));
            EXPECT_EQ(Annotations(Current()), c.after[i]) << "after command " << i;
            EXPECT_EQ(notices.will, 1);
            EXPECT_EQ(notices.did, 1);
        }
        tab->GoToNode(nullptr);
        tab->Games().Clear();
    }
}

TEST_F(AnnotateCommandsTest, CheckMarksAndWhatANodeWithoutAMoveAllows) {
    Load("(;SZ[9];B[cc]IT[];W[dd]TE[2])", 1);
    bool checked = false;
    EXPECT_TRUE(Enabled(4113, &checked));  // TE, any value: IT counts
    EXPECT_TRUE(checked);
    EXPECT_TRUE(Enabled(4116, &checked));  // BM: not there
    EXPECT_FALSE(checked);
    tab->GoToNode(Node::FirstChild(Current()));
    EXPECT_TRUE(Enabled(4115, &checked));  // TE 2
    EXPECT_TRUE(checked);
    EXPECT_TRUE(Enabled(4114, &checked));  // TE 1
    EXPECT_FALSE(checked);
    // At the root (no move) the move annotations are off, the others on; the root has no
    // annotation to delete.
    tab->GoToNode(Node::Root(Current()));
    for (int id : {4113, 4114, 4116, 4151, 4152, 4275, 4276}) EXPECT_FALSE(Enabled(id)) << id;
    for (int id : {4119, 4122, 4125, 4128, 4131, 4134, 4078}) EXPECT_TRUE(Enabled(id)) << id;
}

TEST_F(AnnotateCommandsTest, DeletingAGroupAndCountingNodes) {
    Node* root = Load("(;SZ[9];B[cc]TE[1]GB[2](;W[dd];B[ee])(;W[ff]))", 1);
    EXPECT_TRUE(Perform(4275));  // the move annotations
    EXPECT_EQ(Annotations(Current()), "GB2");
    EXPECT_FALSE(Perform(4275));  // nothing left to delete
    EXPECT_TRUE(Perform(4276));
    EXPECT_EQ(Annotations(Current()), "");
    // Counting from the node with variations stores its subtree's size; again clears it.
    EXPECT_TRUE(Perform(4078));
    EXPECT_EQ(Node::GetInt(Current(), prop::numNodes), 4);
    EXPECT_TRUE(Perform(4078));
    EXPECT_FALSE(Node::HasProp(Current(), prop::numNodes));
    EXPECT_FALSE(Node::HasProp(Node::FirstChild(Current()), prop::numNodes));
    EXPECT_EQ(Node::Root(Current()), root);
}

TEST_F(AnnotateCommandsTest, TurnsMapTheCornerPoint) {
    // id, transformation -> where point 1 (the corner at column 1, row 1) goes on 19x19
    const std::pair<int, int> cases[] = {{4200, 19}, {4199, 379}, {4203, 19}, {4202, 361},
                                         {4201, 361}};
    for (const auto& [id, point] : cases) {
        Node* root = Load("(;SZ[19];B[aa];W[bb])", 1);
        Node* shown = Current();
        NoticeCounter notices;
        EXPECT_TRUE(Perform(id)) << id;
        EXPECT_EQ(Node::Point(Node::FirstChild(root)), point) << id;
        EXPECT_EQ(Current(), shown) << id;
        EXPECT_EQ(notices.will, 1) << id;
        EXPECT_EQ(notices.did, 1) << id;
        tab->GoToNode(nullptr);
        tab->Games().Clear();
    }
}

TEST_F(AnnotateCommandsTest, EachTurnAndItsInverseGiveTheSameRealGame) {
    const char* const games[] = {"Hon-45-1.sgf", "Hon-45--5.sgf", "Hon-41-1.mgt"};
    const int inverse[8] = {0, 1, 2, 5, 4, 3, 6, 7};
    int read = 0;
    for (const char* name : games) {
        const std::string text = ReadRealGame(name);
        if (text.empty()) continue;
        ++read;
        SCOPED_TRACE(name);
        Node* root = Load(text, 30);
        ASSERT_NE(root, nullptr);
        const std::string before = GameText(root);
        for (int k = 0; k < 8; ++k) {
            RotateGameCmd turn(tab, 0x00, k);
            ASSERT_TRUE(Perform(turn)) << k;
            if (k != 0) { EXPECT_NE(GameText(root), before) << k; }
            RotateGameCmd back(tab, 0x00, inverse[k]);
            ASSERT_TRUE(Perform(back)) << k;
            EXPECT_EQ(GameText(root), before) << k;
        }
        tab->GoToNode(nullptr);
        tab->Games().Clear();
    }
    if (read == 0) GTEST_SKIP() << "goban-original-games is not installed";
}

TEST_F(AnnotateCommandsTest, SwitchingColoursTwiceGivesTheSameRealGame) {
    const std::string text = ReadRealGame("Hon-45-1.sgf");
    if (text.empty()) GTEST_SKIP() << "goban-original-games is not installed";
    Node* root = Load(text, 10);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(Node::MoveColor(Node::FirstChild(root)), Black);
    {
        GameChangeScope scope(root);
        Node::Add(root, new PlayerProperty(prop::player, false, Black));
    }
    const std::string before = GameText(root);
    Node* shown = Current();
    NoticeCounter notices;
    ASSERT_TRUE(Perform(4358));
    EXPECT_EQ(notices.will, 1);
    EXPECT_EQ(notices.did, 1);
    EXPECT_EQ(Current(), shown);
    EXPECT_EQ(Node::MoveColor(Node::FirstChild(root)), White);
    EXPECT_EQ(Node::ToPlay(root), White);  // the side that moved first still moves first
    EXPECT_NE(GameText(root), before);
    ASSERT_TRUE(Perform(4358));
    EXPECT_EQ(GameText(root), before);
}

TEST_F(AnnotateCommandsTest, WithoutAGameNothingChanges) {
    EXPECT_FALSE(Perform(4200));
    EXPECT_FALSE(Perform(4358));
    EXPECT_FALSE(Perform(4275));
    // Annotating and counting answer true without a node, changing nothing.
    AnnotationCmd annotate(tab, 0x60, prop::goodMove, 2, false);
    EXPECT_TRUE(annotate.Perform());
    CountNodesCmd count(tab, 0x00);
    EXPECT_TRUE(count.Perform());
    EXPECT_EQ(Current(), nullptr);
}

}  // namespace
