// The rules board against GNU Go: seeded random legal games under the Japanese rules kind
// (simple ko, no suicide, as GNU Go plays by default) are played on both, and after every move
// the stones, the prisoners of each colour and the legality of a sample of points must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/GoBoard.h"
#include "board/GoBoardTestSupport.h"
#include "support/GtpEngine.h"

namespace {

// Vertices of the stones of colour on board, as GNU Go writes them.
std::set<std::string> BoardStones(const GoBoard& board, int colour) {
    std::set<std::string> stones;
    for (int row = 1; row <= board.size; ++row) {
        for (int col = 1; col <= board.size; ++col) {
            if (board.color[MakePoint(col, row)] == colour) {
                stones.insert(GtpEngine::Vertex(col, row, board.size));
            }
        }
    }
    return stones;
}

std::set<std::string> SplitWords(const std::string& text) {
    std::set<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.insert(word);
    return words;
}

// One random game played on a GoBoard and on the engine side by side.
class DifferentialGame {
  public:
    DifferentialGame(GtpEngine& engine, int size, uint32_t seed)
        : engine(engine), board(MakeParam(size, RulesJapanese)), size(size), random(seed) {}

    // Plays up to maxMoves moves (ending early after two passes in a row), comparing after
    // each. Returns an empty text when all agreed, else the first disagreement.
    std::string Play(int maxMoves) {
        std::string answer;
        if (!engine.Send("boardsize " + std::to_string(size), answer) ||
            !engine.Send("clear_board", answer)) {
            return "cannot reset the engine: " + answer;
        }
        if (std::string d = Compare(NullPoint); !d.empty()) return d;
        int passes = 0;
        for (int n = 0; n < maxMoves && passes < 2; ++n) {
            const int colour = board.toPlay;
            const int point = ChooseMove(colour);
            std::string word;
            if (point == PassPoint) {
                word = "pass";
                ++passes;
            } else {
                word = GtpEngine::Vertex(PointColumn(point), PointRow(point), size);
                passes = 0;
            }
            moves += std::string(colour == Black ? " B " : " W ") + word;
            if (!board.ExecuteMove(point, colour)) return Where("the board refused its own choice");
            if (!engine.Send(std::string("play ") + GtpEngine::ColourWord(colour) + " " + word, answer)) {
                return Where("GNU Go refused the move: " + answer);
            }
            if (std::string d = Compare(point); !d.empty()) return d;
        }
        return std::string();
    }

    int MovesPlayed() const { return static_cast<int>(board.moveCount); }

    int refusedAsKo = 0;       // sampled points both refused as a ko retake
    int refusedAsSuicide = 0;  // sampled points both refused as suicide

  private:
    // A random empty point the board calls legal for colour, now and then a pass, and a pass
    // when a few tries find nothing legal (the board is nearly full).
    int ChooseMove(int colour) {
        if (random() % 50 == 0) return PassPoint;
        for (int tries = 0; tries < 40; ++tries) {
            const int point = MakePoint(1 + static_cast<int>(random() % size),
                                        1 + static_cast<int>(random() % size));
            if (board.color[point] != Black && board.color[point] != White &&
                board.IsLegal(point, colour)) {
                return point;
            }
        }
        return PassPoint;
    }

    // Compares stones, prisoners and the legality of a sample of points: the points around the
    // last move (where ko and suicide arise), the points just emptied by captures, and a few
    // random ones, for both colours.
    std::string Compare(int lastMove) {
        for (int colour : {Black, White}) {
            const std::string word = GtpEngine::ColourWord(colour);
            const std::string listed = engine.Ask("list_stones " + word);
            if (!engine.Running()) return Where("list_stones: " + engine.Error());
            if (SplitWords(listed) != BoardStones(board, colour)) {
                return Where(word + " stones differ: GNU Go has " + listed);
            }
            // GNU Go counts the stones captured BY a colour; prisoners[colour - 1] likewise.
            const std::string captured = engine.Ask("captures " + word);
            if (captured != std::to_string(board.prisoners[colour - 1])) {
                return Where("stones captured by " + word + ": GNU Go " + captured + ", board " +
                             std::to_string(board.prisoners[colour - 1]));
            }
        }
        std::vector<int> sample;
        if (lastMove != NullPoint && lastMove != PassPoint) {
            sample.push_back(lastMove);
            for (int dir : {DirUp, DirDown, DirLeft, DirRight}) {
                if (IsOnBoard(lastMove + dir, size)) sample.push_back(lastMove + dir);
            }
        }
        for (int i = 0; i < 6; ++i) {
            sample.push_back(MakePoint(1 + static_cast<int>(random() % size),
                                       1 + static_cast<int>(random() % size)));
        }
        for (int point : sample) {
            for (int colour : {Black, White}) {
                const std::string vertex =
                    GtpEngine::Vertex(PointColumn(point), PointRow(point), size);
                const std::string legal =
                    engine.Ask(std::string("is_legal ") + GtpEngine::ColourWord(colour) + " " + vertex);
                const bool ours = board.IsLegal(point, colour);
                if (!ours && board.moveInfo.isKoViolation) ++refusedAsKo;
                if (!ours && board.moveInfo.isIllegalSuicide) ++refusedAsSuicide;
                if (legal != (ours ? "1" : "0")) {
                    return Where(std::string("is_legal ") + GtpEngine::ColourWord(colour) + " " + vertex +
                                 ": GNU Go \"" + legal + "\", board " + (ours ? "1" : "0") +
                                 (engine.Running() ? "" : " (" + engine.Error() + ")"));
                }
            }
        }
        return std::string();
    }

    std::string Where(const std::string& what) const {
        return "size " + std::to_string(size) + " after" + moves + ": " + what;
    }

    GtpEngine& engine;
    GoBoard board;
    int size;
    std::mt19937 random;
    std::string moves;  // the moves so far, " B D4 W pass ..."
};

}  // namespace

TEST(GoBoardGnuGo, RandomGamesAgreeAfterEveryMove) {
    std::unique_ptr<GtpEngine> engine = GtpEngine::StartGnuGo(19);
    if (!engine->Running()) {
        GTEST_SKIP() << "GNU Go cannot start (" << engine->Error()
                     << "); install it with scripts/install-deps.sh";
    }
    struct Round {
        int size;
        int games;
        int maxMoves;
    };
    const Round rounds[] = {{9, 4, 200}, {13, 2, 350}, {19, 1, 600}};
    int played = 0;
    int refusedAsKo = 0;
    int refusedAsSuicide = 0;
    for (const Round& round : rounds) {
        for (int game = 0; game < round.games; ++game) {
            const uint32_t seed = static_cast<uint32_t>(round.size * 1000 + game);
            DifferentialGame differential(*engine, round.size, seed);
            const std::string disagreement = differential.Play(round.maxMoves);
            ASSERT_EQ(disagreement, "") << "seed " << seed;
            played += differential.MovesPlayed();
            refusedAsKo += differential.refusedAsKo;
            refusedAsSuicide += differential.refusedAsSuicide;
        }
    }
    // The games were long enough to capture, refill, and meet ko and suicide.
    EXPECT_GT(played, 600);
    EXPECT_GT(refusedAsKo, 0);
    EXPECT_GT(refusedAsSuicide, 0);
    std::printf("%d moves, %d ko and %d suicide refusals compared\n", played, refusedAsKo,
                refusedAsSuicide);
}

TEST(GoBoardGnuGo, HelperReportsFailuresAndADeadChild) {
    std::unique_ptr<GtpEngine> engine = GtpEngine::StartGnuGo(9);
    if (!engine->Running()) GTEST_SKIP() << "GNU Go cannot start (" << engine->Error() << ")";
    std::string answer;
    EXPECT_TRUE(engine->Send("play black E5", answer));
    EXPECT_EQ(answer, "");
    EXPECT_FALSE(engine->Send("play white E5", answer));
    EXPECT_EQ(answer, "illegal move");
    EXPECT_FALSE(engine->Send("no_such_command", answer));
    EXPECT_EQ(answer, "unknown command");
    EXPECT_TRUE(engine->Running());
    // A multi-line answer is read whole, up to its blank line.
    ASSERT_TRUE(engine->Send("showboard", answer));
    EXPECT_GE(std::count(answer.begin(), answer.end(), '\n'), 10);
    EXPECT_EQ(engine->Ask("list_stones black"), "E5");
    // After "quit" the child is gone: commands fail at once without raising SIGPIPE.
    EXPECT_TRUE(engine->Send("quit", answer));
    EXPECT_FALSE(engine->Send("name", answer));
    EXPECT_FALSE(engine->Running());
    EXPECT_FALSE(engine->Error().empty());
    engine->Quit();

    GtpEngine missing({"folians-no-such-engine"});
    EXPECT_FALSE(missing.Running());
    EXPECT_NE(missing.Error().find("cannot start"), std::string::npos);
    EXPECT_FALSE(missing.Send("name", answer));
}

TEST(GoBoardGnuGo, VerticesSkipTheLetterI) {
    EXPECT_EQ(GtpEngine::Vertex(1, 1, 19), "A19");
    EXPECT_EQ(GtpEngine::Vertex(8, 19, 19), "H1");
    EXPECT_EQ(GtpEngine::Vertex(9, 19, 19), "J1");
    EXPECT_EQ(GtpEngine::Vertex(19, 1, 19), "T19");
    EXPECT_EQ(GtpEngine::Vertex(5, 5, 9), "E5");
}
