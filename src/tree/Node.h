// Game-tree nodes: the 64-bit node word in its three forms, the full and root records, and
// every operation that reads or changes the links of a tree.
//
// A node is named by the address of its node word (`Node*`). The word is one of:
// - a compact word (flags & 3 == 3): a move-only node without properties and without a next
//   sibling; its parent is the word just before it, and with kNodeCompactChild its first child
//   is the word just after it. A plain line of moves is a run of consecutive words.
// - a pointer word (bit 0 clear): the whole word is the address of the node's FullNode.
// - a full record (flags & 3 == 1): the first word of the node's own FullNode or RootNode.
// A tree has no parent pointers and no child arrays: each node knows its first child, and each
// child its next sibling or, when it is the last child, its parent (kNodeLinkIsSibling clear).
// Storage comes from the node pools (NodePool.h). No operation here recurses: every walk is a
// loop, so lines of any length are safe.
//
// Not thread-safe: creation, linking and deletion of nodes happen on one thread at a time.
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include "board/PointCode.h"
#include "foundation/String8.h"
#include "tree/PropertyIds.h"
#include "tree/PropertyList.h"

static_assert(std::endian::native == std::endian::little, "the node word keeps its flags low");

class BitBoard;
class List;
class PointSet;
class Property;
struct GoBoardParam;
struct PointTransform;
struct FullNode;
struct RootNode;
struct PropertyHandOver;

// The low 32 bits of a node word. Bits 22..31 carry nothing and are never read.
using NodeFlags = uint32_t;
constexpr NodeFlags kNodeFormA = 1u << 0;            // compact word or first word of a record
constexpr NodeFlags kNodeFormB = 1u << 1;            // compact word only
constexpr NodeFlags kNodeRoot = 1u << 2;             // root of its tree (RootNode only)
constexpr NodeFlags kNodeCompactChild = 1u << 3;     // compact: the next word is the first child
constexpr int kNodePointShift = 4;                   // bits 4..13: point code of the move
constexpr int kNodeColourShift = 14;                 // bits 14..15: colour of the move
constexpr NodeFlags kNodeMoveMask = 0xfffu << 4;     // point | colour << 10, shifted by 4
constexpr NodeFlags kNodeMark = 1u << 16;            // walk mark; clear between operations
constexpr NodeFlags kNodeCollectionGame = 1u << 17;  // belongs to a protected collection
constexpr NodeFlags kNodeUserChanged = 1u << 18;     // added or changed after loading
constexpr NodeFlags kNodeLoaded = 1u << 19;          // read from a file
constexpr NodeFlags kNodeLinkIsSibling = 1u << 20;   // record: link holds the next sibling

// Initial flags of the three forms: no move, no links, no marks.
constexpr NodeFlags kNewCompactFlags = 0x17d3;
constexpr NodeFlags kNewFullFlags = 0x17d1;
constexpr NodeFlags kNewRootFlags = 0x17d5;

// Direction codes of Node::Navigate.
enum NavigateCode : int {
    kNavParent = 0,
    kNavFirstChild = 1,
    kNavLastChild = 2,
    kNavPrevPreOrder = 3,
    kNavNextPreOrder = 4,
    kNavPrevBranchFirst = 5,
    kNavNextBranchFirst = 6,
    kNavPrevLineEnd = 7,
    kNavNextLineEnd = 8,
    kNavUpToVariation = 9,
    kNavDownToVariation = 10,
    kNavUpTen = 11,
    kNavDownTen = 12,
    kNavPrevSibling = 13,
    kNavNextSibling = 14,
    kNavBranchPoint = 15,
    kNavRoot = 16,
    kNavLineEnd = 17,
    kNavMainLineEnd = 18,
    kNavOtherVariation = 19,
    kNavDownToSibling = 20,
    kNavBackToMainLine = 21,
};

class Node {
  public:
    // Writes the word of a new node: 0x17d1 + 2 * compact + 4 * root, upper half clear.
    Node(bool compact, bool root)
        : m_flags(kNewFullFlags + (compact ? kNodeFormB : 0) + (root ? kNodeRoot : 0)) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // ---- Storage (NodeStorage.cpp) ----

    // Returns a new unlinked node: a compact word, a root record, or a full record.
    static Node* NewNode(bool compact, bool root);
    // Returns a new unlinked RootNode with the default game information.
    static Node* NewRoot();
    // Returns the node's record, first creating it when the node is a compact word; the
    // node keeps its address and its links. Every write of a link or property goes through it.
    static FullNode* ExpandToFull(Node* n);
    // Returns the record of a full record or pointer word; any other word fails the check
    // "GetFullNode" and is then used as it is.
    static FullNode* GetFullNode(Node* n);
    static const FullNode* GetFullNode(const Node* n);
    // The same for a root; a non-root fails the check "GetRootNode".
    static RootNode* GetRootNode(Node* n);
    static const RootNode* GetRootNode(const Node* n);
    // Returns the record without a check: the word itself when bit 0 is set, else the record
    // the pointer word holds.
    static FullNode* FullNodeOf(const Node* n);
    // True when a and b name the same node (a node address or the record of a pointer word).
    static bool SameNode(const Node* a, const Node* b);

    // ---- Links and structural queries (NodeLinks.cpp) ----

    // Returns the parent; null for a root and for an unlinked record.
    static Node* Parent(const Node* n);
    // Returns the first child; null when none.
    static Node* FirstChild(const Node* n);
    // Returns the next sibling; null for a last child, a compact word and a root.
    static Node* NextSibling(const Node* n);
    // True when n is a child other than the first.
    static bool HasPrevSibling(const Node* n);
    // Returns the previous sibling; null for a first child and a root.
    static Node* PrevSibling(const Node* n);
    // Returns the first child of n's parent; n itself for a root.
    static Node* FirstSibling(Node* n);
    // Returns the last node of the sibling chain that starts at n (n when it has no next).
    static Node* LastSibling(Node* n);
    // Returns the last child; null when none.
    static Node* LastChild(const Node* n);
    // Returns child k counted from 1: k < 2 the first, k beyond the count the last; null
    // without children.
    static Node* NthChild(const Node* n, int k);
    // Returns the number of children.
    static int NumChildren(const Node* n);
    // Returns the 0-based position among the parent's children; 0 for a root.
    static int SiblingIndex(const Node* n);
    // True when n has at least two children.
    static bool HasVariations(const Node* n);
    // Returns the root of n's tree (the topmost node reached when the tree has none).
    static Node* Root(Node* n);
    // True for a root.
    static bool IsRoot(const Node* n) { return (FlagsOf(n) & (kNodeFormA | kNodeRoot)) == 5; }
    // True when n and every ancestor is a first child; true for a root.
    static bool IsMainLine(const Node* n);
    // True when top is n or one of its ancestors.
    static bool IsInSubtreeOf(const Node* n, const Node* top);
    // Empties path and fills it with the root, then each ancestor of n downwards, then n.
    static void CollectPath(Node* n, List& path);
    // From the root down the first children: the node at which count moves have been passed
    // (passes and nodes without a move do not count).
    static Node* MainLineNodeAtMove(Node* n, int count);
    // True when a child carries the 12-bit coded move; the first such child goes to *out
    // when out is given. With throughEmpty the children of a child without a move are
    // searched (to any depth) before its next sibling.
    static bool FindChildWithMove(Node* n, int move, bool throughEmpty, Node** out);
    // True when the node has a move (a pass counts as a move).
    static bool IsMove(const Node* n) { return Point(n) != NullPoint; }
    // Sets out to the node's coded move: point | colour << 10 (point 381 without a move).
    static void GetMove(int& out, const Node* n) { out = int((FlagsOf(n) & kNodeMoveMask) >> 4); }
    // Returns the point of the node's move (381 without a move).
    static int Point(const Node* n) { return int((FlagsOf(n) >> kNodePointShift) & 0x3ff); }
    // Returns the deepest node that is an ancestor-or-self of both; null across trees.
    static Node* CommonAncestor(Node* a, Node* b);
    // stepsUp := nodes from `from` up to the common ancestor (excluded); down := the nodes
    // from below the ancestor down to `to`. Without a common ancestor stepsUp counts up to
    // and including from's root, and down starts at to's root.
    static void PathBetween(Node* from, Node* to, int& stepsUp, List& down);

    // ---- Creating, linking and deleting (NodeEdit.cpp) ----

    // Returns a new first child of node; the old first child becomes its next sibling. With
    // compactAllowed the node lives in the compact pool (a compact word when it can follow
    // node in memory). Takes the collection and user-changed marks of node.
    static Node* AddFirstChild(Node* node, bool compactAllowed);
    // Returns a new first child of node, which must have no children, carrying the coded move:
    // the node AddFirstChild(node, true) and SetMove(child, move, false) make, in one step
    // when it can follow node in memory (the readers' step for each plain move of a line).
    static Node* AddChildWithMove(Node* node, int move);
    // Returns a new last child of node.
    static Node* AppendChild(Node* node, bool compactAllowed);
    // Returns a new record placed directly after n among its siblings; null (nothing
    // changed) when n is a root, which has no siblings.
    static Node* AddSiblingAfter(Node* n);
    // Returns a new record that takes n's place and has n as its only child; null (nothing
    // changed) when n is a root.
    static Node* InsertAbove(Node* n);
    // Links the unlinked chain that starts at child as the last children of node.
    static void AppendNode(Node* child, Node* node);
    // Takes n out of its tree; its children take its place. n stays allocated. Nothing
    // happens to a node that is in no tree.
    static void Unlink(Node* n);
    // Removes n and frees its storage and properties; its children take its place. A node in
    // no tree (a root, a new or an unlinked node) loses its children with it, so no node is
    // left without a tree.
    static void Delete(Node* n);
    // Deletes every node below n.
    static void DeleteChildren(Node* n);
    // Deletes the whole tree that holds n.
    static void DeleteTree(Node* n);
    // Below n, deletes every later sibling (with its subtree) of each node of the first-child
    // line.
    static void DeleteVariations(Node* n);

    // ---- Reordering and moving a node's content (NodeReorder.cpp) ----
    // Each keeps the root's main-line move count (NM) up to date when the main line changes.

    // Makes n the first child of its parent; false (nothing changed) for a root, an unlinked
    // node or a node that already is the first child.
    static bool MakeFirstChild(Node* n);
    // Makes the line through n the main line, level by level from n upwards; with nearestOnly
    // only the nearest level at which n's line is not the first child. Stops below a level whose
    // first child is a collection game's main-line node: such a main line is never replaced.
    static void MakeMainLine(Node* n, bool nearestOnly);
    // Moves n among its siblings: k = 0 makes it the first child, k >= 1 places it directly
    // after the k-th child (counted from 1 before the move). k is clamped to 0..children, so
    // any k leaves a valid sibling chain. Nothing for a root.
    static void MoveToPosition(Node* n, int k);
    // Moves n's content (move, properties, game information, copied as the user's) into a new
    // node inserted above n's parent and deletes n, whose children take its place. Returns the
    // new node; n itself (nothing changed) when n or its parent is a root or n is unlinked.
    // n's address is no longer valid when another node is returned.
    static Node* MoveUp(Node* n);
    // Moves n's content into a new node below n's first child c (above c's first child, or as
    // c's new first child) and deletes n, so that c takes n's place. Returns the new node; n
    // itself (nothing changed) without children, for a root and for an unlinked node.
    static Node* MoveDown(Node* n);

    // ---- Copying, counting, moving properties (NodeCopy.cpp) ----

    // Returns a deep copy of top's subtree in new nodes (records below the top), each node's
    // content copied with CopyProps (flag byte 0), children in order. A game whose moves still
    // lie in its moves file is loaded first and the copy keeps no offset into that file; null
    // when those moves cannot be read. Loops: lines of any length are safe.
    static Node* CopyTree(Node* top);
    // Returns the number of nodes of n's subtree, n included. Sets NN to the size of its own
    // subtree on every node below n whose parent has variations; with storeAtTop n gets NN too
    // (even a root); without it n gets NN only when it is not a root and its parent has
    // variations.
    static int CountNodes(Node* n, bool storeAtTop);
    // Deletes NN from n and from every node below it.
    static void ClearNodeCounts(Node* n);
    // A move (21, 22, 23) or a root member is copied with CopyMoveOrMember: nothing is handed
    // over. Otherwise a clone of from's property id is added to `to`, or refused by it (a root
    // member number at a root, a root-only number elsewhere) and handed back to the caller.
    // Nothing when from has no such property.
    static PropertyHandOver CopyProp(Node* to, Node* from, PropID id);
    // As CopyProp, but a move or root member is then cleared on from, and a property is taken
    // out of from's list (no re-compaction of from) instead of cloned.
    static PropertyHandOver MoveProp(Node* to, Node* from, PropID id);
    // Fills what to's game information lacks from from (MergeRootInfo), then adds a clone of
    // every property of from with the flag byte; refused clones are deleted.
    static void CopyAllProps(Node* to, Node* from, uint8_t flagByte);

    // ---- Walks (NodeWalk.cpp) ----

    // Returns the node in direction code from n (table in NavigateCode); any other code: n.
    static Node* Navigate(Node* n, int code);
    // Tree order (a node, then its children's subtrees) with wrap-around at both ends.
    static Node* NextPreOrder(Node* n);
    static Node* PrevPreOrder(Node* n);
    // Branch-first order (alternatives of a move before its continuation), wrapping.
    static Node* NextBranchFirst(Node* n);
    static Node* PrevBranchFirst(Node* n);

    // ---- Searching by property (NodeFind.cpp) ----

    // A test of one piece of a node's information for FindInDirection: a root member (property
    // null, id the member) or a property of the list (id its number).
    using FindPredicate = bool (*)(const Node* node, PropID id, const Property* property,
                                   int argument);

    // The nearest of n and its ancestors that has id (Has, virtual ids included); the root,
    // untested, when none does.
    static Node* FindUp(Node* n, PropID id);
    static const Node* FindUpConst(const Node* n, PropID id);
    // From start itself, moving by direction code (3..6, which wrap), the first node that has
    // id with a text equal to text; null after a full round, or for another code.
    static Node* FindText(Node* start, PropID id, const String8& text, int code);
    // From the node after start in direction code (3..6), the first node that has id; for 156
    // (find text) the first whose root members or properties satisfy predicate. Start is
    // tested last. Null for id 0, another code, or when no node qualifies.
    static Node* FindInDirection(Node* start, int code, PropID id, FindPredicate predicate,
                                 int argument);
    // In tree order from the node after start, wrapping, the first node whose FG text contains
    // text in either case; start is tested last; null when none.
    static Node* FindFigure(Node* start, const String8& text);

    // ---- Iteration and paths (NodeIterator.cpp) ----

    // Returns the node after n in tree order within top's subtree; null after its last.
    static Node* NextInSubtree(Node* n, const Node* top);
    // Appends every node of top's subtree in tree order to list.
    static void CollectSubtree(Node* top, List& list);
    // out := the path text of n: "0", then "+n" runs of first children and "#k" children.
    static void PathText(const Node* n, String8& out);
    // Returns the node a path text names in the tree of any; null for a text that does not
    // start with "0" (or is longer and holds no step); a bad step stops at the node reached.
    static Node* FromPathText(Node* any, const String8& text);

    // ---- Property access (NodeProps.cpp, NodePropsWrite.cpp) ----
    // Reads never expand a node; writes expand a compact word first. At a root the game
    // information (RootNode::IsMember) is read and written in the root record, never in the
    // list. A property created here gets the user flag when the node is user-changed or loaded,
    // and adding a property with the user flag marks the node user-changed.

    // Whether the node has property id: groups and virtual ids answer from the node's shape
    // (0 always, 21 a move, 83/115 a root, 157 branch, ...); 22/23 a move of that colour.
    static bool Has(const Node* n, PropID id);
    // The first property of the list matching id; null when none. A root member at a root is
    // refused (check "Node::Get Root Member"); a tag id off a root answers the node's T when it
    // holds the tag.
    static Property* Get(const Node* n, PropID id);
    // Whether the node has a non-empty property list.
    static bool HasProps(const Node* n);
    // Whether a property matching id is in the list (no root members, no virtual ids).
    static bool HasProp(const Node* n, PropID id);
    // A root member's number, else the value of an IntProperty (or subclass); 0 when absent.
    static int GetInt(const Node* n, PropID id);
    // The same value into out; whether it is there.
    static bool GetIntIfPresent(const Node* n, PropID id, int& out);
    // Whether GetInt and bits have a bit in common.
    static bool TestIntBits(const Node* n, PropID id, int bits);
    // A root member's text, else the text of a text property or a figure; false, out
    // untouched, when absent. 172/173: the file name and path of the game's file.
    static bool GetText(const Node* n, PropID id, String8& out);
    // A copy of a point-list property; false and an emptied list when absent.
    static bool GetList(const Node* n, PropID id, List& out);
    // The point list as a set; an empty set when absent.
    static bool GetPointSet(const Node* n, PropID id, PointSet& out);
    // The list of id on the nearest of n and its ancestors whose list is not empty.
    static void FindUpList(const Node* n, PropID id, List& out);
    // The node's list, expanding a compact word first.
    static PropertyList& PropList(Node* n);
    static PropertyList& PropListCopy(Node* n) { return PropList(n); }
    // Whether the root's game information or a property of the node holds text.
    static bool MatchProps(const Node* n, const String8& text, bool caseSensitive);

    // Takes over p: refused (p deleted) for a root member at a root and for a root-only number
    // elsewhere; otherwise added with the list's replacement rules. fresh: p was just made (see
    // PropertyList::Add).
    static void Add(Node* n, Property* p, bool fresh = false);
    // Sets a text property; an empty text removes it (and creates nothing). A tag id sets that
    // tag inside T (SetTagText).
    static void SetText(Node* n, PropID id, const String8& text);
    // Sets, replaces or (blank value) removes one tag inside the node's T.
    static void SetTagText(Node* n, PropID tag, const String8& value);
    // Sets an integer property or numeric root member; never deletes.
    static void SetInt(Node* n, PropID id, int value);
    static void SetIntCopy(Node* n, PropID id, int value) { SetInt(n, id, value); }
    // Sets a point list; an empty list removes an existing property but is stored when none
    // existed (an empty DD, VW, TB or TW means something).
    static void SetList(Node* n, PropID id, const List& points);
    static void SetPointSet(Node* n, PropID id, const PointSet& points);
    // Deletes the property (or root member) id; at a root a group id also clears the matching
    // members except SZ and FI. Whether anything was deleted.
    static bool DeleteProp(Node* n, PropID id);
    // Deletes one property object of the node; false when it is not in the list.
    static bool RemoveProp(Node* n, Property* p);
    // Deletes the given properties (Property pointers) of the node.
    static bool RemoveProps(Node* n, const List& properties);
    // Turns an expanded node back into its compact word when it no longer needs its record.
    static void Compact(Node* n);
    // Deletes every property with the user flag; whether there was any. No re-compaction.
    static bool DeleteUserProps(Node* n);
    // Clears the user-changed mark and every property's flag byte in n's subtree.
    static void ClearUserMarks(Node* n);

    // ---- Game information at the root (RootInfo.cpp) ----

    // Winner colour of the root's RE (0, 1, 2); score the margin, byResign a resignation win.
    static int GetResult(const Node* root, double& score, bool& byResign);
    // Whether the game's moves still wait in a game-library moves file (FO above 0).
    static bool MovesNotLoaded(const Node* n);
    // Moves from the root along n's line continued by first children; passes at the end of
    // the line are not counted.
    static int MainLineLength(const Node* n);
    // Counts a line's moves from its first node down, as MainLineLength does: passes count
    // only when a move follows them.
    class LineMoveCount {
      public:
        void Add(int point) {
            if (point == NullPoint) return;
            if (point == PassPoint) {
                ++m_passes;
            } else {
                m_count += m_passes + 1;
                m_passes = 0;
            }
        }
        int Count() const { return m_count; }

      private:
        int m_count = 0;
        int m_passes = 0;  // passes since the last other move
    };
    // Recounts the root's NM (moves loaded only); records the root as changed when it moves.
    static void UpdateMoveCount(Node* n);
    // The same with the main line's length already counted (as MainLineLength counts it), for
    // a reader that counts the line while it builds the tree.
    static void UpdateMoveCount(Node* n, int mainLineLength);
    // Adds delta to NM, or counts it when not counted yet; records the root as changed.
    static void AddToMoveCount(Node* n, int delta);
    // Records n as changed: the root's lastChanged becomes n or its common ancestor with n.
    static void MarkChanged(Node* n);
    static Node* LastChanged(Node* n);
    static void ClearLastChanged(Node* n);
    // Sets mark bits of n's word: only kNodeCollectionGame, kNodeUserChanged and kNodeLoaded,
    // which readers and editors set; the form, link and move bits are the tree's own.
    static void AddMarks(Node* n, NodeFlags marks);
    // Clears mark bits of n's word; the same bits as AddMarks.
    static void RemoveMarks(Node* n, NodeFlags marks);
    // This program keeps no packed move buffer in a root: always null.
    static void* MoveBuffer(Node*) { return nullptr; }
    static void* MoveBufferForWrite(Node*) { return nullptr; }

    // ---- Moves, colour to play, copying information (NodeMoves.cpp) ----

    // Writes the coded move (point | colour << 10); with keepCount on the main line the root's
    // move count follows. Inline: readers set the move of every node they make.
    static void SetMove(Node* n, int move, bool keepCount);
    // The colour to play at n: PL, else the other colour than n's move (not a resignation),
    // else the colour of the first child's move, else the same asked of the parent; 1 at the top.
    static int ToPlay(const Node* n);
    // The board size of n's game, always 2..19: SZ, with 0 read as 19 and sizes the board
    // cannot hold brought into range (BoardSizeFits tells the user about those).
    static int BoardSize(const Node* n);
    // Whether the game's SZ fits the board (0 or 1..19); otherwise posts an alert saying the
    // game is shown on a board of BoardSize lines, and answers false.
    static bool BoardSizeFits(const Node* n);
    // Appends the points of text as a line of alternating moves below n; the last node added.
    static Node* AppendMovesFromText(Node* n, const String8& text);
    // 21 clears the move, 22/23 only a move of that colour; another number clears that root
    // member at a root.
    static void ClearMoveOrMember(Node* n, PropID id);
    // Clears the move and, at a root, every game-information member.
    static void ClearMoveAndRootInfo(Node* n);
    // Copies the move (21, 22, 23) or a root member of target; false when the caller must
    // copy id as a property.
    static bool CopyMoveOrMember(Node* target, const Node* source, PropID id);
    // The move, the collection mark and (at a root target) the game information of source.
    static void CopyMoveAndRootInfo(Node* target, const Node* source);
    // Fills target's game information from what source has.
    static void MergeRootInfo(Node* target, const Node* source);
    // Move, game information and clones of every property (with flagByte) of source.
    static void CopyProps(Node* target, const Node* source, uint8_t flagByte);
    // A move with at most a single TE or BM of degree 1 besides.
    static bool IsPlainMove(Node* n);
    static bool HasGoodMoveMark(Node* n);
    static bool HasBadMoveMark(Node* n);
    // The highest node from n up towards ancestor that starts a variation.
    static Node* VariationStart(Node* n, const Node* ancestor);
    // The nearest proper ancestor with several children; null when none.
    static Node* BranchAbove(Node* n);
    // Down the first children from n's first child, the first node with several children.
    static Node* BranchBelow(Node* n);

    // ---- Display texts (NodeDisplayText.cpp) ----

    // One line of text for property or column id (raw: player names with all variants), always
    // valid UTF-8: a byte of a text kept as read that is not shows as U+FFFD.
    static bool GetDisplayText(const Node* n, PropID id, String8& out, bool raw);
    // Sets property id from the text of an SGF value.
    static void SetFromText(Node* n, PropID id, int boardSize, const String8& text);
    // Sets each text property of list on n (numeric root members are re-read, see .cpp).
    static void SetTextProps(Node* n, const PropertyList& list);
    // FG's title (the shared empty text without FG) and its number (0 without FG).
    static const String8& FigureText(const Node* n);
    static int FigureFlags(const Node* n);
    // Reads LA: 'P' sets p, else 'C' sets c, else 'N' clears both; whether p or c is set.
    static bool LayoutFlags(const Node* n, bool& p, bool& c);
    // Appends text to the comment C, or sets C.
    static void AppendComment(Node* n, const String8& text);

    // ---- Game-information helpers (GameInfo.cpp, GameOrder.cpp) ----

    // The display text of the game's result ("^ wins by # points" filled in); false, out
    // empty, when the result names no winner.
    static bool ResultText(Node* any, String8& out);
    // Bit 0 when the root's PB contains text, bit 1 when PW does (ASCII case ignored).
    static int PlayersMatching(Node* any, const String8& text);
    // PlayersMatching with the name of the program's own engine.
    static int EnginePlayers(Node* any);
    // The year from DT, else from GN: a first digit run of 4, or of 3 ending the text; else 0.
    static int GameYear(Node* any);
    // DT as "YYYY-MM-DD" (month or day 00 when unknown); false without a readable year.
    static bool GetSortDate(Node* root, String8& out);
    // id, except DT (120) for a game without a date: GN (116).
    static int DateOrNameId(Node* any, int id);
    // The level of the player of colour from BR or WR: -n for n kyu, n for an amateur n dan,
    // 7..9 for professional dan ranks; 0 (7 with assumePro) when unknown.
    static int PlayerLevel(Node* any, int colour, bool assumePro);
    // CH plus 3 times HO.
    static int MarkLevel(const Node* n);
    // Order of two games by column id: games without a value first when ascending.
    static int CompareGames(Node* a, Node* b, int id, bool ascending, int detail);
    static int CompareGamesRoot(Node* a, Node* b, int idA, int idB, bool ascending);
    // By each key in turn (|key| the column, key > 0 ascending); 0 when all are equal.
    static int CompareBySortKeys(Node* a, Node* b, const List& keys);
    // Whether the node's game information (at a root, GN excepted) or a property has a byte
    // above 127; over a whole subtree.
    static bool HasNonAscii(const Node* n);
    static bool TreeHasNonAscii(Node* top);
    // Whether the node's game information (at a root, GN included) or a property holds text
    // that is not valid UTF-8 (kept as read); over a whole subtree.
    static bool HasInvalidText(const Node* n);
    static bool TreeHasInvalidText(const Node* top);

    // ---- Board operations on game trees (NodeBoardOps.cpp, NodeHandicap.cpp, NodeReplay.cpp) ----

    // Maps the point of the node's move through t (colour kept); a move without a board point
    // (pass and the other codes from 381) and a node without a move stay as they are, and so
    // does a point whose image would leave 1..379.
    static void TransformMove(Node* n, const PointTransform& t);
    // Maps the move and the points of every property of the node.
    static void TransformNode(Node* n, const PointTransform& t);
    // TransformNode on every node of top's subtree. Refused (false, nothing changed) when t
    // does not map the board of the game's size onto itself (IsBoardSymmetry).
    static bool TransformTree(Node* top, const PointTransform& t);
    // Exchanges black and white in the node's move; nothing without a move or without a colour.
    static void SwapMoveColor(Node* n);
    // Exchanges the colours of one node: its move, every property, and at a root the komi; a
    // root without moves below it first gets PL black, so that White is to play afterwards.
    static void SwapColors(Node* n);
    // SwapColors on every node of top's subtree.
    static void SwapColorsInTree(Node* top);
    // out := the handicap points of count stones on a board of the size, in placing order
    // (centre first for odd counts from 5). Points off the board or met a second time are
    // left out; counts beyond the table add nothing more. Empty for a size outside 2..19.
    static void HandicapPoints(int size, int count, List& out);
    // Places count handicap stones as the root's AB and sets PL to white; a count below 2 (or
    // a board without a handicap point for it) deletes AB and PL instead. The new properties
    // are the user's, and mark the root, when the root is loaded or user-changed. Refused (false,
    // nothing changed) for a non-root or a size outside 2..19.
    static bool SetHandicapStones(Node* root, int size, int count);
    // Writes a new game's parameters into a root: SZ, KM, HA with its stones and rules, and the
    // markup style when option SaveMarkup asks for it. Refused (false, nothing changed) for a
    // non-root, a size outside 2..19, a handicap outside 0..127 or a komi that is not finite
    // or does not fit the root's komi.
    static bool SetupGame(Node* root, const GoBoardParam& param);
    // board := the position at n: the board is emptied for the game's size (ko point cleared,
    // Black to play), then every node from the root down to n is executed. False for null.
    static bool SetupBoard(Node* n, BitBoard& board);
    // Plays the node's move when it is a pass-like code or a point empty on the board, then
    // applies its setup. Captured points go to captured[(*count)++] when captured is given.
    // Whether the move was played; false also for a node without a move.
    static bool ExecuteOnBitBoard(Node* n, BitBoard& board, int* captured = nullptr,
                                  int* count = nullptr);
    // The same, adding the captured points to captured.
    static bool ExecuteOnBitBoardWithCaptures(Node* n, BitBoard& board, PointSet& captured);
    // Applies AB, AW, AE and PL of the node in list order; other properties are ignored.
    static void ApplySetupToBoard(Node* n, BitBoard& board);
    // The colour of the node's move; without one, 1 at a root, else the parent's colour to play.
    static int MoveColor(const Node* n);
    // The number of the move at n counted from the root. skipTrailingPass: passes at the end
    // of the path count only once a real move is met above them. useMN: an MN value v on the
    // path numbers its node's move (or the first move below it) v.
    static int MoveNumber(const Node* n, bool skipTrailingPass, bool useMN);
    // Replays the coupons taken by the passes from the root down to n: score is the net
    // coupon score, lastValue the worth before the last take (both 0 without takes). False
    // when the root has no EG or a take is refused.
    static bool CouponScore(Node* n, int& lastValue, int& score);

    // ---- Tree flags and moves read on demand (NodeUserFlags.cpp) ----

    // Marks every node of top's subtree as read from a file of the application.
    static void MarkLoaded(Node* top);
    // Gives the root of any's tree the user-changed mark when some node of the tree has it.
    static void UpdateUserFlag(Node* any);
    // Deletes, in tree order, every node of top's subtree that is no root, is user-changed, and
    // is not a collection game's main-line node; the children of a deleted node take its place.
    // Whether anything was deleted.
    static bool DeleteUserNodes(Node* top);
    // Clears the collection mark on every node of top's subtree.
    static void ClearCollectionInTree(Node* top);
    // Reads the moves of a game whose moves still lie in its file (FO above 0) through the file
    // store into its root; afterwards FO is negated unless preview. False, the game left as it
    // was, when there is nothing to read, no file store, the read fails, or the store answers
    // with a tree of its own instead of this root (that tree is deleted).
    static bool LoadMoves(Node* any, bool preview);
    // LoadMoves with a reader of one's own in place of the file store's (many games of one
    // file read through one open stream); the reader has the file store's readGame contract.
    using MovesReader = std::function<Node*(int fileIndex, int offset, Node* root, bool preview)>;
    static bool LoadMovesWith(Node* any, bool preview, const MovesReader& reader);

    // ---- Raw word access ----

    // Returns the flags of the node: of its compact word or of its record.
    static NodeFlags FlagsOf(const Node* n);
    // Returns the flags written in this word itself.
    NodeFlags OwnFlags() const { return m_flags; }
    // True when this word is a compact word.
    bool IsCompactWord() const { return (m_flags & 3) == 3; }
    // True when this word is a pointer word (possibly cleared to 0).
    bool IsPointerWord() const { return (m_flags & kNodeFormA) == 0; }
    // Returns the whole 64-bit word.
    uint64_t Word() const {
        uint64_t w;
        std::memcpy(&w, this, sizeof w);
        return w;
    }

  protected:
    friend class NodePool;
    friend struct NodeAccess;
    friend struct NodeMarks;

    // Returns the flags word that holds n's links and marks, for writing.
    static NodeFlags& MutableFlags(Node* n);
    // SetMove's part for keepCount: n's move changed from old to move; on the main line the
    // root's move count follows. (NodeMoves.cpp)
    static void FollowMoveChange(Node* n, int old, int move);
    // Stores a whole 64-bit word (a pointer word's record address, or 0).
    void SetWord(uint64_t w) { std::memcpy(static_cast<void*>(this), &w, sizeof w); }

    NodeFlags m_flags;  // form bits, root, compact child, move, marks (table above)
    // Upper half: part of the record address in a pointer word. In a compact word (whose node
    // lives in the low half only) kUnlinkedWord marks a word that is in no tree, so that it
    // never takes the word before it for its parent; 0 for a linked compact word.
    uint32_t m_high = 0;
    static constexpr uint32_t kUnlinkedWord = 1;
};
static_assert(sizeof(Node) == 8, "a node word is 64 bits");

// What CopyProp and MoveProp did with a property: added to the target's list (which owns it),
// or refused by the target and handed back (the caller owns it). Both empty when nothing was
// handed over. Using it needs tree/Property.h.
struct PropertyHandOver {
    Property* added = nullptr;           // now in the target's list; owned by it
    std::unique_ptr<Property> refused;   // refused by the target; owned by the caller
};

// The record of a node that needs links or properties.
struct FullNode : Node {
    // A record with no move, null links and no properties.
    explicit FullNode(bool root) : Node(false, root) {}

    Node* firstChild = nullptr;  // first child; null without children
    Node* link = nullptr;  // next sibling with kNodeLinkIsSibling, else the parent; null at a root
    PropertyList props;    // the node's properties; empty list = null handle
};
static_assert(sizeof(FullNode) == 32, "records are four words");
static_assert(alignof(FullNode) >= 8,
              "a record address keeps bits 0 and 1 of a pointer word clear");

// The record of a root: a FullNode followed by the game information.
struct RootNode : FullNode {
    static constexpr int kNumStringIndices = 15;
    static constexpr uint64_t kDefaultGameInfo = 0x0fffffff1fff0013ull;

    // A root with the default game information: size 19, no handicap, move count not counted.
    RootNode() : FullNode(true) {}

    // ---- Game-information members (RootInfo.cpp, RootInfoText.cpp) ----
    // Every operation takes a root; on another node a read fails the check "GetRootNode
    // const" and answers 0, false or nothing, a write fails "GetRootNode" and changes nothing.

    // The 24 stored members (FF SZ GM AP CA FI T GN EV RO DT PC PB PW RE US CP BR WR RU HA KM
    // NM FO), the virtual 145 146 164 165 167 170 171, and every tag id from 260.
    static bool IsMember(PropID id);
    // FF SZ GM FI HA KM NM FO.
    static bool IsNumericMember(PropID id);
    // The 15 texts kept as string-store indices (every text member but GN).
    static bool IsStringMember(PropID id);
    // A numeric member (NM counted first when not counted); 0 for other numbers.
    static int GetInt(const Node* root, PropID id);
    // Stores a numeric member cut to its field width; NM saturates at 2047 instead, so that a
    // long game never reads as "not counted".
    static void SetInt(Node* root, PropID id, int value);
    // The text form of a member (raw: player names with all their language variants).
    static bool GetText(const Node* root, PropID id, String8& out, bool raw);
    // Stores GN, or interns a text member (a blank text as the empty entry).
    static void SetText(Node* root, PropID id, const String8& text);
    // Stores GN as a name the program gave the game to show it (from its file's name): it is
    // not written to a file unless GN is set again.
    static void SetShownGameName(Node* root, const String8& name);
    // Sets a member from an SGF value text in encoding.
    static void SetMemberText(Node* root, const String8& text, PropID id, int encoding);
    // Resets a member to its cleared value; 167 clears RE.
    static void DeleteMember(Node* root, PropID id);
    // Whether the member is present (NM always).
    static bool HasMember(const Node* root, PropID id);
    // The member's SGF value text; false when the member is not written.
    static bool WriteMember(const Node* root, PropID id, String8& out, int fileFormat,
                            int boardSize, int encoding);
    // The string-store index of a text member; 0 for other numbers.
    static int StringIndex(const Node* root, PropID id);
    static int StringIndexOf(const Node* root, PropID id) { return StringIndex(root, id); }
    static void SetStringIndex(Node* root, PropID id, int index);
    // GN, or a text member's stored entry with all its variants; empty for other numbers.
    static String8 GetString(const Node* root, PropID id);
    // Whether a stored text (any variant) of PB PW T DT EV RO PC RU RE BR WR US, or GN,
    // contains text.
    static bool MatchText(const Node* root, const String8& text, bool caseSensitive);
    // Order of two roots by member id for a sort column.
    static int CompareMember(const Node* a, const Node* b, PropID id, bool ascending, int column);
    static int CompareMemberPair(const Node* a, const Node* b, PropID idA, PropID idB,
                                 bool ascending);
    // Sets, replaces or (empty value) removes a tag inside T.
    static void SetTag(Node* root, PropID tag, const String8& value);
    static void SetLastChanged(Node* root, Node* n);
    static Node* LastChangedNode(const Node* root);
    // Whether DT begins "YYYY-MM-DD" not followed by another digit.
    static bool HasIsoDate(const Node* root);
    // Whether one of the 15 stored texts id has a byte above 127.
    static bool MemberHasNonAscii(const Node* root, PropID id);
    // komi := -komi; a non-root fails the check "GetRootNode" and is left alone.
    static void NegateKomi(Node* root);

    uint64_t gameInfo = kDefaultGameInfo;  // packed board size, handicap, move count, kind, file
    int32_t fileOffset = 0;                // low 28 bits: signed file offset; top 4 bits unused
    Node* lastChanged = nullptr;           // the node changed last; null when none
    String8 gameName;                      // name of the game
    int32_t stringIndex[kNumStringIndices] = {};  // indices into the global string store
    int32_t komi = 0;                             // komi in sixteenths of a point
    bool komiGiven = false;                       // komi was read or set (KM[0] included)
    bool gameNameShownOnly = false;  // gameName was given by the program to show: not written
};

inline FullNode* Node::FullNodeOf(const Node* n) {
    if (n->m_flags & kNodeFormA) return const_cast<FullNode*>(static_cast<const FullNode*>(n));
    return reinterpret_cast<FullNode*>(n->Word());
}

inline NodeFlags Node::FlagsOf(const Node* n) {
    return (n->m_flags & kNodeFormA) ? n->m_flags : FullNodeOf(n)->m_flags;
}

inline NodeFlags& Node::MutableFlags(Node* n) {
    return (n->m_flags & kNodeFormA) ? n->m_flags : static_cast<Node*>(FullNodeOf(n))->m_flags;
}

inline void Node::SetMove(Node* n, int move, bool keepCount) {
    NodeFlags& flags = MutableFlags(n);
    const int old = int((flags & kNodeMoveMask) >> kNodePointShift);
    flags = (flags & ~kNodeMoveMask) | (NodeFlags(move & 0xfff) << kNodePointShift);
    if (keepCount) FollowMoveChange(n, old, move);
}

inline void Node::AddMarks(Node* n, NodeFlags marks) {
    assert((marks & ~(kNodeCollectionGame | kNodeUserChanged | kNodeLoaded)) == 0);
    MutableFlags(n) |= marks;
}

inline void Node::RemoveMarks(Node* n, NodeFlags marks) {
    assert((marks & ~(kNodeCollectionGame | kNodeUserChanged | kNodeLoaded)) == 0);
    MutableFlags(n) &= ~marks;
}

// Holds a new root; destroying it deletes the whole tree of the node it refers to.
class RootHolder {
  public:
    RootHolder() : m_root(Node::NewRoot()) {}
    ~RootHolder() { Node::DeleteTree(m_root); }
    RootHolder(const RootHolder&) = delete;
    RootHolder& operator=(const RootHolder&) = delete;

    Node* root() const { return m_root; }

  private:
    Node* m_root;  // a node of the held tree; never null
};

// Steps over the 24 stored game-information members in the order the SGF writer writes them.
class RootMemberIterator {
  public:
    static constexpr int kCount = 24;
    bool More() const { return m_index < kCount; }
    PropID Id() const;
    void Next() { ++m_index; }
    int Index() const { return m_index; }

  private:
    int m_index = 0;  // 0..24
};
