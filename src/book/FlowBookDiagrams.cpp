// FlowBook: game data and diagrams built from game records, the current diagram, the diagrams
// as SGF, and linking paragraphs to the figure whose letters they name.
#include <memory>

#include "board/PointCode.h"
#include "board/PointSet.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/FlowDiagram.h"
#include "book/FlowPara.h"
#include "book/GoData.h"
#include "foundation/TextBytes.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

// The last node of the line of first children below node.
Node* LineEnd(Node* node) {
    Node* last = node;
    for (Node* next = Node::FirstChild(last); next != nullptr; next = Node::FirstChild(last))
        last = next;
    return last;
}

// The number of moves on the main line below root.
int MainLineMoves(Node* root, int limit) {
    int count = 0;
    for (Node* n = Node::FirstChild(root); n != nullptr && count <= limit; n = Node::FirstChild(n))
        count += Node::IsMove(n) ? 1 : 0;
    return count;
}

// The board points named in text by coordinates such as "C3" or "q16" (a letter A..T without
// I, then a row 1..size, standing as a word of its own), on a board of size.
List CoordinatesIn(const String8& text, int size) {
    List points;
    const int length = text.Length();
    for (int i = 0; i + 1 < length; ++i) {
        if (i > 0 && textbytes::IsAlnum(text[i - 1])) continue;
        const char letter = char(text[i] | 0x20);
        if (letter < 'a' || letter > 't' || letter == 'i') continue;
        const int column = letter - 'a' + (letter > 'i' ? 0 : 1);
        int row = 0;
        int j = i + 1;
        while (j < length && text[j] >= '0' && text[j] <= '9' && row < 100) row = row * 10 + (text[j++] - '0');
        if (j == i + 1 || (j < length && textbytes::IsAlnum(text[j]))) continue;
        if (row < 1 || row > size || column > size) continue;
        points.Append(MakePoint(column, size + 1 - row));
    }
    return points;
}

}  // namespace

FlowGoData* FlowBook::AddGoData(Node* node) {
    Node* root = node != nullptr ? Node::Root(node) : nullptr;
    auto* flow = new FlowGoData(root, node);
    LastChapter()->AddFlow(flow);
    SetCurrentGoData(flow);
    return flow;
}

FlowGoData* FlowBook::AddGoDataFromGame(Node* root) {
    if (root == nullptr) return AddGoData(nullptr);
    Node* last = LineEnd(root);
    if (MainLineMoves(root, 1) <= 1) {
        // A problem collection may keep the real game in a figure further down.
        for (Node* n = Node::NextInSubtree(root, root); n != nullptr; n = Node::NextInSubtree(n, root)) {
            if (Node::FigureText(n).Contains("Actual Game", true)) {
                last = LineEnd(n);
                break;
            }
        }
    }
    return AddGoData(last);
}

FlowDiagram* FlowBook::AddDiagramFlow(FlowDiagram* diagram) {
    LastChapter()->AddFlow(diagram);
    SetCurrentDiagram(diagram);
    return diagram;
}

FlowDiagram* FlowBook::AppendDiagram() {
    return AddDiagramFlow(new FlowDiagram());
}

FlowDiagram* FlowBook::AppendMovesDiagram(FlowGoData* base, int at, Node* node) {
    List black;
    List white;
    List empty;
    if (node != nullptr) {
        // As reading the diagram's attributes takes them: the stones of the board in point
        // order, once each, and the emptied points of the board in their order.
        const int size = base != nullptr && base->game != nullptr ? base->game->BoardSize()
                                                                  : GoData::kDefaultSize;
        const PointSet& board = PointSet::BoardMask(size);
        PointSet set;
        (void)Node::GetPointSet(node, prop::addBlack, set);
        (set & board).ToList(black);
        (void)Node::GetPointSet(node, prop::addWhite, set);
        (set & board).ToList(white);
        List listed;
        (void)Node::GetList(node, prop::addEmpty, listed);
        for (ListIterator it(listed); it; ++it)
            if (IsOnBoard(int(*it), size)) empty.Append(*it);
    }
    return AddDiagramFlow(new FlowDiagram(base, at, black, white, empty));
}

FlowDiagram* FlowBook::AppendVariationDiagram(FlowGoData* base, int at, int to) {
    return AddDiagramFlow(new FlowDiagram(base, at, to));
}

FlowDiagram* FlowBook::AppendVariationDiagram(FlowGoData* base, int at, int to,
                                              GoData&& range) {
    auto* diagram = new FlowDiagram();
    diagram->base = base;
    diagram->at = at;
    diagram->to = to;
    diagram->diagram.GoData::Swap(range);
    return AddDiagramFlow(diagram);
}

FlowDiagram* FlowBook::AppendDiagramFromNode(Node* first, Node* last) {
    return AddDiagramFlow(new FlowDiagram(first, last));
}

FlowDiagram* FlowBook::AppendGameDiagram(FlowGoData* base) {
    const int moves = base != nullptr && base->game != nullptr ? base->game->MoveCount() : 0;
    return AddDiagramFlow(new FlowDiagram(base, 1, moves));
}

GoDiagram* FlowBook::CurrentDiagramModel() const {
    return currentDiagram != nullptr ? &currentDiagram->diagram : nullptr;
}

void FlowBook::DiagramsAsSGF(String8& out) const {
    out.Clear();
    int number = 1;
    for (FlowChapter* chapter : Chapters()) chapter->AppendDiagramsAsSGF(out, number);
}

void FlowChapter::AppendDiagramsAsSGF(String8& out, int& number) const {
    for (ListOf<Flow>::Iterator it(children); it; ++it) {
        const auto* shown = dynamic_cast<const FlowDiagram*>(*it);
        if (shown == nullptr) continue;
        String8 text;
        shown->diagram.GetSGFText(text, number++);
        out << text;
    }
}

int FlowBook::LinkFigureReferences() {
    int linked = 0;
    for (FlowChapter* chapter : Chapters()) {
        FlowDiagram* figure = nullptr;
        FlowDiagram* mainDiagram = nullptr;
        for (ListOf<Flow>::Iterator it(chapter->children); it; ++it) {
            if (auto* shown = dynamic_cast<FlowDiagram*>(*it)) {
                if (shown->isFig) {
                    figure = shown;
                    mainDiagram = nullptr;
                } else if (figure != nullptr) {
                    mainDiagram = shown;
                }
                continue;
            }
            auto* para = dynamic_cast<FlowPara*>(*it);
            if (para == nullptr || figure == nullptr || mainDiagram == nullptr) continue;
            const List points = CoordinatesIn(para->text, figure->diagram.BoardSize());
            const bool any = !points.IsEmpty();
            bool allInFigure = true;
            bool allInMain = true;
            for (ListIterator point(points); point; ++point) {
                allInFigure = allInFigure && figure->diagram.LetterAt(int(*point)) != 0;
                allInMain = allInMain && mainDiagram->diagram.LetterAt(int(*point)) != 0;
            }
            if (!any || !allInFigure || allInMain) continue;
            if (figure->element.id.IsEmpty()) NextRefId(figure->element.id.Edit());
            para->diagram = figure;
            para->ref = figure->element.id;
            ++linked;
        }
    }
    return linked;
}
