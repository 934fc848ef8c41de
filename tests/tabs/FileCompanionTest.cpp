// Companion files: the changes to a compressed collection or to a file in the resource folder
// are saved into a ".user" file beside the user's documents, holding exactly the changed games,
// whole, and the places of the games deleted; the file itself is never written; at the next
// start each companion game takes the place of the game it was saved from, and the deleted games
// stay gone. The same holds for a game-library database.
#include <filesystem>

#include "TabsTestEnv.h"
#include "foundation/StringIds.h"
#include "game/GameChangeScope.h"
#include "game/GameDb.h"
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
    // The game names of a companion read on its own as SGF, without its record of the games
    // deleted (which is no game); with gone, that record's text ("" when there is none).
    static Lines NamesIn(const std::string& path, std::string* gone = nullptr) {
        GameFile file(String8(path.c_str()), FileStream::kRead, false);
        std::vector<Node*> roots;
        bool oldMarkup = false;
        file.ReadGames(roots, oldMarkup);
        Lines names;
        if (gone != nullptr) gone->clear();
        for (Node* root : roots) {
            const std::string text = GameText(root);
            const size_t record = text.find(std::string(FileInfo::kCompanionGoneIdent) + "[");
            if (record == std::string::npos) {
                names.push_back(GameName(root));
            } else if (gone != nullptr) {
                *gone = text.substr(record);
            }
            Node::DeleteTree(root);
        }
        return names;
    }
    static Lines Names(const FileInfo* file) {
        Lines names;
        for (Node* root : file->games) names.push_back(GameName(root));
        return names;
    }

    // A file of each kind saved into its companion, written afresh with games g1 .. g8.
    struct KeptFile {
        std::string what;       // the kind
        std::string path;       // the file opened
        std::string companion;  // where its changes go
    };
    static constexpr int kKeptGames = 8;
    std::vector<KeptFile> KeptFiles() {
        std::vector<KeptFile> files;
        const std::string index = Path("lib.index.kvd");
        {
            const std::string sgf = CollectionText(kKeptGames);
            GameFile text(sgf.c_str());
            std::vector<Node*> roots;
            bool oldMarkup = false;
            text.ReadGames(roots, oldMarkup);
            GameDb db;
            EXPECT_TRUE(db.WriteDatabase(String8(index.c_str()), roots));
            for (Node* root : roots) Node::DeleteTree(root);
        }
        files.push_back({"game-library database", index, index + ".user"});
        const std::string packed = WriteFile("library/pro.kvc", CollectionText(kKeptGames));
        FileInfo* file = Open(packed);
        file->compressed = true;
        EXPECT_TRUE(file->Save(nullptr, false));
        files.push_back({"compressed collection", packed, packed + ".user"});
        files.push_back({"resource file",
                         WriteFile("resources/problems/easy.sgf", CollectionText(kKeptGames)),
                         Documents() + "/problems/easy.sgf.user"});
        store = std::make_unique<FileStore>();
        return files;
    }
    // Opens path afresh, as at the next start.
    FileInfo* Reopen(const std::string& path) {
        store = std::make_unique<FileStore>();
        return Open(path);
    }
    // Reads the game's moves as a tab does when it shows the game: when they are still in the
    // database, in a change bracket.
    static void Show(Node* root) {
        if (!Node::MovesNotLoaded(root)) return;
        GameChangeScope scope(root);
        EXPECT_TRUE(Node::LoadMoves(root, false));
    }
    // Adds a node with comment after the last move of the game's main line, as an edit does.
    static void AddAtEnd(Node* root, const char* comment) {
        Show(root);
        GameChangeScope scope(root);
        Node* last = root;
        while (Node::FirstChild(last) != nullptr) last = Node::FirstChild(last);
        Node::SetText(Node::AddFirstChild(last, true), prop::comment, String8(comment));
    }
    // Gives the game another black player, as the game information dialog does.
    static void NameBlack(Node* root, const char* name) {
        GameChangeScope scope(root);
        Node::SetText(root, prop::playerBlack, String8(name));
    }
    // The comment of the last node of the game's main line ("" for none), its moves read first.
    static std::string EndComment(Node* root) {
        if (Node::MovesNotLoaded(root)) {
            EXPECT_TRUE(Node::LoadMoves(root, false));
        }
        Node* last = root;
        while (Node::FirstChild(last) != nullptr) last = Node::FirstChild(last);
        String8 comment;
        return Node::GetText(last, prop::comment, comment) ? comment.Text() : "";
    }
    static std::string Black(Node* root) {
        String8 name;
        return Node::GetText(root, prop::playerBlack, name) ? name.Text() : "";
    }
    // Deletes the games of file at positions (0-based, now), as the game list's deletion does
    // one by one, or in bulk (taken out of the list at once, then deleted).
    static void Delete(FileInfo* file, const std::vector<int>& positions, bool bulk) {
        std::vector<Node*> roots;
        for (int at : positions) roots.push_back(file->games[size_t(at)]);
        if (!bulk) {
            file->RemoveGames(roots);
            return;
        }
        auto& games = file->games;
        for (Node* root : roots) games.erase(std::find(games.begin(), games.end(), root));
        for (Node* root : roots) Node::DeleteTree(root);
        file->SetModified(true);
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

// The companion names each changed game, and each deleted one, by its place in the file on disk,
// which deletions and sorting leave true: reopened, the deleted games stay gone (a changed game
// too), the changed ones come back as themselves, and no other game shows twice or goes.
TEST_F(FileCompanionTest, DeletedGamesStayGoneAndChangedOnesKeepTheirPlace) {
    for (const KeptFile& kept : KeptFiles()) {
        const char* what = kept.what.c_str();
        FileInfo* file = Open(kept.path);
        ASSERT_EQ(file->GameCount(), kKeptGames) << what;
        Delete(file, {0}, false);                   // g1
        AddAtEnd(file->games[3], "played in g5");  // g5, fourth now
        ASSERT_TRUE(file->Save(nullptr, true)) << what;
        std::string gone;
        EXPECT_EQ(NamesIn(kept.companion, &gone), (Lines{"g5"})) << what;
        EXPECT_EQ(gone.rfind(std::string(FileInfo::kCompanionGoneIdent) + "[1]", 0), 0u) << gone;

        // Changed and deleted again after the companion was merged, games going in bulk.
        file = Reopen(kept.path);
        EXPECT_EQ(Names(file), (Lines{"g2", "g3", "g4", "g5", "g6", "g7", "g8"})) << what;
        EXPECT_EQ(EndComment(file->games[3]), "played in g5") << what;
        Delete(file, {1, 2}, true);                  // g3, g4
        NameBlack(file->games[3], "Changed Black");  // g7, fourth now
        AddAtEnd(file->games[1], "second in g5");    // g5, second now
        ASSERT_TRUE(file->Save(nullptr, true)) << what;
        EXPECT_EQ(NamesIn(kept.companion, &gone), (Lines{"g5", "g7"})) << what;

        file = Reopen(kept.path);
        ASSERT_EQ(Names(file), (Lines{"g2", "g5", "g6", "g7", "g8"})) << what;
        for (Node* root : file->games) {
            const std::string name = GameName(root);
            EXPECT_EQ(EndComment(root), name == "g5" ? "second in g5" : "") << what << " " << name;
            EXPECT_EQ(Black(root), name == "g7" ? "Changed Black" : "") << what << " " << name;
        }

        // A changed game deleted goes from the companion; saved with nothing else changed, the
        // deletions are kept all the same.
        Delete(file, {1}, false);  // g5
        ASSERT_TRUE(file->Save(nullptr, true)) << what;
        EXPECT_EQ(NamesIn(kept.companion), (Lines{"g7"})) << what;
        file = Reopen(kept.path);
        ASSERT_TRUE(file->Save(nullptr, true)) << what;
        file = Reopen(kept.path);
        EXPECT_EQ(Names(file), (Lines{"g2", "g6", "g7", "g8"})) << what;
        EXPECT_EQ(Black(file->games[2]), "Changed Black") << what;
    }
}

// The record of deleted games is a game without a place, which readers before it drop; its
// places that are no number or lie outside the file are passed over, and one place that is
// deleted goes however often it is named. A companion without such a record deletes nothing.
TEST_F(FileCompanionTest, TheRecordOfDeletedGamesReadsSafely) {
    const struct Case {
        const char* what;
        const char* companion;
        Lines names;  // the games of the file opened
    } cases[] = {
        {"no record", "(;GM[1]FF[4]GN[new2]LIBPOS[2];B[dd])", {"g1", "new2", "g3", "g4"}},
        {"places deleted", "(;GM[1]FF[4]GN[new2]LIBPOS[2];B[dd])(;LIBGONE[1][3])", {"new2", "g4"}},
        {"a changed game deleted", "(;GM[1]FF[4]GN[new2]LIBPOS[2];B[dd])(;LIBGONE[2])",
         {"g1", "g3", "g4"}},
        {"junk and places outside the file", "(;LIBGONE[0][-1][x][5][99999999999][3 ][][4][4])",
         {"g1", "g2", "g3"}},
        {"records in two games", "(;LIBGONE[1])(;GM[1]LIBGONE[2])", {"g3", "g4"}},
    };
    for (const Case& c : cases) {
        const std::string path = WriteFile("resources/four.sgf", CollectionText(4));
        WriteFile("documents/four.sgf.user", c.companion);
        FileInfo* file = Reopen(path);
        ASSERT_NE(file, nullptr) << c.what;
        EXPECT_EQ(Names(file), c.names) << c.what;
        // The record is no game of the file, and nothing of it is left on a game.
        for (Node* root : file->games)
            EXPECT_EQ(GameText(root).find("LIBGONE"), std::string::npos) << c.what;
    }
}

// Game information edits, and every edit of a compressed file's game, put the game into the
// companion; a game whose moves were only read for showing stays out of it.
TEST_F(FileCompanionTest, EveryEditOfAGameIsKept) {
    const struct Case {
        const char* what;
        void (*edit)(Node* root);
        bool kept;  // the game is in the companion
    } cases[] = {
        {"black player named",
         [](Node* root) {
             Show(root);
             NameBlack(root, "Changed Black");
         },
         true},
        {"black player named before the moves were read",
         [](Node* root) {
             NameBlack(root, "Changed Black");
             Show(root);
         },
         true},
        {"a move added", [](Node* root) { AddAtEnd(root, "added"); }, true},
        {"only shown", [](Node* root) { Show(root); }, false},
    };
    const std::vector<KeptFile> files = KeptFiles();
    for (const Case& c : cases) {
        for (const KeptFile& kept : files) {
            const std::string what = kept.what + ", " + c.what;
            std::filesystem::remove(kept.companion);
            FileInfo* file = Reopen(kept.path);
            c.edit(file->games[2]);
            const std::string before = GameText(file->games[2]);
            ASSERT_TRUE(file->Save(nullptr, true)) << what;
            EXPECT_EQ(NamesIn(kept.companion), c.kept ? Lines{"g3"} : Lines{}) << what;
            if (!c.kept) continue;
            file = Reopen(kept.path);
            Show(file->games[2]);
            EXPECT_EQ(GameText(file->games[2]), before) << what;
        }
    }
}

// A save that cannot keep an edit says so and fails: a changed database game whose moves
// cannot be read is not written without them; games added to a file kept as read have no
// place in it (the changes that have one are written all the same).
TEST_F(FileCompanionTest, ASaveThatCannotKeepAnEditFails) {
    const std::vector<KeptFile> files = KeptFiles();
    const KeptFile& database = files[0];
    {
        FileInfo* file = Reopen(database.path);
        NameBlack(file->games[1], "Changed Black");
        const std::string moves = ReadWholeFile(GameDb::MovesPath(String8(database.path.c_str())).Text());
        std::filesystem::remove(GameDb::MovesPath(String8(database.path.c_str())).Text());
        TakeAlerts();
        EXPECT_FALSE(file->Save(nullptr, true));
        EXPECT_TRUE(file->saveFailed);
        EXPECT_FALSE(std::filesystem::exists(database.companion));
        EXPECT_FALSE(TakeAlerts().empty());
        WriteWholeFile(GameDb::MovesPath(String8(database.path.c_str())).Text(), moves);
    }
    for (const KeptFile& kept : files) {
        const char* what = kept.what.c_str();
        std::filesystem::remove(kept.companion);
        FileInfo* file = Reopen(kept.path);
        AddAtEnd(file->games[5], "kept");
        // Deleted first, so that the added game may take the deleted one's storage.
        Delete(file, {0}, false);
        file->AddGames({NewGame("added")});
        TakeAlerts();
        EXPECT_FALSE(file->Save(nullptr, true)) << what;
        EXPECT_TRUE(file->modified) << what;
        const std::vector<std::string> alerts = TakeAlerts();
        ASSERT_EQ(alerts.size(), 1u) << what;
        EXPECT_EQ(alerts[0].rfind(std::to_string(kStrAlertAddedGamesNotKept) + "|", 0), 0u)
            << alerts[0];
        EXPECT_EQ(NamesIn(kept.companion), (Lines{"g6"})) << what;
    }
}

}  // namespace
