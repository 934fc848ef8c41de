// Seeded random edits of node properties checked against a plain map: values read back, the
// tree's shape never changes, and a node that once was a compact word is one again exactly
// when it holds no property.
#include <map>
#include <random>

#include "PropTestSupport.h"
#include "board/PointSet.h"
#include "foundation/List.h"

namespace {

class NodePropsRandomTest : public PropTest {};

std::string ShapeOf(Node* root) {
    std::string out;
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) {
        String8 path;
        Node::PathText(n, path);
        int move = 0;
        Node::GetMove(move, n);
        out += std::string(path.Text()) + "/" + std::to_string(move) + " ";
    }
    return out;
}

TEST_F(NodePropsRandomTest, EditsAgainstAMap) {
    const PropID ids[] = {prop::comment, prop::name, prop::mvNumber, prop::triangle, prop::square};
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        TextTree tree("R(A(B(C(D(E)))) F(G(H)))", true);
        std::vector<Node*> nodes;
        std::vector<bool> wasCompact;
        for (const std::string& name : tree.names()) {
            nodes.push_back(tree[name]);
            wasCompact.push_back(tree[name]->IsCompactWord());
            if (name != "R")
                WriteMoveBits(tree[name],
                              ((1 + nodes.size() % 2) << 10) | (20 + int(nodes.size())));
        }
        const std::string shape = ShapeOf(tree.root());
        std::vector<std::map<PropID, std::string>> model(nodes.size());

        for (int step = 0; step < 300; ++step) {
            const size_t k = random() % nodes.size();
            Node* n = nodes[k];
            const PropID id = ids[random() % std::size(ids)];
            const int op = int(random() % 3);
            const std::string trace =
                "seed " + std::to_string(seed) + " step " + std::to_string(step);
            if (op == 0) {
                const std::string value = random() % 4 == 0 ? "" : std::to_string(random() % 50);
                if (id == prop::mvNumber) {
                    Node::SetInt(n, id, std::atoi(value.c_str()));
                    model[k][id] = std::to_string(std::atoi(value.c_str()));
                } else if (id == prop::triangle || id == prop::square) {
                    List points;
                    if (!value.empty()) points.Append(1 + std::atoi(value.c_str()));
                    const bool had = model[k].count(id) != 0;
                    Node::SetList(n, id, points);
                    if (points.IsEmpty() && had)
                        model[k].erase(id);
                    else
                        model[k][id] =
                            value.empty() ? "" : std::to_string(1 + std::atoi(value.c_str()));
                } else {
                    Node::SetText(n, id, String8(value.c_str()));
                    if (value.empty())
                        model[k].erase(id);
                    else
                        model[k][id] = value;
                }
            } else if (op == 1) {
                EXPECT_EQ(Node::DeleteProp(n, id), model[k].erase(id) != 0) << trace;
            } else {
                Property* p = Node::HasProps(n) ? Node::Get(n, id) : nullptr;
                EXPECT_EQ(p != nullptr, model[k].count(id) != 0) << trace;
                if (p != nullptr) {
                    EXPECT_TRUE(Node::RemoveProp(n, p)) << trace;
                }
                model[k].erase(id);
            }

            for (size_t i = 0; i < nodes.size(); ++i) {
                for (PropID each : ids) {
                    const auto it = model[i].find(each);
                    ASSERT_EQ(Node::Has(nodes[i], each), it != model[i].end()) << trace;
                    if (it == model[i].end()) continue;
                    String8 text;
                    if (each == prop::mvNumber) {
                        EXPECT_EQ(std::to_string(Node::GetInt(nodes[i], each)), it->second);
                    } else if (each == prop::triangle || each == prop::square) {
                        List points;
                        Node::GetList(nodes[i], each, points);
                        EXPECT_EQ(points.IsEmpty() ? "" : std::to_string(points.First()),
                                  it->second)
                            << trace;
                    } else {
                        Node::GetText(nodes[i], each, text);
                        EXPECT_EQ(std::string(text.Text()), it->second) << trace;
                    }
                }
                if (wasCompact[i]) {
                    EXPECT_EQ(nodes[i]->IsCompactWord(), model[i].empty())
                        << trace << " node " << i;
                }
            }
            ASSERT_EQ(ShapeOf(tree.root()), shape) << trace;
        }
    }
}

}  // namespace
