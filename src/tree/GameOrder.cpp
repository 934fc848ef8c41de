// The order of two games by a column of the games list.
#include "foundation/List.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

// The order of two games when one or neither has the value: games without it first when
// ascending. Sets decided when the answer is final.
int PresenceOrder(bool hasA, bool hasB, bool ascending, bool& decided) {
    decided = hasA != hasB;
    if (!decided) return 0;
    const int order = hasA ? 1 : -1;
    return ascending ? order : -order;
}

// Both games have the value: the root record's order for a member, else the properties'.
int ValueOrder(Node* a, Node* b, PropID idA, PropID idB, bool ascending, int detail) {
    if (Node::IsRoot(a) && RootNode::IsMember(idA)) {
        return idA == idB ? RootNode::CompareMember(a, b, idA, ascending, detail)
                          : RootNode::CompareMemberPair(a, b, idA, idB, ascending);
    }
    const Property* pa = Node::Get(a, idA);
    const Property* pb = Node::Get(b, idB);
    if (pa == nullptr || pb == nullptr) return 0;
    return pa->Compare(*pb, ascending, detail);
}

}  // namespace

int Node::CompareGames(Node* a, Node* b, int id, bool ascending, int detail) {
    const PropID key = id == prop::score ? prop::result : id;
    if (id == prop::score)
        detail = prop::score;
    else if (key >= prop::firstTag && detail == 0)
        detail = key;
    const bool hasA = Has(a, key);
    const bool hasB = Has(b, key);
    bool decided = false;
    const int order = PresenceOrder(hasA, hasB, ascending, decided);
    if (decided) return order;
    if (!hasA) {
        if (id != prop::number) return 0;
        const int la = MarkLevel(a), lb = MarkLevel(b);
        const int levels = (la > lb) - (la < lb);
        return ascending ? levels : -levels;
    }
    return ValueOrder(a, b, key, key, ascending, detail);
}

int Node::CompareGamesRoot(Node* a, Node* b, int idA, int idB, bool ascending) {
    const bool hasA = Has(a, idA);
    const bool hasB = Has(b, idB);
    bool decided = false;
    const int order = PresenceOrder(hasA, hasB, ascending, decided);
    if (decided || !hasA) return order;
    return ValueOrder(a, b, idA, idB, ascending, 0);
}

int Node::CompareBySortKeys(Node* a, Node* b, const List& keys) {
    for (ListIterator it(keys); it; ++it) {
        const int key = int(*it);
        const int order = CompareGames(a, b, key < 0 ? -key : key, key > 0, 0);
        if (order != 0) return order;
    }
    return 0;
}
