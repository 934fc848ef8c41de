// The file store: slots and their reuse, finding files by path, opening and loading once, the
// pending change, game removal notices, and the game-change bracket reaching the observers of
// exactly the game's file.
#include <filesystem>

#include "TabsTestEnv.h"
#include "foundation/Options.h"
#include "game/GameChangeScope.h"
#include "tabs/FileInfo.h"
#include "tree/Node.h"

namespace {

using Lines = std::vector<std::string>;

class FileStoreTest : public LibraryFilesTest {};

TEST_F(FileStoreTest, SlotsAreReusedOnlyOnceAllAreUsedThenTheArrayDoubles) {
    for (int i = 0; i < 128; ++i) ASSERT_EQ(store->AddFile(String8("/x"), true), i);
    store->DeleteFile(5);
    store->DeleteFile(9);
    EXPECT_EQ(store->GetFile(5), nullptr);
    EXPECT_EQ(store->AddFile(String8("/y"), true), 5);  // the lowest emptied slot
    EXPECT_EQ(store->Count(), 128);
    EXPECT_EQ(store->AddFile(String8("/y"), true), 9);
    EXPECT_EQ(store->AddFile(String8("/z"), true), 128);  // none empty: doubled
    EXPECT_EQ(store->Capacity(), 256);
    EXPECT_EQ(store->Count(), 129);
    EXPECT_EQ(store->GetFile(128)->index, 128);
    // Below a full array a deleted slot stays empty: the next file takes the next slot.
    store->DeleteFile(7);
    EXPECT_EQ(store->AddFile(String8("/w"), true), 129);
}

TEST_F(FileStoreTest, InvalidIndicesNameNoFile) {
    store->AddFile(String8("/a"), true);
    for (int index : {-1, 1, 128, 1 << 20}) {
        EXPECT_EQ(store->GetFile(index), nullptr) << index;
        EXPECT_FALSE(store->LoadFile(index, nullptr, true)) << index;
    }
    Node* root = NewGame("g");
    for (int fi : {-1, 1, 77}) {
        RootNode::SetInt(root, prop::fileID, fi);
        EXPECT_EQ(FileIndexOfNode(Node::FirstChild(root)), -1) << fi;
    }
    RootNode::SetInt(root, prop::fileID, 0);
    EXPECT_EQ(FileIndexOfNode(Node::FirstChild(root)), 0);
    Node::DeleteTree(root);
}

// On Linux paths that differ in letter case name two files; other spellings of one path
// (".." steps, links) name the same file.
TEST_F(FileStoreTest, PathsAreComparedCanonicallyAndExactly) {
    const std::string lower = WriteFile("games/a.sgf", CollectionText(1));
    const std::string upper = WriteFile("games/A.sgf", CollectionText(2));
    std::filesystem::create_symlink(Path("games"), Path("link"));
    const int a = store->AddFile(String8(lower.c_str()), true);
    EXPECT_EQ(store->FindFile(String8(upper.c_str())), -1);
    EXPECT_EQ(store->FindFile(String8(Path("games/../games/a.sgf").c_str())), a);
    EXPECT_EQ(store->FindFile(String8(Path("link/a.sgf").c_str())), a);
    bool found = true;
    const int b = store->OpenFile(String8(upper.c_str()), nullptr, found);
    EXPECT_FALSE(found);
    EXPECT_NE(b, a);
    EXPECT_EQ(store->GetFile(b)->GameCount(), 2);
    EXPECT_EQ(store->OpenFile(String8(upper.c_str()), nullptr, found), b);
    EXPECT_TRUE(found);
}

TEST_F(FileStoreTest, OpenFileStampsEveryRootAndAFailedOpenLeavesNoRecord) {
    const std::string good = WriteFile("good.sgf", CollectionText(3));
    const std::string empty = WriteFile("empty.sgf", "no games here\n");
    bool found = false;
    EXPECT_EQ(store->OpenFile(String8(empty.c_str()), nullptr, found), -1);
    EXPECT_EQ(store->Count(), 1);
    EXPECT_EQ(store->GetFile(0), nullptr);
    const int index = store->OpenFile(String8(good.c_str()), nullptr, found);
    ASSERT_NE(index, -1);
    const FileInfo* file = store->GetFile(index);
    ASSERT_EQ(file->GameCount(), 3);
    for (Node* root : file->games) EXPECT_EQ(RootNode::GetInt(root, prop::fileID), index);
    EXPECT_TRUE(file->loaded);
    EXPECT_FALSE(file->modified);
}

TEST_F(FileStoreTest, ADisabledFileIsNotReadAndAnswersItsLastLoad) {
    const std::string path = WriteFile("g.sgf", CollectionText(2));
    const int index = store->AddFile(String8(path.c_str()), true);
    FileInfo* file = store->GetFile(index);
    file->SetEnabled(false);
    EXPECT_TRUE(store->LoadFile(index, nullptr, true));
    EXPECT_FALSE(file->loaded);
    file->loadFailed = true;
    EXPECT_FALSE(store->LoadFile(index, nullptr, true));
    file->SetEnabled(true);
    EXPECT_TRUE(store->LoadFile(index, nullptr, true));
    EXPECT_EQ(file->GameCount(), 2);
    // Loaded already: read once only.
    TestProgress progress;
    EXPECT_TRUE(store->LoadFile(index, &progress, true));
    EXPECT_EQ(file->GameCount(), 2);
    EXPECT_EQ(progress.filesDone, 1);
    EXPECT_EQ(progress.gamesDone, 2);
}

TEST_F(FileStoreTest, PendingNodeTurnsIntoTheAllGamesMarkForASecondRoot) {
    Node* a = reinterpret_cast<Node*>(0x1000);
    Node* b = reinterpret_cast<Node*>(0x2000);
    Node* taken = nullptr;
    EXPECT_FALSE(store->TakePendingNode(taken));
    store->SetPendingNode(a);
    store->SetPendingNode(a);
    ASSERT_TRUE(store->TakePendingNode(taken));
    EXPECT_EQ(taken, a);
    EXPECT_FALSE(store->TakePendingNode(taken));
    store->SetPendingNode(a);
    store->SetPendingNode(b);
    store->SetPendingNode(a);  // ignored while the mark is set
    ASSERT_TRUE(store->TakePendingNode(taken));
    EXPECT_EQ(taken, nullptr);
    EXPECT_FALSE(store->TakePendingNode(taken));
    store->SetPendingNode(b);
    store->ClearPending();
    EXPECT_FALSE(store->TakePendingNode(taken));
}

// A file of count games named g1.. with two observers.
struct ObservedFile {
    ObservedFile(FileStore& store, int count) {
        index = store.AddFile(String8("/nowhere/f.sgf"), true);
        file = store.GetFile(index);
        file->AddObserver(&first, nullptr);
        file->AddObserver(&second, nullptr);
        file->AddObserver(&first, nullptr);  // each observer once
        std::vector<Node*> roots;
        for (int i = 1; i <= count; ++i) {
            roots.push_back(NewGame("g" + std::to_string(i)));
            RootNode::SetInt(roots.back(), prop::fileID, index);
        }
        file->AddGames(roots);
        file->SetModified(false);
        first.log.clear();
        second.log.clear();
    }
    RecordingObserver first{"1"};
    RecordingObserver second{"2"};
    int index = -1;
    FileInfo* file = nullptr;
};

TEST_F(FileStoreTest, RemovingElevenGamesNotifiesPerGameAndTwelveInBulk) {
    const struct {
        int removed;
        Lines expected;
    } cases[] = {
        {2, {"1: removed g1", "1: removed g2", "2: removed g1", "2: removed g2", "1: modified f.sgf 1",
             "2: modified f.sgf 1"}},
        {11, {}},
        {12, {"1: removed-bulk 12", "2: removed-bulk 12", "1: modified f.sgf 1", "2: modified f.sgf 1"}},
    };
    for (const auto& c : cases) {
        ObservedFile observed(*store, 14);
        std::vector<Node*> roots(observed.file->games.begin(), observed.file->games.begin() + c.removed);
        observed.file->RemoveGames(roots);
        EXPECT_EQ(observed.file->GameCount(), 14 - c.removed) << c.removed;
        Lines log = observed.first.log;
        log.insert(log.end(), observed.second.log.begin(), observed.second.log.end());
        if (c.removed == 11) {
            EXPECT_EQ(std::count(log.begin(), log.end(), "1: removed g11"), 1);
            EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                    [](const std::string& l) { return l.find("removed g") != std::string::npos; }),
                      22);
            EXPECT_EQ(std::count(log.begin(), log.end(), "1: removed-bulk 11"), 0);
            continue;
        }
        std::sort(log.begin(), log.end());
        Lines expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(log, expected) << c.removed;
    }
}

TEST_F(FileStoreTest, AddingGamesMarksTheFileModifiedOnceThenAnnouncesEachGame) {
    ObservedFile observed(*store, 0);
    observed.file->AddGames({NewGame("x"), NewGame("y")});
    EXPECT_EQ(observed.first.log, (Lines{"1: modified f.sgf 1", "1: added x", "1: added y"}));
    observed.file->AddGames({NewGame("z")});
    EXPECT_EQ(observed.first.log.back(), "1: added z");
    EXPECT_EQ(observed.first.log.size(), 4u);
}

// The bracket's notices go to the observers of the game's own file only.
TEST_F(FileStoreTest, BracketNoticesReachTheObserversOfTheGamesFile) {
    ObservedFile one(*store, 2);
    ObservedFile other(*store, 1);
    Node* a = one.file->games[0];
    Node* b = one.file->games[1];
    {
        GameChangeScope s1(a);
        GameChangeScope s2(a);
        GameChangeScope s3(b);
        GameChangeScope s4(a);
    }
    const Lines expected = {"1: will g1", "1: will g2", "1: will g1",
                            "1: did g1",  "1: did g2",  "1: did g1"};
    EXPECT_EQ(one.first.log, expected);
    EXPECT_EQ(one.second.log.size(), 6u);
    EXPECT_TRUE(other.first.log.empty());
    // A game without a file tells nobody.
    Node* loose = NewGame("loose");
    { GameChangeScope scope(loose); }
    EXPECT_EQ(one.first.log.size(), 6u);
    Node::DeleteTree(loose);
}

TEST_F(FileStoreTest, NotificationHelpersCallTheirSlotInRingOrder) {
    ObservedFile observed(*store, 1);
    Node* root = observed.file->games[0];
    Node* child = Node::FirstChild(root);
    NotifyNodeChanged(child);
    NotifyTreeChanged(root);
    NotifyGameInfoChanged(root);
    NotifyGameResort(child);
    NotifyNodeNotice1(child, true);
    NotifyNodeNotice2(false, child);
    NotifyNodeNotice3(child, true);
    NotifyNodeChanged(nullptr);
    EXPECT_EQ(observed.first.log, (Lines{"1: node g1", "1: tree g1", "1: info g1", "1: resort",
                                         "1: notice1 g1 1", "1: notice2 0 g1", "1: notice3 g1 1"}));
    EXPECT_EQ(observed.second.log.size(), 7u);
}

TEST_F(FileStoreTest, AllGamesChangedReachesEachObserverOnce) {
    RecordingObserver shared("s");
    RecordingObserver alone("a");
    for (int i = 0; i < 3; ++i) {
        FileInfo* file = store->GetFile(store->AddFile(String8("/f"), true));
        file->AddObserver(&shared, nullptr);
        if (i == 1) file->AddObserver(&alone, nullptr);
    }
    store->DeleteFile(0);
    NotifyAllGamesChanged();
    EXPECT_EQ(shared.log, (Lines{"s: all"}));
    EXPECT_EQ(alone.log, (Lines{"a: all"}));
}

TEST_F(FileStoreTest, EffectiveFileFormatFallsBackFromFileToGameToOption) {
    const int index = store->AddFile(String8("/f"), true);
    FileInfo* file = store->GetFile(index);
    Options::SetInt(92, 0);
    EXPECT_EQ(file->EffectiveFileFormat(), 0);
    Options::SetInt(92, 1);
    EXPECT_EQ(file->EffectiveFileFormat(), 3);
    file->AddGames({NewGame("g")});
    RootNode::SetInt(file->games[0], prop::format, 3);
    EXPECT_EQ(file->EffectiveFileFormat(), 3);
    file->fileFormat = 1;
    EXPECT_EQ(file->EffectiveFileFormat(), 1);
    Options::SetInt(92, 0);
}

}  // namespace
