// Display texts of node properties: one line of text per property or computed column, setting
// a property from SGF value text, and the small accessors of FG, LA and the comment C.
#include "foundation/Hooks.h"
#include "foundation/TextModule.h"
#include "tree/GameFileHooks.h"
#include "tree/Node.h"
#include "tree/TextProperty.h"

namespace {

// The file index of the game that holds n (the root's FI).
int GameFileIndex(const Node* n) {
    const Node* root = Node::Root(const_cast<Node*>(n));
    return Node::IsRoot(root) ? RootNode::GetInt(root, prop::fileID) : -1;
}

// Name and, when known and not already at its end, the rank of the player of colour.
void NameWithRank(const Node* n, int colour, String8& out) {
    Node::GetText(n, Property::IdForColor(prop::playerBlack, colour), out);
    String8 rank;
    if (Node::GetText(n, Property::IdForColor(prop::rankBlack, colour), rank) && !rank.IsEmpty() &&
        !out.EndsWith(rank, true)) {
        out.Append(" ");
        out.Append(rank);
    }
}

// The display text of a group or computed column id.
bool ComputedText(const Node* n, PropID id, String8& out, bool raw) {
    out.Clear();
    switch (id) {
        case prop::nameRankB:
        case prop::nameRankW:
            NameWithRank(n, id == prop::nameRankB ? 1 : 2, out);
            return true;
        case prop::winner:
        case prop::loser:
            if (Node::IsRoot(n) && !RootNode::GetText(n, id, out, raw)) out.Clear();
            return true;
        case prop::score:
            if (Node::IsRoot(n)) {
                RootNode::GetText(n, id, out, false);
            } else if (const auto* re =
                           dynamic_cast<const TextProperty*>(Node::Get(n, prop::result))) {
                re->ResultDetail(out);
            }
            return true;
        case prop::fileName:
        case prop::filePath:
            if (!Node::GetText(n, id, out)) out.Clear();
            return true;
        case prop::flDirty: {
            const GameFileHooks& hooks = GetGameFileHooks();
            const int index = GameFileIndex(n);
            if (index != -1 && hooks.isDirty != nullptr && hooks.isDirty(index)) out = "*";
            return true;
        }
        case prop::number:
        case prop::matchAtN:
        case prop::nextMove:
        case prop::player1:
        case prop::player2:
            return false;
        default:
            return true;
    }
}

// Localizes value into the user-interface language for the game-information texts that have
// language variants, the player names excepted.
void LocalizeFor(PropID id, String8& value) {
    if (Property::IsLocalizedText(id) && id != prop::playerBlack && id != prop::playerWhite)
        LocalizeValueForUI(value, true);
}

// The display text of id as stored, before the repair of Node::GetDisplayText.
bool StoredDisplayText(const Node* n, PropID id, String8& out, bool raw) {
    if (id >= prop::firstTag)
        return Node::IsRoot(n) ? RootNode::GetText(n, id, out, false) : Node::GetText(n, id, out);
    if (id >= 0 && id < prop::tableSize && (Property::Flags(id) & propflag::group))
        return ComputedText(n, id, out, raw);
    if (Node::IsRoot(n) && RootNode::IsMember(id)) {
        if (!RootNode::GetText(n, id, out, raw)) return false;
        LocalizeFor(id, out);
        return true;
    }
    const Property* p = Node::Get(n, id);
    if (p == nullptr) return false;
    if (const auto* tp = dynamic_cast<const TextProperty*>(p)) {
        out = tp->Text();
        LocalizeFor(id, out);
        if (Property::Flags(id) & propflag::multiLine) {
            out.ReplaceText("\r", " ");
            out.ReplaceText("\t", " ");
            out.ReplaceText("\n", " ");
        }
        return true;
    }
    out.Clear();
    if (!p->WriteValue(out, 4, Node::BoardSize(n), kEncodingUTF8)) out.Clear();
    return true;
}

}  // namespace

bool Node::GetDisplayText(const Node* n, PropID id, String8& out, bool raw) {
    const bool found = StoredDisplayText(n, id, out, raw);
    // Texts are kept as read, also when they are not valid UTF-8; only what is shown is
    // repaired.
    out.ReplaceInvalidUTF8();
    return found;
}

void Node::SetFromText(Node* n, PropID id, int boardSize, const String8& text) {
    if (IsRoot(n) && RootNode::IsMember(id)) {
        RootNode::SetMemberText(n, text, id, kEncodingUTF8);
        return;
    }
    if (!IsRoot(n) && (Property::Flags(id) & propflag::root)) return;
    if (Property::Prototype(id) == nullptr) return;
    const bool user = (FlagsOf(n) & (kNodeUserChanged | kNodeLoaded)) != 0;
    Property* p = Property::Create(id, user ? Property::kUserFlag : 0);
    if (p == nullptr) return;
    if (auto* tp = dynamic_cast<TextProperty*>(p))
        tp->SetText(text);
    else
        p->ReadValue(text, 4, boardSize == 0 ? kMaxBoardSize : ClampBoardSize(boardSize),
                     kEncodingUTF8);
    Add(n, p);
}

void Node::SetTextProps(Node* n, const PropertyList& list) {
    for (PropertyIterator it(list); it; ++it) {
        const Property* p = *it;
        const PropID id = p->ID();
        if (const auto* tp = dynamic_cast<const TextProperty*>(p)) {
            SetText(n, id, tp->Text());
        } else if (IsRoot(n) && RootNode::IsNumericMember(id)) {
            // The list's number is taken: the callers build new roots from book data and
            // expect its values in the root.
            String8 value;
            if (p->WriteValue(value, 4, kMaxBoardSize, kEncodingUTF8))
                RootNode::SetMemberText(n, value, id, kEncodingUTF8);
        }
    }
}

const String8& Node::FigureText(const Node* n) {
    const auto* fg = dynamic_cast<const IntTextProperty*>(Get(n, prop::figure));
    return fg != nullptr ? fg->Text() : EmptyText();
}

int Node::FigureFlags(const Node* n) {
    const auto* fg = dynamic_cast<const IntTextProperty*>(Get(n, prop::figure));
    return fg != nullptr && fg->Number() != -1 ? fg->Number() : 0;
}

bool Node::LayoutFlags(const Node* n, bool& p, bool& c) {
    String8 la;
    if (GetText(n, prop::bookLayout, la)) {
        if (la.FindChar('P') >= 0 || la.FindChar('p') >= 0) {
            p = true;
            c = false;
        } else if (la.FindChar('C') >= 0 || la.FindChar('c') >= 0) {
            c = true;
            p = false;
        } else if (la.FindChar('N') >= 0 || la.FindChar('n') >= 0) {
            p = false;
            c = false;
        }
    }
    return p || c;
}

void Node::AppendComment(Node* n, const String8& text) {
    String8 comment;
    if (GetText(n, prop::comment, comment))
        comment.Append(text);
    else
        comment = text;
    SetText(n, prop::comment, comment);
}
