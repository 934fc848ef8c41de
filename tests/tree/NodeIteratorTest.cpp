// Node iterators in both orders and node path texts.
#include <gtest/gtest.h>

#include <random>

#include "TreeTestUtil.h"
#include "tree/NodeIterator.h"

using NodeIteratorTest = TreeTest;

namespace {

// Names and (post-order) depths visited by an iterator.
std::string Visit(const TextTree& t, Node* top, bool postOrder) {
    std::string out;
    NodeIterator it(top, postOrder);
    for (;;) {
        const int depth = it.Depth();
        Node* n = nullptr;
        if (!it.Next(&n)) break;
        if (!out.empty()) out += ' ';
        out += t.NameOf(n);
        if (postOrder) out += ':' + std::to_string(depth);
    }
    return out;
}

}  // namespace

TEST_F(NodeIteratorTest, BothOrdersStayInsideTheSubtree) {
    for (bool compact : {true, false}) {
        TextTree t("R(A(A1 A2) B)", compact);
        EXPECT_EQ(Visit(t, t.root(), false), "R A A1 A2 B");
        EXPECT_EQ(Visit(t, t["A"], false), "A A1 A2");
        EXPECT_EQ(Visit(t, t.root(), true), "A1:2 A2:2 A:1 B:1 R:0");
        EXPECT_EQ(Visit(t, t["A"], true), "A1:1 A2:1 A:0");
        // A top without children, even one with later siblings, visits only itself.
        EXPECT_EQ(Visit(t, t["A1"], false), "A1");
        EXPECT_EQ(Visit(t, t["A1"], true), "A1:0");
    }
    TextTree t("R(A(A1 A2) B)");
    ConstNodeIterator it(t["A"], false);
    const Node* n = nullptr;
    ASSERT_TRUE(it.Next(&n));
    EXPECT_EQ(n, t["A"]);
}

TEST_F(NodeIteratorTest, PathTextsRoundTrip) {
    TextTree t("R(A(A1(A2(A3) Z2 Z3(Z4)) Y1) B(B1) C)");
    const struct {
        const char* node;
        const char* path;
    } cases[] = {{"R", "0"},      {"A", "0+1"},      {"A2", "0+3"},   {"A3", "0+4"},
                 {"B", "0#2"},    {"C", "0#3"},      {"B1", "0#2+1"}, {"Y1", "0+1#2"},
                 {"Z3", "0+2#3"}, {"Z4", "0+2#3+1"}, {"Z2", "0+2#2"}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 path("junk");
        Node::PathText(t[cases[i].node], path);
        EXPECT_STREQ(path.Text(), cases[i].path) << "case " << i;
        EXPECT_EQ(Node::FromPathText(t["Z4"], String8(cases[i].path)), t[cases[i].node])
            << "case " << i;
    }
}

TEST_F(NodeIteratorTest, MalformedPathTexts) {
    TextTree t("R(A(A1(A2(A3(A4(A5(A6(A7(A8)))))))) B)");
    const struct {
        const char* text;
        const char* node;
    } cases[] = {
        {"0+999", "A8"}, {"0#5", "R"},   {"5+1", "null"}, {"05", "null"},
        {"", "null"},    {"0", "R"},     {"0+2x", "A1"},  {"0+", "R"},
        {"0#0", "R"},    {"0+1#2", "A"}, {"0#2+3", "B"},  {"0+99999999999999999999", "A8"},
        {"0+-1", "R"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(t.NameOf(Node::FromPathText(t["A3"], String8(cases[i].text))), cases[i].node)
            << "case " << i << ": " << cases[i].text;
    }
}

TEST_F(NodeIteratorTest, GarbagePathTextsNameANodeOfTheTreeOrNothing) {
    TextTree t("R(A(A1(A2) A3(A4 A5)) B(B1(B2)) C)");
    std::mt19937 rng(7);
    const char alphabet[] = "0123456789+#x- ";
    for (int i = 0; i < 5000; ++i) {
        std::string text;
        const int length = int(rng() % 12);
        for (int k = 0; k < length; ++k) text += alphabet[rng() % (sizeof alphabet - 1)];
        Node* n = Node::FromPathText(t["A4"], String8(text.c_str()));
        if (text.empty() || text[0] != '0') {
            EXPECT_EQ(n, nullptr) << text;
        } else if (n) {
            EXPECT_TRUE(Node::IsInSubtreeOf(n, t.root())) << text;
        }
    }
}
