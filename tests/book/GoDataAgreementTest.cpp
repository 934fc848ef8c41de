// GoData against the rules board: seeded random legal games and the professional games of the
// goban-original-games collection, built with SetPosition (handicap stones as setup, passes
// dropped as the builders do), give at every index n the stones, side to play and ko point of
// GoBoard after n - 1 moves, and IsLegalMove agrees with GoBoard::IsLegal on every empty point
// of sampled positions (rules without suicide). FromNodes over sampled node ranges agrees with
// Node::SetupBoard and with the moves of the path, and FindInGame finds sampled positions at
// their own index.
//
// Differences found and their reasons: none. (A position that repeats an earlier one is found at
// its first occurrence; the check below accepts that and says so.)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <vector>

#include "DiagramTestUtil.h"
#include "RecordedGames.h"
#include "board/BitBoard.h"
#include "board/GoBoard.h"
#include "board/GoBoardParam.h"
#include "book/GoData.h"
#include "game/GameFile.h"
#include "tree/Node.h"

namespace {

std::string Compare(const GoData& data, int n, const BoardState& expected) {
    BWSet stones;
    int side = 0;
    int ko = 0;
    data.PositionAfter(n, nullptr, stones, side, ko);
    std::string out;
    if (stones != expected.stones) out += " stones";
    if (side != expected.toPlay) out += " side " + std::to_string(side);
    if (ko != expected.ko) out += " ko " + std::to_string(ko) + " vs " + std::to_string(expected.ko);
    if (data.ToPlayAfter(n, nullptr) != expected.toPlay) out += " ToPlayAfter";
    return out;
}

// Replays the oracle to stored index n and compares IsLegalMove with GoBoard::IsLegal on every
// empty point for the side to play.
void CheckLegality(const RecordedGame& game, const GoData& data, int n) {
    GoBoard board(JapaneseRules(game.size));
    std::vector<BoardState> states = OracleStates(game, board);
    // Replay again up to n - 1 stored moves.
    board.Init(JapaneseRules(game.size));
    for (int colour : {Black, White})
        game.setup[colour].ForEach([&](int p) { (void)board.AddStone(p, colour); });
    board.SetToPlay(game.side);
    int stored = 0;
    for (const auto& [point, colour] : game.moves) {
        if (stored == n - 1) break;
        (void)board.ExecuteMove(point, colour);
        if (point != PassPoint) ++stored;
    }
    // A pass after the last stored move would have cleared the ko and changed the side; the
    // diagram does not hold passes, so the state right after the move is the one compared.
    const int toPlay = states[size_t(n - 1)].toPlay;
    for (const int16_t* p = TablesForSize(game.size).allPoints; *p != 0; ++p) {
        if (board.color[*p] & 3) continue;
        board.SetToPlay(toPlay);
        const bool expected = board.IsLegal(*p, toPlay);
        ASSERT_EQ(data.IsLegalMove(GoData::MakeMove(toPlay, *p), n, nullptr), expected)
            << game.name << " index " << n << " point " << *p;
    }
}

void CheckEveryIndex(const RecordedGame& game) {
    const GoData data = BuildGoData(game);
    GoBoard board(JapaneseRules(game.size));
    const std::vector<BoardState> states = OracleStates(game, board);
    ASSERT_EQ(size_t(data.MoveCount()) + 1, states.size()) << game.name;
    for (size_t n = 1; n <= states.size(); ++n) {
        ASSERT_EQ(Compare(data, int(n), states[n - 1]), "") << game.name << " index " << n;
    }
}

TEST(GoDataAgreement, SeededRandomGamesReplayLikeTheRulesBoard) {
    EnsureDiagramEnvironment();
    int kos = 0;
    for (int size : {5, 7, 9, 13}) {
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            const RecordedGame game = RandomGame(size, 20261212 + seed * 31 + uint32_t(size));
            CheckEveryIndex(game);
            if (HasFatalFailure()) return;
            const GoData data = BuildGoData(game);
            std::mt19937 random(seed);
            for (int k = 0; k < 3; ++k) {
                CheckLegality(game, data, 1 + int(random() % uint32_t(data.MoveCount() + 1)));
                if (HasFatalFailure()) return;
            }
            // Every position right after a ko capture is checked for legality too.
            GoBoard board(JapaneseRules(game.size));
            const std::vector<BoardState> states = OracleStates(game, board);
            for (size_t n = 1; n < states.size() && kos < 40; ++n) {
                if (states[n].ko == 0) continue;
                ++kos;
                CheckLegality(game, data, int(n) + 1);
                if (HasFatalFailure()) return;
            }
        }
    }
    EXPECT_GT(kos, 5) << "the random games should take some kos";
}

// --- the professional games ------------------------------------------------------------------

class GoDataCollection : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!std::filesystem::is_directory(kGamesDir)) return;
        EnsureDiagramEnvironment();
        trees = new GameTrees;
        games = new std::vector<TreeGame>(ReadCollection(*trees));
    }
    static void TearDownTestSuite() {
        delete games;
        delete trees;
        games = nullptr;
        trees = nullptr;
    }
    void SetUp() override {
        if (games == nullptr)
            GTEST_SKIP() << "no game records in " << kGamesDir
                         << " (Debian package goban-original-games)";
        ASSERT_GT(games->size(), 100u);
    }
    static GameTrees* trees;
    static std::vector<TreeGame>* games;
};
GameTrees* GoDataCollection::trees = nullptr;
std::vector<TreeGame>* GoDataCollection::games = nullptr;

// Every game at its final position and at eight seeded indexes; a seeded sample of games at
// every index, with the legality of every empty point at three positions of each.
TEST_F(GoDataCollection, EveryGameReplaysLikeTheRulesBoard) {
    std::mt19937 random(27);
    int handicapGames = 0;
    for (const TreeGame& g : *games) {
        const GoData data = BuildGoData(g.game);
        GoBoard board(JapaneseRules(g.game.size));
        const std::vector<BoardState> states = OracleStates(g.game, board);
        ASSERT_EQ(size_t(data.MoveCount()) + 1, states.size()) << g.game.name;
        if (!g.game.setup.IsEmpty()) ++handicapGames;
        std::vector<int> indexes{int(states.size())};
        for (int k = 0; k < 8; ++k) indexes.push_back(1 + int(random() % states.size()));
        for (int n : indexes)
            ASSERT_EQ(Compare(data, n, states[size_t(n - 1)]), "") << g.game.name << " index " << n;
    }
    EXPECT_GT(handicapGames, 0) << "handicap stones are part of the check";
    std::vector<size_t> sample(games->size());
    for (size_t i = 0; i < sample.size(); ++i) sample[i] = i;
    std::shuffle(sample.begin(), sample.end(), random);
    sample.resize(std::min<size_t>(sample.size(), 12));
    for (size_t i : sample) {
        const RecordedGame& game = (*games)[i].game;
        CheckEveryIndex(game);
        if (HasFatalFailure()) return;
        const GoData data = BuildGoData(game);
        for (int k = 0; k < 2; ++k) {
            CheckLegality(game, data, 1 + int(random() % uint32_t(data.MoveCount() + 1)));
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(GoDataCollection, FromNodesAgreesWithTheTreeAndFindInGameFindsEachPosition) {
    std::mt19937 random(2712);
    int repeated = 0;
    for (size_t gi = 0; gi < games->size(); gi += 1 + random() % 12) {
        const TreeGame& g = (*games)[gi];
        const GoData game = BuildGoData(g.game);
        const int lineLength = int(g.line.size());
        for (int k = 0; k < 3; ++k) {
            const int a = int(random() % uint32_t(lineLength));
            const int b = std::min(lineLength - 1, a + int(random() % 30));
            Node* start = g.line[size_t(a)];
            Node* end = g.line[size_t(b)];
            GoData data;
            data.FromNodes(start, end);
            // The setup is the position at the start node's parent (the start carries a move).
            BitBoard before(g.game.size);
            ASSERT_TRUE(Node::SetupBoard(Node::Parent(start), before));
            BWSet stones;
            int side = 0;
            int ko = 0;
            data.PositionAfter(1, nullptr, stones, side, ko);
            ASSERT_TRUE(stones == before.position) << g.game.name << " node " << a;
            ASSERT_EQ(ko, before.koPoint) << g.game.name << " node " << a;
            List path;
            for (int i = a; i <= b; ++i) {
                int move = 0;
                Node::GetMove(move, g.line[size_t(i)]);
                if (Node::IsMove(g.line[size_t(i)]) && (move & 0x3ff) != PassPoint)
                    path.Append(move);
            }
            ASSERT_EQ(DescribeMoves(data.Moves()), DescribeMoves(path)) << g.game.name;
            BitBoard after(g.game.size);
            ASSERT_TRUE(Node::SetupBoard(end, after));
            data.PositionAfter(data.MoveCount() + 1, nullptr, stones, side, ko);
            ASSERT_TRUE(stones == after.position) << g.game.name << " nodes " << a << ".." << b;

            // The position before stored move n of the game, with the next few moves.
            const int n = 1 + int(random() % uint32_t(game.MoveCount() + 1));
            GoData diagram;
            diagram.SubRange(game, n, PointSet(), PointSet(), n + 4);
            int first = 0;
            int last = 0;
            ASSERT_TRUE(diagram.FindInGame(game, first, last)) << g.game.name << " at " << n;
            if (first != n) {
                // The same stones stood there earlier (captures can bring a position back).
                ++repeated;
                BWSet earlier;
                game.PositionAfter(first, nullptr, earlier, side, ko);
                ASSERT_TRUE(earlier == diagram.Setup()) << g.game.name << " at " << n;
                ASSERT_LT(first, n);
                continue;
            }
            ASSERT_EQ(last, diagram.MoveCount() == 0 ? 0 : std::min(n + 4, game.MoveCount()))
                << g.game.name << " at " << n;
        }
    }
    EXPECT_LT(repeated, 5) << "positions repeat rarely in real games";
}

}  // namespace
