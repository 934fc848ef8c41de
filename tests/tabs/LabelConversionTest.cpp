// Numbered labels offered for conversion into moves after label editing.
#include <gtest/gtest.h>

#include "UiCoreTestEnv.h"
#include "board/PointCode.h"
#include "foundation/Hooks.h"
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
        if (std::string(c.labels).find("999") == std::string::npos) EXPECT_EQ(a.missing, c.missing);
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

}  // namespace
