// Conversion between a game read (SgfTree) and the program's game tree (Node).
#include "game/SgfTreeNodes.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "board/PointCode.h"
#include "foundation/ProgressDialog.h"
#include "foundation/String8.h"
#include "game/GameFile.h"
#include "game/SgfRootMembers.h"
#include "game/SgfTree.h"
#include "game/String8FromView.h"
#include "tree/ListProperty.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/PropertyList.h"
#include "tree/ScalarProperty.h"
#include "tree/TextProperty.h"

namespace {

constexpr int kEncodingUTF8 = String8::kEncodingUTF8;
constexpr int kPassPoint = 382;
constexpr int kResignPoint = 385;

// The coded move (point | colour << 10) of the node rec; -1 when the node has none or it does
// not fit. On boards above 19, tt is a point, not a pass. Inline: asked for every node.
inline int MoveOfNode(const SgfTree::NodeRec& rec, int size, bool oversize) {
    const PropID id = rec.moveId;
    if (id == prop::none) return -1;
    const int colour = (id == prop::moveBlack || id == prop::rsgnBlack) ? 1 : 2;
    if (id == prop::rsgnBlack || id == prop::rsgnWhite) return kResignPoint | colour << 10;
    const std::string_view text = SgfTree::MoveText(rec);
    if (text.empty() || (IsTtLetters(text) && !oversize)) return kPassPoint | colour << 10;
    const int point = SgfLettersPoint(text, 0, size);
    return point == 0 ? -1 : point | colour << 10;
}

int RootInt(const SgfTree& game, const char* ident, int fallback) {
    const std::string value = game.FirstValue(0, ident);
    return value.empty() ? fallback : ToString8(value).ParseInt();
}

// A property of an unregistered identifier, as the reader makes them: the user flag set, and
// its values (the UTF-8 text of the game) escaped as in a file, in one allocation at most.
UnknownProperty* NewUnknown(std::string_view ident, int valueBytes) {
    return new UnknownProperty(ident, true, valueBytes);
}

// Property p of the game's node index as an unknown property, identifier and values as written.
std::unique_ptr<UnknownProperty> UnknownOf(const SgfTree& game, int p) {
    const int first = game.PropAt(p).firstValue;
    int64_t bytes = 0;
    for (int v = first; v != SgfTree::kNone; v = game.ValueAt(v).next)
        bytes += int64_t(game.Text(v).size()) + (v == first ? 0 : 2);
    std::unique_ptr<UnknownProperty> unknown(
        NewUnknown(game.Ident(p), int(std::min<int64_t>(bytes, String8::kMaxLength))));
    for (int v = first; v != SgfTree::kNone; v = game.ValueAt(v).next)
        unknown->AppendValue(game.Text(v));
    return unknown;
}

// Keeps property p of the game's node index on node as written (identifier and values): what
// its type cannot hold (points beyond 19 lines among them) is not dropped but written back.
void KeepAsWritten(const SgfTree& game, int p, Node* node) {
    Node::Add(node, UnknownOf(game, p).release());
}

// The same for a move whose point the board's codes cannot hold.
void KeepMoveAsWritten(const SgfTree& game, int index, Node* node) {
    const PropID id = game.MoveId(index);
    const std::string_view text = game.MoveText(index);
    std::unique_ptr<UnknownProperty> unknown(
        NewUnknown(id == prop::moveBlack ? "B" : "W", int(text.size())));
    unknown->AppendValue(text);
    Node::Add(node, unknown.release());
}

// Gives node the properties of the game's node index. A property with a value its type refuses
// (on a board above 19, every point the 19-line point codes cannot hold) is kept as written.
void CopyProps(const SgfTree& game, int index, Node* node, int fileFormat, int size) {
    const bool atRoot = index == 0;
    String8 scratch;
    String8 valueText;
    for (int p = game.NodeAt(index).firstProp; p != SgfTree::kNone; p = game.PropAt(p).next) {
        const SgfTree::PropRec& rec = game.PropAt(p);
        if (atRoot && RootNode::IsMember(rec.id)) {
            // A file offset belongs to the game library: read from a file it would make the
            // game look like a library game whose moves lie elsewhere, and no save could write it.
            if (rec.id == prop::fileOffset) continue;
            const int v = rec.firstValue;
            bool rectangular = false;
            const int square =
                rec.id == prop::size && v != SgfTree::kNone ? SquareOfSizeText(game.Text(v), &rectangular) : 0;
            if (rectangular) {
                // A rectangular board is shown on the square that holds it and kept as written.
                if (square >= 1 && square <= 52) RootNode::SetInt(node, prop::size, square);
                KeepAsWritten(game, p, node);
                continue;
            }
            const String8 text = v == SgfTree::kNone ? String8() : ToString8(game.Text(v));
            RootNode::SetMemberText(node, text, rec.id, kEncodingUTF8);
            continue;
        }
        if (rec.id == prop::unknown) {
            // An unregistered identifier keeps its values as written: nothing to check.
            std::unique_ptr<UnknownProperty> unknown = UnknownOf(game, p);
            Node::Add(node, unknown.get(), true);  // takes it over (frees it when refused)
            (void)unknown.release();
            continue;
        }
        if (Property::Prototype(rec.id) == nullptr) continue;
        Property* property = Property::Create(rec.id, 0);
        if (property == nullptr) continue;
        // Memory that runs out on the way frees the property not yet given to the node.
        try {
            bool ok = true;
            // A point list keeps the points it holds between its values (see ReadValueHeld).
            // The class goes by the number: Create makes the class of the number's prototype.
            auto* list =
                IsPointListKind(rec.id) ? static_cast<ListProperty*>(property) : nullptr;
            auto* text =
                IsPlainTextKind(rec.id) ? static_cast<TextProperty*>(property) : nullptr;
            PointSet held;
            for (int v = rec.firstValue; v != SgfTree::kNone; v = game.ValueAt(v).next) {
                // One buffer for every value: most values are a few bytes.
                const std::string_view value = game.Text(v);
                valueText.Clear();
                valueText.AppendBytes(value.data(), int(value.size()));
                if (text != nullptr) {
                    text->TakeUTF8Value(valueText);
                    continue;
                }
                ok = (list != nullptr
                          ? list->ReadValueHeld(valueText, fileFormat, size, held)
                          : property->ReadValue(valueText, fileFormat, size, kEncodingUTF8)) &&
                     ok;
            }
            if (rec.firstValue == SgfTree::kNone)
                ok = property->ReadValue(String8(), fileFormat, size, kEncodingUTF8);
            // A long value is not kept a second time while the property is checked and added.
            if (valueText.MaxLength() > int(SgfTree::kLongValue)) valueText.Reset();
            // A value its type cannot hold (a point off the board, a capture count that is no
            // point, a pair with one end missing) is not dropped: it is kept as written.
            if (!ok) {
                delete property;
                property = nullptr;
                KeepAsWritten(game, p, node);
                continue;
            }
            // A property that would write nothing (an empty AW) means nothing: it is not kept.
            // A text always writes itself (and may be long): it is not written to find out.
            if (!IsTextKind(rec.id) && !property->WriteValue(scratch, 4, size, kEncodingUTF8)) {
                delete property;
                property = nullptr;
                continue;
            }
            // Takes it over, refusing what this node cannot hold.
            Node::Add(node, property, true);
        } catch (...) {
            delete property;
            throw;
        }
    }
}

}  // namespace

const UnknownProperty* SizeKeptAsWritten(const Node* root) {
    if (!Node::HasProps(root)) return nullptr;
    for (PropertyIterator it(Node::FullNodeOf(root)->props); it; ++it) {
        const auto* unknown = dynamic_cast<const UnknownProperty*>(*it);
        if (unknown != nullptr && unknown->Identifier() == "SZ") return unknown;
    }
    return nullptr;
}

bool RectangularSides(const Node* root, int& columns, int& rows) {
    const UnknownProperty* size = SizeKeptAsWritten(root);
    if (size == nullptr) return false;
    const String8& text = size->Text();
    int c = 0;
    int r = 0;
    if (!SidesOfSizeText(std::string_view(text.Text(), size_t(text.Length())), c, r)) return false;
    columns = c;
    rows = r;
    return true;
}

namespace {

// SgfTreeToNode's work: root is set as soon as the root is made.
Node* SgfTreeToNodes(const SgfTree& game, bool collectionGame, Node*& root) {
    const int fileFormat = RootInt(game, "FF", 4);
    bool rectangular = false;
    const int square = SquareOfSizeText(game.FirstValue(0, "SZ"), &rectangular);
    int size = rectangular ? square : RootInt(game, "SZ", 19);
    const bool oversize = size > 19;
    if (size < 1 || size > 19) size = 19;
    // Pre-order walk along first children and next siblings, so the children keep their file
    // order: a node is made as the first child of the node made last (the walk has just come
    // down from it) or right after its previous sibling, which is the node the walk left last
    // at that level. The nodes passed on the way down that have a next sibling wait on a stack,
    // so the end of a line goes on at once at the nearest of them instead of climbing back node
    // by node. The stack is kept between games, as games of one file are alike.
    struct Waiting {
        int index;   // a node of the game with a next sibling not made yet
        Node* node;  // the node made for it
    };
    static thread_local std::vector<Waiting> waiting;
    waiting.clear();
    int index = 0;
    Node* previousSibling = nullptr;  // the node the next one follows as a sibling; or none
    Node* lastMade = nullptr;
    // The move count of the main line (the first children from the root), counted as
    // Node::MainLineLength counts it, on the way: the walk meets the main line first, in order.
    // Passes count only when a move follows them.
    Node::LineMoveCount mainLine;
    int nextOnMainLine = 0;
    while (index != SgfTree::kNone) {
        const SgfTree::NodeRec& rec = game.NodeAt(index);
        const int move = MoveOfNode(rec, size, oversize);
        // A first child with a move (most nodes) is made with its move in one step.
        const bool withMove = index != 0 && previousSibling == nullptr && move >= 0;
        Node* node = index == 0                   ? Node::NewRoot()
                     : withMove                   ? Node::AddChildWithMove(lastMade, move)
                     : previousSibling == nullptr ? Node::AddFirstChild(lastMade, true)
                                                  : Node::AddSiblingAfter(previousSibling);
        if (index == 0) root = node;
        lastMade = node;
        if (collectionGame) Node::AddMarks(node, kNodeCollectionGame);
        bool propsAdded = index == 0;
        if (move >= 0) {
            if (!withMove) Node::SetMove(node, move, false);
        } else if (game.MoveId(index) != prop::none) {
            KeepMoveAsWritten(game, index, node);
            propsAdded = true;
        }
        if (rec.firstProp != SgfTree::kNone) {
            CopyProps(game, index, node, fileFormat, size);
            propsAdded = true;
        }
        // Unregistered identifiers carry the user flag so that they reach the companion file
        // of a library file; adding them must not make the game look changed by the user
        // (nor, through the nodes appended below, the rest of the game). A node given only a
        // move has no such mark: its parent's was cleared before it was made.
        if (propsAdded) Node::RemoveMarks(node, kNodeUserChanged);
        if (index == nextOnMainLine) {
            // The node's point: its move's, or none (a move kept as written is no move).
            mainLine.Add(move >= 0 ? move & 0x3ff : NullPoint);
            nextOnMainLine = rec.firstChild;
        }
        previousSibling = nullptr;
        if (rec.firstChild != SgfTree::kNone) {
            if (rec.nextSibling != SgfTree::kNone) waiting.push_back({index, node});
            index = rec.firstChild;
            // Down the plain moves of a line (a move that fits, no properties, no next sibling,
            // a child below), most nodes of a game, with only the steps they need: the same as
            // the steps above take for such a node.
            for (;;) {
                const SgfTree::NodeRec& plain = game.NodeAt(index);
                if (plain.firstProp != SgfTree::kNone || plain.nextSibling != SgfTree::kNone ||
                    plain.firstChild == SgfTree::kNone)
                    break;
                const int plainMove = MoveOfNode(plain, size, oversize);
                if (plainMove < 0) break;
                lastMade = Node::AddChildWithMove(lastMade, plainMove);
                if (collectionGame) Node::AddMarks(lastMade, kNodeCollectionGame);
                if (index == nextOnMainLine) {
                    mainLine.Add(plainMove & 0x3ff);
                    nextOnMainLine = plain.firstChild;
                }
                index = plain.firstChild;
            }
            continue;
        }
        if (rec.nextSibling == SgfTree::kNone) {
            if (waiting.empty()) break;
            index = waiting.back().index;
            node = waiting.back().node;
            waiting.pop_back();
        }
        previousSibling = node;
        index = game.NodeAt(index).nextSibling;
    }
    Node::UpdateMoveCount(root, mainLine.Count());
    Node::ClearLastChanged(root);  // a game just read has no changes
    return root;
}

}  // namespace

Node* SgfTreeToNode(const SgfTree& game, bool collectionGame) {
    if (game.NumNodes() == 0) return nullptr;
    Node* root = nullptr;
    // Memory that runs out on the way frees the nodes made so far (the caller says why).
    try {
        return SgfTreeToNodes(game, collectionGame, root);
    } catch (...) {
        if (root != nullptr) Node::DeleteTree(root);
        throw;
    }
}

void SplitWrittenValues(const String8& written, std::vector<std::string>& values) {
    values.clear();
    values.emplace_back();
    const char* bytes = static_cast<const char*>(written);
    const int length = written.Length();
    for (int i = 0; i < length; ++i) {
        const char c = bytes[i];
        if (c == '\\' && i + 1 < length) {
            values.back().push_back(bytes[++i]);
        } else if (c == ']' && i + 1 < length && bytes[i + 1] == '[') {
            values.emplace_back();
            ++i;
        } else {
            values.back().push_back(c);
        }
    }
}

namespace {

void AddWritten(SgfTree& out, int node, PropID id, std::string_view ident, const String8& written) {
    std::vector<std::string> values;
    SplitWrittenValues(written, values);
    const int p = out.AddProp(node, id, ident);
    for (const std::string& value : values) out.AddValue(p, value);
}

// Writes node's move into the game's node index.
void CopyMoveOut(const Node* node, SgfTree& out, int index) {
    if (!Node::IsMove(node)) return;
    int move = 0;
    Node::GetMove(move, node);
    const int point = move & 0x3ff;
    const bool white = ((move >> 10) & 3) == 2;
    if (point == kResignPoint) {
        out.SetMove(index, white ? prop::rsgnWhite : prop::rsgnBlack, std::string_view());
        return;
    }
    const PropID id = white ? prop::moveWhite : prop::moveBlack;
    // A move elsewhere (tenuki) or a second pass has no spelling of its own in a file: it is
    // written as a pass, so the node keeps its move of that colour (letters from its code would
    // name no point and be dropped on reading).
    if (point == kPassPoint || IsSpecialPoint(point)) {
        out.SetMove(index, id, std::string_view());
        return;
    }
    const char letters[2] = {char('a' + (point - 1) % 20), char('a' + (point - 1) / 20)};
    out.SetMove(index, id, std::string_view(letters, 2));
}

// Whether root holds its size as written (a rectangular board, see CopyProps).
bool KeepsSizeAsWritten(const Node* root) {
    return SizeKeptAsWritten(root) != nullptr;
}

// A move kept as written (see KeepMoveAsWritten) goes back into the move of the node.
bool RestoreKeptMove(SgfTree& out, int index, const String8& ident, const String8& written) {
    if (out.MoveId(index) != prop::none || (ident != "B" && ident != "W")) return false;
    std::vector<std::string> values;
    SplitWrittenValues(written, values);
    if (values.size() != 1 || values[0].size() != 2) return false;
    out.SetMove(index, ident == "B" ? prop::moveBlack : prop::moveWhite, values[0]);
    return true;
}

// Copies node's game information and properties into the game's node index, their values as
// fileFormat writes them. With onlyChanges, of the game information only GN, and only
// properties the user added.
void CopyPropsOut(const Node* node, SgfTree& out, int index, int size, int fileFormat,
                  bool onlyChanges) {
    String8 written;
    if (index == 0) {
        for (int i = 0; i < RootMemberCount(); ++i) {
            const char* ident = RootMemberIdent(i);
            const PropID id = Property::IdFromChars(Property::IdFromText(String8(ident)));
            if (onlyChanges && id != prop::gameName) continue;
            // The move count and file offset belong to the game library, not to the file.
            if (id == prop::numMoves || id == prop::fileOffset) continue;
            // The tree's texts are UTF-8 whatever the file's charset was; the writer names the
            // charset when a text needs one.
            if (id == prop::encoding) continue;
            if (!RootNode::IsMember(id) || !RootNode::HasMember(node, id)) continue;
            // A rectangular board's size is kept as written: its square is not written.
            if (id == prop::size && KeepsSizeAsWritten(node)) continue;
            if (RootNode::WriteMember(node, id, written, fileFormat, size, kEncodingUTF8))
                AddWritten(out, 0, id, ident, written);
        }
    }
    if (!Node::HasProps(node)) return;
    for (PropertyIterator it(Node::FullNodeOf(node)->props); it; ++it) {
        const Property* p = *it;
        if (onlyChanges && !p->IsUserAdded()) continue;
        if (!p->WriteValue(written, fileFormat, size, kEncodingUTF8)) continue;
        String8 ident;
        if (const auto* unknown = dynamic_cast<const UnknownProperty*>(p)) {
            ident = unknown->Identifier();
        } else {
            // The flat form keeps the current identifier (SQ); the writer names it for the
            // format it writes.
            Property::AppendChars(Property::IdText(p->ID(), 4), ident);
        }
        if (ident.IsEmpty()) continue;
        if (p->ID() == prop::unknown && RestoreKeptMove(out, index, ident, written)) continue;
        AddWritten(out, index, p->ID(),
                   std::string_view(static_cast<const char*>(ident), size_t(ident.Length())),
                   written);
    }
}

// n, or the first of its next siblings that may be saved; null when none may.
const Node* SavedFrom(const Node* n) {
    while (n != nullptr && Node::HasProp(n, prop::dontSave)) n = Node::NextSibling(n);
    return n;
}

bool IsUserChanged(const Node* n) {
    return (Node::FlagsOf(n) & kNodeUserChanged) != 0;
}

// A variation whose whole line (n and its first children down) is unchanged and unbranched:
// the only-changes mode writes it as one empty node, so that the variations keep their places.
bool IsUnchangedLine(const Node* n) {
    if (Node::Parent(n) == nullptr || Node::NumChildren(Node::Parent(n)) < 2) return false;
    if (IsUserChanged(n)) return false;
    for (const Node* at = Node::FirstChild(n); at != nullptr; at = Node::FirstChild(at)) {
        if (IsUserChanged(at) || Node::NextSibling(at) != nullptr) return false;
    }
    return true;
}

}  // namespace

void NodeToSgfTree(const Node* root, SgfTree& out, bool onlyChanges, int fileFormat) {
    out.Clear();
    if (SavedFrom(root) != root) return;  // a game marked not to be saved
    const int size = Node::BoardSize(root);
    // Pre-order walk; path holds the index in out of every ancestor of node. Nodes marked not
    // to be saved are passed over with everything below them.
    const Node* node = root;
    std::vector<int> path;
    while (true) {
        const int index = out.AddNode(path.empty() ? SgfTree::kNone : path.back());
        const bool collapsed = onlyChanges && IsUnchangedLine(node);
        if (!collapsed) {
            if (!onlyChanges || IsUserChanged(node)) CopyMoveOut(node, out, index);
            CopyPropsOut(node, out, index, size, fileFormat, onlyChanges);
        }
        const Node* child = collapsed ? nullptr : SavedFrom(Node::FirstChild(node));
        if (child != nullptr) {
            path.push_back(index);
            node = child;
            continue;
        }
        while (node != root && SavedFrom(Node::NextSibling(node)) == nullptr) {
            node = Node::Parent(node);
            path.pop_back();
        }
        if (node == root) break;
        node = SavedFrom(Node::NextSibling(node));
    }
}

bool GameFile::ReadGames(std::vector<Node*>& roots, bool& oldMarkup, String8* textBefore,
                         bool rearmWarning, ProgressDialog* progress) {
    roots.clear();
    return ReadGames([&roots](Node* root) { roots.push_back(root); }, oldMarkup, textBefore,
                     rearmWarning, progress);
}

bool GameFile::ReadGames(const std::function<void(Node* root)>& take, bool& oldMarkup,
                         String8* textBefore, bool rearmWarning, ProgressDialog* progress) {
    // Game by game through one flat record, which keeps its room: each game's tree is built
    // while the record is still in the cache, and only the trees stay.
    // A file read in place gives back the pages of the games read, a few megabytes at a time,
    // so a caller that keeps little of each game does not hold the whole file meanwhile (a
    // stream not mapped, or read from a copy, has nothing to give back there).
    constexpr size_t kDropStep = size_t(4) << 20;
    if (!BeginReading(oldMarkup, rearmWarning, progress)) return false;
    SgfTree game;
    bool any = false;
    size_t droppedBefore = 0;
    while (ReadNextGame(game, oldMarkup, textBefore)) {
        textBefore = nullptr;
        // The game's text is in its record now: the pages read go back before its tree is
        // made, so that a game of one huge value is not held three times over.
        if (m_pos >= droppedBefore + kDropStep) {
            m_stream.DropMappedBefore(m_pos);
            droppedBefore = m_pos;
        }
        if (Node* root = SgfTreeToNode(game, m_stream.HasHeaderLine())) {
            any = true;
            take(root);
        }
        if (progress != nullptr) progress->ItemDone();
        if (m_stream.IsCancelled()) break;
    }
    EndReading();
    return any;
}

Node* GameFile::ReadRootAtOffset(int64_t offset) {
    SgfTree game;
    return ReadGameAtOffset(offset, game) ? SgfTreeToNode(game, m_stream.HasHeaderLine()) : nullptr;
}
