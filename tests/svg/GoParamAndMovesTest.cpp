#include <gtest/gtest.h>

#include <string>

#include "SvgTestAlerts.h"
#include "svg/GoParamAndMoves.h"
#include "svg/ModuleText.h"
#include "svg/Stack.h"

using namespace Kirvano;

TEST(GoGameParam, RulesPresets) {
    struct Case {
        GoRules rules;
        bool superKo, situational, selfRemoval, freeHandicap, useAreaCounting, countPassStones;
        int64_t countHandicap, passesToEndGame;
        bool whitePlaysLastMove;
    };
    const Case cases[] = {
        {GoRules::simple, true, false, true, true, true, false, 0, 2, false},
        {GoRules::japanese, false, false, false, false, false, false, 0, 2, false},
        {GoRules::chinese, true, false, false, false, true, false, 1, 2, false},
        {GoRules::agaTerr, true, true, false, false, false, true, 0, 2, true},
        {GoRules::agaArea, true, true, false, false, true, false, -1, 2, true},
        {GoRules::ing, true, true, true, true, true, false, 0, 4, false},
        {GoRules::igs, false, false, false, false, false, false, 0, 3, false},
        {GoRules::nz, true, true, true, true, true, false, 0, 3, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const GoGameParam p(13, 2, 6.5, c.rules);
        EXPECT_EQ(p.boardSize, 13);
        EXPECT_EQ(p.handicap, 2);
        EXPECT_EQ(p.komi, 6.5);
        EXPECT_EQ(p.rules, c.rules);
        EXPECT_EQ(p.superKo, c.superKo) << i;
        EXPECT_EQ(p.situational, c.situational) << i;
        EXPECT_EQ(p.selfRemoval, c.selfRemoval) << i;
        EXPECT_EQ(p.freeHandicap, c.freeHandicap) << i;
        EXPECT_EQ(p.useAreaCounting, c.useAreaCounting) << i;
        EXPECT_EQ(p.countPassStones, c.countPassStones) << i;
        EXPECT_EQ(p.countHandicap, c.countHandicap) << i;
        EXPECT_EQ(p.passesToEndGame, c.passesToEndGame) << i;
        EXPECT_EQ(p.whitePlaysLastMove, c.whitePlaysLastMove) << i;
        EXPECT_EQ(GoGameParam(13, 2, 6.5, int64_t(i == 0 ? 99 : i)), p) << "raw " << i;
        EXPECT_EQ(goRulesFromRaw(int64_t(i)), c.rules);
    }
    EXPECT_FALSE(goRulesFromRaw(8));
    EXPECT_FALSE(goRulesFromRaw(-1));
    for (int64_t raw : {0, 8, -1, 1000}) EXPECT_EQ(GoGameParam(9, 0, 0, raw).rules, GoRules::simple) << raw;
}

TEST(GoParamAndMoves, StartAndAddMessages) {
    GoParamAndMoves object;
    EXPECT_EQ(object.param().boardSize, 19);
    EXPECT_EQ(object.param().handicap, 0);
    EXPECT_EQ(object.param().komi, 0.0);
    EXPECT_EQ(object.param().rules, GoRules::simple);
    EXPECT_TRUE(object.param().superKo);
    EXPECT_EQ(object.param().passesToEndGame, 2);
    EXPECT_FALSE(object.param().whitePlaysLastMove);
    EXPECT_TRUE(object.moves().empty());

    object.startWithBoardSize(9, 0, 7.5, 4);
    EXPECT_EQ(object.param().rules, GoRules::agaArea);
    EXPECT_EQ(object.param().countHandicap, -1);
    for (int64_t raw : {0, 8, -1}) {
        object.startWithBoardSize(9, 0, 7.5, raw);
        EXPECT_EQ(object.param().rules, GoRules::simple) << raw;
    }
    EXPECT_TRUE(object.addMoveWithPoint(61, 1));
    EXPECT_TRUE(object.addMoveWithPoint(999, 2));  // stored unchecked
    object.startWithBoardSize(13, 2, 0.5);
    EXPECT_TRUE(object.moves().empty());
    EXPECT_EQ(object.param().boardSize, 13);

    EXPECT_TRUE(object.addStoneWithPoint(45, 2));
    EXPECT_TRUE(object.addMoveWithPoint(45, 2));
    ASSERT_EQ(object.moves().size(), 2u);
    const CodedMove& stone = object.moves()[0];
    EXPECT_EQ(stone.player, EmptyBlackWhite::white);
    EXPECT_TRUE(stone.isAddStone);
    EXPECT_FALSE(stone.isRemoveStone);
    EXPECT_EQ(stone.toPlayAfterMove, EmptyBlackWhite::empty);
    EXPECT_NE(stone, object.moves()[1]);
    EXPECT_EQ(object.moves()[1].point.pt, 45);

    AssertionMessages messages;
    EXPECT_FALSE(object.addMoveWithPoint(45, 3));
    EXPECT_FALSE(object.addStoneWithPoint(45, 0));
    EXPECT_EQ(object.moves().size(), 2u);
    EXPECT_GE(messages.Count(), 1);
}

TEST(GoMove, Text) {
    EXPECT_EQ((GoMove{GoPoint{61}, BlackWhite::black}).text(), "B ad");
    EXPECT_EQ((GoMove{GoPoint{GoPoint::passCode}, BlackWhite::white}).text(), "W ");
    EXPECT_EQ((GoMove{GoPoint{1}, BlackWhite::black}), (GoMove{GoPoint{1}, BlackWhite::black}));
    EXPECT_NE((GoMove{GoPoint{1}, BlackWhite::black}), (GoMove{GoPoint{1}, BlackWhite::white}));
}

TEST(ModuleStack, PopIsLastInFirstOut) {
    Stack<std::string> stack;
    EXPECT_FALSE(stack.pop());
    stack.push("a");
    stack.push("b");
    EXPECT_EQ(stack.pop(), "b");
    EXPECT_EQ(stack.pop(), "a");
    EXPECT_FALSE(stack.pop());
}

TEST(ModuleText, PrefixCountsUserPerceivedCharacters) {
    struct Case {
        int64_t n;
        std::string text;
        std::string prefix;
    };
    const Case cases[] = {
        {1, "105", "1"},
        {2, "ab", "ab"},
        {5, "ab", "ab"},
        {0, "ab", ""},
        {-1, "ab", ""},
        {1, "e\xCC\x81x", "e\xCC\x81"},                        // e + combining acute
        {1, "\xC3\xA9x", "\xC3\xA9"},                          // precomposed
        {1, "\r\nx", "\r\n"},                                  // CR LF is one character
        {1, "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAAx", "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"},  // flag
        {1, "\xFF\xFEx", "\xFF"},                              // a bad byte is one character
        {2, "\xE2\x82", "\xE2\x82"},                           // cut-off sequence: two bytes
        {1, "", ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(prefixText(cases[i].n, cases[i].text), cases[i].prefix) << "case " << i;
    }
}

TEST(ModuleText, CanonicalEquivalenceAndIntegers) {
    EXPECT_TRUE(textsEqual("Caf\xC3\xA9", "Cafe\xCC\x81"));
    EXPECT_FALSE(textsEqual("Cafe", "Cafe\xCC\x81"));
    EXPECT_TRUE(textsEqual("", ""));
    EXPECT_TRUE(textsEqual("\xFF", "\xFF"));
    EXPECT_FALSE(textsEqual("\xFF", "\xFE"));
    EXPECT_TRUE(textsEqual(std::string("a\0b", 3), std::string("a\0b", 3)));
    EXPECT_FALSE(textsEqual(std::string("a\0b", 3), "a"));
    EXPECT_EQ(parseDecimalInteger("+12"), 12);
    EXPECT_EQ(parseDecimalInteger("-12"), -12);
    EXPECT_FALSE(parseDecimalInteger("+"));
    EXPECT_FALSE(parseDecimalInteger(""));
    EXPECT_FALSE(parseDecimalInteger("1a"));
    EXPECT_FALSE(parseDecimalInteger(" 1"));
    EXPECT_FALSE(parseDecimalInteger("9223372036854775808"));
    EXPECT_EQ(parseDecimalInteger("-9223372036854775808"), INT64_MIN);
}
