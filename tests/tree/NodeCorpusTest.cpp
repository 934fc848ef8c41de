// Trees built from the moves of a real file whose games are single lines of thousands of nodes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "TreeTestUtil.h"
#include "tree/NodeIterator.h"

namespace {

// One game of the file: a line of nodes, each with its move (NullPoint when it has none).
struct GameLine {
    std::vector<int> moves;  // coded move of every node after the root
};

// Splits the file into its game trees and each tree into nodes: enough of SGF for files that
// hold one line per game and no ']' inside values.
std::vector<GameLine> ScanLines(const std::string& text) {
    std::vector<GameLine> games;
    bool inValue = false;
    std::string ident, value;
    for (char c : text) {
        if (inValue) {
            if (c != ']') {
                value += c;
                continue;
            }
            inValue = false;
            if (!games.empty() && !games.back().moves.empty() && (ident == "B" || ident == "W")) {
                const int colour = ident == "B" ? Black : White;
                const int point = value.size() == 2
                                      ? MakePoint(value[0] - 'a' + 1, value[1] - 'a' + 1)
                                      : PassPoint;
                games.back().moves.back() = point | colour << 10;
            }
            ident.clear();
            value.clear();
        } else if (c == '(') {
            games.emplace_back();
        } else if (c == ';') {
            if (!games.empty()) games.back().moves.push_back(NullPoint);
        } else if (c == '[') {
            inValue = true;
        } else if (c >= 'A' && c <= 'Z') {
            ident += c;
        }
    }
    // The first node of each game is its root.
    for (GameLine& g : games) {
        if (!g.moves.empty()) g.moves.erase(g.moves.begin());
    }
    return games;
}

}  // namespace

using NodeCorpusTest = TreeTest;

TEST_F(NodeCorpusTest, DeepLinesFromARealFile) {
    const std::string path = std::string(FOLIANS_CORPUS_DIR) + "/sgf-encodings/deep-game-tree.sgf";
    std::ifstream in(path, std::ios::binary);
    if (!in) GTEST_SKIP() << "corpus file missing: " << path;
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::vector<GameLine> games = ScanLines(buffer.str());
    ASSERT_GE(games.size(), 3u);

    size_t longest = 0;
    for (const GameLine& game : games) {
        longest = std::max(longest, game.moves.size());
        RootHolder holder;
        Node* n = holder.root();
        for (int move : game.moves) {
            n = Node::AddFirstChild(n, true);
            WriteMoveBits(n, move);
        }
        const Node* last = n;
        // Every node is found again in tree order, with its move.
        size_t index = 0;
        for (Node* cur = Node::FirstChild(holder.root()); cur; cur = Node::FirstChild(cur)) {
            int move = 0;
            Node::GetMove(move, cur);
            ASSERT_EQ(move, game.moves[index]) << "node " << index;
            ++index;
        }
        EXPECT_EQ(index, game.moves.size());
        String8 text;
        Node::PathText(last, text);
        EXPECT_EQ(std::string(text.Text()), "0+" + std::to_string(game.moves.size()));
        EXPECT_EQ(Node::FromPathText(holder.root(), text), last);
        EXPECT_EQ(Node::Navigate(holder.root(), kNavPrevPreOrder), last);
        EXPECT_EQ(Node::Navigate(holder.root(), kNavLineEnd), last);
        int counted = 0;
        for (ConstNodeIterator it(holder.root(), true); it.Current();) {
            const Node* visited = nullptr;
            ASSERT_TRUE(it.Next(&visited));
            ++counted;
        }
        EXPECT_EQ(counted, int(game.moves.size()) + 1);
        // Nodes without a move and passes are not counted as moves.
        int realMoves = 0;
        for (int move : game.moves) {
            if ((move & 0x3ff) != NullPoint && (move & 0x3ff) != PassPoint) ++realMoves;
        }
        EXPECT_EQ(Node::MainLineNodeAtMove(holder.root(), realMoves + 1), last);
    }
    EXPECT_GE(longest + 1, 5000u) << "the file holds a line of 5,000 nodes, root included";
}
