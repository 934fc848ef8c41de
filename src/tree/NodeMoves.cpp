// Node moves in the node word, the colour to play, the board size of a game, copying and
// merging moves and game information between nodes, and move-judgement tests.
#include "board/PointText.h"
#include "foundation/AlertQueue.h"
#include "tree/Node.h"
#include "tree/ScalarProperty.h"
#include "tree/TextProperty.h"

namespace {

// Whether a move counts for the root's move count: a point other than "no move" and pass.
bool Counted(int move) {
    const int point = move & 0x3ff;
    return point != NullPoint && point != PassPoint;
}

int ColourOf(const Node* n) {
    return int((Node::FlagsOf(n) >> kNodeColourShift) & 3);
}

// The root member value of id on source: its root member at a root, else its property's
// integer (0 when absent).
int SourceInt(const Node* source, PropID id) {
    return Node::IsRoot(source) ? RootNode::GetInt(source, id) : Node::GetInt(source, id);
}

// The text of id on source for copying into a root: empty when absent.
String8 SourceText(const Node* source, PropID id) {
    String8 text;
    if (!Node::GetText(source, id, text)) text.Clear();
    return text;
}

// The degree of a TE or BM on n; 0 when it has none.
int JudgementDegree(Node* n, PropID id) {
    const auto* p = dynamic_cast<const IntProperty*>(Node::PropList(n).Find(id));
    return p != nullptr && p->ID() == id ? p->Get() : 0;
}

}  // namespace

void Node::FollowMoveChange(Node* n, int old, int move) {
    if (!IsMainLine(n)) return;
    const bool wasCounted = Counted(old);
    const bool isCounted = Counted(move);
    if (wasCounted == isCounted && (old & 0x3ff) == (move & 0x3ff)) return;
    // A pass counts only when a move follows it: inside the line, or after a pass (nodes
    // without a move between them do not count), a change can move the end of the counted
    // line, so recount there instead of drifting.
    Node* above = IsRoot(n) ? nullptr : Parent(n);
    while (above != nullptr && !IsRoot(above) && !IsMove(above)) above = Parent(above);
    const bool afterPass = above != nullptr && Point(above) == PassPoint;
    if (afterPass || FirstChild(n) != nullptr) {
        UpdateMoveCount(n);
    } else if (isCounted && !wasCounted) {
        AddToMoveCount(n, +1);
    } else if (!isCounted && wasCounted) {
        AddToMoveCount(n, -1);
    }
}

int Node::ToPlay(const Node* n) {
    for (const Node* at = n; at != nullptr; at = Parent(at)) {
        const auto* pl =
            HasProps(at)
                ? dynamic_cast<const PlayerProperty*>(FullNodeOf(at)->props.Find(prop::player))
                : nullptr;
        if (pl != nullptr && (pl->Colour() == 1 || pl->Colour() == 2)) return pl->Colour();
        const int colour = ColourOf(at);
        if (IsMove(at) && Point(at) != ResignPoint && (colour == 1 || colour == 2))
            return 3 - colour;
        const Node* child = FirstChild(at);
        if (child != nullptr && IsMove(child)) {
            const int childColour = ColourOf(child);
            if (childColour == 1 || childColour == 2) return childColour;
        }
    }
    return 1;
}

int Node::BoardSize(const Node* n) {
    const Node* root = Root(const_cast<Node*>(n));
    if (!IsRoot(root)) return kMaxBoardSize;
    const int size = RootNode::GetInt(root, prop::size);
    return size == 0 ? kMaxBoardSize : ClampBoardSize(size);
}

bool Node::BoardSizeFits(const Node* n) {
    const Node* root = Root(const_cast<Node*>(n));
    if (!IsRoot(root)) return true;
    const int size = RootNode::GetInt(root, prop::size);
    if (size >= 0 && size <= kMaxBoardSize) return true;
    String8 text("This game is for a board of ");
    text.AppendInt(size);
    text.Append(" lines, but boards of at most 19 lines can be shown. It is shown on a board of ");
    text.AppendInt(BoardSize(n));
    text.Append(" lines; stones beyond it are left out.");
    PostAlertMessage(text, kAlertWarning, true);
    return false;
}

Node* Node::AppendMovesFromText(Node* n, const String8& text) {
    const int size = BoardSize(n);
    int colour = ToPlay(n);
    int pos = 0;
    Node* last = n;
    while (true) {
        while (pos < text.Length() && (text[pos] == ' ' || text[pos] == ',' || text[pos] == '\t' ||
                                       text[pos] == '\n' || text[pos] == '\r'))
            ++pos;
        if (pos >= text.Length()) break;
        // Coordinates such as "C3" and words such as "pass" first, then SGF letter pairs.
        int point = ParsePointText(text, size, &pos, true, true);
        if (point == NullPoint) point = ParsePointText(text, size, &pos, false, true);
        if (point == NullPoint) break;
        Node* child = AppendChild(last, false);
        SetMove(child, colour << 10 | point, true);
        colour = 3 - colour;
        last = child;
    }
    return last;
}

void Node::ClearMoveOrMember(Node* n, PropID id) {
    const int colour = ColourOf(n);
    if (id == prop::move || (id == prop::moveBlack && colour == 1) ||
        (id == prop::moveWhite && colour == 2)) {
        SetMove(n, NullPoint, false);
    } else if (id != prop::moveBlack && id != prop::moveWhite && IsRoot(n)) {
        RootNode::DeleteMember(n, id);
    }
}

void Node::ClearMoveAndRootInfo(Node* n) {
    SetMove(n, NullPoint, false);
    if (!IsRoot(n)) return;
    for (RootMemberIterator it; it.More(); it.Next()) RootNode::DeleteMember(n, it.Id());
}

bool Node::CopyMoveOrMember(Node* target, const Node* source, PropID id) {
    if (id == prop::move || id == prop::moveBlack || id == prop::moveWhite) {
        int move = 0;
        GetMove(move, source);
        const int colour = (move >> 10) & 3;
        if (id == prop::move || colour == Property::ColorOf(id)) SetMove(target, move, false);
        return true;
    }
    if (!IsRoot(target) || !RootNode::IsMember(id)) return false;
    // A komi of 0 is copied only where it was given: a root without KM stays without.
    if (id == prop::komi && IsRoot(source) && !RootNode::HasMember(source, id)) {
        RootNode::DeleteMember(target, id);
        return true;
    }
    if (RootNode::IsNumericMember(id))
        RootNode::SetInt(target, id, SourceInt(source, id));
    else
        RootNode::SetText(target, id, SourceText(source, id));
    return true;
}

void Node::CopyMoveAndRootInfo(Node* target, const Node* source) {
    CopyMoveOrMember(target, source, prop::move);
    MutableFlags(target) =
        (FlagsOf(target) & ~kNodeCollectionGame) | (FlagsOf(source) & kNodeCollectionGame);
    if (!IsRoot(target)) return;
    for (RootMemberIterator it; it.More(); it.Next())
        if (it.Id() != prop::numMoves) CopyMoveOrMember(target, source, it.Id());
}

void Node::MergeRootInfo(Node* target, const Node* source) {
    if (IsMove(source)) {
        CopyMoveOrMember(target, source, prop::move);
        MutableFlags(target) =
            (FlagsOf(target) & ~kNodeCollectionGame) | (FlagsOf(source) & kNodeCollectionGame);
    }
    if (!IsRoot(target)) return;
    for (RootMemberIterator it; it.More(); it.Next()) {
        const PropID id = it.Id();
        if (id == prop::fileID || id == prop::numMoves) continue;
        if (RootNode::IsNumericMember(id)) {
            const int value = SourceInt(source, id);
            if (value == 0) continue;
            if (id == prop::size && RootNode::GetInt(target, id) != 0) continue;
            RootNode::SetInt(target, id, value);
        } else {
            const String8 text = SourceText(source, id);
            if (!text.IsEmpty()) RootNode::SetText(target, id, text);
        }
    }
}

void Node::CopyProps(Node* target, const Node* source, uint8_t flagByte) {
    CopyMoveAndRootInfo(target, source);
    if (!HasProps(source)) return;
    const bool skipRootOnly = IsRoot(source) && !IsRoot(target);
    for (PropertyIterator it(FullNodeOf(source)->props); it; ++it) {
        const Property* p = *it;
        if (skipRootOnly && (Property::Flags(p->ID()) & propflag::root)) continue;
        Property* copy = p->Clone();
        copy->SetFlagByte(flagByte);
        Add(target, copy);
    }
}

bool Node::IsPlainMove(Node* n) {
    if (!IsMove(n)) return false;
    if (!HasProps(n)) return true;
    const PropertyList& list = FullNodeOf(n)->props;
    if (list.Length() != 1) return false;
    const auto* p = dynamic_cast<const IntProperty*>(list.Find(prop::moveAnno));
    return p != nullptr && (p->ID() == prop::goodMove || p->ID() == prop::badMove) && p->Get() != 2;
}

bool Node::HasGoodMoveMark(Node* n) {
    const int degree = JudgementDegree(n, prop::goodMove);
    return degree != 0 && degree != 2;
}

bool Node::HasBadMoveMark(Node* n) {
    const int degree = JudgementDegree(n, prop::badMove);
    return degree != 0 && degree != 2;
}

Node* Node::VariationStart(Node* n, const Node* ancestor) {
    if (ancestor != nullptr && SameNode(n, ancestor)) return nullptr;
    Node* found = nullptr;
    Node* at = n;
    for (; at != nullptr && !(ancestor != nullptr && SameNode(at, ancestor)); at = Parent(at)) {
        if (IsRoot(at)) break;
        if (HasPrevSibling(at)) {
            found = at;
        } else if (NextSibling(at) != nullptr) {
            String8 name;
            if (GetText(at, prop::name, name) && name != "a" && name != "(a)") found = at;
        }
    }
    const bool atAncestor = at != nullptr && ancestor != nullptr && SameNode(at, ancestor);
    const bool reachedTop = !atAncestor && (at == nullptr || IsRoot(at));
    if (reachedTop && ancestor != nullptr) return nullptr;
    return found;
}

Node* Node::BranchAbove(Node* n) {
    for (Node* up = Parent(n); up != nullptr; up = Parent(up))
        if (HasVariations(up)) return up;
    return nullptr;
}

Node* Node::BranchBelow(Node* n) {
    for (Node* down = FirstChild(n); down != nullptr; down = FirstChild(down))
        if (HasVariations(down)) return down;
    return nullptr;
}
