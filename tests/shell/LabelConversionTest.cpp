// Numbered labels offered for conversion into moves after label editing.
#include <gtest/gtest.h>

#include "UiCoreTestEnv.h"
#include "board/PointCode.h"
#include "foundation/Hooks.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "game/GameFile.h"
#include "tabs/GameTabs.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

int Sgf(const char* letters) {
    return MakePoint(letters[0] - 'a' + 1, letters[1] - 'a' + 1);
}

class LabelConversionTest : public UiCoreTest {
  protected:
    GamesTab& ShowText(const std::string& sgf) {
        GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
        Node* root = nullptr;
        {
            GameFile file(sgf.c_str());
            std::vector<Node*> roots;
            bool oldMarkup = false;
            file.ReadGames(roots, oldMarkup);
            EXPECT_EQ(roots.size(), 1u);
            root = roots.front();
        }
        trees.push_back(root);
        Node* held = root;
        tab.Games().AddGame(held);
        tab.GoToNode(root);
        return tab;
    }
    void Tick(GamesTab& tab) {
        auto* clock = static_cast<FakeSystemHooks*>(gSystemHooks);
        clock->milliseconds += 1000;
        tab.Tick();
    }
};

TEST_F(LabelConversionTest, AnalysisOfNumberedLabels) {
    struct Case {
        const char* labels;
        bool ok;
        std::vector<int> duplicates, illegal, missing;
    };
    const Case cases[] = {
        {"LB[cc:1][dd:2][ee:2][gg:4]", true, {2}, {}, {3}},
        {"LB[cc:1][dd:2]", true, {}, {}, {}},
        {"LB[cc:1][dd:1]", false, {}, {}, {}},      // the smallest is not below the largest
        {"LB[cc:7]", false, {}, {}, {}},            // one numbered point
        {"LB[cc:A][dd:B]", false, {}, {}, {}},      // letters are no numbers
        {"AB[cc]LB[cc:1][dd:2]", true, {}, {1}, {}},  // a stone stands there
        {"LB[cc:1][dd:2x][ee:999]", true, {}, {}, {}},  // text after a number; 999 counts as 380
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels);
        GamesTab& tab = ShowText(std::string("(;SZ[9]") + c.labels + ")");
        GamesTab::LabelAnalysis a;
        EXPECT_EQ(GamesTab::AnalyseLabelNumbers(tab.Board(), tab.Contest().CurrentNode(), 1, false,
                                                true, a),
                  c.ok);
        EXPECT_EQ(a.duplicates, c.duplicates);
        EXPECT_EQ(a.illegal, c.illegal);
        if (std::string(c.labels).find("999") == std::string::npos) { EXPECT_EQ(a.missing, c.missing); }
        else EXPECT_EQ(a.missing.size(), 377u);  // 3 to 379, between 2 and 380
        EXPECT_EQ(Node::FirstChild(tab.Contest().CurrentNode()), nullptr);  // nothing converted
        tabs.clear();
    }
}

TEST_F(LabelConversionTest, OneTwoTwoFourIsReportedAndConvertedOnAnswer3) {
    const std::string expected = std::string(Translate(kStrLabelsIntro).Text()) + "\n\n      " +
                                 Translate(kStrLabelsDuplicates).Text() + " 2\n\n      " +
                                 Translate(kStrLabelsAllLegal).Text() + "\n\n      " +
                                 Translate(kStrLabelsMissing).Text() + " 3\n\n" +
                                 Translate(kStrLabelsConvert).Text();
    for (int answer : {kAnswerCancel, kAnswerOk, kAnswerOk3}) {
        SCOPED_TRACE(answer);
        GamesTab& tab = ShowText("(;SZ[9]LB[cc:1][dd:2][ee:2][gg:4])");
        Node* root = tab.Contest().CurrentNode();
        tab.SetConvertLabels(true);
        ui->ScriptAnswer(answer);
        const size_t asked = ui->Asked().size();
        Tick(tab);
        ASSERT_EQ(ui->Asked().size(), asked + 1);
        const AlertRecord& question = ui->Asked().back();
        EXPECT_EQ(question.kind, kAlertQuery3);
        EXPECT_EQ(std::string(question.text.Text()), expected);
        if (answer != kAnswerOk3) {
            EXPECT_EQ(Node::FirstChild(root), nullptr);
            EXPECT_EQ(tab.Contest().CurrentNode(), root);
        } else {
            // 1 Black, 2 White at the first of its points, 3 missing, 4 White.
            Node* one = Node::FirstChild(root);
            ASSERT_NE(one, nullptr);
            EXPECT_EQ(Node::Point(one), Sgf("cc"));
            Node* two = Node::FirstChild(one);
            ASSERT_NE(two, nullptr);
            EXPECT_EQ(Node::Point(two), Sgf("dd"));
            Node* three = Node::FirstChild(two);
            ASSERT_NE(three, nullptr);
            EXPECT_FALSE(Node::IsMove(three));
            Node* four = Node::FirstChild(three);
            ASSERT_NE(four, nullptr);
            EXPECT_EQ(Node::Point(four), Sgf("gg"));
            EXPECT_EQ(tab.Contest().CurrentNode(), four);
            EXPECT_GE(tab.ChangeCount(), 1);
        }
        // The offer is made once.
        Tick(tab);
        EXPECT_EQ(ui->Asked().size(), asked + 1);
        tabs.clear();
    }
}

// A snapback in the corner: Black 1 throws in at aa, White 2 at ba takes it and stands in
// atari on aa, which carries the smaller number 1. The missing 3 is Black's retake there when
// captures are read, else a missing number.
constexpr const char* kSnapback =
    "(;SZ[9]PL[B]AW[ab][bb]AB[ca][cb][ac][bc]LB[aa:1][ba:2][ee:4])";

TEST_F(LabelConversionTest, CaptureAndRetakeFillsAMissingNumber) {
    for (bool autoCaptures : {true, false}) {
        SCOPED_TRACE(autoCaptures);
        GamesTab& tab = ShowText(kSnapback);
        GamesTab::LabelAnalysis a;
        ASSERT_TRUE(GamesTab::AnalyseLabelNumbers(tab.Board(), tab.Contest().CurrentNode(), 1, false,
                                                  autoCaptures, a));
        EXPECT_EQ(a.retakes, autoCaptures ? std::vector<int>{3} : std::vector<int>{});
        EXPECT_EQ(a.missing, autoCaptures ? std::vector<int>{} : std::vector<int>{3});
        EXPECT_TRUE(a.illegal.empty());
        EXPECT_TRUE(a.duplicates.empty());
        // The moves played for the analysis are taken back.
        EXPECT_TRUE(tab.Board().emptyPoints.Contains(Sgf("aa")));
        EXPECT_TRUE(tab.Board().emptyPoints.Contains(Sgf("ba")));
        EXPECT_FALSE(tab.Board().emptyPoints.Contains(Sgf("ab")));
        tabs.clear();
    }
    // Offered and converted through the tick: the retake becomes Black's move at aa.
    Options::SetInt(kOptConvertLabelsAuto, 1);
    GamesTab& tab = ShowText(kSnapback);
    Node* root = tab.Contest().CurrentNode();
    tab.SetConvertLabels(true);
    ui->ScriptAnswer(kAnswerOk3);
    const size_t asked = ui->Asked().size();
    Tick(tab);
    ASSERT_EQ(ui->Asked().size(), asked + 1);
    const std::string text = ui->Asked().back().text.Text();
    EXPECT_NE(text.find(std::string(Translate(kStrLabelsRetakes).Text()) + " 3"), std::string::npos) << text;
    struct Step {
        const char* point;
        int colour;
        int commentId;  // 0: no comment
    };
    const Step steps[] = {{"aa", 1, 0}, {"ba", 2, 0}, {"aa", 1, kStrLabelRetake}, {"ee", 2, 0}};
    Node* node = root;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.point);
        node = Node::FirstChild(node);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(Node::Point(node), Sgf(step.point));
        EXPECT_EQ(Node::MoveColor(node), step.colour);
        String8 comment;
        EXPECT_EQ(Node::GetText(node, prop::comment, comment), step.commentId != 0);
        if (step.commentId != 0) { EXPECT_STREQ(comment.Text(), Translate(step.commentId).Text()); }
    }
    EXPECT_EQ(Node::FirstChild(node), nullptr);
    EXPECT_EQ(tab.Contest().CurrentNode(), node);
    Options::SetInt(kOptConvertLabelsAuto, 0);
}

}  // namespace
