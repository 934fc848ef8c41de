// GoDiagram: reading a figure of a game record (FG, MN, VW, the marks and labels of a node) and
// the move range a figure node covers.
#include "board/PointFormat.h"
#include "book/FigureMarks.h"
#include "book/GoDiagram.h"
#include "foundation/TextBytes.h"
#include "tree/Node.h"
#include "tree/TextProperty.h"

namespace {

// Bits of a figure node's flag value.
constexpr int kFigureNoTitle = 0x2;         // the figure name is not a caption
constexpr int kFigureShowToPlay = 0x40;     // the caption ends with the side to play
constexpr int kFigureFullWidth = 0x80;      // the figure is as wide as the page
constexpr int kFigureShowRange = 0x1000;    // the caption names the moves shown

// The move number of a node as figures count it: a trailing pass not counted, restarting at MN.
int FigureMoveNumber(const Node* n) {
    return Node::MoveNumber(n, true, true);
}

}  // namespace

void GoDiagram::FromNodes(Node* start, Node* end) {
    GoData::FromNodes(start, end);
    if (start != nullptr) ReadFigure(start, nullptr);
}

void GoDiagram::ReadFigure(Node* start, Node* end) {
    ReadFigure(start, end, Node::FindUp(start, prop::view));
}

void GoDiagram::ReadFigure(Node* start, Node* end, const Node* viewNode) {
    DataChanged();
    if (Node::Has(start, prop::figure)) {
        const int flags = Node::FigureFlags(start);
        if ((flags & kFigureNoTitle) == 0) m_caption.Set(kLanguageEnglish, Node::FigureText(start));
        m_showToPlay = (flags & kFigureShowToPlay) != 0;
        m_showMoveRange = (flags & kFigureShowRange) != 0;
        if (m_extras != nullptr) m_extras->movesNotShown.Reset();
        m_widthKind = (flags & kFigureFullWidth) != 0 ? kDiagramWidthFull : kDiagramWidthDia;
        int number = Node::GetInt(start, prop::mvNumber);
        if ((flags & kFigureFromParent) != 0 && !Node::IsRoot(start) && number != 0) --number;
        if (number == 0) {
            number = FigureMoveNumber(start);
            // A variation is numbered one further on than the count of its path.
            if (number != 0 && !Node::IsMainLine(start) && number != 1) ++number;
        }
        SetFirstMoveNumber(number != 0 ? number : 1);
    }
    List view;
    if (viewNode != nullptr) Node::GetList(viewNode, prop::view, view);
    m_shownArea = view.IsEmpty() ? PointRect::WholeBoard(BoardSize()) : PointRect::FromList(view);
    if (m_shownArea.IsEmpty()) m_shownArea = PointRect::WholeBoard(BoardSize());
    ReadMarkup(end != nullptr ? end : start);
    InitialCaption(m_languages);
}

void GoDiagram::ReadMarkup(Node* node) {
    DataChanged();
    // The extras are made only for a node that has marks.
    for (int i = 0; i < kDiagramMarkListCount; ++i) {
        List marks;
        (void)Node::GetList(node, kDiagramMarkProperties[i], marks);
        TakeMarkPoints(static_cast<DiagramMarks>(i), marks);
    }
    if (Node::Has(node, prop::label)) ReadLabels(node, MutableExtra().labels);
}

void GoDiagram::ReadLabels(Node* node, String8& labels) const {
    const auto* lb = dynamic_cast<const TextListProperty*>(Node::Get(node, prop::label));
    if (lb == nullptr) return;
    for (int i = 0; i < lb->Count(); ++i) {
        const String8& text = lb->TextAt(i);
        String8 point;
        FormatPoint(lb->KeyAt(i), point, BoardSize());
        labels.AppendIfNotEmpty('\t');
        const bool letter = text.Length() == 1 && textbytes::IsLetter(text[0]);
        labels.Append(letter ? text : point);
        labels.AppendChar('=');
        labels.Append(letter ? point : text);
    }
}

bool GoDiagram::FigureRange(Node* node, int& outFirst, int& outLast) {
    if (!Node::Has(node, prop::figure)) return false;
    const int flags = Node::FigureFlags(node);
    Node* s = node;
    if ((flags & kFigureFromParent) != 0) {
        while (!Node::IsRoot(s) && !Node::HasPrevSibling(s)) {
            s = Node::Parent(s);
            if (Node::IsMove(s)) break;
        }
    }
    const Node* child = Node::FirstChild(s);
    if (child != nullptr && !Node::Has(child, prop::figure)) {
        while (!Node::IsMove(s) && Node::FirstChild(s) != nullptr) s = Node::FirstChild(s);
    }
    const int base = FigureMoveNumber(s);
    int first = Node::GetInt(node, prop::mvNumber);
    if (first != 0 && !Node::SameNode(s, node) && (flags & kFigureFromParent) != 0 &&
        Node::IsMove(s))
        --first;
    outFirst = first != 0 ? first : base;
    Node* last = s;
    for (Node* c = Node::FirstChild(last); c != nullptr; c = Node::FirstChild(last)) {
        if (!Node::SameNode(c, node) && Node::Has(c, prop::figure)) break;
        last = c;
    }
    outLast = outFirst - base + FigureMoveNumber(last);
    return true;
}
