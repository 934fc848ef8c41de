// FlowDiagram: construction, copying, blocks, the first move number and problem sequences
// from a game tree.
#include "book/FlowDiagram.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "book/BookBlock.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "tree/Node.h"

FlowDiagram::FlowDiagram() : FlowGoData(bookelem::dia, nullptr) {
    game = &diagram;
}

FlowDiagram::FlowDiagram(FlowGoData* baseFlow, int atMove, const List& black, const List& white,
                         const List& empty)
    : FlowDiagram() {
    base = baseFlow;
    at = atMove;
    SetAdded(black, white, empty);
    if (base == nullptr || base->game == nullptr) return;
    PointSet blackSet;
    PointSet whiteSet;
    blackSet.FromList(black);
    whiteSet.FromList(white);
    const GoData from(*base->game);
    diagram.SubRange(from, at, blackSet, whiteSet, 0);
    diagram.RemoveStones(empty);
}

FlowDiagram::FlowDiagram(FlowGoData* baseFlow, int atMove, int toMove)
    : FlowDiagram(baseFlow, atMove, toMove, RangeOf(baseFlow, atMove, toMove)) {}

FlowDiagram::FlowDiagram(FlowGoData* baseFlow, int atMove, int toMove, const GoData& range)
    : FlowDiagram() {
    base = baseFlow;
    at = atMove;
    to = toMove;
    game = new GoData(range);
    ownsGame = true;
    diagram.CopyGoData(*game);
}

GoData FlowDiagram::RangeOf(FlowGoData* base, int atMove, int toMove) {
    GoData range;
    if (base != nullptr && base->game != nullptr)
        range.SubRange(*base->game, atMove, PointSet(), PointSet(), toMove);
    return range;
}

FlowDiagram::FlowDiagram(Node* first, Node* last) : FlowDiagram() {
    game = new GoData();
    ownsGame = true;
    game->FromNodes(first, last);
    if (first != nullptr && Node::IsRoot(first)) CopyGameInfo(first);
}

FlowDiagram::FlowDiagram(const FlowDiagram& other)
    : FlowGoData(other),
      diagram(other.diagram),
      isFig(other.isFig),
      isVar(other.isVar),
      isProblem(other.isProblem),
      columnBreak(other.columnBreak),
      pageBreak(other.pageBreak),
      linkValid(other.linkValid),
      solutionFromBase(other.solutionFromBase),
      align(other.align),
      coordKind(other.coordKind),
      m_readProblemText(other.m_readProblemText) {
    if (other.game == &other.diagram) {
        game = &diagram;
        ownsGame = false;
    }
    // The diagram's copy leaves the problem text behind; the flow's copy takes it along.
    String8 text;
    (void)other.diagram.ProblemMainText(text);
    diagram.SetProblemText(text);
}

Flow* FlowDiagram::Clone() const {
    return new FlowDiagram(*this);
}

int FlowDiagram::FirstMoveNumber() const {
    // Moves are numbered from 1 at least: "at=end" without a base gives no move number.
    return isFig || isVar ? std::max(1, AtMove()) : 1;
}

FlowGoData* FlowDiagram::ImplicitBase(FlowBook* book) const {
    if (book == nullptr) return nullptr;
    if (isVar && book->currentDiagram != nullptr) return book->currentDiagram;
    return book->currentGoData;
}

int FlowDiagram::DefaultWidthKind() const {
    if (isFig || isProblem) return kDiagramWidthFull;
    const FlowChapter* chapter = GetChapter();
    const FlowBook* book = GetBook();
    if ((chapter != nullptr && chapter->fullWidth) || (book != nullptr && book->fullWidth))
        return kDiagramWidthFull;
    return kDiagramWidthDia;
}

void FlowDiagram::SetCaptionText(const String8& text) {
    diagram.Caption().Clear();
    diagram.Caption().Set(kLanguageEnglish, text);
}

void FlowDiagram::MakeBlocks(BookBlockList& blocks, bool /*expandInline*/, Flow* /*previous*/,
                             LanguageSet languages) {
    auto block = std::make_unique<BookBlockDiagram>(align);
    block->SetFlow(this);
    block->diagram = &diagram;
    block->languages = languages;
    block->columnBreak = columnBreak;
    block->pageBreak = pageBreak;
    const String8& target = diagram.LinkTarget();
    if (!target.IsEmpty()) block->link = linkValid ? target : String8("-");
    blocks.push_back(std::move(block));
}

void FlowDiagram::SolutionsFromTree(Node* root) {
    if (root == nullptr) return;
    GoData start;
    start.FromNodes(root, nullptr);
    const int side = start.SideToPlay();
    List correct;
    List wrong;
    String8 comments = diagram.SequenceComments();
    std::vector<Node*> path;
    // Every leaf below root, in pre-order, without recursion.
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) {
        if (Node::FirstChild(n) != nullptr) continue;
        path.clear();
        for (Node* up = n; up != nullptr && up != root; up = Node::Parent(up)) path.push_back(up);
        List sequence;
        String8 sequenceComments;
        bool alternates = true;
        bool bad = false;
        int colour = side;
        for (auto it = path.rbegin(); it != path.rend() && alternates; ++it) {
            Node* node = *it;
            bad = bad || Node::Has(node, prop::badMove);
            if (!Node::IsMove(node)) continue;
            int move = 0;
            Node::GetMove(move, node);
            if (GoData::MoveColour(move) != colour) {
                alternates = false;
                break;
            }
            colour = colour == Black ? White : Black;
            String8 comment;
            (void)Node::GetText(node, prop::comment, comment);
            comment.ReplaceChar('\t', ' ');
            GoDiagram::AddMove(GoData::MovePoint(move), comment, sequence, comments);
        }
        if (!alternates || sequence.IsEmpty()) continue;
        sequence.Append(0);
        (bad ? wrong : correct).AppendAll(sequence);
    }
    diagram.AddSequences(correct, comments, false);
    diagram.AddSequences(wrong, comments, true);
}
