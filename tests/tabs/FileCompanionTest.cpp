// Companion files: the changes to a compressed collection or to a file in the resource folder
// are saved into a ".user" file beside the user's documents, holding exactly the changed games,
// whole, and the places of the games deleted; the file itself is never written; at the next
// start each companion game takes the place of the game it was saved from, and the deleted games
// stay gone. The same holds for a game-library database.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "TabsTestEnv.h"
#include "foundation/InputLimits.h"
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
            if (IsFramingRecord(text)) {
                // the record of the file saved for, or the one that shows the companion whole
            } else if (record == std::string::npos) {
                names.push_back(GameName(root));
            } else if (gone != nullptr) {
                *gone = text.substr(record);
            }
            Node::DeleteTree(root);
        }
        return names;
    }
    // Whether a companion record is the one naming the file or the one closing the companion.
    static bool IsFramingRecord(const std::string& text) {
        return text.find("LIBFILE[") != std::string::npos ||
               text.find("LIBEND[") != std::string::npos;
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
        const std::vector<KeptFile> files{
            {"game-library database", Path("lib.index.kvd"), Path("lib.index.kvd.user")},
            {"compressed collection", Path("library/pro.kvc"), Path("library/pro.kvc.user")},
            {"resource file", Resources() + "/problems/easy.sgf",
             Documents() + "/problems/easy.sgf.user"},
        };
        for (const KeptFile& kept : files) WriteKept(kept, CollectionText(kKeptGames));
        store = std::make_unique<FileStore>();
        return files;
    }
    // Writes the file of kept afresh, in its kind's form, with the games of the SGF text sgf.
    static void WriteKept(const KeptFile& kept, const std::string& sgf) {
        std::filesystem::create_directories(std::filesystem::path(kept.path).parent_path());
        if (FileInfo::IsDatabasePath(String8(kept.path.c_str()))) {
            GameFile text(sgf.c_str());
            std::vector<Node*> roots;
            bool oldMarkup = false;
            text.ReadGames(roots, oldMarkup);
            GameDb db;
            EXPECT_TRUE(db.WriteDatabase(String8(kept.path.c_str()), roots));
            for (Node* root : roots) Node::DeleteTree(root);
        } else if (kept.path.find(".kvc") != std::string::npos) {
            FileStream packed(String8(kept.path.c_str()), FileStream::kWriteCompressed);
            packed.WriteLine("Data002 compressed game records");
            EXPECT_TRUE(packed.PutText(sgf.c_str()));
            EXPECT_TRUE(packed.Close());
        } else {
            EXPECT_TRUE(WriteWholeFile(kept.path, sgf));
        }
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

// Save As takes no companion of an open file, of whatever kind, whichever file is saved: the
// file's saves and the other's would write over each other. Nothing is written, the companion
// stays as it was and still gives its file its changes, and the file saved keeps its name.
TEST_F(FileCompanionTest, SaveAsRefusesTheCompanionOfAnOpenFile) {
    const std::vector<KeptFile> files = KeptFiles();
    const std::string other = WriteFile("other.sgf", CollectionText(2));
    for (const KeptFile& kept : files) {
        for (const bool itself : {true, false}) {
            const std::string what =
                kept.what + (itself ? ", itself saved" : ", another file saved");
            FileInfo* file = Reopen(kept.path);
            AddAtEnd(file->games[1], "kept");
            ASSERT_TRUE(file->Save(nullptr, true)) << what;
            const std::string before = ReadWholeFile(kept.companion);
            FileInfo* saved = itself ? file : Open(other);
            ASSERT_NE(saved, nullptr) << what;
            const std::string name = saved->path.Text();
            saved->SetModified(true);
            TakeAlerts();
            EXPECT_FALSE(saved->SaveAs(String8(kept.companion.c_str()), nullptr)) << what;
            EXPECT_EQ(std::string(saved->path.Text()), name) << what;
            EXPECT_EQ(TakeAlerts().size(), 1u) << what;
            EXPECT_EQ(ReadWholeFile(kept.companion), before) << what;
            EXPECT_EQ(EndComment(Reopen(kept.path)->games[1]), "kept") << what;
        }
    }
}

// A companion is applied only when it was saved for the file as it lies on disk and is whole.
// Otherwise nothing of it is applied, whatever it holds: the file opens as it is on disk (no
// game replaced, none hidden), a message names the companion, and the companion is kept under a
// free name beside it, where no save writes over it.
TEST_F(FileCompanionTest, ACompanionNotOfItsFileOrNotWholeIsNotApplied) {
    const std::vector<KeptFile> files = KeptFiles();
    // The games of the file on disk, read alone, their moves read.
    const auto onDisk = [this](const KeptFile& kept) {
        std::filesystem::remove(kept.companion);
        FileInfo* file = Reopen(kept.path);
        for (Node* root : file->games) Show(root);
        return Texts(file);
    };
    // The companion of the file as it lies now, with game 2 changed and game 3 deleted: two
    // records of changes.
    const auto changes = [this](const KeptFile& kept) {
        std::filesystem::remove(kept.companion);
        FileInfo* file = Reopen(kept.path);
        AddAtEnd(file->games[1], "changed");
        Delete(file, {2}, false);
        EXPECT_TRUE(file->Save(nullptr, true)) << kept.what;
        return ReadWholeFile(kept.companion);
    };
    const std::string games = CollectionText(kKeptGames);
    // The same games with the first two the other way round: the same size, other bytes.
    const size_t second = games.find("(;", 1);
    const size_t third = games.find("(;", second + 1);
    const std::string swapped = games.substr(second, third - second) +
                                games.substr(0, second) + games.substr(third);
    ASSERT_EQ(swapped.size(), games.size());
    for (const KeptFile& kept : files) {
        struct Case {
            std::string what;
            std::string companion;  // its bytes
            std::string file;       // the games of the file on disk
            int says;               // the message
        };
        std::vector<Case> cases;
        WriteKept(kept, CollectionText(kKeptGames, "h"));
        cases.push_back({"saved for another file of the same name", changes(kept), games,
                         kStrAlertCompanionNotItsFile});
        WriteKept(kept, games);
        const std::string saved = changes(kept);
        cases.push_back({"the file replaced on disk since", saved, swapped,
                         kStrAlertCompanionNotItsFile});
        for (size_t cut = 1; cut < saved.size(); ++cut) {
            cases.push_back({"cut after byte " + std::to_string(cut), saved.substr(0, cut), games,
                             kStrAlertCompanionDamaged});
        }
        std::string changed = saved;
        const size_t place = changed.find("LIBPOS[2]");
        ASSERT_NE(place, std::string::npos) << kept.what;
        changed[place + 7] = '4';
        cases.push_back({"a place changed inside", changed, games, kStrAlertCompanionDamaged});
        cases.push_back({"its first byte changed", " " + saved.substr(1), games,
                         kStrAlertCompanionDamaged});
        cases.push_back({"written before companions named their file, cut in its record of "
                         "deleted games",
                         "(;GM[1]FF[4]GN[new1]LIBPOS[1];B[dd])\n(;GM[1]FF[4]LIBGONE[2", games,
                         kStrAlertCompanionDamaged});
        cases.push_back({"written before companions named their file, cut inside a game",
                         "(;GM[1]FF[4]GN[new1]LIBPOS[1];B[dd];W[ee]", games,
                         kStrAlertCompanionDamaged});
        std::string lastFile;
        Lines expected;
        for (const Case& c : cases) {
            const std::string what = kept.what + ", " + c.what;
            if (c.file != lastFile) {
                WriteKept(kept, c.file);
                expected = onDisk(kept);
                lastFile = c.file;
            }
            const std::string aside = kept.companion + ".not-applied";
            std::filesystem::remove(aside);
            ASSERT_TRUE(WriteWholeFile(kept.companion, c.companion)) << what;
            TakeAlerts();
            FileInfo* file = Reopen(kept.path);
            ASSERT_NE(file, nullptr) << what;
            for (Node* root : file->games) Show(root);
            EXPECT_EQ(Texts(file), expected) << what;
            const std::vector<std::string> alerts = TakeAlerts();
            const std::string said = alerts.size() == 1 ? alerts[0] : "";
            EXPECT_EQ(alerts.size(), 1u) << what;
            EXPECT_EQ(said.rfind(std::to_string(c.says) + "|" + kept.companion, 0), 0u)
                << what << ": " << said;
            EXPECT_NE(said.find(aside), std::string::npos) << what << ": " << said;
            // Kept aside as it was; the next save writes a companion of the file as it is.
            EXPECT_FALSE(std::filesystem::exists(kept.companion)) << what;
            EXPECT_EQ(ReadWholeFile(aside), c.companion) << what;
            NameBlack(file->games[0], "Changed Black");
            ASSERT_TRUE(file->Save(nullptr, true)) << what;
            EXPECT_EQ(ReadWholeFile(aside), c.companion) << what;
            file = Reopen(kept.path);
            EXPECT_TRUE(TakeAlerts().empty()) << what;
            EXPECT_EQ(Black(file->games[0]), "Changed Black") << what;
            EXPECT_EQ(file->GameCount(), kKeptGames) << what;
        }
    }
}

// A companion that is there but cannot be read (larger than any file read, a folder, a FIFO, no
// permission) may hold changes nobody has seen: it is not applied, a message names it and why,
// and no save writes over it while it is there; the save fails with the reason. Once it is
// gone the changes are saved; once it can be read, the next open applies it.
TEST_F(FileCompanionTest, ACompanionThatCannotBeReadIsNeitherAppliedNorWrittenOver) {
    const std::vector<KeptFile> files = KeptFiles();
    struct Case {
        const char* what;
        std::function<void(const std::string& companion)> make;  // makes what lies there
        const char* why;                                         // a part of the reason said
    };
    const Case cases[] = {
        {"larger than any file read",
         [](const std::string& companion) {
             ASSERT_TRUE(WriteWholeFile(companion, "(;GM[1]FF[4]GN[big]LIBPOS[1])"));
             ASSERT_EQ(truncate(companion.c_str(), inputlimits::kMaxFileBytes + 1), 0);
         },
         "268435456"},
        {"a folder",
         [](const std::string& companion) {
             std::filesystem::create_directory(companion);
             ASSERT_TRUE(WriteWholeFile(companion + "/inside", "kept"));
         },
         "folder"},
        {"a FIFO", [](const std::string& companion) { ASSERT_EQ(mkfifo(companion.c_str(), 0600), 0); },
         "pipe"},
    };
    for (const KeptFile& kept : files) {
        for (const Case& c : cases) {
            const std::string what = kept.what + ", " + c.what;
            std::filesystem::remove_all(kept.companion);
            const Lines expected = [&] {
                FileInfo* file = Reopen(kept.path);
                for (Node* root : file->games) Show(root);
                return Texts(file);
            }();
            std::filesystem::create_directories(
                std::filesystem::path(kept.companion).parent_path());
            c.make(kept.companion);
            const auto type = std::filesystem::symlink_status(kept.companion).type();
            const auto size = type == std::filesystem::file_type::regular
                                  ? std::filesystem::file_size(kept.companion)
                                  : 0;
            const auto unchanged = [&] {
                return std::filesystem::symlink_status(kept.companion).type() == type &&
                       (type != std::filesystem::file_type::regular ||
                        std::filesystem::file_size(kept.companion) == size);
            };
            TakeAlerts();
            FileInfo* file = Reopen(kept.path);
            ASSERT_NE(file, nullptr) << what;
            for (Node* root : file->games) Show(root);
            EXPECT_EQ(Texts(file), expected) << what;
            std::vector<std::string> alerts = TakeAlerts();
            ASSERT_EQ(alerts.size(), 1u) << what;
            EXPECT_EQ(alerts[0].rfind(std::to_string(kStrAlertCompanionUnread) + "|" +
                                          kept.companion + " cannot be read (",
                                      0),
                      0u)
                << what << ": " << alerts[0];
            EXPECT_NE(alerts[0].find(c.why), std::string::npos) << what << ": " << alerts[0];
            EXPECT_FALSE(std::filesystem::exists(kept.companion + ".not-applied")) << what;

            // A save into the companion is refused with the reason; nothing is written.
            NameBlack(file->games[0], "Changed Black");
            EXPECT_FALSE(file->Save(nullptr, true)) << what;
            EXPECT_TRUE(file->saveFailed) << what;
            alerts = TakeAlerts();
            ASSERT_EQ(alerts.size(), 1u) << what;
            EXPECT_EQ(alerts[0].rfind(std::to_string(kStrAlertCompanionNotWritten) +
                                          "|The changes are not saved into " + kept.companion,
                                      0),
                      0u)
                << what << ": " << alerts[0];
            EXPECT_NE(alerts[0].find(c.why), std::string::npos) << what << ": " << alerts[0];
            EXPECT_TRUE(unchanged()) << what;

            // Gone, it no longer stands in the way: the changes are saved and applied.
            std::filesystem::remove_all(kept.companion);
            ASSERT_TRUE(file->Save(nullptr, true)) << what;
            file = Reopen(kept.path);
            EXPECT_TRUE(TakeAlerts().empty()) << what;
            EXPECT_EQ(Black(file->games[0]), "Changed Black") << what;
        }

        // Its own changes, unreadable for a while (not for the superuser, who reads anything):
        // refused while it cannot be read, and applied once it can.
        if (geteuid() == 0) continue;
        std::filesystem::remove_all(kept.companion);
        FileInfo* file = Reopen(kept.path);
        NameBlack(file->games[1], "Saved Black");
        ASSERT_TRUE(file->Save(nullptr, true)) << kept.what;
        const std::string saved = ReadWholeFile(kept.companion);
        ASSERT_EQ(chmod(kept.companion.c_str(), 0), 0) << kept.what;
        TakeAlerts();
        file = Reopen(kept.path);
        EXPECT_EQ(Black(file->games[1]), "") << kept.what;
        NameBlack(file->games[0], "Other Black");
        EXPECT_FALSE(file->Save(nullptr, true)) << kept.what;
        ASSERT_EQ(chmod(kept.companion.c_str(), 0644), 0) << kept.what;
        EXPECT_FALSE(file->Save(nullptr, true)) << kept.what;  // read at the next open only
        EXPECT_EQ(ReadWholeFile(kept.companion), saved) << kept.what;
        EXPECT_EQ(Black(Reopen(kept.path)->games[1]), "Saved Black") << kept.what;
    }
}

// A companion written before companions named their file is applied as it stands: the stored
// companions of earlier versions keep their changes.
TEST_F(FileCompanionTest, ACompanionWithoutARecordOfItsFileIsApplied) {
    for (const KeptFile& kept : KeptFiles()) {
        const std::string old =
            "(;GM[1]FF[4]GN[new2]LIBPOS[2];B[dd])\n(;GM[1]FF[4]LIBGONE[3][5])\n";
        std::filesystem::create_directories(std::filesystem::path(kept.companion).parent_path());
        ASSERT_TRUE(WriteWholeFile(kept.companion, old)) << kept.what;
        TakeAlerts();
        FileInfo* file = Reopen(kept.path);
        EXPECT_EQ(Names(file), (Lines{"g1", "new2", "g4", "g6", "g7", "g8"})) << kept.what;
        EXPECT_TRUE(TakeAlerts().empty()) << kept.what;
        EXPECT_EQ(ReadWholeFile(kept.companion), old) << kept.what;
    }
}

// A save into the file itself puts the companion's changes into the file: the companion, whose
// places named the file as it was, goes, and reopened the file is what was saved, each game
// once. A companion left under the name by another file (the file written over) is moved aside
// with a message, never applied to the file saved.
TEST_F(FileCompanionTest, ASaveIntoTheFileItselfLeavesNoCompanionBehind) {
    for (const KeptFile& kept : KeptFiles()) {
        if (FileInfo::IsDatabasePath(String8(kept.path.c_str()))) continue;  // never saved so
        const char* what = kept.what.c_str();
        FileInfo* file = Reopen(kept.path);
        AddAtEnd(file->games[1], "changed");
        Delete(file, {2}, false);
        ASSERT_TRUE(file->Save(nullptr, true)) << what;
        file = Reopen(kept.path);
        const Lines saved = Texts(file);
        ASSERT_EQ(Names(file), (Lines{"g1", "g2", "g4", "g5", "g6", "g7", "g8"})) << what;
        TakeAlerts();
        ASSERT_TRUE(file->SaveAs(String8(kept.path.c_str()), nullptr)) << what;
        EXPECT_TRUE(TakeAlerts().empty()) << what;
        EXPECT_FALSE(std::filesystem::exists(kept.companion)) << what;
        EXPECT_FALSE(std::filesystem::exists(kept.companion + ".not-applied")) << what;
        EXPECT_EQ(Texts(Reopen(kept.path)), saved) << what;

        // Saved as another file, whose companion is still there.
        const std::string over = kept.path + ".other.sgf";
        const std::string overCompanion =
            kept.companion.substr(0, kept.companion.size() - 5) + ".other.sgf.user";
        const std::string stale = "(;GM[1]FF[4]LIBGONE[1])\n";
        ASSERT_TRUE(WriteWholeFile(over, CollectionText(3, "o"))) << what;
        ASSERT_TRUE(WriteWholeFile(overCompanion, stale)) << what;
        file = Reopen(kept.path);
        ASSERT_TRUE(file->SaveAs(String8(over.c_str()), nullptr)) << what;
        const std::vector<std::string> alerts = TakeAlerts();
        ASSERT_EQ(alerts.size(), 1u) << what;
        EXPECT_EQ(alerts[0].rfind(std::to_string(kStrAlertCompanionNotItsFile) + "|", 0), 0u)
            << alerts[0];
        EXPECT_FALSE(std::filesystem::exists(overCompanion)) << what;
        EXPECT_EQ(ReadWholeFile(overCompanion + ".not-applied"), stale) << what;
        EXPECT_EQ(Texts(Reopen(over)), saved) << what;
    }
}

}  // namespace
