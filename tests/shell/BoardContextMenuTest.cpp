// The board's context menu on a started core: its items with their texts at a point on the
// board and none off it; a choice acts at the clicked point and leaves no context target behind,
// also when the command refuses; ids the menu does not offer do nothing.
#include "shell/BoardContextMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "StartedCoreTest.h"
#include "board/PointCode.h"
#include "commands/CommandIds.h"
#include "game/GameFile.h"
#include "tabs/GamesTab.h"
#include "tabs/KvGlobalData.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

class BoardContextMenuTest : public StartedCoreTabTest {
  protected:
    void SetUp() override {
        StartedCoreTabTest::SetUp();
        LoadGame("(;SZ[9];B[cc];W[dd])");
        tab->GoToNode(Node::FirstChild(Node::FirstChild(root)));
        ui = UserInterface::Global();
        ASSERT_NE(ui, nullptr);
    }
    Node* Current() { return tab->Contest().CurrentNode(); }

    UserInterface* ui = nullptr;
};

TEST_F(BoardContextMenuTest, ItemsAtAPointOnTheBoardOnly) {
    const auto items = BoardContextMenu::ItemsAt(ui, tab.get(), MakePoint(5, 5));
    ASSERT_EQ(items.size(), BoardContextMenu::kItemIds.size());
    const char* titles[] = {"Mark Stones", "Mark Block",       "Mark as Good Move",
                            "Mark as Bad Move", "Go to Move", "Edit Label",
                            "Play Here",   "Take Back to Here", "Label as Number"};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].id, BoardContextMenu::kItemIds[i]);
        EXPECT_EQ(items[i].title, titles[i]) << items[i].id;
    }
    EXPECT_FALSE(HasContextTarget());
    for (int point : {-1, 0, 381, MakePoint(10, 10), MakePoint(19, 19)}) {
        EXPECT_TRUE(BoardContextMenu::ItemsAt(ui, tab.get(), point).empty()) << point;
    }
    EXPECT_TRUE(BoardContextMenu::ItemsAt(ui, nullptr, MakePoint(5, 5)).empty());
}

// Each choice acts at the clicked point; the target is gone afterwards.
TEST_F(BoardContextMenuTest, ChoicesActAtTheClickedPoint) {
    const int empty = MakePoint(6, 6), black = MakePoint(3, 3);
    auto marked = [&](PropID id, int point) {
        List points;
        return Node::GetList(Current(), id, points) && points.Contains(point);
    };
    EXPECT_TRUE(BoardContextMenu::Choose(ui, tab.get(), empty, 4198));
    EXPECT_TRUE(marked(prop::cross, empty));
    EXPECT_TRUE(BoardContextMenu::Choose(ui, tab.get(), black, 4222));
    EXPECT_TRUE(marked(prop::triangle, black));
    EXPECT_TRUE(BoardContextMenu::Choose(ui, tab.get(), empty, 4227));
    EXPECT_TRUE(Node::HasProp(Current(), prop::label));
    EXPECT_FALSE(HasContextTarget());

    // Go to the move of the black stone: the node of B[cc].
    EXPECT_TRUE(BoardContextMenu::Choose(ui, tab.get(), black, 4223));
    EXPECT_EQ(Current(), Node::FirstChild(root));
    EXPECT_FALSE(HasContextTarget());

    // Play here: the side to play (white) at the point.
    EXPECT_TRUE(BoardContextMenu::Choose(ui, tab.get(), empty, 4324));
    EXPECT_EQ(Node::Point(Current()), empty);
    EXPECT_FALSE(HasContextTarget());
}

// Refusals: ids the menu does not offer, points off the board, no tab. Nothing changes and no
// target is left.
TEST_F(BoardContextMenuTest, RefusedChoicesChangeNothing) {
    Node* before = Current();
    const int children = Node::NumChildren(before);
    for (int id : {4089, 4073, 0, -1}) {
        EXPECT_FALSE(BoardContextMenu::Choose(ui, tab.get(), MakePoint(6, 6), id)) << id;
    }
    for (int point : {-1, 381, MakePoint(10, 10)}) {
        EXPECT_FALSE(BoardContextMenu::Choose(ui, tab.get(), point, 4324)) << point;
    }
    EXPECT_FALSE(BoardContextMenu::Choose(ui, nullptr, MakePoint(6, 6), 4324));
    EXPECT_EQ(Current(), before);
    EXPECT_EQ(Node::NumChildren(before), children);
    EXPECT_FALSE(HasContextTarget());
}

}  // namespace
