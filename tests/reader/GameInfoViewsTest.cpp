// The game-information panel: which rows are shown in which groups, the players' marks, komi
// with the half sign, the game-name link with and without a move number, copyright of a
// collection game, no rows at all, and the layout (aligned labels, gaps, centred groups).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ReaderTestEnvironment.h"
#include "foundation/TextModule.h"
#include "reader/GameInfoViews.h"
#include "shell/NSUILabel.h"
#include "support/StdText.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

class GameInfoViewsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureReaderEnvironment();
    }

    // A root with the properties given as (id, SGF text).
    void Set(std::initializer_list<std::pair<PropID, const char*>> props) {
        for (const auto& [id, text] : props) Node::SetFromText(holder.root(), id, 19, String8(text));
    }
    std::vector<PropID> Shown(const GameInfoView& view) const {
        std::vector<PropID> out;
        for (const GameInfoPropView* row : view.rows()) out.push_back(row->prop());
        return out;
    }
    const GameInfoPropView* Row(const GameInfoView& view, PropID p) const {
        for (const GameInfoPropView* row : view.rows())
            if (row->prop() == p) return row;
        return nullptr;
    }
    RootHolder holder;
};

TEST_F(GameInfoViewsTest, PlayersOnlyMakeOneGroupWhiteAboveBlack) {
    Set({{prop::playerBlack, "Kuwahara Shusaku"}, {prop::playerWhite, "Gennan Inseki"}});
    GameInfoView view(ViewRect{0, 0, 320, 1000}, holder.root(), 0);
    EXPECT_EQ(Shown(view), (std::vector<PropID>{prop::playerWhite, prop::playerBlack}));
    EXPECT_EQ(view.groupOf(0), view.groupOf(1));
    const GameInfoPropView& white = *view.rows()[0];
    const GameInfoPropView& black = *view.rows()[1];
    // Rows 2 points apart, 16 from the top, the names at one x.
    EXPECT_EQ(white.frame().y, 16);
    EXPECT_EQ(black.frame().y, white.frame().maxY() + 2);
    EXPECT_EQ(white.frame().x + white.content()->frame().x, black.frame().x + black.content()->frame().x);
    EXPECT_NE(Str(String8(white.content()->text().c_str())).find("Gennan"), std::string::npos);
    EXPECT_EQ(view.frame().height, black.frame().maxY() + 16);
    // The group is centred.
    EXPECT_NEAR(white.frame().x - 10, 320 - 10 - white.frame().maxX(), 1);
    ASSERT_NE(white.stone(), nullptr);
    EXPECT_EQ(white.stone()->frame().width, 16);
}

TEST_F(GameInfoViewsTest, EdgeCasesOfTheRows) {
    struct Case {
        std::vector<std::pair<PropID, const char*>> props;
        std::vector<PropID> rows;
        const char* blackMark;
        const char* whiteMark;
    };
    const Case cases[] = {
        {{{prop::playerBlack, "B"}, {prop::playerWhite, "W"}, {prop::result, "B+R"}},
         {prop::playerWhite, prop::playerBlack}, "\xE2\x9C\x93", ""},
        {{{prop::playerBlack, "B"}, {prop::playerWhite, "W"}, {prop::result, "W+3.5"}},
         {prop::playerWhite, prop::playerBlack}, "", "3\xC2\xBD"},
        {{{prop::result, "Void"}}, {prop::result}, "", ""},
        {{{prop::handicap, "0"}, {prop::komi, "6.5"}}, {prop::komi}, "", ""},
        {{{prop::handicap, "2"}}, {prop::handicap}, "", ""},
        {{{prop::event, "Castle game"}, {prop::date, "1846-09-11"}, {prop::gameComment, "Ear-reddening"},
          {prop::copyright, "free"}},
         {prop::event, prop::date, prop::gameComment, prop::copyright}, "", ""},
        {{}, {}, "", ""},
    };
    for (const Case& c : cases) {
        RootHolder fresh;
        for (const auto& [id, text] : c.props) Node::SetFromText(fresh.root(), id, 19, String8(text));
        GameInfoView view(ViewRect{0, 0, 320, 1000}, fresh.root(), 0);
        std::vector<PropID> shown;
        for (const GameInfoPropView* row : view.rows()) shown.push_back(row->prop());
        EXPECT_EQ(shown, c.rows) << c.props.size();
        for (const GameInfoPropView* row : view.rows()) {
            if (row->prop() == prop::playerBlack) { EXPECT_EQ(row->label()->text(), c.blackMark); }
            if (row->prop() == prop::playerWhite) { EXPECT_EQ(row->label()->text(), c.whiteMark); }
            if (row->prop() == prop::komi) { EXPECT_EQ(row->content()->text(), "6\xC2\xBD"); }
        }
        if (c.rows.empty()) {
            EXPECT_TRUE(view.subviews().empty());
            EXPECT_EQ(view.frame().height, 0);
        }
    }
}

TEST_F(GameInfoViewsTest, GroupsAreFourteenApartAndLabelsAlign) {
    Set({{prop::playerBlack, "B"}, {prop::event, "Meijin"}, {prop::gameName, "Game one"}, {prop::komi, "6.5"},
         {prop::rules, "Japanese"}});
    GameInfoView view(ViewRect{0, 0, 320, 1000}, holder.root(), 0);
    ASSERT_EQ(Shown(view), (std::vector<PropID>{prop::playerBlack, prop::event, prop::gameName, prop::komi, prop::rules}));
    EXPECT_EQ(view.rows()[1]->frame().y, view.rows()[0]->frame().maxY() + 14);
    EXPECT_EQ(view.rows()[2]->frame().y, view.rows()[1]->frame().maxY() + 14);
    EXPECT_EQ(view.rows()[3]->frame().y, view.rows()[2]->frame().maxY() + 2);
    // The labelled rows of the details group put their contents at one x, right of the labels.
    const auto contentX = [](const GameInfoPropView* row) { return row->frame().x + row->content()->frame().x; };
    EXPECT_EQ(contentX(view.rows()[2]), contentX(view.rows()[3]));
    EXPECT_EQ(contentX(view.rows()[3]), contentX(view.rows()[4]));
    for (size_t i = 2; i < 5; ++i) {
        const GameInfoPropView* row = view.rows()[i];
        EXPECT_LE(row->label()->frame().maxX(), row->content()->frame().x) << i;
        EXPECT_EQ(row->label()->textAlignment(), TextAlignment::kRight);
    }
    // The event has no label and is centred.
    EXPECT_EQ(view.rows()[1]->label(), nullptr);
    EXPECT_EQ(view.rows()[1]->content()->textAlignment(), TextAlignment::kCenter);
}

TEST_F(GameInfoViewsTest, GameNameLinks) {
    struct Case {
        const char* name;
        int move;
        const char* link;
    };
    for (const Case& c : {Case{"Game one", 0, "kirvano://games?id==Game%20one"},
                          Case{"Game one", 42, "kirvano://games?id==Game%20one#42"},
                          Case{"a#b&c=d", 0, "kirvano://games?id==a%23b%26c%3Dd"}}) {
        RootHolder fresh;
        Node::SetFromText(fresh.root(), prop::gameName, 19, String8(c.name));
        GameInfoView view(ViewRect{0, 0, 320, 1000}, fresh.root(), c.move);
        ASSERT_EQ(view.rows().size(), 1u);
        EXPECT_EQ(view.rows()[0]->content()->urlLink(), c.link);
        EXPECT_TRUE(view.rows()[0]->content()->showsLink());
    }
}

TEST_F(GameInfoViewsTest, CollectionGamesHideCopyrightAndCannotBeEdited) {
    Set({{prop::copyright, "All rights kept"}});
    {
        GameInfoView view(ViewRect{0, 0, 320, 1000}, holder.root(), 0);
        EXPECT_EQ(Shown(view), std::vector<PropID>{prop::copyright});
    }
    Node::AddMarks(holder.root(), kNodeCollectionGame);
    GameInfoView view(ViewRect{0, 0, 320, 1000}, holder.root(), 0);
    EXPECT_TRUE(view.rows().empty());

    GameInfoViewController controller;
    EXPECT_FALSE(controller.canEditGameInfo());
    controller.setRootNode(holder.root(), nullptr);
    EXPECT_FALSE(controller.canEditGameInfo());
    EXPECT_EQ(GameInfoViewController::computeContentSize(nullptr).height, 0);
    const auto loaded = controller.loadView();
    EXPECT_EQ(GameInfoViewController::computeContentSize(loaded.get()).width, 320);

    // Information changed: the rows are made again.
    Node::RemoveMarks(holder.root(), kNodeCollectionGame);
    view.refreshAfterGameInfoChange();
    EXPECT_EQ(Shown(view), std::vector<PropID>{prop::copyright});
}

}  // namespace
