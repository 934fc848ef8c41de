// The quick ways through plain moves (";B[pd]", a node with a move and nothing else) against
// the general ones: the reader takes a run of such nodes at once, and the game tree makes a line
// of them without the steps other nodes need. Each text is read three ways, which must agree:
// as written; with a blank between every move's identifier and its value, which sends each move
// through the general path of the reader; and with a comment on every node, which sends every
// node through the general path of the game tree.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "GameTestEnv.h"
#include "GameTreeCompare.h"
#include "tree/Node.h"

namespace {

// Stands between a move's identifier and its '[' in a generated text; each reading puts nothing
// or a blank there.
constexpr char kGap = '\x01';
// Stands where a node may take a comment.
constexpr char kNote = '\x02';

// The text with every gap and note spelled out.
std::string Spell(const std::string& text, const char* gap, bool notes) {
    std::string out;
    int note = 0;
    for (const char c : text) {
        if (c == kGap) {
            out += gap;
        } else if (c == kNote) {
            if (notes) out += "C[" + std::to_string(note++) + "]";
        } else {
            out += c;
        }
    }
    return out;
}

// A random collection of games whose nodes are mostly plain moves. Between nodes: nothing,
// blanks or line breaks; moves on and off the board, passes, letters of other forms; now and
// then a second value, a property after the move, a node without a move; variations to depth 4;
// the last game sometimes not closed.
class RandomGames {
  public:
    explicit RandomGames(uint32_t seed) : m_rng(seed) {}

    std::string Collection() {
        std::string text;
        const int games = 1 + Below(3);
        for (int g = 0; g < games; ++g) {
            static const char* const kSizes[] = {"", "SZ[9]", "SZ[13]", "SZ[19]", "SZ[25]"};
            text += Below(2) == 0 ? "(;GM[1]FF[4]" : "(;";
            text += kSizes[Below(5)];
            text += kNote;
            Sequence(text, 0);
            if (g + 1 < games || Below(6) != 0) text += ")";
            text += Separator();
        }
        return text;
    }

  private:
    int Below(int n) { return int(m_rng() % uint32_t(n)); }

    std::string Separator() {
        static const char* const kSeparators[] = {"", "", "", "\n", "\r\n", " ", "\t", " \r\n "};
        return kSeparators[Below(8)];
    }

    std::string Point() {
        const int kind = Below(20);
        if (kind == 0) return "tt";
        if (kind == 1) return "";
        if (kind == 2) return "zz";  // off every board read here
        if (kind == 3) return "Dd";  // not two lower-case letters
        if (kind == 4) return "a";
        const std::string letters = "abcdefghijklmnopqrs";
        return {letters[size_t(Below(19))], letters[size_t(Below(19))]};
    }

    // Appends a run of nodes, then maybe variations, each a run of its own.
    void Sequence(std::string& text, int depth) {
        const int nodes = 1 + Below(depth == 0 ? 30 : 8);
        for (int i = 0; i < nodes; ++i) {
            text += Separator();
            text += ";";
            if (Below(12) != 0) {
                text += Below(2) == 0 ? "B" : "W";
                text += kGap;
                text += "[" + Point() + "]";
                if (Below(25) == 0) text += "[" + Point() + "]";
            }
            if (Below(25) == 0) text += "TE[1]";
            text += kNote;
        }
        if (depth >= 4 || Below(3) != 0) return;
        const int variations = 1 + Below(3);
        for (int v = 0; v < variations; ++v) {
            text += Separator() + "(";
            Sequence(text, depth + 1);
            text += ")";
        }
    }

    std::mt19937 m_rng;
};

// Empty when every node of a and b has the same move (TreeDifference compares the properties);
// else the first node whose move differs.
std::string MoveDifference(const SgfTree& a, const SgfTree& b) {
    for (int n = 0; n < std::min(a.NumNodes(), b.NumNodes()); ++n) {
        if (a.MoveId(n) != b.MoveId(n) || a.MoveText(n) != b.MoveText(n))
            return "node " + std::to_string(n) + ": " + std::string(a.MoveText(n)) + " / " +
                   std::string(b.MoveText(n));
    }
    return "";
}

// Reads the text the three ways: as written and through the general reader the same games and
// problems; as written and through the general game-tree steps the same game trees.
void ExpectReadingsAgree(const std::string& generated) {
    const std::string quick = Spell(generated, "", false);
    const std::string general = Spell(generated, " ", false);
    const std::string noted = Spell(generated, "", true);
    SCOPED_TRACE(quick);

    std::vector<std::string> quickProblems;
    std::vector<std::string> generalProblems;
    const std::vector<SgfTree> quickGames = ReadSgfText(quick, &quickProblems);
    const std::vector<SgfTree> generalGames = ReadSgfText(general, &generalProblems);
    ASSERT_EQ(quickGames.size(), generalGames.size());
    for (size_t g = 0; g < quickGames.size(); ++g) {
        EXPECT_EQ(TreeDifference(quickGames[g], generalGames[g]), "") << "game " << g;
        EXPECT_EQ(MoveDifference(quickGames[g], generalGames[g]), "") << "game " << g;
    }
    EXPECT_EQ(quickProblems, generalProblems);

    OwnedRoots quickRoots;
    OwnedRoots notedRoots;
    GameFile quickFile(quick.c_str());
    GameFile notedFile(noted.c_str());
    ReadRoots(quickFile, quickRoots);
    ReadRoots(notedFile, notedRoots);
    ASSERT_EQ(quickRoots.list.size(), notedRoots.list.size());
    const auto skipComments = [](PropID id) { return id == prop::comment; };
    for (size_t g = 0; g < quickRoots.list.size(); ++g) {
        Node* root = quickRoots.list[g];
        EXPECT_EQ(NodeTreeDifference(root, notedRoots.list[g], skipComments), "") << "game " << g;
        EXPECT_EQ(RootNode::GetInt(root, prop::numMoves),
                  RootNode::GetInt(notedRoots.list[g], prop::numMoves))
            << "game " << g;
        EXPECT_EQ(RootNode::GetInt(root, prop::numMoves), Node::MainLineLength(root))
            << "game " << g;
        // The marks a node takes from the node above it (collection, changed by the user).
        constexpr NodeFlags kMarks = kNodeCollectionGame | kNodeUserChanged | kNodeLoaded;
        Node* other = notedRoots.list[g];
        for (Node* n = root; n != nullptr && other != nullptr; n = Node::NextInSubtree(n, root),
                   other = Node::NextInSubtree(other, notedRoots.list[g]))
            ASSERT_EQ(Node::FlagsOf(n) & kMarks, Node::FlagsOf(other) & kMarks) << "game " << g;
    }
}

}  // namespace

// Texts where a run of plain moves meets something else: the end of the input right after a
// move or a ';', blanks of every kind between nodes, a second value after a run, a property,
// a variation, a move off the board or a pass inside a run, a board above 19.
TEST(SgfPlainMoves, RunsEndWhereTheGeneralPathWouldTakeOver) {
    EnsureGameEnvironment();
    const std::string g(1, kGap);
    const std::string cases[] = {
        "(;SZ[9];B" + g + "[aa];W" + g + "[ii];B" + g + "[jj];W" + g + "[tt];B" + g + "[bb])",
        "(;B" + g + "[aa] \r\n\t;W" + g + "[bb]\n;B" + g + "[cc]\r;W" + g + "[dd])",
        "(;B" + g + "[aa];W" + g + "[bb]",
        "(;B" + g + "[aa];W" + g + "[bb];",
        "(;B" + g + "[aa];W" + g + "[bb];B" + g + "[c",
        "(;B" + g + "[aa];W" + g + "[bb][cc];B" + g + "[dd])",
        "(;B" + g + "[aa];W" + g + "[bb]C[x];B" + g + "[dd];;W" + g + "[ee])",
        "(;B" + g + "[aa](;W" + g + "[bb];B" + g + "[cc])(;W" + g + "[dd]))",
        "(;SZ[25];B" + g + "[aa];W" + g + "[yy];B" + g + "[tt];W" + g + "[zz])",
        "(;B" + g + "[aa];W" + g + "[\\]];B" + g + "[dd])",
        "(;B" + g + "[aa];W" + g + "[];B" + g + "[dd];W" + g + "[Dd])",
        "(;B" + g + "[aa])(;SZ[9];B" + g + "[kk];W" + g + "[aa])",
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        ExpectReadingsAgree(cases[i]);
    }
}

TEST(SgfPlainMoves, RandomCollectionsReadAsTheGeneralPathsReadThem) {
    EnsureGameEnvironment();
    RandomGames games(20261215);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ExpectReadingsAgree(games.Collection());
        if (HasFatalFailure() || HasNonfatalFailure()) break;
    }
}
