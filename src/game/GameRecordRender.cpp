// Rendering one node of the record's games into another view (a figure of a book page, an
// exported diagram): the record goes to the node, fills its view, hands a copy over and comes
// back. A node shown as a figure without FG of its own gets a temporary FG (and MN 1) for the
// fill; they are made without user flag, executed and undone with the node, and taken away
// again, so the node ends exactly as it was: no user mark, no change record, the same form.
#include "board/GoBoard.h"
#include "game/GameRecord.h"
#include "tree/Node.h"
#include "tree/ScalarProperty.h"
#include "tree/TextProperty.h"

namespace {

// The comment of a rendered node that begins with this joins the caption instead.
constexpr const char* kCaptionComment = "!!";

}  // namespace

void GameRecord::RenderNodeView(Node* node, bool asFigure, int figureFlags, ViewData& target) {
    if (node == nullptr) return;
    Node* former = m_current;
    ViewData saved(m_view.boardSize);
    saved.CopyFrom(m_view);
    const bool savedRenderMode = m_renderMode;
    m_renderMode = true;

    // Temporary properties are executed when the record goes to the node and undone when it
    // leaves, so the node must not be on the current path while they are added or removed.
    const auto leaveNode = [&] {
        if (m_current != nullptr && Node::IsInSubtreeOf(m_current, node))
            GoTo(Node::IsRoot(node) ? nullptr : Node::Parent(node), false, -1);
    };
    Property* temporaryFigure = nullptr;
    Property* temporaryNumber = nullptr;
    const bool wasCompact = node->IsCompactWord();
    if (asFigure && !Node::HasProp(node, prop::figure)) {
        leaveNode();
        auto* figure = new IntTextProperty(prop::figure, false);
        figure->SetNumber(figureFlags);
        temporaryFigure = figure;
        PropertyList& list = Node::ExpandToFull(node)->props;
        list.Add(temporaryFigure);
        if (!Node::HasProp(node, prop::mvNumber)) {
            temporaryNumber = new MvNumberProperty(prop::mvNumber, false, 1);
            list.Add(temporaryNumber);
        }
    }

    GoTo(node, false, -1);
    target.Reset(ReplayBoard().size);
    UpdateView();
    target.CopyFrom(m_view);
    List shownArea;
    Node::FindUpList(node, prop::view, shownArea);
    const PointRect whole = PointRect::WholeBoard(ReplayBoard().size);
    if (shownArea.IsEmpty() && (target.shownRect.IsEmpty() || target.shownRect == whole) &&
        !Node::IsMainLine(node))
        (void)target.ChoosePartialBoard(7, 0, false, 0);

    if (temporaryFigure != nullptr) {
        leaveNode();
        PropertyList& list = Node::FullNodeOf(node)->props;
        (void)list.Delete(temporaryFigure);
        if (temporaryNumber != nullptr) (void)list.Delete(temporaryNumber);
        if (wasCompact) Node::Compact(node);
        GoTo(node, false, -1);
    }

    ForgetCommentNode();
    String8 comment;
    bool changed = false;
    (void)StoreCommentText(comment, changed, false, asFigure);
    if (comment.StartsWith(kCaptionComment, true)) {
        target.caption.Append(comment);
        comment.Clear();
    }
    target.extraText = comment;

    GoTo(former, false, -1);
    m_view.CopyFrom(saved);
    m_renderMode = savedRenderMode;
}
