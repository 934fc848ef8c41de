// Guessing the next move.
#include "commands/GuessCmds.h"

#include <algorithm>
#include <cstdlib>

#include "board/GoBoard.h"
#include "board/PointCode.h"
#include "board/PointSet.h"
#include "foundation/List.h"
#include "foundation/Options.h"
#include "foundation/Random.h"
#include "tabs/GamesTab.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

constexpr int kMaxMinus = 10;

int Distance(int a, int b) {
    return std::abs(PointColumn(a) - PointColumn(b)) + std::abs(PointRow(a) - PointRow(b));
}

int MoveOf(const Node* node) {
    int move = 0;
    Node::GetMove(move, node);
    return move;
}

void AddToMinus(int step) {
    Options::SetInt(kOptGuessMinus, std::min(Options::GetInt(kOptGuessMinus) + step, kMaxMinus));
}

// The next move's point when it is a board point of size; NullPoint otherwise.
int NextBoardPoint(const Node* current, int size) {
    const Node* next = current != nullptr ? Node::FirstChild(current) : nullptr;
    if (next == nullptr) return NullPoint;
    const int point = Node::Point(next);
    return IsOnBoard(point, size) ? point : NullPoint;
}

}  // namespace

int GuessFeedbackAt(GamesTab* tab, int move) {
    Node* current = tab->Contest().CurrentNode();
    Node* next = current != nullptr ? Node::FirstChild(current) : nullptr;
    if (next == nullptr || MoveOf(next) == move) return prop::tempCross;
    const int guess = move & 0x3ff;
    const int radius = Options::GetInt(kOptGuessNearRadius);
    for (Node* node = next; node != nullptr; node = Node::FirstChild(node)) {
        const int point = Node::Point(node);
        if (IsSpecialPoint(point)) continue;
        if (Distance(point, guess) <= radius) {
            if (MoveOf(node) == move) return prop::guessSoon;
            break;
        }
    }
    const int nextPoint = Node::Point(next);
    if (IsSpecialPoint(nextPoint)) return prop::guessWrong;
    return Distance(nextPoint, guess) <= radius ? prop::guessNear : prop::guessWrong;
}

void RecordGuess(GamesTab* tab, int point, int move) {
    Node* current = tab->Contest().CurrentNode();
    if (current == nullptr) return;
    const int kind = GuessFeedbackAt(tab, move);
    List points;
    Node::GetList(current, PropID(kind), points);
    if (points.Contains(point)) return;
    points.Append(point);
    Node::SetList(current, PropID(kind), points);
    if (kind == prop::guessWrong) {
        Options::SetInt(kOptGuessWrong, Options::GetInt(kOptGuessWrong) + 1);
        AddToMinus(2);
    } else if (kind == prop::guessNear) {
        Options::SetInt(kOptGuessNear, Options::GetInt(kOptGuessNear) + 1);
        AddToMinus(1);
    } else if (kind == prop::guessSoon) {
        Options::SetInt(kOptGuessSoon, Options::GetInt(kOptGuessSoon) + 1);
        AddToMinus(1);
    }
}

bool GuessMoveCmd::Perform() {
    GamesTab* tab = Tab();
    GoBoard& board = tab->Board();
    if (tab->GameMode() != GamesTab::kModeGuess || tab->Contest().CurrentNode() == nullptr ||
        !IsOnBoard(m_point, board.size) || (board.color[m_point] & 3) != 0)
        return false;
    RecordGuess(tab, m_point, CodedMove(m_point, tab->Contest().ToPlay()).Word() & 0xfff);
    return true;
}

bool GuessMoveHintCmd::Perform() {
    GamesTab* tab = Tab();
    GameContest& record = tab->Contest();
    Node* current = record.CurrentNode();
    const int size = tab->Board().size;
    const int next = NextBoardPoint(current, size);
    if (next == NullPoint) return false;
    PointSet near, region;
    bool restricted = false;
    record.GuessNearRegion(current, near, region, restricted);
    if (!region.Contains(next)) return true;
    const int total = region.Count();
    const int keep = (total + 1) / 2;
    int left = size, right = 1, top = size, bottom = 1;
    region.ForEach([&](int p) {
        left = std::min(left, PointColumn(p));
        right = std::max(right, PointColumn(p));
        top = std::min(top, PointRow(p));
        bottom = std::max(bottom, PointRow(p));
    });
    // One line off the rectangle at a time, never the line of the move itself.
    while (region.Count() > keep) {
        const int width = right - left + 1, height = bottom - top + 1;
        const bool canColumns = left < PointColumn(next) || right > PointColumn(next);
        const bool canRows = top < PointRow(next) || bottom > PointRow(next);
        if (!canColumns && !canRows) break;
        bool columns = width > height || (width == height && RandomBelow(2) == 0);
        if (columns && !canColumns) columns = false;
        if (!columns && !canRows) columns = true;
        if (columns) {
            const bool fromLeft = left < PointColumn(next) &&
                                  (right == PointColumn(next) || RandomBelow(2) == 0);
            fromLeft ? ++left : --right;
        } else {
            const bool fromTop =
                top < PointRow(next) && (bottom == PointRow(next) || RandomBelow(2) == 0);
            fromTop ? ++top : --bottom;
        }
        PointSet inside;
        region.ForEach([&](int p) {
            if (PointColumn(p) >= left && PointColumn(p) <= right && PointRow(p) >= top &&
                PointRow(p) <= bottom)
                inside.Add(p);
        });
        region = inside;
    }
    if (region.Count() < total) AddToMinus(2);
    Node::SetPointSet(current, prop::guessHint, region);
    return true;
}

bool GuessMoveHintCmd::IsEnabled() {
    GamesTab* tab = Tab();
    Node* current = tab->Contest().CurrentNode();
    if (current == nullptr) return false;
    for (Node* c = Node::FirstChild(current); c != nullptr; c = Node::NextSibling(c))
        if (IsOnBoard(Node::Point(c), tab->Board().size)) return true;
    return false;
}
