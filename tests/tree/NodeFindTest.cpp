// Searching a tree by property: up the path and around the tree in the wrapping directions.
#include "PropTestSupport.h"

namespace {

class NodeFindTest : public PropTest {};

TEST_F(NodeFindTest, FindUp) {
    TextTree tree("R(A(A1(A2)) B)", true);
    Node::SetText(tree["A"], prop::printMode, String8());  // nothing stored
    Node::SetInt(tree["A"], prop::printMode, 2);
    EXPECT_EQ(tree.NameOf(Node::FindUp(tree["A2"], prop::printMode)), "A");
    EXPECT_EQ(tree.NameOf(Node::FindUp(tree["A"], prop::printMode)), "A");
    EXPECT_EQ(tree.NameOf(Node::FindUp(tree["B"], prop::printMode)), "R") << "the root, untested";
    EXPECT_EQ(tree.NameOf(Node::FindUpConst(tree["A2"], prop::terminal)), "A2");
    EXPECT_EQ(tree.NameOf(Node::FindUp(tree["A2"], prop::branch)), "R");
    EXPECT_EQ(tree.NameOf(Node::FindUp(tree.root(), prop::comment)), "R");
}

TEST_F(NodeFindTest, FindTextAndFigures) {
    TextTree tree("R(A(A1) B(B1) D)", false);
    Node::SetFromText(tree["A1"], prop::figure, 19, String8("0:Diagram 1"));
    Node::SetFromText(tree["B1"], prop::figure, 19, String8("0:Diagram 2"));
    const String8 d2("Diagram 2");
    EXPECT_EQ(tree.NameOf(Node::FindText(tree["B1"], prop::figure, d2, 4)), "B1") << "start first";
    EXPECT_EQ(tree.NameOf(Node::FindText(tree["D"], prop::figure, d2, 4)), "B1") << "wraps";
    EXPECT_EQ(tree.NameOf(Node::FindText(tree["D"], prop::figure, d2, 3)), "B1");
    EXPECT_EQ(tree.NameOf(Node::FindText(tree["D"], prop::figure, String8("Diagram"), 4)), "null")
        << "the whole text must match";
    EXPECT_EQ(tree.NameOf(Node::FindText(tree["D"], prop::figure, d2, 1)), "null")
        << "only the wrapping directions";

    EXPECT_EQ(tree.NameOf(Node::FindFigure(tree["A1"], String8("diagram"))), "B1");
    EXPECT_EQ(tree.NameOf(Node::FindFigure(tree["B1"], String8("diagram"))), "A1");
    EXPECT_EQ(tree.NameOf(Node::FindFigure(tree["B1"], String8("gram 2"))), "B1")
        << "start is tested last";
    EXPECT_EQ(tree.NameOf(Node::FindFigure(tree["B1"], String8("Figure"))), "null");
}

TEST_F(NodeFindTest, FindInDirection) {
    TextTree tree("R(A(A1) B(B1) D)", false);
    Node::SetText(tree["A"], prop::comment, String8("first"));
    Node::SetText(tree["D"], prop::comment, String8("second"));
    RootNode::SetText(tree.root(), prop::event, String8("Cup"));
    EXPECT_EQ(tree.NameOf(Node::FindInDirection(tree["A"], 4, prop::comment, nullptr, 0)), "D");
    EXPECT_EQ(tree.NameOf(Node::FindInDirection(tree["D"], 4, prop::comment, nullptr, 0)), "A");
    EXPECT_EQ(tree.NameOf(Node::FindInDirection(tree["A"], 3, prop::comment, nullptr, 0)), "D");
    Node::DeleteProp(tree["D"], prop::comment);
    EXPECT_EQ(tree.NameOf(Node::FindInDirection(tree["A"], 6, prop::comment, nullptr, 0)), "A")
        << "start last";
    EXPECT_EQ(tree.NameOf(Node::FindInDirection(tree["A"], 4, prop::none, nullptr, 0)), "null");
    EXPECT_EQ(tree.NameOf(Node::FindInDirection(tree["A"], 8, prop::comment, nullptr, 0)), "null");

    // Id 156 asks a predicate about every root member and property.
    auto isEvent = [](const Node*, PropID id, const Property*, int argument) {
        return id == argument;
    };
    EXPECT_EQ(
        tree.NameOf(Node::FindInDirection(tree["B1"], 4, prop::findText, isEvent, prop::event)),
        "R");
    EXPECT_EQ(
        tree.NameOf(Node::FindInDirection(tree["B1"], 4, prop::findText, isEvent, prop::comment)),
        "A");
}

}  // namespace
