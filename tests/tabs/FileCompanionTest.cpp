// Companion files: the changes to a compressed collection or to a file in the resource folder
// are saved into a ".user" file beside the user's documents, holding exactly the changed games,
// whole; the file itself is never written; at the next start each companion game takes the place
// of the game it was saved from.
#include <filesystem>

#include "TabsTestEnv.h"
#include "game/GameFile.h"
#include "tabs/FileGroup.h"
#include "tabs/FileInfo.h"
#include "tree/Node.h"

namespace {

using Lines = std::vector<std::string>;

class FileCompanionTest : public LibraryFilesTest {
  protected:
    // Edits a comment below the root of game number (0-based) as an editor does: the node
    // becomes user-changed.
    static void Change(FileInfo* file, int game, const std::string& comment) {
        Node* node = Node::FirstChild(file->games[size_t(game)]);
        Node::AddMarks(node, kNodeUserChanged);
        Node::SetText(node, prop::gameComment, String8(comment.c_str()));
    }
    static Lines Texts(const FileInfo* file) {
        Lines texts;
        for (Node* root : file->games) texts.push_back(GameText(root));
        return texts;
    }
    // The game names of an SGF file read on its own.
    static Lines NamesIn(const std::string& path) {
        GameFile file(String8(path.c_str()), FileStream::kRead, false);
        std::vector<Node*> roots;
        bool oldMarkup = false;
        file.ReadGames(roots, oldMarkup);
        Lines names;
        for (Node* root : roots) {
            names.push_back(GameName(root));
            Node::DeleteTree(root);
        }
        return names;
    }

    // Changes games 2 and 4 of path, saves into the companion and checks the three promises.
    void CheckRoundTrip(const std::string& path, const std::string& companion) {
        FileInfo* file = Open(path);
        ASSERT_TRUE(file->compressed || file->inResources);
        const std::string bytes = ReadWholeFile(path);
        Change(file, 1, "second changed");
        Change(file, 3, "fourth changed");
        const Lines expected = Texts(file);
        FileGroup group(store.get());
        group.AddFile(file->index, nullptr, false, false);
        ASSERT_TRUE(group.SaveFile(file->index, nullptr));
        EXPECT_EQ(ReadWholeFile(path), bytes) << "the file itself was written";
        EXPECT_EQ(NamesIn(companion), (Lines{"g2", "g4"}));
        EXPECT_EQ(ReadWholeFile(companion).find("LIBPOS[2]") != std::string::npos, true);

        // The next start: the changes are there and nothing else differs.
        store = std::make_unique<FileStore>();
        FileInfo* reopened = Open(path);
        EXPECT_EQ(Texts(reopened), expected);
        // Saved again without further changes, the companion still holds both games.
        ASSERT_TRUE(reopened->Save(nullptr, true));
        EXPECT_EQ(NamesIn(companion), (Lines{"g2", "g4"}));
        store = std::make_unique<FileStore>();
        EXPECT_EQ(Texts(Open(path)), expected);
    }
};

TEST_F(FileCompanionTest, CompressedCollectionKeepsItsChangesInTheCompanion) {
    const std::string path = WriteFile("library/pro.kvc", CollectionText(6));
    FileInfo* file = Open(path);
    file->compressed = true;
    ASSERT_TRUE(file->Save(nullptr, false));
    ASSERT_EQ(ReadWholeFile(path).rfind("Data002 ", 0), 0u);
    store = std::make_unique<FileStore>();
    CheckRoundTrip(path, path + ".user");
    // A compressed collection's games stay protected after the companion replaced them.
    store = std::make_unique<FileStore>();
    FileInfo* reopened = Open(path);
    EXPECT_NE(Node::FlagsOf(reopened->games[1]) & kNodeCollectionGame, 0u);
}

TEST_F(FileCompanionTest, ResourceFileKeepsItsChangesInTheDocumentsFolder) {
    const std::string path = WriteFile("resources/problems/easy.sgf", CollectionText(5));
    const std::string companion = Documents() + "/problems/easy.sgf.user";
    FileInfo* file = Open(path);
    EXPECT_TRUE(file->inResources);
    String8 computed;
    file->CompanionPath(computed);
    EXPECT_EQ(std::string(computed.Text()), companion);
    // Every node of a resource file counts as read from the application's files.
    EXPECT_NE(Node::FlagsOf(Node::FirstChild(file->games[0])) & kNodeLoaded, 0u);
    store = std::make_unique<FileStore>();
    CheckRoundTrip(path, companion);
}

TEST_F(FileCompanionTest, CompanionGamesThatMatchNoPositionAreDropped) {
    const std::string path = WriteFile("resources/three.sgf", CollectionText(3));
    const std::string companion = Documents() + "/three.sgf.user";
    WriteFile("documents/three.sgf.user",
              "(;GM[1]FF[4]GN[far]LIBPOS[9];B[aa])(;GM[1]FF[4]GN[none];B[bb])(;GM[1]FF[4]GN[junk]LIBPOS[x];B[cc])"
              "(;GM[1]FF[4]GN[new2]LIBPOS[2];B[dd])");
    FileInfo* file = Open(path);
    ASSERT_EQ(file->GameCount(), 3);
    EXPECT_EQ((Lines{GameName(file->games[0]), GameName(file->games[1]), GameName(file->games[2])}),
              (Lines{"g1", "new2", "g3"}));
    EXPECT_EQ(ReadWholeFile(companion).find("LIBPOS[2]") != std::string::npos, true);
    // The marker is not left on the game.
    EXPECT_EQ(GameText(file->games[1]).find("LIBPOS["), std::string::npos);
}

// The position marker leaves the game's other properties, unknown ones included, as they were.
TEST_F(FileCompanionTest, TheMarkerLeavesTheGamesOwnPropertiesAlone) {
    const std::string path =
        WriteFile("resources/own.sgf", "(;GM[1]FF[4]GN[a]XG[mine];B[aa])(;GM[1]FF[4]GN[b]XG[7];B[bb])");
    FileInfo* file = Open(path);
    Change(file, 0, "first changed");
    Change(file, 1, "second changed");
    const Lines expected = Texts(file);
    ASSERT_TRUE(file->Save(nullptr, true));
    store = std::make_unique<FileStore>();
    EXPECT_EQ(Texts(Open(path)), expected);
}

}  // namespace
