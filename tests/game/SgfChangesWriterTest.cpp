// Writing game trees: the only-changes mode (the companion file of a library file) writes what
// the user changed and keeps the shape of the tree; nodes marked not to be saved are left out
// with everything below them in every mode.
#include <string>
#include <vector>

#include "GameTestEnv.h"
#include "game/SgfTreeNodes.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

Node* ReadRoot(const char* text) {
    std::vector<SgfTree> games = ReadSgfText(text);
    return games.empty() ? nullptr : SgfTreeToNode(games[0]);
}

// The bytes WriteGame gives for the tree of root, as saving a library file calls it.
std::string Written(Node* root, bool onlyChanges, bool compact = false) {
    GameFile file(String8("STRING"), FileStream::kWrite, false);
    EXPECT_TRUE(file.WriteGame(root, 0, compact, true, onlyChanges, true));
    file.Stream().Flush(true);
    const String8& out = file.Stream().OutputText();
    return std::string(out.Text(), size_t(out.Length()));
}

// Gives n a comment as the user adds one: the property has the user flag, n becomes changed.
void AddUserComment(Node* n, const char* text) {
    Property* p = Property::Create(prop::comment, Property::kUserFlag);
    ASSERT_TRUE(p->ReadValue(String8(text), 4, 19, String8::kEncodingUTF8));
    Node::Add(n, p);
}

void MarkDontSave(Node* n) {
    Node::Add(n, Property::Create(prop::dontSave, 0));
}

// The node reached from n by the steps: 'd' first child, 'n' next sibling.
Node* Walk(Node* n, const char* steps) {
    for (const char* s = steps; *s != 0 && n != nullptr; ++s)
        n = *s == 'd' ? Node::FirstChild(n) : Node::NextSibling(n);
    return n;
}

const char* const kChangedGame =
    "(;GM[1]FF[4]SZ[19]GN[game]PB[Black]C[old]XX[unknown];B[aa];W[bb]"
    "(;B[cc];W[dd])(;B[ee];W[ff]TR[aa];B[gg]S[hhii]))";

}  // namespace

TEST(SgfChangesWriter, UnchangedGameIsNotWritten) {
    EnsureGameEnvironment();
    Node* root = ReadRoot(kChangedGame);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Written(root, true), "");
    // A change below a root the user did not change leaves the game unwritten as well.
    AddUserComment(Walk(root, "ddd"), "below");
    EXPECT_EQ(Written(root, true), "");
    EXPECT_NE(Written(root, false).find("C[below]"), std::string::npos);
    Node::DeleteTree(root);
}

TEST(SgfChangesWriter, OnlyTheChangesKeepTheirPlaceInTheTree) {
    EnsureGameEnvironment();
    Node* root = ReadRoot(kChangedGame);
    ASSERT_NE(root, nullptr);
    AddUserComment(root, "new");
    AddUserComment(Walk(root, "dddnd"), "deep");  // W[ff], deep in the second variation
    // Of the game information only GN; of the properties only the user's (unregistered ones
    // count as the user's: a library file cannot hold them); unchanged nodes as ';'; the
    // unchanged first variation as one empty node; no S run even when asked. (The run's
    // moves follow B[gg] in nodes of their own.)
    const std::string expected =
        "(;\r\nGN[game]XX[unknown]\r\nC[new];;\r\n"
        "(;)\r\n"
        "(;;W[ff]\r\nC[deep];;;))\r\n\r\n";
    EXPECT_EQ(Written(root, true, true), expected);
    // The ordinary mode still writes everything.
    const std::string all = Written(root, false);
    for (const char* kept : {"PB[Black]", "XX[unknown]", "B[cc]", "W[dd]", "TR[aa]", "W[ii]"})
        EXPECT_NE(all.find(kept), std::string::npos) << kept << " in " << all;
    Node::DeleteTree(root);
}

TEST(SgfChangesWriter, ChangedRootAloneWritesTheShapeOfTheTree) {
    EnsureGameEnvironment();
    Node* root = ReadRoot("(;GM[1]FF[4]SZ[19];B[aa](;W[bb];B[cc](;W[dd])(;W[ee]))(;W[ff]))");
    ASSERT_NE(root, nullptr);
    AddUserComment(root, "r");
    // A variation that branches further is not one line: it is written node by node.
    EXPECT_EQ(Written(root, true), "(;\r\nC[r];\r\n(;;\r\n(;)\r\n(;))\r\n(;))\r\n\r\n");
    Node::DeleteTree(root);
}

TEST(SgfChangesWriter, NodesNotToBeSavedAreLeftOutWithTheirSubtrees) {
    EnsureGameEnvironment();
    const char* const game = "(;GM[1]FF[4]SZ[19]C[r];B[aa](;W[bb];B[cc])(;W[dd];B[ee]);B[ff])";
    struct Case {
        const char* steps;  // the node marked not to be saved
        bool onlyChanges;
        const char* present;  // moves written, blank-separated
        const char* absent;   // moves not written
    };
    const Case cases[] = {
        {"ddn", false, "B[aa] W[bb] B[cc]", "W[dd] B[ee]"},  // a variation
        {"dd", false, "B[aa] W[dd] B[ee]", "W[bb] B[cc]"},   // the main line's continuation
        {"d", false, "", "B[aa] W[bb] W[dd]"},               // a main-line node: all below it
        {"", false, "", "GM[1]"},                            // the root: nothing at all
        {"ddn", true, "W[bb]", "W[dd] B[ee]"},               // with only changes as well
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Node* root = ReadRoot(game);
        ASSERT_NE(root, nullptr) << i;
        if (c.onlyChanges) {
            AddUserComment(root, "changed");
            AddUserComment(Walk(root, "dd"), "changed");
            AddUserComment(Walk(root, "ddnd"), "changed below a node not saved");
        }
        Node* marked = Walk(root, c.steps);
        ASSERT_NE(marked, nullptr) << i;
        MarkDontSave(marked);
        const std::string text = Written(root, c.onlyChanges);
        std::vector<std::string> present, absent;
        for (const char* s = c.present; *s != 0; s += *s == ' ' ? 1 : 5) {
            if (*s != ' ') present.emplace_back(s, 5);
        }
        for (const char* s = c.absent; *s != 0; s += *s == ' ' ? 1 : 5) {
            if (*s != ' ') absent.emplace_back(s, 5);
        }
        for (const std::string& m : present)
            EXPECT_NE(text.find(m), std::string::npos) << i << ": " << m << " in " << text;
        for (const std::string& m : absent)
            EXPECT_EQ(text.find(m), std::string::npos) << i << ": " << m << " in " << text;
        EXPECT_EQ(text.find("below a node"), std::string::npos) << i;
        if (*c.steps == 0) {
            EXPECT_EQ(text, "") << i;
        }
        // Writing leaves the tree as it was: the mark and the nodes below it stay.
        EXPECT_TRUE(Node::HasProp(marked, prop::dontSave)) << i;
        Node::DeleteTree(root);
    }
}

TEST(SgfChangesWriter, WrittenTextReadsBackAsTheTreeWithoutTheLeftOutNodes) {
    EnsureGameEnvironment();
    Node* root = ReadRoot("(;GM[1]FF[4]SZ[19];B[aa](;W[bb];B[cc])(;W[dd](;B[ee])(;B[ff])))");
    ASSERT_NE(root, nullptr);
    MarkDontSave(Walk(root, "ddnd"));  // B[ee]: its sibling B[ff] stays as the only child
    std::vector<SgfTree> back = ReadSgfText(Written(root, false));
    ASSERT_EQ(back.size(), 1u);
    std::vector<SgfTree> expected =
        ReadSgfText("(;GM[1]FF[4]SZ[19];B[aa](;W[bb];B[cc])(;W[dd];B[ff]))");
    EXPECT_EQ(TreeDifference(expected[0], back[0], "AP"), "");
    for (int n = 0; n < back[0].NumNodes(); ++n)
        EXPECT_EQ(back[0].MoveText(n), expected[0].MoveText(n)) << n;
    Node::DeleteTree(root);
}
