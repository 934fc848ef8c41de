// Games read from a collection file (one that begins with a "Data" header line, plain or
// compressed) have every node marked as belonging to a collection; games of other files not.
#include <string>
#include <vector>

#include "GameTestEnv.h"
#include "support/ScratchFolder.h"
#include "tree/Node.h"

namespace {

const char* const kCollectionText =
    "(;GM[1]FF[4]SZ[19]GN[one];B[aa];W[bb](;B[cc];W[dd])(;B[ee]S[ffgg]))\n"
    "(;GM[1]FF[4]SZ[9]GN[two];B[cc])\n";

// Writes header and then text compressed after it, as the program writes collection files.
bool WriteCompressed(const std::string& path, const char* header, const std::string& text) {
    FileStream stream(String8(path.c_str()), FileStream::kWriteCompressed);
    stream.WriteLine(header);
    for (char c : text) stream.PutChar(c);
    return stream.Close();
}

// Nodes of the tree of root, and how many of them carry the collection-game mark.
void CountMarks(Node* root, int& nodes, int& marked) {
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) {
        ++nodes;
        if ((Node::FlagsOf(n) & kNodeCollectionGame) != 0) ++marked;
    }
}

}  // namespace

TEST(SgfCollection, NodesOfCollectionFilesAreMarked) {
    EnsureGameEnvironment();
    ScratchFolder folder;
    struct Case {
        const char* name;
        const char* header;  // null: no header line
        bool compressed;
    };
    const Case cases[] = {
        {"plain.sgf", nullptr, false},
        {"collection.sgf", "Data001 a collection", false},
        {"packed.sgf", "Data002 packed", true},
        {"packed6.sgf", "Data006 packed", true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string path = folder.Path(c.name);
        if (c.compressed) {
            ASSERT_TRUE(WriteCompressed(path, c.header, kCollectionText)) << i;
        } else {
            const std::string header = c.header != nullptr ? std::string(c.header) + "\n" : "";
            ASSERT_TRUE(WriteWholeFile(path, header + kCollectionText)) << i;
        }
        const bool collection = c.header != nullptr;
        GameFile file(String8(path.c_str()), FileStream::kRead, false);
        EXPECT_EQ(file.Stream().HasHeaderLine(), collection) << i;
        std::vector<Node*> roots;
        bool oldMarkup = false;
        ASSERT_TRUE(file.ReadGames(roots, oldMarkup)) << i;
        ASSERT_EQ(roots.size(), 2u) << i;
        int nodes = 0, marked = 0;
        for (Node* root : roots) CountMarks(root, nodes, marked);
        EXPECT_EQ(nodes, 10) << i;  // the S run's ff and gg follow ee (ee is not replaced)
        EXPECT_EQ(marked, collection ? nodes : 0) << i;
        for (Node* root : roots) Node::DeleteTree(root);
    }
}

TEST(SgfCollection, GameReadAtAnOffsetOfACollectionIsMarked) {
    EnsureGameEnvironment();
    ScratchFolder folder;
    const std::string path = folder.Path("collection.sgf");
    ASSERT_TRUE(WriteWholeFile(path, std::string("Data001 a collection\n") + kCollectionText));
    GameFile file(String8(path.c_str()), FileStream::kRead, false);
    Node* root = file.ReadRootAtOffset(0);
    ASSERT_NE(root, nullptr);
    int nodes = 0, marked = 0;
    CountMarks(root, nodes, marked);
    EXPECT_GT(nodes, 1);
    EXPECT_EQ(marked, nodes);
    Node::DeleteTree(root);
}
