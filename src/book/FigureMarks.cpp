// The figure marks of a book made from game records: the main-line walk, the visits of the
// variations of each branch point, and the undoing of every mark.
#include "book/FigureMarks.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "foundation/List.h"
#include "foundation/Options.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/ScalarProperty.h"
#include "tree/TextProperty.h"

namespace {

constexpr int kBookNoMarks = 4;  // BK bit: the game's own figures only

bool IsLineBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// An int at pos (after blanks, tabs, VT and FF); false, pos unchanged, without digits or when
// the number does not fit an int (ReadInt saturates those).
bool ReadMoveInt(const String8& line, int& pos, int& value) {
    int at = pos;
    while (at < line.Length() && IsLineBlank(line[at])) ++at;
    int32_t read = 0;
    if (!line.ReadInt(at, read) || read == INT32_MAX || read == INT32_MIN) return false;
    pos = at;
    value = read;
    return true;
}

bool HasComment(const Node* n) {
    return Node::Has(n, prop::comment);
}
bool HasFigure(const Node* n) {
    return Node::Has(n, prop::figure);
}
bool HasGenre(const Node* n) {
    return n != nullptr && Node::Has(n, prop::genre);
}
bool HasSetup(const Node* n) {
    return Node::Has(n, prop::addBlack) || Node::Has(n, prop::addWhite);
}

// The parent carries a figure but no move and no setup, and (it has a comment or n has none):
// the parent itself stands for the diagram that n would start.
bool ParentIsFigureMarker(const Node* parent, const Node* n) {
    return parent != nullptr && HasFigure(parent) && !Node::IsMove(parent) && !HasSetup(parent) &&
           (HasComment(parent) || !HasComment(n));
}

// Node::MoveNumber(n, true, true) kept along a line walked from the root: passes at the end of
// the line are not counted, and the nearest non-zero MN at or above the last real move numbers
// the moves from its node on.
struct LineNumbering {
    int64_t moves = 0;      // moves from the root down to the current node
    bool numbered = false;  // an MN other than 0 lies at or above the current node
    int64_t base = 0;       // numbered: that MN
    int64_t sinceBase = 0;  // numbered: moves from its node (included) down to the current one
    int64_t lastReal = 0;   // the number of the last move that is not a pass; 0 before one

    void Step(const Node* n, int mn) {
        const bool move = Node::IsMove(n);
        if (move) {
            ++moves;
            ++sinceBase;
        }
        SetBase(move, mn);
        if (move && Node::Point(n) != PassPoint) lastReal = numbered ? sinceBase + base - 1 : moves;
    }
    void SetBase(bool move, int mn) {
        if (mn == 0) return;
        numbered = true;
        base = mn;
        sinceBase = move ? 1 : 0;
    }
    int Current() const { return int(std::clamp<int64_t>(lastReal, INT32_MIN, INT32_MAX)); }
};

}  // namespace

bool ParseMoveRange(const String8& line, int& first, int& last, int& position) {
    int pos = 0;
    int from = 0;
    int to = 0;
    if (!ReadMoveInt(line, pos, from)) return false;
    // Longer separators first, so that " - " is not read as a blank before "-".
    static const char* const kSeparators[] = {" - ", " \xE2\x80\x93 ", "-", "\xE2\x80\x93"};
    const char* text = line.Text();
    bool separated = false;
    for (const char* separator : kSeparators) {
        const int length = int(std::strlen(separator));
        if (pos + length <= line.Length() && std::memcmp(text + pos, separator, length) == 0) {
            pos += length;
            separated = true;
            break;
        }
    }
    if (!separated || !ReadMoveInt(line, pos, to)) return false;
    while (pos < line.Length() && (text[pos] == '.' || text[pos] == ':' || IsLineBlank(text[pos])))
        ++pos;
    first = from;
    last = to;
    position = pos;
    return true;
}

bool FindMoveRangeInComment(const Node* n, int& first, int& last) {
    String8 comment;
    if (!Node::GetText(n, prop::comment, comment)) return false;
    const char* text = comment.Text();
    const int length = comment.Length();
    String8 line;
    for (int start = 0; start <= length;) {
        const char* feed =
            static_cast<const char*>(std::memchr(text + start, '\n', size_t(length - start)));
        const int end = feed != nullptr ? int(feed - text) : length;
        line.AssignBytes(text + start, end - start);
        int position = 0;
        if (ParseMoveRange(line, first, last, position)) return true;
        start = end + 1;
    }
    return false;
}

FigureMarks::FigureMarks(const List& games)
    : FigureMarks(games, Options::NumOptions() > kOptDiagramSplitMoves
                             ? Options::GetInt(kOptDiagramSplitMoves)
                             : 50) {}

FigureMarks::FigureMarks(const List& games, int splitMoves) : m_splitMoves(splitMoves) {
    for (ListIterator it(games); it; ++it) {
        if (Node* root = ListOf<Node>::FromValue(*it)) MarkGameFigures(root);
    }
}

FigureMarks::~FigureMarks() {
    RemoveMarks();
}

std::vector<Node*> FigureMarks::FigureNodes() const {
    std::vector<Node*> nodes;
    for (const Touched& t : m_touched)
        if (t.addedFigure || t.replacedFigure) nodes.push_back(t.node);
    return nodes;
}

FigureMarks::Touched& FigureMarks::Record(Node* n) {
    const auto [it, added] = m_index.try_emplace(n, m_touched.size());
    if (added) {
        m_touched.emplace_back();
        m_touched.back().node = n;
        m_touched.back().wasCompact = n->IsCompactWord();
    }
    return m_touched[it->second];
}

bool FigureMarks::SetFigure(Node* n, int value) {
    if (auto* fg = dynamic_cast<IntTextProperty*>(Node::Get(n, prop::figure))) {
        if (fg->Number() == value && fg->Text().IsEmpty()) return false;
        Touched& t = Record(n);
        if (!t.addedFigure && !t.replacedFigure) {
            t.replacedFigure = true;
            t.oldNumber = fg->Number();
            t.oldText = fg->Text();
        }
        fg->SetNumber(value);
        fg->SetText(String8());
        return true;
    }
    // Created without the user flag, so the node is not marked as changed.
    auto* fg = dynamic_cast<IntTextProperty*>(Property::Create(prop::figure, 0));
    if (fg == nullptr) return false;
    fg->SetNumber(value);
    Touched& t = Record(n);
    Node::Add(n, fg);
    t.addedFigure = HasFigure(n);
    return t.addedFigure;
}

bool FigureMarks::AddNumber(Node* n, int value) {
    if (Node::Has(n, prop::mvNumber)) return false;
    auto* mn = dynamic_cast<IntProperty*>(Property::Create(prop::mvNumber, 0));
    if (mn == nullptr) return false;
    mn->Set(value);
    Touched& t = Record(n);
    Node::Add(n, mn);
    t.addedNumber = Node::Has(n, prop::mvNumber);
    return t.addedNumber;
}

bool FigureMarks::AddPrintMode(Node* n) {
    if (Node::Has(n, prop::printMode)) return false;
    auto* pm = dynamic_cast<IntProperty*>(Property::Create(prop::printMode, 0));
    if (pm == nullptr) return false;
    pm->Set(1);
    Touched& t = Record(n);
    Node::Add(n, pm);
    t.addedPrint = Node::Has(n, prop::printMode);
    return t.addedPrint;
}

void FigureMarks::RemoveMarks() {
    for (auto it = m_touched.rbegin(); it != m_touched.rend(); ++it) {
        Node* n = it->node;
        if (it->addedFigure || it->addedNumber || it->addedPrint) {
            // Straight from the list: deleting through the node would compact a node that was
            // expanded before the marks came.
            PropertyList& list = Node::PropList(n);
            if (it->addedFigure) list.RemoveId(prop::figure, nullptr);
            if (it->addedNumber) list.RemoveId(prop::mvNumber, nullptr);
            if (it->addedPrint) list.RemoveId(prop::printMode, nullptr);
        }
        if (it->replacedFigure) {
            if (auto* fg = dynamic_cast<IntTextProperty*>(Node::Get(n, prop::figure))) {
                fg->SetNumber(it->oldNumber);
                fg->SetText(it->oldText);
            }
        }
        if (it->wasCompact) Node::Compact(n);
    }
    m_touched.clear();
    m_index.clear();
}

void FigureMarks::MarkGameFigures(Node* root) {
    if ((Node::GetInt(root, prop::book) & kBookNoMarks) != 0) return;
    int64_t moveNumber = 0;   // the count of the rules (restarted by MN)
    int64_t sinceFigure = 0;  // moves since the last node with a figure
    int64_t rangeLimit = -1;  // the move after a range named in a comment
    LineNumbering numbering;
    Node* parent = nullptr;
    for (Node* n = root; n != nullptr; parent = n, n = Node::FirstChild(n)) {
        const bool move = Node::IsMove(n);
        const bool setup = HasSetup(n);
        int mn = 0;
        const bool hasNumber = Node::GetIntIfPresent(n, prop::mvNumber, mn);
        if (hasNumber) moveNumber = int64_t(mn) - 1;
        if (move) ++moveNumber;
        numbering.Step(n, mn);
        Node* next = parent != nullptr ? Node::NextSibling(n) : nullptr;

        const bool problem =
            HasGenre(n) || HasGenre(parent) || (setup && Node::FirstChild(n) == nullptr);
        bool marked = problem;
        if (!marked && !HasFigure(n) && (move || setup) && moveNumber >= rangeLimit &&
            !ParentIsFigureMarker(parent, n)) {
            const bool breakAfterParent =
                parent != nullptr &&
                ((HasComment(parent) && (Node::FigureFlags(parent) & kFigureRangeBit) == 0) ||
                 Node::NextSibling(parent) != nullptr || Node::IsRoot(parent));
            marked =
                moveNumber == rangeLimit ||
                (sinceFigure != 0 && m_splitMoves > 0 && (moveNumber - 1) % m_splitMoves == 0) ||
                (sinceFigure == 0 && moveNumber == 1) || next != nullptr || breakAfterParent ||
                HasComment(n);
        }
        if (marked) {
            int value = problem ? kFigureProblem : kFigureMainLine;
            int first = 0;
            int last = 0;
            if (FindMoveRangeInComment(n, first, last)) {
                rangeLimit = int64_t(last) + 1;
                if (!problem)
                    value =
                        int64_t(first) == moveNumber - 1 ? kFigureRangeBefore : kFigureWithRange;
            }
            SetFigure(n, value);
            AddPrintMode(n);
            if (!hasNumber) {
                const int number = numbering.Current();
                if (AddNumber(n, number)) numbering.SetBase(move, number);
            }
        }
        sinceFigure = (HasFigure(n) ? 0 : sinceFigure) + (move ? 1 : 0);
        if (next != nullptr) MarkVariations(parent, next);
    }
}

void FigureMarks::MarkVariations(Node* branchPoint, Node* firstVariation) {
    // Every node of the variations in visiting order, each with its parent's index, built once.
    std::vector<VisitNode> nodes;
    std::vector<int> starts;
    int variation = 0;
    for (Node* s = firstVariation; s != nullptr; s = Node::NextSibling(s), ++variation) {
        starts.push_back(int(nodes.size()));
        Node* n = s;
        int parent = -1;
        for (bool done = false; !done;) {
            const int index = int(nodes.size());
            nodes.push_back({n, parent, variation});
            if (Node* child = Node::FirstChild(n)) {
                parent = index;
                n = child;
                continue;
            }
            for (;;) {
                if (parent < 0) {  // back at s: its siblings are variations of their own
                    done = true;
                    break;
                }
                if (Node* sibling = Node::NextSibling(n)) {
                    n = sibling;
                    break;
                }
                n = nodes[size_t(parent)].node;
                parent = nodes[size_t(parent)].parent;
            }
        }
    }
    const int count = variation;
    m_lastChange.assign(size_t(count) + 1, 0);
    m_entered.assign(size_t(count), -1);
    for (int first = 0; first < count; ++first) {
        // A visit from here would meet exactly what an earlier visit entering this variation
        // fresh met, when nothing changed here or after since: it would mark nothing new.
        int64_t latest = 0;
        for (int r = count - first; r > 0; r -= r & -r)
            latest = std::max(latest, m_lastChange[size_t(r)]);
        if (m_entered[size_t(first)] >= 0 && latest <= m_entered[size_t(first)]) continue;
        VisitVariations(branchPoint, nodes, starts, first);
    }
}

void FigureMarks::NoteChange(int variation) {
    ++m_changes;
    const int count = int(m_entered.size());
    for (int r = count - variation; r <= count; r += r & -r)
        m_lastChange[size_t(r)] = std::max(m_lastChange[size_t(r)], m_changes);
}

void FigureMarks::VisitVariations(Node* branchPoint, const std::vector<VisitNode>& nodes,
                                  const std::vector<int>& starts, int first) {
    const size_t from = size_t(starts[size_t(first)]);
    const size_t end = nodes.size();
    // below[i]: a node on the first-child line under node i has a comment or a figure. Nodes
    // below a node are visited after it, so what the visit finds there is what is there now.
    std::vector<char> below(end - from, 0);
    for (size_t i = end; i-- > from;) {
        if (i + 1 < end && nodes[i + 1].parent == int(i)) {
            const Node* child = nodes[i + 1].node;
            below[i - from] = HasComment(child) || HasFigure(child) || below[i + 1 - from];
        }
    }
    // chain[i]: node i has no comment and it, or an uncommented node above it in the
    // variation, has a figure.
    std::vector<char> chain(end - from, 0);
    bool skipping = false;
    for (size_t i = from; i < end; ++i) {
        const VisitNode& visit = nodes[i];
        Node* n = visit.node;
        if (i == size_t(starts[size_t(visit.variation)]) && !skipping)
            m_entered[size_t(visit.variation)] = m_changes;
        Node* parent = visit.parent >= 0 ? nodes[size_t(visit.parent)].node : branchPoint;
        const bool chainAbove = visit.parent >= 0 && chain[size_t(visit.parent) - from] != 0;
        if (skipping) {
            // Passed over up to and including the first node without a child or with a figure.
            if (Node::FirstChild(n) == nullptr || HasFigure(n)) skipping = false;
        } else {
            const bool move = Node::IsMove(n);
            const bool setup = HasSetup(n);
            const bool hasChild = Node::FirstChild(n) != nullptr;
            const bool firstChild = visit.parent >= 0 && size_t(visit.parent) + 1 == i;
            const bool sibling = !firstChild || Node::NextSibling(n) != nullptr;
            const bool problem = HasGenre(n) || HasGenre(parent) || (setup && !hasChild);
            bool marked = problem || (sibling && move);
            if (!marked && !HasFigure(n) && (move || setup) && !ParentIsFigureMarker(parent, n)) {
                const bool breakAfterParent =
                    (HasComment(parent) && (Node::FigureFlags(parent) & kFigureRangeBit) == 0 &&
                     below[i - from] != 0) ||
                    Node::IsRoot(parent);
                marked = breakAfterParent || (HasComment(n) && !chainAbove);
            }
            if (marked) {
                bool changed = SetFigure(n, problem ? kFigureProblem : kFigureVariation);
                // The branch point is on the main line: variation diagrams count from 1.
                changed = AddNumber(n, 1) || changed;
                changed = AddPrintMode(n) || changed;
                if (changed) NoteChange(visit.variation);
            } else if (HasFigure(n)) {
                skipping = true;
            }
        }
        chain[i - from] = !HasComment(n) && (HasFigure(n) || chainAbove);
    }
}
