#include "GameTreeCompare.h"

#include <algorithm>
#include <vector>

#include "GameTestEnv.h"
#include "game/SgfRootMembers.h"
#include "game/SgfTreeNodes.h"
#include "tree/PropertyList.h"
#include "tree/ScalarProperty.h"

int CountNodes(Node* root) {
    int count = 0;
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) ++count;
    return count;
}

Node* ReadOneTree(const std::string& text) {
    std::vector<SgfTree> games = ReadSgfText(text);
    return games.empty() ? nullptr : SgfTreeToNode(games[0]);
}

std::string DescribeNode(const Node* n, SkipProperty skip) {
    std::vector<std::string> lines;
    String8 value;
    if (Node::IsRoot(n)) {
        for (int i = 0; i < RootMemberCount(); ++i) {
            const PropID id =
                Property::IdFromChars(Property::IdFromText(String8(RootMemberIdent(i))));
            if (id == prop::numMoves || id == prop::format || id == prop::applic ||
                id == prop::encoding || !RootNode::IsMember(id) || !RootNode::HasMember(n, id))
                continue;
            if (skip != nullptr && skip(id)) continue;
            if (RootNode::WriteMember(n, id, value, 4, 19, String8::kEncodingUTF8))
                lines.push_back(std::string("=") + RootMemberIdent(i) + "[" +
                                static_cast<const char*>(value) + "]");
        }
    }
    if (Node::HasProps(n)) {
        for (PropertyIterator it(Node::FullNodeOf(n)->props); it; ++it) {
            const Property* p = *it;
            if (skip != nullptr && skip(p->ID())) continue;
            std::string ident = std::to_string(p->ID());
            if (const auto* u = dynamic_cast<const UnknownProperty*>(p))
                ident = static_cast<const char*>(u->Identifier());
            const bool written = p->WriteValue(value, 4, 19, String8::kEncodingUTF8);
            lines.push_back(ident + "[" + (written ? static_cast<const char*>(value) : "-") + "]");
        }
    }
    std::sort(lines.begin(), lines.end());
    int move = 0;
    Node::GetMove(move, n);
    std::string text =
        "move " + std::to_string(move) + " children " + std::to_string(Node::NumChildren(n));
    for (const std::string& line : lines) text += " " + line;
    return text;
}

std::string NodeTreeDifference(Node* a, Node* b, SkipProperty skip) {
    int index = 0;
    Node* x = a;
    Node* y = b;
    for (; x != nullptr && y != nullptr; ++index) {
        const std::string dx = DescribeNode(x, skip), dy = DescribeNode(y, skip);
        if (dx != dy) return "node " + std::to_string(index) + ": " + dx + " / " + dy;
        x = Node::NextInSubtree(x, a);
        y = Node::NextInSubtree(y, b);
    }
    if (x != nullptr || y != nullptr) return "node counts differ after " + std::to_string(index);
    return "";
}
