// The view fill of a game record: the position, the node's markup, territory, question lists,
// hints and the watermark written into the per-point display content.
#include "board/GoBoard.h"
#include "board/GoBoardConst.h"
#include "board/ViewFlags.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "game/GameRecord.h"
#include "game/GamesArray.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

// The points of list id of node: from node itself, or for a property the registry marks as
// inherited, from the nearest node up the path that carries it.
void InheritedPoints(const Node* node, PropID id, PointSet& out) {
    const Node* holder = node;
    if (Property::Flags(id) & propflag::inherit) holder = Node::FindUpConst(node, id);
    (void)Node::GetPointSet(holder, id, out);
}

const int16_t* BoardPoints(int size) {
    return TablesForSize(size).allPoints;
}

constexpr uint64_t kTerritoryBits = FlagWhiteArea | FlagBlackArea;

}  // namespace

bool GameRecord::MarkPropertyPoints(const Node* node, PropID id, uint64_t word) {
    PointSet points;
    InheritedPoints(node, id, points);
    if (points.IsEmpty()) return false;
    ViewData::MarkPoints(m_view, points, word);
    return true;
}

void GameRecord::UpdateView() {
    if (!m_interactive) return;
    if (m_current == nullptr) {
        m_view.ClearPoints();
        m_view.caption = Translate(kStrNoGameShown);
        m_view.ContentChanged();
        m_scoreGraph.Reset();
        m_clock.Reset();
        return;
    }
    FillViewData();
    if (m_gameIndex >= 0) {
        m_view.viewFrame = LocalCoord::FromWord(m_games->HasMatches() &&
                                                        m_gameIndex < m_games->Count()
                                                    ? m_games->MatchAt(m_gameIndex).word1
                                                    : LocalCoord::kIdentityBits);
        m_view.matchFrame = m_games->MatchArea();
        PointSet whole;
        PointRect::WholeBoard(ReplayBoard().size).ToPointSet(whole);
        if (!(m_games->MatchPoints() == whole)) m_view.matchRegion = m_games->MatchPoints();
    }
    m_view.ContentChanged();
    UpdateScoreGraph();
}

void GameRecord::FillViewData() {
    const Node* node = m_current;
    GoBoard& board = ReplayBoard();
    if (m_view.boardSize != board.size) m_view.Reset(board.size);
    m_view.caption.Clear();
    m_view.ClearPoints();
    m_view.ClearLinesAndArrows();
    FillShownArea(node);
    FillIllegalPoints();
    bool hadTempCross = false, hadTemporary = false;
    FillHints(node, hadTempCross, hadTemporary);
    const bool figureNode = Node::HasProp(node, prop::figure);
    if (!figureNode) ShowGuessMarks(node);

    bool territoryShown = false;
    if (Options::GetInt(kOptShowProperties) != 0) {
        Node* markup = MarkupNode();
        if (markup == m_current && board.koPoint != NullPoint && board.koColour == board.toPlay &&
            Options::GetInt(kOptShowKoPoint) != 0 && !figureNode)
            m_view.flags[board.koPoint] |= FlagDot1;
        ConvertOldMarkup();
        if (Options::GetInt(kOptShowMarks) != 0) FillMarks(markup, hadTempCross, hadTemporary);
        if (Options::GetInt(kOptShowTerritory) != 0) {
            territoryShown = ShowTerritoryMarks(markup);
            if (!territoryShown && !Node::IsRoot(markup) && TerritoryFromParent())
                territoryShown = ShowTerritoryMarks(Node::Parent(markup));
            if (territoryShown) FillTerritory();
        }
        FillQuestionLists(node);
    }

    bool figureShown = false;
    if (!territoryShown) figureShown = ShowFigure();
    if (Options::GetInt(kOptShowLabels) != 0 && !territoryShown) ShowLabels(MarkupNode());
    RunAnnotators();
    if (!territoryShown && !(figureShown && !m_renderMode)) {
        NumberRecentMoves();
        LabelVariations();
    }
    List commentPoints;
    CommentPoints(commentPoints);
    LetterCommentPoints(commentPoints);
    FillWatermark(node);
}

void GameRecord::FillShownArea(const Node* node) {
    const int size = ReplayBoard().size;
    PointSet shown;
    InheritedPoints(Node::FindUpConst(node, prop::view), prop::view, shown);
    if (!shown.IsEmpty()) {
        m_view.shownRect = PointRect::FromPointSet(shown);
        m_view.layoutRect = Options::GetInt(kOptResizePartialBoard) != 0 ? m_view.shownRect
                                                                           : PointRect::WholeBoard(size);
    } else {
        m_view.shownRect = PointRect::WholeBoard(size);
        m_view.layoutRect = m_view.shownRect;
    }
    const bool whole = shown.IsEmpty();
    for (const int16_t* p = BoardPoints(size); *p != 0; ++p) {
        uint64_t word = uint64_t(ReplayBoard().color[*p] & 7);
        if (whole || shown.Contains(*p)) word |= FlagOnBoard;
        m_view.flags[*p] = word;
    }
}

void GameRecord::FillIllegalPoints() {
    GoBoard& board = ReplayBoard();
    if (board.allBlocksHaveLiberties == 0 && Options::GetInt(kOptShowZeroLibBlocks) != 0) {
        const String8 zero("0");
        for (BlockIterator it(board); it; ++it) {
            if (board.NumLiberties(*it) == 0) m_view.LabelBlock(board, *it, zero);
        }
    }
    for (const int16_t* p = BoardPoints(board.size); *p != 0; ++p) {
        board.touchedPoints[*p] = 1;
        if ((board.color[*p] & GoBoard::kEmpty) && !board.IsLegal(*p, board.toPlay))
            m_view.flags[*p] |= FlagIllegal;
    }
}

void GameRecord::FillHints(const Node* node, bool& hadTempCross, bool& hadTemporary) {
    const uint64_t hint = FlagEmphasis | (m_toPlay == Black ? FlagSmallBlack : FlagSmallWhite);
    (void)MarkPropertyPoints(node, prop::tempHint, hint);
    hadTemporary = MarkPropertyPoints(node, prop::temporary, FlagSelected);
    hadTempCross = MarkPropertyPoints(node, prop::tempCross, FlagCross);
}

void GameRecord::FillMarks(const Node* markup, bool hadTempCross, bool hadTemporary) {
    (void)MarkPropertyPoints(markup, prop::triangle, FlagTriangle);
    if (!hadTempCross) (void)MarkPropertyPoints(markup, prop::cross, FlagCross);
    (void)MarkPropertyPoints(markup, prop::square, FlagSquare);
    (void)MarkPropertyPoints(markup, prop::diamond, FlagDiamond);
    (void)MarkPropertyPoints(markup, prop::circle, FlagCircle);
    (void)MarkPropertyPoints(markup, prop::dimmed, FlagDimmed);
    if (!hadTemporary) (void)MarkPropertyPoints(markup, prop::select, FlagSelected);
    (void)ShowLinesAndArrows(markup);
}

bool GameRecord::ShowTerritoryMarks(const Node* node) {
    const bool black = MarkPropertyPoints(node, prop::terrBlack, FlagBlackArea);
    const bool white = MarkPropertyPoints(node, prop::terrWhite, FlagWhiteArea);
    (void)MarkPropertyPoints(node, prop::terrMoyo, FlagFramework);
    (void)MarkPropertyPoints(node, prop::unsettled, FlagUnsettled);
    (void)MarkPropertyPoints(node, prop::koBlack, FlagKoBlack);
    (void)MarkPropertyPoints(node, prop::koWhite, FlagKoWhite);
    (void)MarkPropertyPoints(node, prop::terrWeak, FlagWeak);
    (void)MarkPropertyPoints(node, prop::capture, FlagDot1);
    (void)MarkPropertyPoints(node, prop::multiCapt, FlagDot5);
    return black || white;
}

bool GameRecord::ShowLinesAndArrows(const Node* node) {
    List points;
    const bool lines = Node::GetList(node, prop::line, points);
    if (lines) m_view.lines = points;
    const bool arrows = Node::GetList(node, prop::arrow, points);
    if (arrows) m_view.arrows = points;
    return lines || arrows;
}

void GameRecord::FillTerritory() {
    const int size = ReplayBoard().size;
    const GoBoardConstTables& tables = TablesForSize(size);
    for (const int16_t* at = tables.allPoints; *at != 0; ++at) {
        const int p = *at;
        uint64_t& w = m_view.flags[p];
        const uint64_t area = w & kTerritoryBits;
        struct Side {
            int offset;
            uint64_t bit;
        };
        static constexpr Side kSides[] = {{-20, FlagBorderUp},
                                          {-1, FlagBorderLeft},
                                          {1, FlagBorderRight},
                                          {20, FlagBorderDown}};
        for (const Side& side : kSides) {
            const int q = p + side.offset;
            if (q < 1 || q >= kNumPointSlots || tables.pointInfo[q] == 0) continue;
            if ((m_view.flags[q] & kTerritoryBits) != area) w |= side.bit;
        }
        if ((w & FlagBlackArea) && (w & (FlagEmpty | FlagWhite))) w |= FlagBlackTerritory;
        if ((w & FlagWhiteArea) && (w & (FlagEmpty | FlagBlack))) w |= FlagWhiteTerritory;
        if (w & FlagFramework) w |= FlagFramework2;
    }
}

void GameRecord::FillQuestionLists(const Node* node) {
    if (!Node::HasProp(node, prop::notEmpty) && !Node::HasProp(node, prop::notBlack) &&
        !Node::HasProp(node, prop::notWhite))
        return;
    PointSet e, b, w;
    InheritedPoints(node, prop::notEmpty, e);
    InheritedPoints(node, prop::notBlack, b);
    InheritedPoints(node, prop::notWhite, w);
    // Colour shown, indexed by membership: bit 0 in QE, bit 1 in QB, bit 2 in QW.
    static constexpr uint64_t kColour[8] = {0, 3, 6, 2, 5, 1, 4, 0};
    for (const int16_t* at = BoardPoints(ReplayBoard().size); *at != 0; ++at) {
        const int p = *at;
        const int in = int(e.Contains(p)) | int(b.Contains(p)) << 1 | int(w.Contains(p)) << 2;
        uint64_t& word = m_view.flags[p];
        if (in == 7) {
            word |= FlagConflict;
        } else if (in == 0) {
            word |= FlagDimmed;
        } else {
            word = (word & ~FlagColorField) | kColour[in];
        }
    }
}

void GameRecord::FillWatermark(const Node* node) {
    m_view.watermark.Clear();
    if (!m_showWatermark) return;
    if (Node::Has(node, prop::hotSpot)) m_view.watermark.Append("*");
    if (Node::Has(node, prop::check)) m_view.watermark.Append("\xE2\x9C\x93");
    if (Node::HasProps(node)) (void)Node::FullNodeOf(node)->props.InsertAnnotationText(m_view.watermark);
}
