// Territory: moving the scoring record between a node's point-list properties and memory.
#include "board/Territory.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

// Which property holds which set.
struct SetProperty {
    int set;    // Territory::SetIndex
    PropID id;  // point-list property
};
constexpr SetProperty kSetProperties[] = {
    {Territory::BlackArea, prop::terrBlack}, {Territory::WhiteArea, prop::terrWhite},
    {Territory::Moyo, prop::terrMoyo},       {Territory::Unsettled, prop::unsettled},
    {Territory::KoBlack, prop::koBlack},     {Territory::KoWhite, prop::koWhite},
    {Territory::Weak, prop::terrWeak},       {Territory::Heuristic, prop::terrHeur},
    {Territory::Captures, prop::capture},    {Territory::MultipleCaptures, prop::multiCapt},
};

// Writes points as the node's list id; an empty set deletes the list rather than storing an
// empty one, so a record without markup leaves no trace on the node.
void StoreSet(Node* node, PropID id, const PointSet& points) {
    if (points.IsEmpty())
        Node::DeleteProp(node, id);
    else
        Node::SetPointSet(node, id, points);
}

}  // namespace

void Territory::LoadFromNode(const Node* node, const BWSet& stones) {
    for (const SetProperty& entry : kSetProperties)
        Node::GetPointSet(node, entry.id, sets[entry.set]);
    // Dead stones are stored split by the territory they lie in; read back as one set so that
    // loading and storing again keeps them.
    PointSet deadInWhite;
    Node::GetPointSet(node, prop::divBlack, sets[DeadStones]);
    Node::GetPointSet(node, prop::divWhite, deadInWhite);
    sets[DeadStones] |= deadInWhite;
    sets[BlackStones] = stones[1];
    sets[WhiteStones] = stones[2];
}

void Territory::StoreToNode(Node* node) const {
    for (const SetProperty& entry : kSetProperties) StoreSet(node, entry.id, sets[entry.set]);
    StoreSet(node, prop::divBlack, sets[DeadStones] & sets[BlackArea]);
    StoreSet(node, prop::divWhite, sets[DeadStones] & sets[WhiteArea]);
}
