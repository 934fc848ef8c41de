// Random games on BitBoards of several sizes, checked after every step against a board that
// recomputes blocks, liberties, captures and ko from scratch.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "board/BitBoard.h"
#include "board/NaiveBoard.h"

namespace {

struct Runner {
    BitBoard board;
    NaiveBoard naive;
    std::mt19937 rng;
    int captures = 0;  // moves that captured
    int kos = 0;       // moves that set a ko point

    Runner(int size, unsigned seed) : board(size), naive(size), rng(seed) {}

    int Random(int n) { return int(rng() % unsigned(n)); }

    std::vector<int> LegalPoints(int colour) const {
        std::vector<int> out;
        for (const int16_t* p = board.tables->allPoints; *p != 0; ++p) {
            if (naive.IsLegal(*p, colour)) out.push_back(*p);
        }
        return out;
    }

    // Plays one step; returns a description of the first mismatch, or "".
    std::string Step(bool& passed) {
        const int colour = board.toPlay;
        const std::vector<int> legal = LegalPoints(colour);
        std::vector<bool> isLegal(kNumPointSlots, false);
        for (int p : legal) isLegal[size_t(p)] = true;
        for (const int16_t* p = board.tables->allPoints; *p != 0; ++p) {
            if (board.IsLegal(CodedMove(*p, colour)) != isLegal[size_t(*p)]) {
                return "IsLegal at " + std::to_string(*p);
            }
        }
        const int roll = Random(100);
        if (roll < 3) return Setup();
        if (roll < 6 || legal.empty()) {
            if (!board.Play(CodedMove(PassPoint, colour))) return "pass refused";
            naive.ko = 0;
            passed = true;
            return "";
        }
        passed = false;
        int point;
        if (roll < 12) {
            point = Random(392) - 3;  // anything, legal or not
        } else {
            point = legal[size_t(Random(int(legal.size())))];
        }
        const bool expectLegal =
            unsigned(point) < unsigned(kNumPointSlots) && isLegal[size_t(point)];
        const BitBoard before = board;
        int captured[361];
        int count = 0;
        const bool played = board.Play(CodedMove(point, colour), captured, &count);
        if (IsSpecialPoint(point)) {
            if (!played) return "special code refused";
            naive.ko = 0;
            return "";
        }
        if (played != expectLegal) return "Play of " + std::to_string(point) + " disagrees";
        if (!played) {
            if (std::memcmp(before.b, board.b, sizeof board.b) != 0 ||
                std::memcmp(before.numPseudo, board.numPseudo, sizeof board.numPseudo) != 0 ||
                before.koPoint != board.koPoint || before.toPlay != board.toPlay) {
                return "refused move changed the board";
            }
            return "";
        }
        std::vector<int> got(captured, captured + count);
        std::sort(got.begin(), got.end());
        if (got != naive.Play(point, colour)) return "captures of " + std::to_string(point);
        captures += count > 0 ? 1 : 0;
        kos += board.koPoint != 0 ? 1 : 0;
        if (board.toPlay != Opponent(colour)) return "side to play";
        return "";
    }

    // Setup stones or removals on random points, mirrored on the oracle.
    std::string Setup() {
        const int16_t* all = board.tables->allPoints;
        int numPoints = 0;
        while (all[numPoints] != 0) ++numPoints;
        const int p = all[Random(numPoints)];
        PointSet set;
        set.Add(p);
        if (Random(2) == 0) {
            // Remove the point and a few neighbours.
            for (const int16_t* nb = board.tables->neighbours4[p]; *nb != 0; ++nb) {
                if (Random(2) == 0) set.Add(*nb);
            }
            board.RemoveStones(set);
            set.ForEach([&](int q) { naive.colour[q] = 0; });
            return "";
        }
        const int colour = 1 + Random(2);
        board.AddStones(set, colour);
        if (naive.colour[p] == Opponent(colour)) naive.colour[p] = 0;
        if (naive.colour[p] == 0) {
            naive.colour[p] = colour;
            bool keeps = naive.DistinctLiberties(p) > 0;
            int nb[4];
            const int k = naive.Neighbours(p, nb);
            for (int j = 0; j < k; ++j) {
                if (naive.colour[nb[j]] == Opponent(colour) &&
                    naive.DistinctLiberties(nb[j]) == 0) {
                    keeps = true;
                }
            }
            if (!keeps) naive.colour[p] = 0;
        }
        return "";
    }
};

}  // namespace

class BitBoardRandom : public testing::TestWithParam<int> {};

TEST_P(BitBoardRandom, MatchesFloodFillAfterEveryMove) {
    const int size = GetParam();
    const int games = size <= 9 ? 20 : 4;
    int captures = 0;
    int kos = 0;
    for (int game = 0; game < games; ++game) {
        Runner runner(size, unsigned(1000 * size + game));
        bool lastPassed = false;
        const int maxSteps = 3 * size * size + 20;
        for (int step = 0; step < maxSteps; ++step) {
            bool passed = false;
            const std::string error = runner.Step(passed);
            ASSERT_EQ(error, "") << "size " << size << " game " << game << " step " << step;
            const std::string mismatch = CompareWithNaive(runner.board, runner.naive);
            ASSERT_EQ(mismatch, "") << "size " << size << " game " << game << " step " << step;
            if (passed && lastPassed) break;
            lastPassed = passed;
        }
        captures += runner.captures;
        kos += runner.kos;
    }
    EXPECT_GT(captures, 0);
    if (size >= 5) {
        EXPECT_GT(kos, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BitBoardRandom, testing::Values(2, 3, 5, 7, 9, 13, 19));
