// Node property access, reading side: whether a node has a property, the object and its integer,
// text or point-list value. Reads never expand a node; root members come from the root record.
#include "board/PointSet.h"
#include "foundation/Assertion.h"
#include "foundation/List.h"
#include "tree/GameFileHooks.h"
#include "tree/ListProperty.h"
#include "tree/Node.h"
#include "tree/RootInfoFields.h"
#include "tree/ScalarProperty.h"
#include "tree/TextProperty.h"

GameFileHooks& GetGameFileHooks() {
    static GameFileHooks hooks;
    return hooks;
}

namespace {

// The node's list when it has one; null for a compact word or an empty list.
const PropertyList* PropsOf(const Node* n) {
    if (n->IsCompactWord()) return nullptr;
    if (n->IsPointerWord() && n->Word() == 0) return nullptr;
    const PropertyList& list = Node::FullNodeOf(n)->props;
    return list.IsEmpty() ? nullptr : &list;
}

// The file index of the game that holds n: the root's FI, or the FI property of another node.
int FileIndexOf(const Node* n) {
    if (Node::IsRoot(n)) return RootNode::GetInt(n, prop::fileID);
    int index = 0;
    return Node::GetIntIfPresent(n, prop::fileID, index) ? index : 0;
}

}  // namespace

bool Node::HasProps(const Node* n) {
    return PropsOf(n) != nullptr;
}

bool Node::HasProp(const Node* n, PropID id) {
    const PropertyList* list = PropsOf(n);
    return list != nullptr && list->Find(id) != nullptr;
}

bool Node::Has(const Node* n, PropID id) {
    if (id >= 0 && id < prop::tableSize && (Property::Flags(id) & propflag::group)) {
        switch (id) {
            case prop::none:
                return true;
            case prop::move:
                return IsMove(n);
            case prop::root:
            case prop::info:
                return IsRoot(n);
            case prop::branch:
                return HasVariations(n);
            case prop::atBranch:
                return !n->IsCompactWord() && (FlagsOf(n) & kNodeLinkIsSibling) != 0 &&
                       !HasPrevSibling(n);
            case prop::terminal:
                return FirstChild(n) == nullptr;
            case prop::movePass:
                return Point(n) >= PassPoint && Point(n) <= PassPoint2;
            case prop::moveNone:
                return !IsMove(n) && !IsRoot(n);
            case prop::winner:
            case prop::loser: {
                if (!IsRoot(n)) return false;
                double score = 0;
                bool resign = false;
                const int w = GetResult(n, score, resign);
                if (w == 0) return false;
                const int colour = id == prop::winner ? w : 3 - w;
                id = colour == 1 ? prop::playerBlack : prop::playerWhite;
                break;
            }
            default:
                break;
        }
    } else if (id == prop::moveBlack || id == prop::moveWhite) {
        int move = 0;
        GetMove(move, n);
        return IsMove(n) && ((move >> 10) & 3) == Property::ColorOf(id);
    }
    if (IsRootMemberAt(n, id)) return RootNode::HasMember(n, id);
    return Get(n, id) != nullptr;
}

Property* Node::Get(const Node* n, PropID id) {
    if (IsRootMemberAt(n, id)) {
        CheckAssertion(false, "Node::Get Root Member", "kvcore/kvnode", 1936);
        return nullptr;
    }
    const PropertyList* list = PropsOf(n);
    if (id >= prop::firstTag) {
        auto* tags = list ? dynamic_cast<TextProperty*>(list->Find(prop::tags)) : nullptr;
        String8 value;
        return tags != nullptr && tags->TagValue(id, value) ? tags : nullptr;
    }
    if (id >= prop::winner && id <= prop::score) return nullptr;
    return list != nullptr ? list->Find(id) : nullptr;
}

int Node::GetInt(const Node* n, PropID id) {
    int value = 0;
    GetIntIfPresent(n, id, value);
    return value;
}

bool Node::GetIntIfPresent(const Node* n, PropID id, int& out) {
    if (IsRootMemberAt(n, id)) {
        out = RootNode::GetInt(n, id);
        return RootNode::HasMember(n, id);
    }
    const Property* p = Get(n, id);
    if (const auto* ip = dynamic_cast<const IntProperty*>(p)) {
        out = ip->Get();
        return true;
    }
    if (const auto* pl = dynamic_cast<const PlayerProperty*>(p)) {
        out = pl->Colour();
        return true;
    }
    out = 0;
    return false;
}

bool Node::TestIntBits(const Node* n, PropID id, int bits) {
    return (GetInt(n, id) & bits) != 0;
}

bool Node::GetText(const Node* n, PropID id, String8& out) {
    if (id == prop::fileName || id == prop::filePath) {
        const GameFileHooks& hooks = GetGameFileHooks();
        const int index = FileIndexOf(n);
        if (index == -1 || hooks.fileText == nullptr) return false;
        return hooks.fileText(index, id == prop::filePath, out);
    }
    if (IsRootMemberAt(n, id)) return RootNode::GetText(n, id, out, false);
    const Property* p = Get(n, id);
    if (const auto* tp = dynamic_cast<const TextProperty*>(p)) {
        if (id >= prop::firstTag) return tp->TagValue(id, out);
        out = tp->Text();
        return true;
    }
    if (const auto* fp = dynamic_cast<const IntTextProperty*>(p)) {
        out = fp->Text();
        return true;
    }
    return false;
}

bool Node::GetList(const Node* n, PropID id, List& out) {
    const auto* lp =
        IsRootMemberAt(n, id) ? nullptr : dynamic_cast<const ListProperty*>(Get(n, id));
    if (lp == nullptr) {
        out.Clear();
        return false;
    }
    out.Assign(lp->Points());
    return true;
}

bool Node::GetPointSet(const Node* n, PropID id, PointSet& out) {
    List points;
    const bool found = GetList(n, id, points);
    out.FromList(points);
    return found;
}

void Node::FindUpList(const Node* n, PropID id, List& out) {
    for (const Node* up = n; up != nullptr; up = Parent(up))
        if (GetList(up, id, out) && !out.IsEmpty()) return;
    out.Clear();
}

bool Node::MatchProps(const Node* n, const String8& text, bool caseSensitive) {
    if (IsRoot(n) && RootNode::MatchText(n, text, caseSensitive)) return true;
    const PropertyList* list = PropsOf(n);
    return list != nullptr && list->FindMatchingText(text, caseSensitive) != nullptr;
}
