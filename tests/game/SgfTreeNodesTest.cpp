// Games read from SGF become the program's game trees and come back out of them: moves, game
// information, properties and unknown identifiers survive, long lines build without
// recursion, and every real file gives the same trees after a write and a read through them.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GameTestEnv.h"
#include "GameTreeCompare.h"
#include "board/PointSet.h"
#include "game/SgfRootMembers.h"
#include "game/SgfTreeNodes.h"
#include "support/ScratchFolder.h"
#include "tree/Node.h"
#include "tree/PropertyList.h"
#include "tree/ScalarProperty.h"

namespace {

namespace fs = std::filesystem;

// The tree's SGF text, written through the flat form.
std::string WriteTree(const Node* root) {
    std::vector<SgfTree> games(1);
    NodeToSgfTree(root, games[0]);
    return WriteSgfText(games);
}

}  // namespace

TEST(SgfTreeNodes, MovesGameInformationPropertiesAndVariations) {
    EnsureGameEnvironment();
    TreeOwner tree(
        ReadOneTree("(;GM[1]FF[4]SZ[9]PB[Black one]KM[6.5]KGSDE[x]KGSSW[y]XY[z]C[root]"
                ";B[cc]AB[aa][bb](;W[dd]C[main];B[])(;W[ee]TE[1]))"));
    ASSERT_NE(tree.root, nullptr);
    Node* root = tree.root;
    EXPECT_EQ(CountNodes(root), 5);
    EXPECT_EQ(Node::BoardSize(root), 9);
    String8 text;
    ASSERT_TRUE(Node::GetText(root, prop::playerBlack, text));
    EXPECT_STREQ(static_cast<const char*>(text), "Black one");
    EXPECT_EQ(RootNode::GetInt(root, prop::komi), 6 * 16 + 8);
    ASSERT_TRUE(Node::GetText(root, prop::comment, text));
    EXPECT_STREQ(static_cast<const char*>(text), "root");

    Node* first = Node::FirstChild(root);
    int move = 0;
    Node::GetMove(move, first);
    EXPECT_EQ(move, (3 + 20 * 2) | 1 << 10);
    PointSet stones;
    EXPECT_TRUE(Node::GetPointSet(first, prop::addBlack, stones));
    EXPECT_EQ(Node::NumChildren(first), 2);
    Node* pass = Node::FirstChild(Node::FirstChild(first));
    Node::GetMove(move, pass);
    EXPECT_EQ(move, 382 | 1 << 10);

    // Unknown identifiers come back whole, in the tree and in the written text.
    const std::string written = WriteTree(root);
    for (const char* kept : {"KGSDE[x]", "KGSSW[y]", "XY[z]", "PB[Black one]", "AB[aa][bb]"})
        EXPECT_NE(written.find(kept), std::string::npos) << kept << " in " << written;
    TreeOwner again(ReadOneTree(written));
    EXPECT_EQ(NodeTreeDifference(root, again.root), "");
}

TEST(SgfTreeNodes, EmptyGamesGiveNoTreeAndBadValuesAreLeftOut) {
    EnsureGameEnvironment();
    EXPECT_EQ(SgfTreeToNode(SgfTree()), nullptr);
    // A move off the board and a malformed value are dropped; the nodes stay.
    TreeOwner tree(ReadOneTree("(;GM[1]SZ[5];B[zz];W[bb]LB[nonsense])"));
    ASSERT_NE(tree.root, nullptr);
    EXPECT_EQ(CountNodes(tree.root), 3);
    EXPECT_FALSE(Node::IsMove(Node::FirstChild(tree.root)));
    EXPECT_TRUE(Node::IsMove(Node::FirstChild(Node::FirstChild(tree.root))));
}

TEST(SgfTreeNodes, GameTreesFromTheWholeTextAndFromAnOffset) {
    EnsureGameEnvironment();
    const std::string text = "(;GM[1];B[aa])\r\njunk (;GM[1]PW[Two];W[bb];B[cc])";
    {
        GameFile file(text.c_str());
        std::vector<Node*> roots;
        bool oldMarkup = false;
        EXPECT_TRUE(file.ReadGames(roots, oldMarkup));
        ASSERT_EQ(roots.size(), 2u);
        TreeOwner first(roots[0]), second(roots[1]);
        EXPECT_EQ(CountNodes(first.root), 2);
        EXPECT_EQ(CountNodes(second.root), 3);
        EXPECT_EQ(Node::LastChanged(second.root), nullptr);
    }
    const size_t second = text.find("(;GM[1]PW");
    const struct {
        int64_t offset;
        int nodes;  // 0: no game there
    } cases[] = {{0, 2}, {int64_t(second), 3}, {int64_t(text.size()), 0}, {-1, 0}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        GameFile file(text.c_str());
        TreeOwner tree(file.ReadRootAtOffset(cases[i].offset));
        EXPECT_EQ(tree.root == nullptr ? 0 : CountNodes(tree.root), cases[i].nodes) << "case " << i;
    }
    // No game at all: nothing is handed back.
    GameFile empty("no game here");
    std::vector<Node*> roots;
    bool oldMarkup = false;
    EXPECT_FALSE(empty.ReadGames(roots, oldMarkup));
    EXPECT_TRUE(roots.empty());
}

// A large file is read in place and gives back the pages of the games read as it goes: every
// game still comes whole, one at a time, to the end of the file.
TEST(SgfTreeNodes, ALargeFileReadInPlaceGivesEveryGameWhole) {
    EnsureGameEnvironment();
    constexpr int kGames = 5000;  // some 10 MB, past the step the pages go back in
    auto comment = [](int i) { return std::string(1900 + i % 200, char('a' + i % 26)); };
    std::string text;
    for (int i = 0; i < kGames; ++i)
        text += "(;GN[game " + std::to_string(i) + "]C[" + comment(i) + "];B[aa];W[bb])\n";
    ScratchFolder folder;
    const std::string path = folder.Path("large.sgf");
    ASSERT_TRUE(WriteWholeFile(path, text));
    GameFile file(String8(path.c_str()), FileStream::kRead, true);
    bool oldMarkup = false;
    int read = 0;
    int whole = 0;
    EXPECT_TRUE(file.ReadGames(
        [&](Node* root) {
            TreeOwner tree(root);
            String8 name, said;
            if (Node::GetText(root, prop::gameName, name) &&
                Node::GetText(root, prop::comment, said) &&
                std::string(name.Text()) == "game " + std::to_string(read) &&
                std::string(said.Text()) == comment(read) && CountNodes(root) == 3)
                ++whole;
            ++read;
        },
        oldMarkup));
    EXPECT_EQ(read, kGames);
    EXPECT_EQ(whole, kGames);
}

TEST(SgfTreeNodes, LongLinesBuildAndWriteWithoutRecursion) {
    EnsureGameEnvironment();
    constexpr int kMoves = 100000;
    std::string text = "(;GM[1]FF[4]SZ[19]";
    for (int i = 0; i < kMoves; ++i) {
        text += i % 2 == 0 ? ";B[" : ";W[";
        text += char('a' + i % 19);
        text += char('a' + (i / 19) % 19);
        text += ']';
    }
    text += ')';
    TreeOwner tree(ReadOneTree(text));
    ASSERT_NE(tree.root, nullptr);
    EXPECT_EQ(CountNodes(tree.root), kMoves + 1);
    SgfTree back;
    NodeToSgfTree(tree.root, back);
    EXPECT_EQ(back.NumNodes(), kMoves + 1);
    EXPECT_EQ(back.MoveText(kMoves),
              std::string(1, char('a' + (kMoves - 1) % 19)) + char('a' + ((kMoves - 1) / 19) % 19));
}

TEST(SgfTreeNodes, SplittingWrittenValuesResolvesEscapes) {
    struct Case {
        const char* written;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"", {""}},
        {"aa][bb", {"aa", "bb"}},
        {"a\\]b", {"a]b"}},
        {"a\\\\][c", {"a\\", "c"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::vector<std::string> values;
        SplitWrittenValues(String8(cases[i].written), values);
        EXPECT_EQ(values, cases[i].values) << "case " << i;
    }
}

// Every real file: each game's tree has the flat game's node count, and writing the tree and
// reading the text again gives a tree with the same nodes and properties.
TEST(SgfTreeNodes, RealFilesComeBackTheSameThroughTheGameTree) {
    EnsureGameEnvironment();
    std::vector<std::string> files;
    for (const fs::path& folder :
         {fs::path("/usr/share/goban"), fs::path(FOLIANS_CORPUS_DIR) / "sgf-syntax",
          fs::path(FOLIANS_CORPUS_DIR) / "sgf-encodings"}) {
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path().string());
    }
    if (files.empty()) GTEST_SKIP() << "neither /usr/share/goban nor the corpus is present";
    std::sort(files.begin(), files.end());
    for (const std::string& path : files) {
        std::vector<Node*> roots;
        {
            GameFile file(String8(path.c_str()), FileStream::kRead, false);
            bool oldMarkup = false;
            file.ReadGames(roots, oldMarkup);
        }
        GameFile flat(String8(path.c_str()), FileStream::kRead, false);
        std::vector<SgfTree> games;
        bool oldMarkup = false;
        flat.ReadGames(games, oldMarkup);
        ASSERT_EQ(roots.size(), games.size()) << path;
        for (size_t i = 0; i < roots.size(); ++i) {
            TreeOwner first(roots[i]);
            EXPECT_EQ(CountNodes(first.root), games[i].NumNodes()) << path << " game " << i;
            TreeOwner second(ReadOneTree(WriteTree(first.root)));
            ASSERT_NE(second.root, nullptr) << path << " game " << i;
            EXPECT_EQ(NodeTreeDifference(first.root, second.root), "") << path << " game " << i;
        }
    }
}

// A move elsewhere (tenuki) or a second pass has no spelling in a file: it is written as a pass
// and reads back as one of the same colour (its code used to give letters of no point, and the
// move was lost on reading).
TEST(SgfTreeNodes, MovesWithoutAPointAreWrittenAsPasses) {
    EnsureGameEnvironment();
    TreeOwner tree(ReadOneTree("(;FF[4]SZ[19];B[cc];W[dd];B[ee])"));
    ASSERT_NE(tree.root, nullptr);
    Node* second = Node::FirstChild(Node::FirstChild(tree.root));
    Node* third = Node::FirstChild(second);
    Node::SetMove(second, 383 | 2 << 10, false);  // white plays elsewhere
    Node::SetMove(third, 384 | 1 << 10, false);   // black's second pass code
    const std::string written = WriteTree(tree.root);
    EXPECT_NE(written.find("W[]"), std::string::npos) << written;
    EXPECT_NE(written.find("B[]"), std::string::npos) << written;
    TreeOwner again(ReadOneTree(written));
    ASSERT_NE(again.root, nullptr);
    EXPECT_EQ(CountNodes(again.root), 4);
    int move = 0;
    Node::GetMove(move, Node::FirstChild(Node::FirstChild(again.root)));
    EXPECT_EQ(move, 382 | 2 << 10);
    Node::GetMove(move, Node::FirstChild(Node::FirstChild(Node::FirstChild(again.root))));
    EXPECT_EQ(move, 382 | 1 << 10);
}

// Variations at several depths, side lines that end at once, siblings of siblings: every node
// hangs below the parent the flat record gives it, in file order, and the move count kept at
// the root is the main line's as counted from scratch (passes at the end do not count, a move
// in the root does).
TEST(SgfTreeNodes, VariationShapesAndMoveCountsFollowTheFlatRecord) {
    EnsureGameEnvironment();
    const char* const kGames[] = {
        "(;C[0];B[aa]C[1];W[bb]C[2];B[]C[3])",
        "(;C[0](;B[aa]C[1];W[bb]C[2])(;B[cc]C[3])(;B[dd]C[4];W[ee]C[5]))",
        "(;C[0];B[aa]C[1](;W[bb]C[2](;B[cc]C[3])(;B[dd]C[4](;W[]C[5])(;W[ee]C[6])))"
        "(;W[ff]C[7];B[gg]C[8]))",
        "(;B[aa]C[0];W[]C[1];B[]C[2];W[bb]C[3];B[]C[4];W[]C[5])",
        "(;C[0](;C[1](;C[2](;B[aa]C[3]))(;C[4]))(;W[]C[5]))",
        "(;C[0];W[]C[1];B[]C[2])",
    };
    for (size_t i = 0; i < std::size(kGames); ++i) {
        SCOPED_TRACE("game " + std::to_string(i));
        const std::vector<SgfTree> flat = ReadSgfText(kGames[i]);
        ASSERT_EQ(flat.size(), 1u);
        TreeOwner tree(ReadOneTree(kGames[i]));
        ASSERT_NE(tree.root, nullptr);
        // Each node's comment is its number in the file; its parent's number must be the
        // flat record's parent of that node.
        const auto label = [](const Node* n) {
            String8 text;
            return Node::GetText(n, prop::comment, text) ? text.ParseInt() : -1;
        };
        int expected = 0;
        for (Node* n = tree.root; n != nullptr; n = Node::NextInSubtree(n, tree.root)) {
            ASSERT_EQ(label(n), expected);
            const int parent = flat[0].NodeAt(expected).parent;
            EXPECT_EQ(Node::Parent(n) == nullptr ? -1 : label(Node::Parent(n)), parent)
                << "node " << expected;
            ++expected;
        }
        EXPECT_EQ(expected, flat[0].NumNodes());
        EXPECT_EQ(RootNode::GetInt(tree.root, prop::numMoves), Node::MainLineLength(tree.root));
    }
}
