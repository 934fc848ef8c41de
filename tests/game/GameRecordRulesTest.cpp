// Board parameters taken from a game root: size, handicap, komi, coupons and the rules kind.
#include <gtest/gtest.h>

#include <string>

#include "GameRecordTestSupport.h"
#include "tree/Node.h"

TEST(GameRecordRules, FromTheRoot) {
    struct Case {
        const char* sgf;
        int size, handicap, rules;
        double komi;
    };
    const Case cases[] = {
        {"(;)", 19, 0, RulesAgaTerritory, 0},
        {"(;RU[])", 19, 0, RulesAgaTerritory, 0},
        {"(;RU[Korean])", 19, 0, RulesAgaTerritory, 0},
        {"(;RU[japanese])", 19, 0, RulesJapanese, 0},
        {"(;RU[aga area])", 19, 0, RulesAgaArea, 0},
        {"(;RU[AGA])", 19, 0, RulesAgaTerritory, 0},
        {"(;RU[chinese/aga])", 19, 0, RulesAgaTerritory, 0},  // AGA is tested before CHI
        {"(;RU[Chinese])", 19, 0, RulesChinese, 0},
        {"(;RU[ing])", 19, 0, RulesGoe, 0},
        {"(;RU[GOE])", 19, 0, RulesGoe, 0},
        {"(;RU[IGS])", 19, 0, RulesIgs, 0},
        {"(;RU[nz])", 19, 0, RulesNz, 0},
        {"(;RU[simple])", 19, 0, RulesSimple, 0},
        {"(;RU[Japanese, AGA])", 19, 0, RulesJapanese, 0},  // the first hit decides
        {"(;SZ[0])", 19, 0, RulesAgaTerritory, 0},
        {"(;SZ[1])", 2, 0, RulesAgaTerritory, 0},
        {"(;SZ[25])", 19, 0, RulesAgaTerritory, 0},
        {"(;SZ[9]HA[2]KM[6.5])", 9, 2, RulesAgaTerritory, 6.5},
        {"(;KM[-0.5])", 19, 0, RulesAgaTerritory, -0.5},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::vector<Node*> roots = RootsFromText(c.sgf);
        ASSERT_EQ(roots.size(), 1u) << i;
        const GoBoardParam param = GameRecord::RulesFromNode(roots[0]);
        EXPECT_EQ(param.boardSize, c.size) << i << " " << c.sgf;
        EXPECT_EQ(param.handicap, c.handicap) << i << " " << c.sgf;
        EXPECT_EQ(param.rules, c.rules) << i << " " << c.sgf;
        EXPECT_EQ(param.komi, c.komi) << i << " " << c.sgf;
        EXPECT_TRUE(param.IsEqual(GoBoardParam(c.size, c.handicap, c.rules, CouponStack(), c.komi)))
            << i << ": the presets of the rules kind apply";
        Node::DeleteTree(roots[0]);
    }
    // The coupon stack comes from EG.
    std::vector<Node*> roots = RootsFromText("(;EG[10:1:2])");
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(GameRecord::RulesFromNode(roots[0]).coupons.value, 160);
    Node::DeleteTree(roots[0]);
}

TEST(GameRecordRules, APlayedRootSetsTheBoard) {
    RecordFixture f;
    f.Load(RootsFromText("(;SZ[9]RU[Japanese]KM[6.5];B[aa])(;SZ[13];B[aa])"));
    EXPECT_EQ(f.board.size, 9);
    EXPECT_EQ(f.board.param.rules, RulesJapanese);
    f.record.GoTo(f.games.Item(1), false, -1);
    EXPECT_EQ(f.board.size, 13);
    EXPECT_EQ(f.record.View().boardSize, 13);
}
