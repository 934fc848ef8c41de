// Kirvano::Node: main line, moves and property lookup by id or group.
#include "svg/ModuleNode.h"

#include "svg/PropertyInfoTable.h"

namespace Kirvano {

Node* Node::addChild(std::unique_ptr<Node> child) {
    child->parent = this;
    children.push_back(std::move(child));
    return children.back().get();
}

Property* Node::addProperty(std::unique_ptr<Property> property) {
    props.push_back(std::move(property));
    return props.back().get();
}

std::vector<const Node*> Node::mainLineNodes() const {
    const Node* node = this;
    while (node->parent != nullptr) node = node->parent;
    std::vector<const Node*> line{node};
    while (!node->children.empty()) {
        node = node->children.front().get();
        line.push_back(node);
    }
    return line;
}

std::vector<GoMove> Node::mainLineMoves() const {
    std::vector<GoMove> moves;
    for (const Node* node : mainLineNodes()) {
        if (const auto* move = dynamic_cast<const MoveProperty*>(node->findProperty(PropID::move))) {
            moves.push_back(move->move);
        }
    }
    return moves;
}

const Property* Node::findProperty(PropID id) const {
    if (props.empty()) return nullptr;
    const PropertyFlags g = propertyInfo(id).flags;
    const PropertyFlags groupBit(PropertyFlags::group);
    const bool isGroup = g.contains(groupBit) && g != groupBit;
    const PropertyFlags members = g.symmetricDifference(groupBit);
    for (const auto& p : props) {
        if (p->propID == id) return p.get();
        if (isGroup && propertyInfo(p->propID).flags.contains(members)) return p.get();
    }
    return nullptr;
}

std::vector<GoMove> MoveTree::moveSequence() const {
    if (!root->childNodes().empty()) return root->mainLineMoves();
    return moves;
}

}  // namespace Kirvano
