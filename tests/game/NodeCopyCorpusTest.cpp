// Copying and reordering real games: every game of the installed collection and of the shared
// corpus, copied with Node::CopyTree, is written to the same bytes as the original; the deepest
// variation of each game made the main line is, written and read back, the main line, and no
// node is lost on the way.
#include <algorithm>
#include <string>
#include <vector>

#include "GameTestEnv.h"
#include "tree/Node.h"

namespace {

int CountTreeNodes(Node* root) {
    int count = 0;
    for (Node* n = root; n; n = Node::NextInSubtree(n, root)) ++count;
    return count;
}

// The deepest node that is not on the main line; null for a game without variations.
Node* DeepestVariation(Node* root, int& depthOut) {
    Node* best = nullptr;
    depthOut = 0;
    // Only leaves can be deepest: count up from each leaf off the main line.
    for (Node* n = root; n; n = Node::NextInSubtree(n, root)) {
        if (Node::FirstChild(n) != nullptr || Node::IsMainLine(n)) continue;
        int depth = 0;
        for (Node* up = n; !Node::IsRoot(up); up = Node::Parent(up)) ++depth;
        if (depth > depthOut) {
            depthOut = depth;
            best = n;
        }
    }
    return best;
}

// The coded moves from below the root down to n.
std::vector<int> MovesTo(Node* n) {
    std::vector<int> moves;
    for (Node* up = n; !Node::IsRoot(up); up = Node::Parent(up)) {
        int move = 0;
        Node::GetMove(move, up);
        moves.push_back(move);
    }
    std::reverse(moves.begin(), moves.end());
    return moves;
}

std::vector<int> MainLineMoves(Node* root, int depth) {
    std::vector<int> moves;
    for (Node* n = Node::FirstChild(root); n && int(moves.size()) < depth; n = Node::FirstChild(n)) {
        int move = 0;
        Node::GetMove(move, n);
        moves.push_back(move);
    }
    return moves;
}

}  // namespace

TEST(NodeCopyCorpusTest, CopiesWriteTheSameBytesAndPromotedLinesReadBackAsMainLines) {
    const std::vector<std::string> files = CorpusGameFiles();
    if (files.empty()) GTEST_SKIP() << "neither the game collection nor the corpus is installed";
    int games = 0, promoted = 0;
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        EnsureGameEnvironment();
        GameFile file(String8(path.c_str()), FileStream::kRead, false);
        OwnedRoots roots;
        ReadRoots(file, roots);
        for (size_t g = 0; g < roots.list.size(); ++g) {
            SCOPED_TRACE("game " + std::to_string(g));
            Node* original = roots.list[g];
            Node* copy = Node::CopyTree(original);
            ASSERT_NE(copy, nullptr);
            OwnedRoots owned;
            owned.list.push_back(copy);
            const std::string originalText = WriteRootText(original);
            ASSERT_EQ(WriteRootText(copy), originalText);
            ++games;

            int depth = 0;
            Node* deep = DeepestVariation(copy, depth);
            if (deep == nullptr) continue;
            const std::vector<int> line = MovesTo(deep);
            const int nodes = CountTreeNodes(copy);
            Node::MakeMainLine(deep, false);
            ASSERT_TRUE(Node::IsMainLine(deep));
            ASSERT_EQ(CountTreeNodes(copy), nodes);
            const std::string promotedText = WriteRootText(copy);
            GameFile back(promotedText.c_str());
            OwnedRoots reread;
            ReadRoots(back, reread);
            ASSERT_EQ(reread.list.size(), 1u);
            EXPECT_EQ(CountTreeNodes(reread.list[0]), nodes);
            EXPECT_EQ(MainLineMoves(reread.list[0], depth), line);
            ++promoted;
        }
    }
    EXPECT_GT(games, 500);
    EXPECT_GT(promoted, 0);
}
