// Guess-the-move marks of the game record's view, checked against Manhattan distances counted
// point by point; and the rings of the board tables they are built from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GameRecordTestSupport.h"
#include "ViewFillTestSupport.h"
#include "board/GoBoardConst.h"
#include "foundation/List.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

constexpr uint64_t kGuessBits = FlagDot1 | FlagDot2 | FlagDot3 | FlagDiamond | FlagColorCross |
                                FlagSmallMarks | FlagColorDiamond;
constexpr uint64_t kWrong = FlagDot1 | FlagColorCross;
constexpr uint64_t kNearGuess = FlagDot3 | FlagDiamond | FlagSmallMarks | FlagColorDiamond;
constexpr uint64_t kNearRegion = FlagDot1 | FlagColorCross | FlagSmallMarks;

int Distance(int p, int q) {
    return std::abs(p % 20 - q % 20) + std::abs(p / 20 - q / 20);
}

void SetGuesses(Node* node, PropID id, std::initializer_list<int> points) {
    List list;
    for (int p : points) list.Append(p);
    Node::SetList(node, id, list);
}

void SetDone(Node* node) {
    Node::Add(node, Property::Create(prop::guessDone, 0));
}

// The guess bits of every board point of the record's view, against expected(point).
template <typename Expected>
void CheckGuessBits(const GameRecord& record, int size, Expected&& expected, const std::string& what) {
    for (const int16_t* p = TablesForSize(size).allPoints; *p != 0; ++p) {
        EXPECT_EQ(record.View().flags[*p] & kGuessBits, expected(*p)) << what << " at " << *p;
    }
}

}  // namespace

TEST(GameRecordGuess, RingsAreManhattanBalls) {
    for (int size : {9, 13, 19}) {
        const GoBoardConstTables& tables = TablesForSize(size);
        for (const int16_t* p = tables.allPoints; *p != 0; ++p) {
            for (int r = 1; r <= 5; ++r) {
                PointSet ball;
                for (const int16_t* q = tables.allPoints; *q != 0; ++q)
                    if (Distance(*p, *q) <= r) ball.Add(*q);
                EXPECT_TRUE(tables.rings[*p][r - 1] == ball) << size << " " << *p << " " << r;
            }
        }
    }
}

TEST(GameRecordGuess, WrongGuessMarksItsNeighbourhood) {
    ViewFillOptions options;
    RecordFixture f;
    // A white stone at D6 lies within the radius and is left out.
    f.Load(RootsFromText("(;SZ[19]AW[dn])"));
    Node* root = f.games.Item(0);
    const int d4 = MakePoint(4, 16);
    SetGuesses(root, prop::guessWrong, {d4});
    for (int radius : {5, 2, 0, 9}) {
        ScopedOption r(kOptGuessNearRadius, radius);
        const int clamped = radius < 1 ? 1 : radius > 5 ? 5 : radius;
        f.record.UpdateView();
        CheckGuessBits(f.record, 19, [&](int p) -> uint64_t {
            if (p == d4) return kWrong;
            if (p == MakePoint(4, 14)) return 0;
            return Distance(p, d4) <= clamped ? kNearRegion : 0;
        }, "radius " + std::to_string(radius));
    }
    // A later-move guess adds its ring without its centre.
    SetGuesses(root, prop::guessWrong, {});
    const int q16 = MakePoint(16, 4);
    SetGuesses(root, prop::guessSoon, {q16});
    ScopedOption r(kOptGuessNearRadius, 1);
    f.record.UpdateView();
    CheckGuessBits(f.record, 19, [&](int p) -> uint64_t {
        if (p == q16) return FlagDot2 | FlagColorCross;
        return Distance(p, q16) == 1 ? kNearRegion : 0;
    }, "soon");
}

TEST(GameRecordGuess, NearGuessesAndHintsLeaveCandidates) {
    ViewFillOptions options;
    ScopedOption r(kOptGuessNearRadius, 2);
    RecordFixture f;
    f.Load(RootsFromText("(;SZ[9])"));
    Node* root = f.games.Item(0);
    const int d4 = MakePoint(4, 6), f4 = MakePoint(6, 6);
    SetGuesses(root, prop::guessNear, {d4, f4});
    f.record.UpdateView();
    CheckGuessBits(f.record, 9, [&](int p) -> uint64_t {
        if (p == d4 || p == f4) return kNearGuess;
        const int a = Distance(p, d4), b = Distance(p, f4);
        return a >= 1 && a <= 2 && b >= 1 && b <= 2 ? FlagDot3 : 0;
    }, "two near");
    // A hint keeps only its points, even without near guesses.
    SetGuesses(root, prop::guessNear, {});
    const int c3 = MakePoint(3, 7), d3 = MakePoint(4, 7), e3 = MakePoint(5, 7);
    SetGuesses(root, prop::guessHint, {c3, d3, e3});
    f.record.UpdateView();
    CheckGuessBits(f.record, 9, [&](int p) -> uint64_t {
        return p == c3 || p == d3 || p == e3 ? FlagDot3 : 0;
    }, "hint");
}

TEST(GameRecordGuess, DoneShowsTheAnswer) {
    ViewFillOptions options;
    ScopedOption r(kOptGuessNearRadius, 1);
    const int a1 = MakePoint(1, 9), b1 = MakePoint(2, 9), c3 = MakePoint(3, 7);
    for (const char* next : {"B[cg]", "B[]"}) {
        RecordFixture f;
        f.Load(RootsFromText(std::string("(;SZ[9];") + next + ")"));
        Node* root = f.games.Item(0);
        SetGuesses(root, prop::guessWrong, {a1});
        SetGuesses(root, prop::guessNear, {b1});
        SetDone(root);
        f.record.UpdateView();
        const bool answer = std::string(next) == "B[cg]";
        CheckGuessBits(f.record, 9, [&](int p) -> uint64_t {
            if (p == a1) return kWrong;
            if (p == b1) return kNearGuess;
            if (answer) return p == c3 ? FlagDot3 | FlagDiamond : 0;
            // A pass answers nothing: the candidates around B1 outside A1's ring.
            return Distance(p, b1) == 1 && Distance(p, a1) > 1 ? FlagDot3 : 0;
        }, next);
    }
    // A figure node shows no guess marks.
    RecordFixture g;
    g.Load(RootsFromText("(;SZ[9]FG[0])"));
    SetGuesses(g.games.Item(0), prop::guessWrong, {a1});
    g.record.UpdateView();
    CheckGuessBits(g.record, 9, [](int) -> uint64_t { return 0; }, "figure");
}
