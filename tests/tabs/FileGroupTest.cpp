// File groups: joining, removing and moving files with the exact notices of the file list and
// the game group, loading and unloading all files, failures reported together, saving all files,
// and the column texts of the file list.
#include <filesystem>

#include "TabsTestEnv.h"
#include "board/ScopedOption.h"
#include "foundation/StringIds.h"
#include "support/StdText.h"
#include "tabs/FileGroup.h"
#include "tabs/FileInfo.h"
#include "tree/Node.h"

namespace {

using Lines = std::vector<std::string>;

class FileGroupTest : public GroupFilesTest {
  protected:
    void SetUp() override {
        GroupFilesTest::SetUp();
        list.Attach(&group->Files());
        list.log.clear();
    }
    void TearDown() override {
        list.Detach();
        GroupFilesTest::TearDown();
    }
    // Files f1.sgf .. fN.sgf of one game each, joined to the group unloaded; their indices.
    std::vector<int> JoinFiles(int count, const std::string& prefix = "f") {
        std::vector<int> indices;
        for (int i = 1; i <= count; ++i) {
            const std::string name = prefix + std::to_string(i);
            const std::string path = WriteFile(name + ".sgf", CollectionText(1, name + "-"));
            indices.push_back(store->AddFile(String8(path.c_str()), true));
            group->AddFile(indices.back(), nullptr, false, false);
        }
        return indices;
    }

    RecordingArrayObserver list;
};

TEST_F(FileGroupTest, RemovingTheMiddleOfFiveMovesTheLastIntoItsRow) {
    const std::vector<int> files = JoinFiles(5);
    ASSERT_TRUE(group->LoadFiles(nullptr));
    observer.log.clear();
    ASSERT_TRUE(group->RemoveFile(files[2]));
    EXPECT_EQ(list.log, (Lines{"count 4", "rows 2..3"}));
    EXPECT_EQ(group->Files().At(2), files[4]);
    EXPECT_EQ(observer.log, (Lines{"closing f3.sgf"}));
    EXPECT_EQ(store->GetFile(files[2]), nullptr);  // no group shows it any more
    EXPECT_FALSE(group->RemoveFile(files[2]));
}

TEST_F(FileGroupTest, AFileSharedWithAnotherGroupStaysOpenUntilTheLastLetsGo) {
    const std::vector<int> files = JoinFiles(1);
    RecordingObserver otherObserver("other");
    FileGroup other(store.get());
    other.SetObserver(&otherObserver);
    other.AddFile(files[0], nullptr, true, true);
    other.AddFile(files[0], nullptr, true, true);  // only if absent: once
    EXPECT_EQ(other.Count(), 1);
    ASSERT_TRUE(group->RemoveFile(files[0]));
    ASSERT_NE(store->GetFile(files[0]), nullptr);
    ASSERT_TRUE(other.RemoveFile(files[0]));
    EXPECT_EQ(store->GetFile(files[0]), nullptr);
}

TEST_F(FileGroupTest, JoiningNotifiesTheListAndTellsTheObserverOfALoadedFile) {
    const std::string path = WriteFile("one.sgf", CollectionText(2));
    const int index = group->OpenFile(String8(path.c_str()), nullptr, true);
    ASSERT_NE(index, -1);
    EXPECT_EQ(list.log, (Lines{"count 1", "row 0"}));
    EXPECT_EQ(observer.log, (Lines{"loaded one.sgf"}));
    EXPECT_EQ(group->OpenFile(String8(path.c_str()), nullptr, true), index);  // already there
    EXPECT_EQ(group->Count(), 1);
    // A second list attached sees the whole array at once.
    RecordingArrayObserver second;
    second.Attach(&group->Files());
    EXPECT_EQ(second.log, (Lines{"count 1", "rows 0..0"}));
}

TEST_F(FileGroupTest, OneGameFileWithoutNameIsNamedAfterTheFile) {
    const struct {
        const char* name;
        const char* text;
        bool prefix;
        Lines names;
    } cases[] = {
        {"joseki.sgf", "(;GM[1]FF[4];B[pd])", false, {"joseki"}},
        {"blank.name.sgf", "(;GM[1]FF[4]GN[  ];B[pd])", false, {"blank.name"}},
        {"pref.sgf", "(;GM[1]FF[4];B[pd])", true, {"Lib: pref"}},
        {"named.sgf", "(;GM[1]FF[4]GN[Kept];B[pd])", false, {"Kept"}},
        {"two.sgf", "(;GM[1]FF[4];B[pd])(;GM[1]FF[4];B[dd])", false, {"?", "?"}},
    };
    Options::SetText(181, String8("Lib: "));
    for (const auto& c : cases) {
        ScopedOption prefix(180, c.prefix ? 1 : 0);
        const int index = group->OpenFile(String8(WriteFile(c.name, c.text).c_str()), nullptr, false);
        ASSERT_NE(index, -1) << c.name;
        Lines names;
        for (Node* root : store->GetFile(index)->games) {
            names.push_back(GameName(root));
            // The name is shown, not saved: only a name the file had is written.
            const bool named = std::string(c.text).find("GN[Kept]") != std::string::npos;
            EXPECT_EQ(GameText(root).find("GN[") != std::string::npos, named) << c.name;
        }
        EXPECT_EQ(names, c.names) << c.name;
    }
    // Named by the user, the game keeps the name in the file.
    const int index = group->OpenFile(String8(WriteFile("renamed.sgf", "(;GM[1];B[pd])").c_str()),
                                      nullptr, false);
    ASSERT_NE(index, -1);
    Node* root = store->GetFile(index)->games.front();
    EXPECT_EQ(GameText(root).find("GN["), std::string::npos);
    Node::SetText(root, prop::gameName, String8("Mine"));
    EXPECT_NE(GameText(root).find("GN[Mine]"), std::string::npos);
    Options::SetText(181, String8());
}

// A file read with damage opens what could be read and keeps the reader's notes for the
// window to say; read again once mended, the notes are gone.
TEST_F(FileGroupTest, ALoadKeepsTheNotesOfWhatWasDamaged) {
    const std::string path = WriteFile("cut.sgf", "(;GM[1]SZ[9];B[ee];W[cc]C[never ends");
    const int index = group->OpenFile(String8(path.c_str()), nullptr, false);
    ASSERT_NE(index, -1);
    FileInfo* file = store->GetFile(index);
    ASSERT_EQ(file->GameCount(), 1);
    Lines notes;
    for (const String8& note : file->readNotes) notes.push_back(Str(note));
    EXPECT_EQ(notes, (Lines{"game 1: the file ends inside a property value",
                            "game 1: the file ends before the game is closed"}));
    ASSERT_TRUE(WriteWholeFile(path, "(;GM[1]SZ[9];B[ee];W[cc]C[ends])"));
    ASSERT_TRUE(group->LoadFile(index, nullptr));
    EXPECT_TRUE(file->readNotes.empty());
}

TEST_F(FileGroupTest, StoreGamesCreatesOneUntitledFileAndAddsToItAgain) {
    const int index = group->StoreGames({NewGame("a")}, -1, nullptr);
    ASSERT_NE(index, -1);
    FileInfo* file = store->GetFile(index);
    EXPECT_TRUE(file->path.IsEmpty());
    EXPECT_TRUE(file->loaded);
    EXPECT_TRUE(file->modified);
    EXPECT_EQ(group->StoreGames({NewGame("b"), NewGame("c")}, index, nullptr), index);
    EXPECT_EQ(file->GameCount(), 3);
    for (Node* root : file->games) EXPECT_EQ(RootNode::GetInt(root, prop::fileID), index);
    EXPECT_EQ(observer.log, (Lines{"loaded ", "modified  1", "added a", "added b", "added c"}));
    String8 name;
    group->ColumnText(0, FileGroup::kColName, name);
    EXPECT_EQ(std::string(name.Text()), "<untitled>");
}

TEST_F(FileGroupTest, ColumnTextsOfTheFileList) {
    const std::string path = WriteFile("lib/pro.kvc", CollectionText(3));
    const int index = group->OpenFile(String8(path.c_str()), nullptr, false);
    const int unloaded = store->AddFile(String8("/elsewhere/later.sgf"), true);
    group->AddFile(unloaded, nullptr, false, false);
    store->GetFile(index)->SetModified(true);
    const struct {
        int row, column;
        std::string text;
    } cases[] = {
        {0, FileGroup::kColName, "pro.kvc"}, {0, FileGroup::kColPath, path},
        {0, FileGroup::kColModified, "*"},   {0, FileGroup::kColGames, "3"},
        {0, FileGroup::kColEmpty, ""},       {0, FileGroup::kColCompressed, ""},
        {0, FileGroup::kColCompact, "*"},    {1, FileGroup::kColGames, "?"},
        {1, FileGroup::kColModified, ""},    {2, FileGroup::kColName, ""},
    };
    for (const auto& c : cases) {
        String8 text;
        group->ColumnText(c.row, c.column, text);
        EXPECT_EQ(std::string(text.Text()), c.text) << c.row << " " << c.column;
    }
}

TEST_F(FileGroupTest, LoadFilesSendsClearAndRebuildOnlyWhenTheBusyStateFlips) {
    JoinFiles(2);
    ASSERT_TRUE(group->LoadFiles(nullptr));
    EXPECT_EQ(observer.log, (Lines{"clear", "rebuild-after-busy"}));  // FileLoaded skipped: busy
    EXPECT_TRUE(group->AllLoaded());
    EXPECT_FALSE(group->LoadFiles(nullptr));  // all loaded already
    observer.log.clear();
    ASSERT_TRUE(group->UnloadFiles(nullptr));
    EXPECT_EQ(observer.log, (Lines{"clear", "rebuild-after-busy"}));
    EXPECT_FALSE(store->GetFile(group->Files().At(0))->loaded);
    // Already busy (another operation of the tab runs): no flip, no Clear, no rebuild.
    observer.AddBusy(1);
    observer.log.clear();
    ASSERT_TRUE(group->LoadFiles(nullptr));
    EXPECT_TRUE(observer.log.empty());
    observer.AddBusy(-1);
}

TEST_F(FileGroupTest, UnloadKeepsFilesThatHoldChanges) {
    const std::vector<int> files = JoinFiles(3);
    ASSERT_TRUE(group->LoadFiles(nullptr));
    FileInfo* changed = store->GetFile(files[1]);
    changed->SetModified(true);
    EXPECT_FALSE(group->UnloadFiles(nullptr));
    EXPECT_TRUE(changed->loaded);
    EXPECT_TRUE(changed->modified);
    EXPECT_EQ(changed->GameCount(), 1);
    EXPECT_FALSE(store->GetFile(files[0])->loaded);
    // Loading again reads the others and keeps the changed one as it is.
    ASSERT_TRUE(group->LoadFiles(nullptr));
    EXPECT_TRUE(changed->modified);
    EXPECT_EQ(store->GetFile(files[0])->GameCount(), 1);
}

TEST_F(FileGroupTest, FourteenFailuresGiveOneAlertNamingElevenPaths) {
    JoinFiles(2, "good");
    std::vector<int> all;
    std::string expected;
    for (int i = 1; i <= 14; ++i) {
        const std::string path = WriteFile("bad" + std::to_string(i) + ".sgf", "no game\n");
        all.push_back(store->AddFile(String8(path.c_str()), true));
        group->AddFile(all.back(), nullptr, false, false);
        if (i <= 11) expected += path + "\n";
    }
    std::vector<int> indices = all;
    indices.push_back(99);
    TestProgress progress;
    ASSERT_TRUE(group->LoadFiles(&progress, &indices));
    EXPECT_EQ(group->Count(), 2);
    EXPECT_EQ(indices, (std::vector<int>{99}));
    for (int index : all) EXPECT_EQ(store->GetFile(index), nullptr);
    EXPECT_EQ(TakeAlerts(), (Lines{std::to_string(kStrAlertFilesNotLoaded) + "|" + expected + "|1"}));
    EXPECT_EQ(progress.filesTotal, 16);
    EXPECT_EQ(progress.filesDone, 2);
}

TEST_F(FileGroupTest, FailedLoadsAreReportedWithoutAProgressObjectToo) {
    JoinFiles(1);
    const std::string bad = WriteFile("bad.sgf", "");
    group->AddFile(store->AddFile(String8(bad.c_str()), true), nullptr, false, false);
    EXPECT_TRUE(group->LoadFiles(nullptr));
    EXPECT_EQ(TakeAlerts(), (Lines{std::to_string(kStrAlertFilesNotLoaded) + "|" + bad + "\n|1"}));
}

TEST_F(FileGroupTest, AStopRequestEndsLoadingAndSuchAFileIsNeverSaved) {
    const std::vector<int> files = JoinFiles(3);
    TestProgress progress;
    progress.stopAtFiles = 1;
    EXPECT_TRUE(group->LoadFiles(&progress));
    EXPECT_FALSE(group->AllLoaded());
    EXPECT_TRUE(store->GetFile(files[1])->loadCancelled);
    EXPECT_FALSE(store->GetFile(files[2])->loaded);
    const std::string second = ReadWholeFile(store->GetFile(files[1])->path.Text());
    store->GetFile(files[0])->SetModified(true);
    EXPECT_FALSE(group->SaveAll(nullptr));
    EXPECT_FALSE(store->GetFile(files[0])->modified);  // saved
    EXPECT_EQ(ReadWholeFile(store->GetFile(files[1])->path.Text()), second);
}

TEST_F(FileGroupTest, SaveAllCountsFilesAndGames) {
    JoinFiles(3);
    ASSERT_TRUE(group->LoadFiles(nullptr));
    TestProgress progress;
    EXPECT_TRUE(group->SaveAll(&progress));
    EXPECT_EQ(progress.filesDone, 3);
    EXPECT_EQ(progress.filesTotal, 3);
    FileGroup empty(store.get());
    EXPECT_TRUE(empty.SaveAll(nullptr));
}

TEST_F(FileGroupTest, MoveGamesToAFileThatIsNotOpenIsRefused) {
    const std::vector<int> files = JoinFiles(2);
    ASSERT_TRUE(group->LoadFiles(nullptr));
    for (int to : {-1, 77, files[0]}) {
        EXPECT_FALSE(group->MoveGames(files[0], to)) << to;
        EXPECT_EQ(store->GetFile(files[0])->GameCount(), 1) << to;
        EXPECT_EQ(group->Count(), 2) << to;
    }
    EXPECT_FALSE(group->MoveGames(55, files[1]));
}

TEST_F(FileGroupTest, MoveGamesHandsTheListOverWhenTheGroupIsTheOnlyObserver) {
    const std::vector<int> files = JoinFiles(2);
    ASSERT_TRUE(group->LoadFiles(nullptr));
    Node* moved = store->GetFile(files[0])->games[0];
    observer.log.clear();
    ASSERT_TRUE(group->MoveGames(files[0], files[1]));
    FileInfo* target = store->GetFile(files[1]);
    ASSERT_EQ(target->GameCount(), 2);
    EXPECT_EQ(target->games[1], moved);
    EXPECT_EQ(RootNode::GetInt(moved, prop::fileID), files[1]);
    EXPECT_EQ(store->GetFile(files[0]), nullptr);
    EXPECT_EQ(group->Count(), 1);
    EXPECT_EQ(observer.log, (Lines{"modified f2.sgf 1", "added f1-1", "closing f1.sgf"}));
}

TEST_F(FileGroupTest, MoveGamesCopiesWhenAnotherGroupShowsTheFile) {
    const std::vector<int> files = JoinFiles(2);
    ASSERT_TRUE(group->LoadFiles(nullptr));
    RecordingObserver otherObserver("other");
    FileGroup other(store.get());
    other.SetObserver(&otherObserver);
    other.AddFile(files[0], nullptr, false, true);
    Node* original = store->GetFile(files[0])->games[0];
    const std::string text = GameText(original);
    ASSERT_TRUE(group->MoveGames(files[0], files[1]));
    FileInfo* source = store->GetFile(files[0]);
    ASSERT_NE(source, nullptr);  // the other group still shows it
    EXPECT_EQ(source->games[0], original);
    FileInfo* target = store->GetFile(files[1]);
    ASSERT_EQ(target->GameCount(), 2);
    EXPECT_NE(target->games[1], original);
    EXPECT_EQ(GameText(target->games[1]), text);
}

TEST_F(FileGroupTest, EnablingAFileTellsItsObserversAndLoadsIt) {
    const std::vector<int> files = JoinFiles(1);
    FileInfo* file = store->GetFile(files[0]);
    group->SetFileEnabled(0, false, nullptr);
    EXPECT_FALSE(file->enabled);
    group->SetFileEnabled(0, false, nullptr);
    group->SetFileEnabled(5, true, nullptr);
    EXPECT_FALSE(file->loaded);
    group->SetFileEnabled(0, true, nullptr);
    EXPECT_TRUE(file->loaded);
    EXPECT_EQ(observer.log, (Lines{"enabled f1.sgf 0", "enabled f1.sgf 1", "loaded f1.sgf"}));
}

}  // namespace
