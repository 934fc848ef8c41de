// Players and the mirror player with its factory: construction from a board, the base answers,
// the mirror's board for the length of a game, and the factory's kinds and names.
#include "game/MirrorPlayer.h"

#include <gtest/gtest.h>

#include <memory>

#include "board/GoBoard.h"

namespace {

GoBoardParam Param13() {
    return GoBoardParam(13, 2, RulesChinese, CouponStack(), 7.5);
}

}  // namespace

TEST(Player, KeepsWhatItWasMadeWith) {
    GoBoard board(Param13());
    Player player(board, nullptr, White, 3, "Engine");
    EXPECT_TRUE(player.Params().IsEqual(board.param));
    EXPECT_EQ(player.View().BoardSize(), 13);
    EXPECT_EQ(player.Kind(), 3);
    EXPECT_EQ(player.Value(), White);
    EXPECT_EQ(player.DisplayMode(), 0);
    player.SetDisplayMode(2);
    EXPECT_EQ(player.DisplayMode(), 2);
    String8 name("old text");
    player.Name(name);
    EXPECT_TRUE(name == "Engine");
    name = "";
    player.Name2(name);
    EXPECT_TRUE(name == "Engine");
    EXPECT_EQ(player.Hook2(), 0);
    EXPECT_EQ(player.GenerateMove(nullptr), 0);
    // The rules were copied: changing the board later does not reach the player.
    board.Init(GoBoardParam(9, 0, RulesJapanese, CouponStack(), 6.5));
    EXPECT_EQ(player.Params().boardSize, 13);
}

TEST(MirrorPlayer, HasABoardOnlyWhileAGameRuns) {
    GoBoard board(Param13());
    MirrorPlayer player(board, nullptr, Black, MirrorPlayer::kKind, "Mirror");
    EXPECT_EQ(player.Board(), nullptr);
    player.GameStarted();
    GoBoard* own = player.Board();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &board);
    EXPECT_TRUE(own->param.IsEqual(board.param));
    EXPECT_EQ(own->size, 13);
    player.GameEnded();
    EXPECT_EQ(player.Board(), nullptr);
    player.GameEnded();  // a second end is harmless
    EXPECT_EQ(player.Board(), nullptr);
}

TEST(MirrorPlayer, FollowsAGameAndProposesNoMove) {
    GoBoard board(Param13());
    MirrorPlayer player(board, nullptr, White, MirrorPlayer::kKind, "Mirror");
    EXPECT_EQ(player.GenerateMove(nullptr), 0);  // before any game
    player.GameStarted();
    const int moveCount = player.Board()->moveCount;
    const int points[] = {MakePoint(4, 4), MakePoint(10, 10), PassPoint};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(board.ExecuteMove(points[i], board.toPlay)) << i;
        player.MoveWasPlayed();
        EXPECT_EQ(player.GenerateMove(nullptr), 0) << i;
        EXPECT_EQ(player.Board()->moveCount, moveCount) << i;
    }
    player.GameEnded();
}

// A restart gives the player a fresh board, and deleting a player in the middle of a game
// releases its board (the sanitizer reports a leak otherwise).
TEST(MirrorPlayer, DeletedDuringAGame) {
    GoBoard board(Param13());
    auto owned = std::make_unique<MirrorPlayer>(board, nullptr, Black, MirrorPlayer::kKind, "");
    MirrorPlayer& player = *owned;
    player.GameStarted();
    ASSERT_NE(player.Board(), nullptr);
    const int fresh = player.Board()->moveCount;
    ASSERT_TRUE(player.Board()->ExecuteMove(MakePoint(4, 4), Black));
    ASSERT_NE(player.Board()->moveCount, fresh);
    player.GameStarted();  // a restart replaces the board
    ASSERT_NE(player.Board(), nullptr);
    EXPECT_EQ(player.Board()->moveCount, fresh);
    EXPECT_TRUE(player.Board()->param.IsEqual(board.param));
    std::unique_ptr<Player> asPlayer = std::move(owned);
    asPlayer.reset();
}

TEST(MirrorPlayerFactory, MakesAndNamesOnlyTheMirrorKind) {
    GoBoard board(Param13());
    MirrorPlayerFactory factory;
    PlayerFactory& base = factory;
    for (int kind : {0, 1, 3, 5, 18, 20, -1}) {
        EXPECT_EQ(base.CreatePlayer(board, nullptr, Black, kind, "Mirror", 0), nullptr) << kind;
        String8 name("kept");
        EXPECT_FALSE(base.PlayerName(kind, name)) << kind;
        EXPECT_TRUE(name == "kept") << kind;
    }
    std::unique_ptr<Player> player(base.CreatePlayer(board, nullptr, White, 19, "Lee", 0));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Kind(), 19);
    EXPECT_EQ(player->Value(), White);
    auto* mirror = dynamic_cast<MirrorPlayer*>(player.get());
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->Board(), nullptr);
    String8 name;
    player->Name(name);
    EXPECT_TRUE(name == "Lee");
    ASSERT_TRUE(base.PlayerName(19, name));
    EXPECT_TRUE(name == "Mirror");
    EXPECT_FALSE(base.IsTypeAvailable(19));
    EXPECT_EQ(base.Reserved6(), 0);
}

TEST(MirrorPlayerFactory, KindOfName) {
    struct Case {
        const char* name;
        bool found;
    };
    const Case cases[] = {{"Mirror Go", true},         {"mirror", true}, {"MIRROR", true},
                          {"the mIrRoR player", true}, {"Mirro", false}, {"", false},
                          {"Mirr or", false}};
    MirrorPlayerFactory factory;
    for (size_t i = 0; i < std::size(cases); ++i) {
        int kind = -7;
        EXPECT_EQ(factory.PlayerTypeOfName(cases[i].name, kind), cases[i].found) << "case " << i;
        EXPECT_EQ(kind, cases[i].found ? 19 : -7) << "case " << i;
    }
}

// The base factory names no kind, so no name maps to a kind.
TEST(PlayerFactory, BaseKnowsNoKind) {
    GoBoard board(Param13());
    PlayerFactory factory;
    for (int kind = 0; kind <= 20; ++kind) {
        String8 name;
        EXPECT_FALSE(factory.PlayerName(kind, name)) << kind;
        EXPECT_EQ(factory.CreatePlayer(board, nullptr, Black, kind, "x", 0), nullptr) << kind;
        EXPECT_TRUE(factory.IsTypeAvailable(kind)) << kind;
    }
    int kind = 0;
    EXPECT_FALSE(factory.PlayerTypeOfName("Mirror", kind));
    EXPECT_FALSE(factory.PlayerTypeOfName("", kind));
}

// A factory naming some of the kinds 5 to 12: the base maps a name to the first kind whose
// name it contains, letter case ignored.
TEST(PlayerFactory, BaseMapsNamesOfKindsFiveToTwelve) {
    class NamingFactory : public PlayerFactory {
      public:
        bool PlayerName(int kind, String8& out) override {
            switch (kind) {
                case 4:
                    out = "Four";
                    return true;  // outside the searched kinds
                case 6:
                    out = "Go";
                    return true;
                case 7:
                    out = "";
                    return true;  // an empty name never matches
                case 9:
                    out = "Gnu Go";
                    return true;
                case 13:
                    out = "Late";
                    return true;  // outside the searched kinds
                default:
                    return false;
            }
        }
    };
    struct Case {
        const char* name;
        int kind;  // 0: not found
    };
    const Case cases[] = {{"gnu go", 6}, {"GNU", 0}, {"Four", 0},
                          {"late", 0},   {"GO", 6},  {"anything", 0}};
    NamingFactory factory;
    for (size_t i = 0; i < std::size(cases); ++i) {
        int kind = 0;
        EXPECT_EQ(factory.PlayerTypeOfName(cases[i].name, kind), cases[i].kind != 0)
            << "case " << i;
        EXPECT_EQ(kind, cases[i].kind) << "case " << i;
    }
}
