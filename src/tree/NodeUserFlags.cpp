// The marks that keep a user's additions to a read-only game apart, restoring such a game,
// and reading a game's moves from its file when they are first needed.
#include "foundation/List.h"
#include "tree/GameFileHooks.h"
#include "tree/Node.h"
#include "tree/NodeIterator.h"

void Node::MarkLoaded(Node* top) {
    if (top == nullptr) return;
    ForEachInSubtree(top, [](Node* n) { AddMarks(n, kNodeLoaded); });
}

void Node::ClearCollectionInTree(Node* top) {
    if (top == nullptr) return;
    ForEachInSubtree(top, [](Node* n) { RemoveMarks(n, kNodeCollectionGame); });
}

void Node::UpdateUserFlag(Node* any) {
    if (any == nullptr) return;
    Node* root = Root(any);
    if (FlagsOf(root) & kNodeUserChanged) return;
    NodeIterator it(root, false);
    Node* n = nullptr;
    // Stops at the first user-changed node: a large game need not be walked to its end.
    while (it.Next(&n)) {
        if (FlagsOf(n) & kNodeUserChanged) {
            AddMarks(root, kNodeUserChanged);
            return;
        }
    }
}

bool Node::DeleteUserNodes(Node* top) {
    if (top == nullptr) return false;
    ListOf<Node> doomed;
    ForEachInSubtree(top, [&](Node* n) {
        const NodeFlags flags = FlagsOf(n);
        if (IsRoot(n) || !(flags & kNodeUserChanged)) return;
        if ((flags & kNodeCollectionGame) && IsMainLine(n)) return;
        doomed.Append(n);
    });
    // Collected first: deleting while walking would relink the tree under the iterator.
    for (ListOf<Node>::Iterator it(doomed); it; ++it) Delete(*it);
    return !doomed.IsEmpty();
}

bool Node::LoadMoves(Node* any, bool preview) {
    const GameFileHooks& hooks = GetGameFileHooks();
    if (hooks.readGame == nullptr) return false;
    return LoadMovesWith(any, preview, hooks.readGame);
}

bool Node::LoadMovesWith(Node* any, bool preview, const MovesReader& reader) {
    if (any == nullptr || !reader) return false;
    Node* root = Root(any);
    if (!IsRoot(root)) return false;
    const int offset = RootNode::GetInt(root, prop::fileOffset);
    if (offset < 1) return false;
    Node* result = reader(RootNode::GetInt(root, prop::fileID), offset, root, preview);
    if (result == nullptr) return false;
    if (!SameNode(result, root)) {
        // The moves landed in a tree of their own, not in this game: marking the game as
        // loaded would hide them for good, so the game stays unloaded and may be read again.
        DeleteTree(result);
        return false;
    }
    if (!preview) RootNode::SetInt(root, prop::fileOffset, -offset);
    return true;
}
