// Real files through a file group: every file of the installed game collection and of the
// shared corpus opens with the game count of the game file itself and FI on every root, and
// every node's location text leads back to it. Bad location texts and bad files.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "TabsTestEnv.h"
#include "game/GameDb.h"
#include "game/GameFile.h"
#include "tabs/FileGroup.h"
#include "tabs/FileInfo.h"
#include "tree/Node.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const char* const kCollection = "/usr/share/goban";

std::vector<std::string> GameFiles() {
    std::vector<std::string> files;
    for (const fs::path& folder :
         {fs::path(kCollection), fs::path(FOLIANS_CORPUS_DIR) / "sgf-syntax",
          fs::path(FOLIANS_CORPUS_DIR) / "sgf-encodings", fs::path(FOLIANS_CORPUS_DIR) / "older-formats"}) {
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The number of games the game file itself reads from path; 0 for a file judged to be no game
// file (binary data, as the command line and the windows judge it), which no group opens.
int GameFileCount(const std::string& path) {
    if (!FileInfo::NotAGameFile(String8(path.c_str())).IsEmpty()) return 0;
    GameFile file(String8(path.c_str()), FileStream::kRead, true);
    std::vector<Node*> roots;
    bool oldMarkup = false;
    file.ReadGames(roots, oldMarkup);
    for (Node* root : roots) Node::DeleteTree(root);
    return int(roots.size());
}

class FileGroupLocationTest : public GroupFilesTest {};

TEST_F(FileGroupLocationTest, EveryRealFileOpensAndEveryNodeHasALocation) {
    const std::vector<std::string> files = GameFiles();
    if (files.empty()) {
        GTEST_SKIP() << "neither " << kCollection << " nor the corpus is present";
    }
    int opened = 0;
    int nodes = 0;
    for (const std::string& path : files) {
        const int expected = GameFileCount(path);
        const int index = group->OpenFile(String8(path.c_str()), nullptr, true);
        if (expected == 0) {
            EXPECT_EQ(index, -1) << path;
            continue;
        }
        ASSERT_NE(index, -1) << path;
        ++opened;
        const FileInfo* file = store->GetFile(index);
        EXPECT_EQ(file->GameCount(), expected) << path;
        const int row = group->Files().RowOf(index);
        for (int g = 0; g < file->GameCount(); ++g) {
            Node* root = file->games[size_t(g)];
            EXPECT_EQ(RootNode::GetInt(root, prop::fileID), index) << path;
            for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) {
                String8 location;
                group->MakeLocation(n, location);
                ASSERT_EQ(std::string(location.Text()).rfind("file:" + std::to_string(row + 1) +
                                                             " game:" + std::to_string(g + 1) + " node:0", 0),
                          0u)
                    << path << " " << location.Text();
                ASSERT_TRUE(Node::SameNode(group->GoToLocation(location), n)) << path << " " << location.Text();
                ++nodes;
            }
        }
    }
    EXPECT_GT(opened, 100);
    EXPECT_GT(nodes, 10000);
}

TEST_F(FileGroupLocationTest, LocationTextsNameRowGameAndPath) {
    WriteFile("a.sgf", CollectionText(1));
    const std::string b = WriteFile("b.sgf", "(;GM[1]GN[x])(;GM[1]GN[y];B[aa](;W[bb];B[cc];W[dd])(;W[ee]))");
    group->OpenFile(String8(Path("a.sgf").c_str()), nullptr, false);
    const int index = group->OpenFile(String8(b.c_str()), nullptr, false);
    Node* root = store->GetFile(index)->games[1];
    Node* first = Node::FirstChild(root);
    Node* variation = Node::NthChild(first, 2);
    Node* deep = Node::FirstChild(Node::FirstChild(Node::FirstChild(first)));
    const struct {
        Node* node;
        const char* text;
    } cases[] = {
        {store->GetFile(0)->games[0], "file:1 game:1 node:0"},
        {root, "file:2 game:2 node:0"},
        {first, "file:2 game:2 node:0+1"},
        {variation, "file:2 game:2 node:0+1#2"},
        {deep, "file:2 game:2 node:0+4"},
    };
    for (const auto& c : cases) {
        String8 text;
        group->MakeLocation(c.node, text);
        EXPECT_EQ(std::string(text.Text()), c.text);
        EXPECT_EQ(group->GoToLocation(String8(c.text)), c.node) << c.text;
    }
    // Separators before the words are skipped.
    EXPECT_EQ(group->GoToLocation(String8("  file:2\tgame:2   node:0+1#2")), variation);
    // A game outside the group's files has no location.
    Node* loose = NewGame("loose");
    String8 text;
    group->MakeLocation(loose, text);
    EXPECT_TRUE(text.IsEmpty());
    group->MakeLocation(nullptr, text);
    EXPECT_TRUE(text.IsEmpty());
    Node::DeleteTree(loose);
}

TEST_F(FileGroupLocationTest, BadLocationTextsGiveNull) {
    group->OpenFile(String8(WriteFile("b.sgf", "(;GM[1];B[aa](;W[bb])(;W[cc]))").c_str()), nullptr, false);
    const char* const bad[] = {
        "",
        "file:0 game:1 node:0",
        "file:2 game:1 node:0",
        "file:1 game:0 node:0",
        "file:1 game:2 node:0",
        "file:1 game:1 node:1",
        "file:1 game:1 node:",
        "file:1 game:1 node:+1",
        "file:1 game:1 node:0+5",
        "file:1 game:1 node:0+1#3",
        "file:1 game:1 node:0+1#0",
        "file:1 game:1 node:0+0",
        "file:1 game:1 node:0+1x",
        "file:1 game:1 node:0+",
        "file:4294967297 game:1 node:0",
        "file:1 game:2147483648 node:0",
        "file:1 game:1 node:0+99999999999",
        "file:-1 game:1 node:0",
        "game:1 file:1 node:0",
        "file 1 game 1 node 0",
        "file:1game:1node:0x",
        "\xff\xfe junk",
    };
    for (const char* text : bad) EXPECT_EQ(group->GoToLocation(String8(text)), nullptr) << text;
    EXPECT_NE(group->GoToLocation(String8("file:1 game:1 node:0+1#2")), nullptr);
}

// A game-library database: the index opens with the moves left in the moves file; a location
// inside a game reads its moves through the store, once.
TEST_F(FileGroupLocationTest, DatabaseGamesReadTheirMovesWhenALocationNamesThem) {
    std::vector<Node*> roots;
    for (int i = 1; i <= 3; ++i) roots.push_back(NewGame("db" + std::to_string(i), 3));
    const std::string index = Path("lib.index.kvd");
    {
        GameDb db;
        ASSERT_TRUE(db.WriteDatabase(String8(index.c_str()), roots));
    }
    for (Node* root : roots) Node::DeleteTree(root);
    const int fileIndex = group->OpenFile(String8(index.c_str()), nullptr, false);
    ASSERT_NE(fileIndex, -1);
    FileInfo* file = store->GetFile(fileIndex);
    ASSERT_EQ(file->GameCount(), 3);
    EXPECT_TRUE(Node::MovesNotLoaded(file->games[1]));
    Node* node = group->GoToLocation(String8("file:1 game:2 node:0+3"));
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(Node::MovesNotLoaded(file->games[1]));
    EXPECT_EQ(Node::FirstChild(node), nullptr);
    EXPECT_EQ(GameName(node), "db2");
    EXPECT_TRUE(Node::MovesNotLoaded(file->games[2]));
    // Many games through one open moves file.
    {
        const std::unique_ptr<GameFile> source = file->OpenGameSource();
        ASSERT_NE(source, nullptr);
        for (int g : {2, 0}) {
            Node* root = file->games[size_t(g)];
            const int offset = RootNode::GetInt(root, prop::fileOffset);
            ASSERT_GT(offset, 0);
            EXPECT_EQ(file->ReadGameFrom(*source, offset, root, false), root);
            EXPECT_EQ(Node::MainLineLength(root), 3);
        }
    }
    EXPECT_EQ(group->GoToLocation(String8("file:1 game:3 node:0+4")), nullptr);
    // Moves the file cannot give: the game stays unloaded and the location names nothing.
    store = std::make_unique<FileStore>();
    group = std::make_unique<FileGroup>(store.get());
    ASSERT_NE(group->OpenFile(String8(index.c_str()), nullptr, false), -1);
    std::filesystem::remove(Path("lib.moves.kvd"));
    EXPECT_EQ(group->GoToLocation(String8("file:1 game:1 node:0+1")), nullptr);
    EXPECT_TRUE(Node::MovesNotLoaded(store->GetFile(0)->games[0]));
    EXPECT_EQ(store->GetFile(0)->OpenGameSource(), nullptr);
}

// Files that cannot be games: the load fails and no record is left.
TEST_F(FileGroupLocationTest, BadFilesFailToLoadAndLeaveNoRecord) {
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary.push_back(char((i * 7919) % 256));
    const std::string compressedGood = [&] {
        const std::string path = WriteFile("packed.sgf", CollectionText(50));
        bool found = false;
        FileInfo* file = store->GetFile(store->OpenFile(String8(path.c_str()), nullptr, found));
        file->compressed = true;
        EXPECT_TRUE(file->Save(nullptr, false));
        return ReadWholeFile(path);
    }();
    store = std::make_unique<FileStore>();
    group = std::make_unique<FileGroup>(store.get());
    fs::create_directory(Path("folder.sgf"));
    const std::string unreadable = WriteFile("unreadable.sgf", CollectionText(1));
    chmod(unreadable.c_str(), 0);
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"empty", WriteFile("empty.sgf", "")},
        {"binary junk", WriteFile("junk.sgf", binary)},
        {"a folder", Path("folder.sgf")},
        {"missing", Path("missing.sgf")},
        {"prose only", WriteFile("prose.sgf", "These are my notes about the game.\nNo records.\n")},
        {"truncated compressed", WriteFile("cut.sgf", compressedGood.substr(0, compressedGood.size() / 2))},
        {"a data line only", WriteFile("header.sgf", "Data002 nothing follows\n")},
    };
    for (const auto& c : cases) {
        const int countBefore = store->Count();
        EXPECT_EQ(group->OpenFile(String8(c.path.c_str()), nullptr, true), -1) << c.name;
        EXPECT_EQ(store->GetFile(countBefore), nullptr) << c.name;
        EXPECT_EQ(store->FindFile(String8(c.path.c_str())), -1) << c.name;
    }
    EXPECT_EQ(group->Count(), 0);
    if (geteuid() != 0) {
        EXPECT_EQ(group->OpenFile(String8(unreadable.c_str()), nullptr, true), -1);
    }
}

}  // namespace
