// GameBook: the chapters, game information, figures and variation diagrams of a book made from
// game records.
#include "book/GameBook.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/PointCode.h"
#include "book/BookElement.h"
#include "book/FigureMarks.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/FlowDiagram.h"
#include "book/FlowPara.h"
#include "book/GameComments.h"
#include "book/GoDataCursor.h"
#include "foundation/List.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "tree/ListProperty.h"
#include "tree/Node.h"
#include "tree/NodeAccess.h"
#include "tree/Property.h"
#include "tree/PropertyList.h"
#include "tree/TextProperty.h"

namespace {

// A move that takes a place in the game data's move list.
bool IsCountedMove(const Node* n, int size) {
    return Node::IsMove(n) && GoData::TakesTreeMove(Node::Point(n), size);
}

// Moves strictly above n up to and including top (n itself not counted).
int MovesAbove(Node* n, const Node* top, int size) {
    int count = 0;
    if (Node::SameNode(n, top)) return 0;
    for (Node* p = Node::Parent(n); p != nullptr; p = Node::Parent(p)) {
        count += IsCountedMove(p, size) ? 1 : 0;
        if (Node::SameNode(p, top) || Node::IsRoot(p)) break;
    }
    return count;
}

// The node's properties; null when it holds none.
const PropertyList* PropertiesOf(const Node* n) {
    return Node::HasProps(n) ? &Node::FullNodeOf(n)->props : nullptr;
}

// Calls visit with every point listed by the node's point markup (lists, both ends of lines
// and arrows, the points of labels).
template <class Visit>
void ForEachMarkupPoint(const Node* n, Visit&& visit) {
    const PropertyList* props = PropertiesOf(n);
    if (props == nullptr) return;
    for (PropertyIterator it(*props); it; ++it) {
        const Property* p = *it;
        if ((Property::Flags(p->ID()) & propflag::marks) == 0) continue;
        if (const auto* list = dynamic_cast<const ListProperty*>(p)) {
            for (ListIterator point(list->Points()); point; ++point) visit(int(*point));
        } else if (const auto* labels = dynamic_cast<const TextListProperty*>(p)) {
            for (int i = 0; i < labels->Count(); ++i) visit(labels->KeyAt(i));
        }
    }
}

bool HasPointMarkup(const Node* n) {
    bool any = false;
    ForEachMarkupPoint(n, [&](int) { any = true; });
    return any;
}

// The bounding rectangle of the move points and markup points of every node of a tree, per
// subtree: made once, bottom-up, so framing each variation costs nothing more.
class SubtreeBoxes {
  public:
    SubtreeBoxes(Node* top, int size) {
        std::vector<Node*> order;
        for (Node* n = top; n != nullptr; n = Node::NextInSubtree(n, top)) order.push_back(n);
        for (Node* n : order) {
            PointRect& box = m_boxes[n];
            auto include = [&](int point) {
                if (IsOnBoard(point, size)) box.IncludePoint(point);
            };
            if (Node::IsMove(n)) include(Node::Point(n));
            ForEachMarkupPoint(n, include);
        }
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            if (Node::SameNode(*it, top)) continue;
            m_boxes[Node::Parent(*it)].Union(m_boxes[*it]);
        }
    }
    PointRect Of(Node* n) const {
        const auto it = m_boxes.find(n);
        return it != m_boxes.end() ? it->second : PointRect();
    }

  private:
    std::unordered_map<const Node*, PointRect> m_boxes;
};

// The shown area of a variation starting at s within the view of the line it branches from.
PointRect FrameVariation(const PointRect& subtree, const PointRect& view, int size) {
    PointRect r = subtree.IsEmpty() ? PointRect::WholeBoard(size) : subtree;
    r.Expand(size, 1);
    if (!view.IsEmpty() && !(view == PointRect::WholeBoard(size))) {
        for (int round = 0; round < 3; ++round) {
            if (view.m_left == 1 && r.m_left >= 2 && r.m_left <= 4 && r.Width() < 7) --r.m_left;
            if (r.m_right >= size - 3 && r.m_right <= size - 1 && view.m_right == size &&
                r.Width() < 7)
                ++r.m_right;
            if (view.m_top == 1 && r.m_top >= 2 && r.m_top <= 4 && r.Height() < 7) --r.m_top;
            if (r.m_bottom >= size - 3 && r.m_bottom <= size - 1 && view.m_bottom == size &&
                r.Height() < 7)
                ++r.m_bottom;
        }
    }
    r.SnapToEdges(size, 4, 0);
    r.GrowToMinSize(size, 7, 7);
    r.SnapToEdges(size, 6, 0);
    return r;
}

// Sets the shown area of diagram; the whole board is kept as no area (the same board shown),
// so the written book names none, unless the diagram continues one that shows a part: reading
// would give it that part.
void SetShownArea(FlowDiagram* diagram, const PointRect& area) {
    const int size = diagram->diagram.BoardSize();
    const auto* base = dynamic_cast<const FlowDiagram*>(diagram->base);
    const PointRect baseArea = base != nullptr ? base->diagram.ShownArea() : PointRect();
    const bool basePart = !baseArea.IsEmpty() && !(baseArea == PointRect::WholeBoard(size));
    const bool whole = area.IsEmpty() || area == PointRect::WholeBoard(size);
    diagram->diagram.SetShownArea(whole && !basePart ? PointRect()
                                  : area.IsEmpty()   ? PointRect::WholeBoard(size)
                                                     : area);
}

// Names the base of diagram when reading the written book would not find it by itself (a
// "var" continues the diagram before it, the other kinds the current game data).
void NameBaseWhenNeeded(FlowBook* book, FlowDiagram* diagram, FlowDiagram* previous) {
    FlowGoData* implicit = diagram->isVar ? previous : book->currentGoData;
    if (diagram->base != implicit) diagram->AssignBaseId(book);
}

// One line of moves being walked (a call of the walk, kept on a stack of our own).
struct LineWalk {
    Node* start = nullptr;
    FlowGoData* g = nullptr;    // game data in effect
    Node* countFrom = nullptr;  // moves are counted from here
    PointRect view;             // shown area of the line's variation diagrams
    bool pendingBreak = false;
    Node* m = nullptr;               // the next node to look at; null when the line is done
    int above = 0;                   // moves above m up to countFrom
    const Node* viewNode = nullptr;  // nearest node at or above m with VW
    Node* segmentEnd = nullptr;      // last node of the current diagram's segment
    bool inSegment = false;          // m lies in that segment after its first node
    // The variations branching at the node just looked at, still to be walked.
    Node* nextSibling = nullptr;
    FlowGoData* siblingG = nullptr;
    Node* siblingCountFrom = nullptr;
    int siblingAbove = 0;
    const Node* siblingViewNode = nullptr;
};

class GameWalker {
  public:
    explicit GameWalker(FlowBook* book) : m_book(book) {}

    void Walk(Node* start, FlowGoData* g, Node* countFrom, PointRect& view) {
        if (start == nullptr || g == nullptr || g->game == nullptr) return;
        m_size = g->game->BoardSize();
        m_top = start;
        Node* parent = Node::IsRoot(start) ? nullptr : Node::Parent(start);
        m_walks.push_back(Begin(start, g, countFrom, view, MovesAbove(start, countFrom, m_size),
                                parent != nullptr ? Node::FindUp(parent, prop::view) : nullptr));
        view = m_walks.back().view;
        while (!m_walks.empty()) {
            LineWalk& walk = m_walks.back();
            if (walk.nextSibling != nullptr) {
                Node* t = walk.nextSibling;
                walk.nextSibling = Node::NextSibling(t);
                LineWalk branch = Begin(t, walk.siblingG, walk.siblingCountFrom, walk.view,
                                        walk.siblingAbove, walk.siblingViewNode);
                m_walks.push_back(branch);
                continue;
            }
            if (walk.m == nullptr) {
                m_walks.pop_back();
                continue;
            }
            Step(walk);
        }
    }

  private:
    LineWalk Begin(Node* s, FlowGoData* g, Node* countFrom, const PointRect& view, int above,
                   const Node* viewNode) {
        LineWalk walk;
        walk.start = s;
        walk.g = g;
        walk.countFrom = countFrom;
        walk.view = view;
        walk.m = s;
        walk.above = above;
        walk.viewNode = viewNode;
        if (!Node::IsRoot(s)) {
            if (m_boxes == nullptr) m_boxes = std::make_unique<SubtreeBoxes>(m_top, m_size);
            walk.view = FrameVariation(m_boxes->Of(s), view, m_size);
        }
        return walk;
    }

    // Looks at walk.m: its name, the diagram starting there, a comment of its own; then
    // schedules the variations beside it and moves on to its first child.
    void Step(LineWalk& walk) {
        Node* m = walk.m;
        walk.siblingG = walk.g;
        walk.siblingCountFrom = walk.countFrom;
        walk.siblingAbove = walk.above;
        walk.siblingViewNode = walk.viewNode;
        if (Node::Has(m, prop::view)) walk.viewNode = m;
        String8 name;
        if (Node::Has(m, prop::name) && Node::GetDisplayText(m, prop::name, name, false)) {
            FlowPara* heading =
                AddBookParagraph(m_book, PlainMarkupText(name), 3, nullptr, nullptr);
            if (heading != nullptr && walk.pendingBreak) {
                walk.pendingBreak = false;
                heading->pageBreak = true;
            }
        }
        bool restart = false;
        if (Node::Has(m, prop::figure)) {
            FlowDiagram* made = MakeDiagrams(walk, m);
            if (!Node::IsRoot(walk.start)) {
                walk.countFrom = m;
                walk.g = made;
                restart = true;
            }
        } else if (walk.inSegment) {
            // Its comment went with the diagram of its segment.
        } else if (!Node::IsMove(m)) {
            AddNodeComment(m, m_book, nullptr, walk.pendingBreak);
        }
        if (walk.inSegment && Node::SameNode(m, walk.segmentEnd)) walk.inSegment = false;
        if (!Node::SameNode(m, walk.start)) walk.nextSibling = Node::NextSibling(m);
        const int moves = IsCountedMove(m, m_size) ? 1 : 0;
        walk.above = restart ? moves : walk.above + moves;
        walk.m = Node::FirstChild(m);
    }

    // The diagram of the segment starting at m (and the answer diagram of a problem made by a
    // choices line); returns the diagram the line continues.
    FlowDiagram* MakeDiagrams(LineWalk& walk, Node* m) {
        // The segment m..e: down first children up to the next figure.
        Node* e = m;
        Node* markup = HasPointMarkup(m) ? m : nullptr;
        const Node* endView = walk.viewNode;  // nearest VW at or above e
        int segmentMoves = IsCountedMove(m, m_size) ? 1 : 0;
        List moves;
        // Only the walk from the root goes down the main line.
        const bool main = Node::IsRoot(walk.start);
        auto addMove = [&](Node* n) {
            if (main || !Node::IsMove(n)) return;
            const int point = Node::Point(n) == PassPoint ? TenukiPoint : Node::Point(n);
            if (!IsOnBoard(point, m_size) && !IsSpecialPoint(point)) return;
            moves.Append(GoData::MakeMove(Node::MoveColor(n), point));
        };
        addMove(m);
        for (Node* next = Node::FirstChild(e); next != nullptr && !Node::Has(next, prop::figure);
             next = Node::FirstChild(e)) {
            e = next;
            segmentMoves += IsCountedMove(e, m_size) ? 1 : 0;
            if (markup == nullptr && HasPointMarkup(e)) markup = e;
            if (Node::Has(e, prop::view)) endView = e;
            addMove(e);
        }
        walk.segmentEnd = e;
        walk.inSegment = !Node::SameNode(m, e);

        FlowDiagram* previous = m_book->currentDiagram;
        auto* base = dynamic_cast<FlowDiagram*>(walk.g);
        const bool continuation = base != nullptr && !base->isFig;
        // The first move at or below m: the diagram starts before it.
        const int first = walk.above + 1;
        const int last = walk.above + segmentMoves;
        FlowDiagram* d;
        if (main) {
            int at = first;
            if ((Node::FigureFlags(m) & kFigureFromParent) != 0 && at > 1) --at;
            const int to = last >= at ? last : 0;
            d = m_book->AppendVariationDiagram(walk.g, at, to, MainRange(walk.g, at, to));
            d->diagram.ReadFigure(m, markup, walk.viewNode);
            SetShownArea(d, d->diagram.ShownArea());
        } else {
            int number = first;
            if (continuation) number = walk.g->game->FirstMoveNumber() + walk.g->game->MoveCount();
            d = m_book->AppendMovesDiagram(walk.g, number, m);
            d->diagram.SetMoveList(moves, Node::MoveColor(m));
            if (continuation) d->diagram.SetFirstMoveNumber(number);
            if (markup != nullptr) d->diagram.ReadMarkup(markup);
            List view;
            if (walk.viewNode != nullptr) Node::GetList(walk.viewNode, prop::view, view);
            const PointRect shown = view.IsEmpty() ? PointRect() : PointRect::FromList(view);
            SetShownArea(d, shown.IsEmpty() ? walk.view : shown);
        }
        d->isFig = main;
        d->isVar = continuation;
        d->diagram.SetWidthKind(main ? kDiagramWidthFull : kDiagramWidthDia);
        NameBaseWhenNeeded(m_book, d, previous);
        if (walk.pendingBreak) {
            walk.pendingBreak = false;
            d->pageBreak = true;
        }
        for (Node* n = m;; n = Node::FirstChild(n)) {
            AddNodeComment(n, m_book, d, walk.pendingBreak);
            if (Node::SameNode(n, e)) break;
        }
        if (d->isProblem) {
            // A choices line made it a problem: written as one, so it reads back as one.
            d->isFig = false;
            d->isVar = false;
            NameBaseWhenNeeded(m_book, d, previous);
        }
        if (!walk.pendingBreak || d->diagram.Choices().IsEmpty()) return d;

        // A problem made by a choices line: its answer on a new page, the position after the
        // segment with the choices and their points.
        // On the main line the game data holds that position; in a variation the problem
        // diagram does.
        const int after = main ? last + 1 : d->diagram.FirstMoveNumber() + d->diagram.MoveCount();
        FlowGoData* answerBase = main ? walk.g : d;
        // A variation's answer keeps game data of its own: the diagrams after it count their
        // moves from that data's first move number.
        FlowDiagram* answer =
            main ? m_book->AppendVariationDiagram(answerBase, after, 0,
                                                  MainRange(answerBase, after, 0))
                 : m_book->AppendVariationDiagram(answerBase, after, 0);
        answer->diagram.ReadFigure(e, HasPointMarkup(e) ? e : nullptr, endView);
        answer->diagram.SetFirstMoveNumber(after);
        SetShownArea(answer, answer->diagram.ShownArea());
        answer->isFig = main;
        answer->diagram.SetWidthKind(main ? kDiagramWidthFull : kDiagramWidthDia);
        NameBaseWhenNeeded(m_book, answer, d);
        walk.pendingBreak = false;
        answer->pageBreak = true;
        String8 choices;
        ChoicesText(d->diagram.Choices(), choices);
        (void)AddBookParagraph(m_book, std::move(choices), 0, nullptr, nullptr);
        return answer;
    }

    // The main line's game data g from move at to to, taken in order along the line.
    GoData MainRange(FlowGoData* g, int at, int to) {
        GoData range;
        if (g->game == nullptr) return range;
        if (m_cursor == nullptr) m_cursor = std::make_unique<GoDataCursor>(*g->game);
        m_cursor->SubRange(at, to, range);
        return range;
    }

    FlowBook* m_book;
    std::unique_ptr<GoDataCursor> m_cursor;  // along the main line's game data
    int m_size = 19;
    Node* m_top = nullptr;
    std::unique_ptr<SubtreeBoxes> m_boxes;  // made when the first variation is framed
    std::vector<LineWalk> m_walks;
};

bool IsBlankByte(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

// The text of a root's game-information field, valid UTF-8.
bool InfoText(Node* root, PropID id, String8& out) {
    out.Clear();
    return Node::Has(root, id) && Node::GetDisplayText(root, id, out, false);
}


}  // namespace

String8 ElementIdFromText(const String8& text) {
    String8 id;
    for (int i = 0; i < text.Length(); ++i) {
        const char c = text[i];
        if (BookElement::IsIdChar(c, id.IsEmpty())) {
            id.AppendChar(c);
        } else if (!id.IsEmpty()) {
            id.AppendChar('_');
        }
    }
    return id;
}

void AppendGameInfoLine(Node* node, PropID p, String8& info, int language) {
    String8 value;
    if (p == prop::komi) {
        if (Node::Has(node, prop::komi) && Node::GetInt(node, prop::komi) != 0) {
            value = TranslateTo(kStrKomiPoints, language);
            value.ReplaceCharWithFraction('^', Node::GetInt(node, prop::komi) * 0.0625);
        } else if (Node::Has(node, prop::komi) ||
                   (!info.IsEmpty() && Node::Has(node, prop::date))) {
            value = TranslateTo(kStrNoKomi, language);
        } else {
            return;
        }
    } else if (!InfoText(node, p, value) && !Node::Has(node, p)) {
        return;
    }
    if (!value.IsEmpty() && IsBlankByte(value.LastChar())) return;
    info << "**" << Property::Name(p) << ":**" << ' ' << PlainMarkupText(value) << '\n';
}

void AddGameDiagrams(Node* start, FlowGoData* g, Node* countFrom, PointRect& view, FlowBook* book) {
    if (book == nullptr) return;
    GameWalker walker(book);
    walker.Walk(start, g, countFrom, view);
}

void NameBookAfterGame(FlowBook* book, Node* root) {
    String8 text;
    if (InfoText(root, prop::gameName, text) && !text.IsEmpty()) {
        book->element.id = ElementIdFromText(text);
        book->idMadeUp = true;
    }
}

void AddGameChapter(FlowBook* book, Node* root, int number, int language) {
    if (number == 1) NameBookAfterGame(book, root);
    String8 text;
    FlowChapter* chapter = book->AddChapter();
    chapter->element.id = "ch";
    chapter->element.id.Edit().AppendInt(number);
    Node* last = Node::Navigate(root, kNavLineEnd);
    FlowGoData* data = book->AddGoData(last != nullptr ? last : root);
    PointRect view = PointRect::WholeBoard(data->game->BoardSize());
    if (InfoText(root, prop::gameName, text) && !text.IsWhiteSpace())
        (void)AddBookParagraph(book, PlainMarkupText(text), 2, nullptr, nullptr);
    String8 gameCommentHolder;
    const String8* gameComment = ValidStoredText(root, prop::gameComment, gameCommentHolder);
    if (gameComment != nullptr && !gameComment->IsWhiteSpace()) {
        bool pendingBreak = false;
        AddCommentParagraphs(*gameComment, book, nullptr, pendingBreak);
    }
    String8 commentHolder;
    const String8* comment = ValidStoredText(root, prop::comment, commentHolder);
    const auto namesPlayers = [](const String8* text) {
        return text != nullptr && text->Contains("Black:", true) && text->Contains("White:", true);
    };
    const bool playersNamed = namesPlayers(gameComment) || namesPlayers(comment);
    if (!playersNamed) {
        static constexpr PropID kInfo[] = {
            prop::nameRankW, prop::nameRankB, prop::komi,  prop::handicap, prop::time,
            prop::date,      prop::place,     prop::event, prop::round,    prop::analysis};
        String8 info;
        for (PropID p : kInfo) AppendGameInfoLine(root, p, info, language);
        (void)AddBookParagraph(book, std::move(info), 0, nullptr, nullptr);
    }
    AddGameDiagrams(root, data, root, view, book);
    if (Node::Has(root, prop::result)) {
        String8 line = TranslateTo(kStrGameMovesPlayed, language);
        line.ReplaceCharWithInt('^', Node::MainLineLength(root));
        String8 result;
        if (Node::ResultText(root, result)) line << ". " << PlainMarkupText(result);
        String8 italic;
        italic << "__" << line << "__";
        (void)AddBookParagraph(book, std::move(italic), 0, nullptr, nullptr);
    }
}
