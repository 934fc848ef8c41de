// Kirvano::Node, the diagram module's game-tree node, and MoveTree, which compares games by the
// moves of their main line.
//
// A node owns its children and its properties; parent points back to the node that owns it
// (null for the root). The first child continues the main line.
#pragma once

#include <memory>
#include <vector>

#include "svg/ModuleMoves.h"
#include "svg/ModuleProperty.h"

namespace Kirvano {

class Node {
  public:
    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node() = default;

    // Appends a child (taking it over) and answers it.
    Node* addChild(std::unique_ptr<Node> child);
    // Appends a property (taking it over) and answers it.
    Property* addProperty(std::unique_ptr<Property> property);

    Node* parentNode() const { return parent; }
    const std::vector<std::unique_ptr<Node>>& childNodes() const { return children; }
    const std::vector<std::unique_ptr<Property>>& properties() const { return props; }

    // The main line of this node's tree: the root, then the first child of each node down to a
    // node without children (this node need not lie on it).
    virtual std::vector<const Node*> mainLineNodes() const;
    // The move of every main-line node whose findProperty(move) is a MoveProperty, in order.
    virtual std::vector<GoMove> mainLineMoves() const;
    // The first property in storage order of exactly id, or, when id's table row is a group,
    // of a kind whose table flags hold every member bit of the group; null when none. An id
    // without a row (PropID::last) finds only properties of that very id.
    virtual const Property* findProperty(PropID id) const;

  private:
    Node* parent = nullptr;                          // the owner; null for the root
    std::vector<std::unique_ptr<Node>> children;     // in order; the first is the main line
    std::vector<std::unique_ptr<Property>> props;    // in storage order
};

class MoveTree {
  public:
    MoveTree() : root(std::make_unique<Node>()) {}
    MoveTree(const MoveTree&) = delete;
    MoveTree& operator=(const MoveTree&) = delete;
    MoveTree(MoveTree&&) = default;
    MoveTree& operator=(MoveTree&&) = default;

    // The root's main-line moves when the root has a child, else the stored moves.
    std::vector<GoMove> moveSequence() const;
    // Same move sequence (point and player, move by move); unknownPlayer does not count.
    friend bool operator==(const MoveTree& a, const MoveTree& b) {
        return a.moveSequence() == b.moveSequence();
    }

    std::unique_ptr<Node> root;    // the tree; never null
    std::vector<GoMove> moves;     // the moves when the tree holds none
    bool unknownPlayer = false;    // the players' colours were not known
};

}  // namespace Kirvano
