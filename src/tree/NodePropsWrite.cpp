// Node property access, writing side: adding, setting and deleting properties by number, the
// user-change marks, and turning an expanded node back into its compact word.
#include "board/PointSet.h"
#include "foundation/Hooks.h"
#include "foundation/List.h"
#include "tree/ListProperty.h"
#include "tree/Node.h"
#include "tree/NodePool.h"
#include "tree/RootInfoFields.h"
#include "tree/ScalarProperty.h"
#include "tree/TextProperty.h"

bool WithTag(String8& tagText, PropID tag, const String8& value) {
    String8 old;
    if (TagValue(tagText, tag, old)) {
        SetTagValue(tag, value, tagText);
        return true;
    }
    if (value.IsBlank()) return false;
    if (!tagText.IsEmpty()) tagText.Append(" ");
    tagText.Append(Property::TagName(tag));
    tagText.Append(value);
    return true;
}

namespace {

// A new property of id with the user flag when the node is user-changed or loaded; null for a
// number without a class.
Property* NewPropertyFor(const Node* n, PropID id) {
    const bool user = (Node::FlagsOf(n) & (kNodeUserChanged | kNodeLoaded)) != 0;
    if (Property::Prototype(id) == nullptr) return nullptr;
    return Property::Create(id, user ? Property::kUserFlag : 0);
}

// Gives a text-holding property the text; false when its class holds no text.
bool StoreText(Property* p, const String8& text) {
    if (auto* tp = dynamic_cast<TextProperty*>(p)) {
        tp->SetText(text);
        return true;
    }
    return false;
}

// A fresh object of the same number holding text, for the text classes that only take text
// by reading a value (figures, time texts, unknown identifiers); null for other classes.
Property* RebuiltWithText(const Node* n, const Property* old, PropID id, const String8& text) {
    if (const auto* unknown = dynamic_cast<const UnknownProperty*>(old)) {
        auto* p = new UnknownProperty(prop::unknown, unknown->IsUserAdded());
        p->SetIdentifier(unknown->Identifier());
        p->ReadValue(text, 4, 19, kEncodingUTF8);
        return p;
    }
    Property* p = NewPropertyFor(n, id);
    if (p == nullptr) return nullptr;
    String8 value;
    if (const auto* fig = dynamic_cast<const IntTextProperty*>(old)) {
        if (fig->Number() != -1) value.AppendInt(fig->Number());
        value.Append(":");
    } else if (old == nullptr && dynamic_cast<IntTextProperty*>(p) != nullptr) {
        value.Append(":");
    }
    value.Append(text);
    if (dynamic_cast<IntTextProperty*>(p) == nullptr &&
        dynamic_cast<TimeTextProperty*>(p) == nullptr) {
        delete p;
        return nullptr;
    }
    p->ReadValue(value, 4, 19, kEncodingUTF8);
    return p;
}

}  // namespace

void Node::SetTagText(Node* n, PropID tag, const String8& value) {
    auto* tags = dynamic_cast<TextProperty*>(Get(n, prop::tags));
    String8 t = tags != nullptr ? tags->Text() : String8();
    if (WithTag(t, tag, value)) SetText(n, prop::tags, t);
}

PropertyList& Node::PropList(Node* n) {
    return ExpandToFull(n)->props;
}

void Node::Add(Node* n, Property* p, bool fresh) {
    if (p == nullptr) return;
    const PropID id = p->ID();
    const bool refused =
        IsRoot(n) ? RootNode::IsMember(id) : (Property::Flags(id) & propflag::root) != 0;
    if (refused) {
        delete p;
        return;
    }
    ExpandToFull(n)->props.Add(p, fresh);
    if (p->IsUserAdded()) MutableFlags(n) |= kNodeUserChanged;
}

void Node::SetText(Node* n, PropID id, const String8& text) {
    if (IsRootMemberAt(n, id)) {
        RootNode::SetText(n, id, text);
        return;
    }
    if (id >= prop::firstTag) {
        SetTagText(n, id, text);
        return;
    }
    Property* existing = Get(n, id);
    if (existing != nullptr) {
        if (text.IsEmpty()) {
            RemoveProp(n, existing);
        } else if (!StoreText(existing, text)) {
            Property* rebuilt = RebuiltWithText(n, existing, id, text);
            if (rebuilt == nullptr) return;
            PropList(n).Delete(existing);
            Add(n, rebuilt);
        }
        return;
    }
    if (text.IsEmpty()) return;
    Property* p = NewPropertyFor(n, id);
    if (p != nullptr && !StoreText(p, text)) {
        delete p;
        p = RebuiltWithText(n, nullptr, id, text);
    }
    Add(n, p);
}

void Node::SetInt(Node* n, PropID id, int value) {
    if (IsRootMemberAt(n, id)) {
        RootNode::SetInt(n, id, value);
        return;
    }
    if (auto* ip = dynamic_cast<IntProperty*>(Get(n, id))) {
        ip->Set(value);
        return;
    }
    Property* p = NewPropertyFor(n, id);
    if (auto* ip = dynamic_cast<IntProperty*>(p)) {
        ip->Set(value);
        Add(n, p);
    } else if (dynamic_cast<PlayerProperty*>(p) != nullptr && (value == 1 || value == 2)) {
        const bool user = p->IsUserAdded();
        delete p;
        Add(n, new PlayerProperty(id, user, value));
    } else {
        delete p;
    }
}

void Node::SetList(Node* n, PropID id, const List& points) {
    if (IsRootMemberAt(n, id)) return;
    if (auto* lp = dynamic_cast<ListProperty*>(Get(n, id))) {
        if (points.IsEmpty())
            RemoveProp(n, lp);
        else
            lp->Points().Assign(points);
        return;
    }
    Property* p = NewPropertyFor(n, id);
    auto* lp = dynamic_cast<ListProperty*>(p);
    if (lp == nullptr) {
        delete p;
        return;
    }
    lp->Points().Assign(points);
    Add(n, p);
}

void Node::SetPointSet(Node* n, PropID id, const PointSet& points) {
    List list;
    points.ToList(list);
    SetList(n, id, list);
}

bool Node::DeleteProp(Node* n, PropID id) {
    if (IsRootMemberAt(n, id)) {
        RootNode::DeleteMember(n, id);
        return true;
    }
    const PropertyFlags mask = Property::Flags(id) & ~(propflag::group | propflag::subGroup);
    if (IsRoot(n) && (Property::Flags(id) & propflag::group) && mask != 0) {
        for (RootMemberIterator it; it.More(); it.Next()) {
            const PropID member = it.Id();
            if (member == prop::size || member == prop::fileID) continue;
            if ((Property::Flags(member) & mask) == mask) RootNode::DeleteMember(n, member);
        }
    }
    if (!HasProps(n) || !PropList(n).RemoveId(id, nullptr)) return false;
    Compact(n);
    return true;
}

bool Node::RemoveProp(Node* n, Property* p) {
    if (!HasProps(n) || !PropList(n).Delete(p)) return false;
    Compact(n);
    return true;
}

bool Node::RemoveProps(Node* n, const List& properties) {
    if (!HasProps(n)) return false;
    const bool removed = PropList(n).DeleteSome(properties);
    Compact(n);
    return removed;
}

void Node::Compact(Node* n) {
    if (!n->IsPointerWord() || n->Word() == 0) return;
    FullNode* f = FullNodeOf(n);
    const NodeFlags flags = f->m_flags;
    if ((flags & 3) != 1 || (flags & (kNodeLinkIsSibling | kNodeRoot)) != 0) return;
    if (f->link != n - 1) return;
    if (f->firstChild != nullptr && f->firstChild != n + 1) return;
    if (!f->props.IsEmpty()) return;
    const bool hasChild = f->firstChild != nullptr;
    const NodeFlags word =
        (flags & ~NodeFlags(0xf)) | kNodeFormA | kNodeFormB | (hasChild ? kNodeCompactChild : 0);
    n->SetWord(word);  // upper half 0: a linked compact word
    f->firstChild = nullptr;
    f->link = nullptr;
    FreeNodeSlot(f);
}

bool Node::DeleteUserProps(Node* n) {
    PropertyList& list = PropList(n);
    List doomed;
    for (PropertyIterator it(list); it; ++it)
        if ((*it)->IsUserAdded()) doomed.Append(reinterpret_cast<int64_t>(*it));
    return list.DeleteSome(doomed);
}

void Node::ClearUserMarks(Node* n) {
    for (Node* at = n; at != nullptr; at = NextInSubtree(at, n)) {
        MutableFlags(at) &= ~kNodeUserChanged;
        if (!HasProps(at)) continue;
        for (PropertyIterator it(FullNodeOf(at)->props); it; ++it) (*it)->SetFlagByte(0);
    }
}
