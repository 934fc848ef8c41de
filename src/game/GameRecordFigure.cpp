// The figure of the current node and the numbers of moves: a node with FG is drawn as a
// numbered diagram of the moves down to the next FG node, with its caption; otherwise the last
// moves carry their numbers.
#include "board/GoBoard.h"
#include "board/GoBoardConst.h"
#include "board/PointFormat.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "game/GameFigure.h"
#include "game/GameRecord.h"
#include "tree/Node.h"

namespace {

// The red dot (ko point, TC) that option HideRedDots takes off a numbered move.
constexpr uint64_t kRedDot = FlagDot1;

// The point of node's move when it is a board point, else 0.
int BoardPointOfMove(const Node* node, int size) {
    const int p = Node::Point(node);
    return IsOnBoard(p, size) ? p : 0;
}

}  // namespace

Node* GameRecord::MarkupNode() const {
    if (m_current == nullptr) return nullptr;
    if (Node::HasProp(m_current, prop::figure) &&
        (FigureFlagsAndPrintMode(m_current, nullptr) & figflag::kEndMarkup) != 0)
        return FigureEndNode(m_current);
    return m_current;
}

bool GameRecord::ShowFigure() {
    Node* c = m_current;
    if (c == nullptr || !Node::HasProp(c, prop::figure)) return false;
    const GoBoard& board = ReplayBoard();
    int pm = 1;
    const int flags = FigureFlagsAndPrintMode(c, &pm);
    const int mn = Node::GetInt(c, prop::mvNumber);
    const bool fromPrevious = (flags & figflag::kFromPrevious) != 0;

    if (flags & figflag::kNoStarPoints) {
        for (const int16_t* p = TablesForSize(board.size).allPoints; *p != 0; ++p)
            m_view.flags[*p] |= FlagNoStarPoint;
    }
    String8 caption;
    if ((flags & figflag::kNoTitle) == 0) caption = Node::FigureText(c);
    (void)FigureMoveRangeText(c, caption, true, true);
    if (flags & figflag::kToPlay) {
        const Node* end = FigureEndNode(c);
        if (!caption.IsEmpty()) caption.Append(" - ");
        caption.Append(Translate(Node::ToPlay(end) == White ? kStrWhiteToPlay : kStrBlackToPlay));
    }

    Node* s = FigureStartNode(c, fromPrevious);
    int k = 0;
    // Under print mode 2 the numbers counted from the root are shown within 1..100.
    bool hundreds = false;
    if (mn != 0) {
        k = mn;
        if (fromPrevious && s != c && Node::IsMove(s)) k -= 1;
    } else {
        k = Node::MoveNumber(s, true, true);
        hundreds = pm == 2;
    }
    if (pm != 0) {
        PointSet available;
        for (const int16_t* p = TablesForSize(board.size).allPoints; *p != 0; ++p)
            if (board.color[*p] & GoBoard::kEmpty) available.Add(*p);
        if (const int p = BoardPointOfMove(s, board.size)) available.Add(p);
        if (const int p = BoardPointOfMove(c, board.size)) available.Add(p);

        NumberStyle style;
        style.placeStone = true;
        style.smallStone = (flags & figflag::kSmallStones) != 0;
        style.listHidden = (flags & figflag::kHideListed) == 0;
        bool noted = false;
        for (Node* t = s; t != nullptr;) {
            if (NumberMove(t, hundreds ? HundredsNumber(k) : k, style, available, caption, noted))
                ++k;
            Node* next = Node::FirstChild(t);
            if (next != nullptr && next != c && Node::HasProp(next, prop::figure) &&
                !(fromPrevious && Node::FirstChild(next) == c))
                break;
            t = next;
        }
    }
    m_view.caption = caption;
    return true;
}

bool GameRecord::NumberMove(const Node* t, int k, const NumberStyle& style, PointSet& available,
                            String8& caption, bool& noted) {
    const int size = ReplayBoard().size;
    if (!Node::IsMove(t)) {
        if (style.placeStone && Node::HasProps(t)) {
            struct Setup {
                PropID id;
                uint64_t colour;
            };
            static constexpr Setup kSetups[] = {{prop::addBlack, FlagBlack},
                                                {prop::addWhite, FlagWhite}};
            for (const Setup& setup : kSetups) {
                PointSet points;
                (void)Node::GetPointSet(t, setup.id, points);
                points.ForEach([&](int p) {
                    if (p >= kNumPointSlots || (m_view.flags[p] & FlagColorField) != FlagEmpty)
                        return;
                    m_view.flags[p] = (m_view.flags[p] & ~FlagColorField) | setup.colour;
                    available.Remove(p);
                });
            }
        }
        return false;
    }
    const int p = Node::Point(t);
    if (!IsOnBoard(p, size)) return true;
    int move = 0;
    Node::GetMove(move, t);
    const int colour = (move >> 10) & 3;
    const bool inAvailable = available.Contains(p);
    uint64_t& word = m_view.flags[p];
    if (inAvailable && style.placeStone && (word & FlagEmpty)) {
        if (style.smallStone) {
            if ((word & (FlagSmallBlack | FlagSmallWhite)) == 0)
                word |= colour == White ? FlagSmallWhite : FlagSmallBlack;
        } else {
            word = (word & ~FlagColorField) | (colour == White ? FlagWhite : FlagBlack);
        }
    }
    if (Options::GetInt(kOptHideRedDots) != 0) word &= ~kRedDot;
    if (style.markOnly) {
        word |= FlagCircle;
        return true;
    }
    String8 label = m_view.labels[p];
    if (inAvailable && label.IsEmpty()) {
        label.AppendInt(k);
        if (style.annotate && Node::HasProps(t))
            (void)Node::FullNodeOf(t)->props.InsertAnnotationText(label);
        m_view.SetLabel(p, label);
        word |= FlagMoveNumber;
        return true;
    }
    if (label.FindChar(':') >= 0)
        label.AppendChar(' ');
    else if (!label.IsEmpty())
        label.Append(": ");
    else
        label.AppendChar(':');
    label.AppendInt(k);
    m_view.SetLabel(p, label);
    if (style.listHidden) {
        if (noted)
            caption.Append("; ");
        else if (!caption.IsEmpty())
            caption.AppendChar('\n');
        caption.AppendInt(k);
        caption.Append(Translate(kStrMoveAt));
        const int colon = label.FindChar(':');
        if (colon > 0) {
            String8 before;
            (void)label.SubString(0, colon - 1, before);
            caption.Append(before);
        } else {
            FormatPoint(p, caption, size);
        }
        noted = true;
    }
    return true;
}

void GameRecord::NumberRecentMoves() {
    int k = MoveNumber(Options::GetInt(kOptStartBranchesAt1) != 0, nullptr);
    int count = 0;
    if (Options::GetInt(kOptShowMoveNumber) != 0) {
        count = Options::GetInt(kOptMoveNumbersToShow);
        if (count < 1) count = 1;
    }
    const GoBoard& board = ReplayBoard();
    PointSet available;
    for (const int16_t* p = TablesForSize(board.size).allPoints; *p != 0; ++p)
        if (board.color[*p] == Black || board.color[*p] == White) available.Add(*p);
    if (m_current != nullptr) {
        if (const int p = BoardPointOfMove(m_current, board.size)) available.Add(p);
    }
    NumberStyle style;
    style.annotate = true;
    style.markOnly = Options::GetInt(kOptMarkNotNumber) != 0;
    String8 caption;
    bool noted = false;
    const Node* node = m_current;
    for (int i = 0; i < count && node != nullptr && k > 0; ++i) {
        const bool numbered = NumberMove(node, k, style, available, caption, noted);
        if (Node::HasProp(node, prop::figure)) break;
        if (numbered) --k;
        node = Node::IsRoot(node) ? nullptr : Node::Parent(node);
    }
}
