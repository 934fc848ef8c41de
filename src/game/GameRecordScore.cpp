// Scoring of a game record: the score of the current node, who encloses an empty point, the
// scoring marks TB, TW and DS of the current position, and the score graph of the main line.
#include <cmath>

#include "board/GoBoard.h"
#include "board/Territory.h"
#include "foundation/Options.h"
#include "game/GameChangeScope.h"
#include "game/GameRecord.h"
#include "tree/Node.h"

namespace {

// The region of colour around p: the 4-connected part holding p of the board points that do
// not hold colour's stones.
void RegionOf(const GoBoard& board, int colour, int p, PointSet& out) {
    const PointSet free = PointSet::BoardMask(board.size) - board.position[colour];
    free.ConnectedPart(p, board.size, out);
}

PointSet EmptyPoints(const GoBoard& board) {
    return PointSet::BoardMask(board.size) - board.position[1] - board.position[2];
}

}  // namespace

bool GameRecord::GetScore(bool recount, Value& out, bool& counted) {
    Node* c = m_current;
    if (c == nullptr) return false;
    const bool hasLists = Node::Has(c, prop::terrBlack) || Node::Has(c, prop::terrWhite);
    if ((Node::Has(c, prop::value) && !recount) || !hasLists) {
        const Node* valueNode = Node::Has(c, prop::value) ? c : Node::Parent(c);
        if (valueNode == nullptr || !Node::Has(valueNode, prop::value)) return false;
        out = Node::GetInt(valueNode, prop::value);
        counted = false;
        return true;
    }
    const GoBoard& board = ReplayBoard();
    Territory t;
    t.komiBonus = int32_t(board.param.komi * -16.0) + board.couponState.score;
    t.boardSize = board.size;
    t.LoadFromNode(c, board.position);
    t.prisoners[0] = board.prisoners[0];
    t.prisoners[1] = board.prisoners[1];
    t.AddStonesToArea();
    const float difference = t.ScoreDifference(board.toPlay, board.param.rules == RulesJapanese);
    out = Value(difference * 16.0f);
    counted = true;
    return true;
}

int GameRecord::ComputeTerritory(int p, bool lenient, PointSet& dead) {
    const GoBoard& board = ReplayBoard();
    const int f = lenient ? 3 : 5;
    PointSet opponentInside[3];
    int wall[3] = {0, 0, 0};
    int inside[3] = {0, 0, 0};
    for (int c = 1; c <= 2; ++c) {
        PointSet region, border;
        RegionOf(board, c, p, region);
        PointSet::Border(border, region, board.size);
        wall[c] = border.Count();
        opponentInside[c] = region & board.position[3 - c];
        inside[c] = opponentInside[c].Count();
    }
    if (inside[1] < inside[2] && inside[1] <= (2 * wall[1]) / f && inside[2] > (2 * wall[2]) / f) {
        dead = opponentInside[1];
        return 1;
    }
    if (inside[2] < inside[1] && inside[2] <= (2 * wall[2]) / f && inside[1] > (2 * wall[1]) / f) {
        dead = opponentInside[2];
        return 2;
    }
    return 0;
}

int GameRecord::TerritoryRegionAt(int p, bool lenient, PointSet& region) {
    PointSet dead;
    const int owner = ComputeTerritory(p, lenient, dead);
    if (owner != 0) RegionOf(ReplayBoard(), owner, p, region);
    return owner;
}

void GameRecord::ScorePosition(bool estimate, bool inheritMarks) {
    Node* c = m_current;
    if (c == nullptr) return;
    GameChangeScope scope(Node::Root(c));
    GoBoard& board = ReplayBoard();
    const int size = board.size;
    if (inheritMarks && !Node::Has(c, prop::terrBlack) && !Node::Has(c, prop::terrWhite)) {
        for (PropID id : {prop::terrBlack, prop::terrWhite}) {
            const Node* holder = Node::FindUpConst(c, id);
            PointSet points;
            if (holder != c && Node::GetPointSet(holder, id, points)) Node::SetPointSet(c, id, points);
        }
    }
    PointSet nodeTB, nodeTW;
    (void)Node::GetPointSet(c, prop::terrBlack, nodeTB);
    (void)Node::GetPointSet(c, prop::terrWhite, nodeTW);
    PointSet tb = nodeTB, tw = nodeTW, done;

    // Dead-stone marks take the whole block into the opponent's area.
    PointSet marked;
    (void)Node::GetPointSet(c, prop::deadStone, marked);
    marked.ForEach([&](int p) {
        if (p >= 380) return;
        if (board.position[1].Contains(p))
            board.AddBlockToSet(p, tw);
        else if (board.position[2].Contains(p))
            board.AddBlockToSet(p, tb);
    });

    if (estimate) {
        PointSet::BoardMask(size).ForEach([&](int p) {
            if (done.Contains(p) || tb.Contains(p) || tw.Contains(p)) return;
            const bool black = board.position[1].Contains(p);
            if (black || board.position[2].Contains(p)) {
                board.touchedPoints[p] = 1;
                if (board.NumLiberties(p) <= 1) (black ? tw : tb).Add(p);
                return;
            }
            PointSet dead;
            const int owner = ComputeTerritory(p, false, dead);
            if (owner == 0) return;
            (owner == 1 ? tb : tw) |= dead;
            PointSet region;
            RegionOf(board, owner, p, region);
            done |= region;
        });
    }

    // A block is wholly in one area, or in neither when both claim some of its stones.
    for (BlockIterator it(board); it; ++it) {
        PointSet block;
        board.AddBlockToSet(*it, block);
        const bool inB = PointSet::Intersects(block, tb);
        const bool inW = PointSet::Intersects(block, tw);
        if (inB && !inW) tb |= block;
        else if (inW && !inB) tw |= block;
        else if (inB && inW) {
            tb -= block;
            tw -= block;
        }
    }

    PointSet dead[3];
    dead[1] = board.position[1] & tw;
    dead[2] = board.position[2] & tb;
    const PointSet empty = EmptyPoints(board);
    tb -= empty;
    tw -= empty;

    // Regions of empty points and dead opponent stones bordered only by a side's living stones.
    for (int colour = 1; colour <= 2; ++colour) {
        const int o = 3 - colour;
        if (board.position[o].IsEmpty() && dead[colour].IsEmpty()) continue;
        const PointSet alive = board.position[colour] - dead[colour];
        PointSet& area = colour == 1 ? tb : tw;
        for (SetBlockIterator it(empty | dead[o], size); it; it.Next()) {
            PointSet border;
            PointSet::Border(border, it.Block(), size);
            if (border.IsSubsetOf(alive)) area |= it.Block();
        }
    }

    const PointSet areaB = tb | (board.position[1] - dead[1]);
    const PointSet areaW = tw | (board.position[2] - dead[2]);
    Node::SetPointSet(c, prop::terrBlack, (nodeTB - areaW) | areaB);
    Node::SetPointSet(c, prop::terrWhite, (nodeTW - areaB) | areaW);
    // No dead stone: no DS at all (an empty one would be stored on a node without one).
    const PointSet allDead = dead[1] | dead[2];
    if (allDead.IsEmpty()) Node::DeleteProp(c, prop::deadStone);
    else Node::SetPointSet(c, prop::deadStone, allDead);
}

int GameRecord::PrisonerDifference() const {
    const GoBoard& board = ReplayBoard();
    return board.prisoners[0] - board.prisoners[1];
}

void GameRecord::MarkScoreGraphShown() {
    for (bool& changed : m_scoreGraph.changed) changed = false;
}

void GameRecord::UpdateScoreGraph() {
    GameScore& g = m_scoreGraph;
    constexpr int kLast = GameScore::kMaxMoves - 1;
    // Entry m changed: the line from m - 1 to m must be drawn again.
    auto touch = [&](int m) {
        g.changed[m] = true;
        if (m > 0) g.changed[m - 1] = true;
    };
    int old = g.count;
    if (m_current == nullptr) {
        g.count = 0;
    } else {
        int m = 0;
        for (Node* n = Node::Root(m_current); n != nullptr; n = Node::FirstChild(n)) {
            if (Node::IsMove(n)) ++m;
            if (m > kLast) continue;
            int v = 0;
            if (Node::GetIntIfPresent(n, prop::value, v)) {
                if (!g.hasValue[m] || g.value[m] != v) {
                    g.hasValue[m] = true;
                    g.value[m] = v;
                    touch(m);
                }
            } else if (g.hasValue[m]) {
                g.hasValue[m] = false;
                touch(m);
            }
        }
        // The graph has room for 500 entries; a longer line shows its first 500.
        g.count = m < GameScore::kMaxMoves ? m : GameScore::kMaxMoves;
    }
    for (int i = g.count; i < kLast; ++i) {
        if (g.hasValue[i + 1]) {
            g.hasValue[i + 1] = false;
            g.changed[i] = true;
            g.changed[i + 1] = true;
        }
        if (old > i) g.changed[i + 1] = true;
    }

    Value score = 0;
    bool counted = false;
    if (GetScore(false, score, counted)) {
        g.finalScore = score;
    } else if (m_current != nullptr) {
        double margin = 0;
        bool byResign = false;
        const int winner = Node::GetResult(Node::Root(m_current), margin, byResign);
        Value v = 0;
        if (winner != 0) {
            v = Value(margin * 16.0);
            if (winner == 2) v = -v;
            if (v == 0) v = winner == 1 ? 32000 : -32000;
        }
        g.finalScore = v;
    }
    if (Options::GetInt(kOptShowPrisonerDiff) != 0) g.finalScore = PrisonerDifference() * 16;
}
