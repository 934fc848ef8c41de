// The user interface's own services: resource paths, sounds, adopted items, the global
// instance, player factories, tree changes reaching every tab, and releasing files that could
// not be saved.
#include <gtest/gtest.h>

#include <filesystem>

#include "OptionsSnapshot.h"
#include "UiCoreTestEnv.h"
#include "foundation/AlertQueue.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "game/PlayerFactory.h"
#include "tabs/FileInfo.h"
#include "tabs/GameTabs.h"
#include "tree/Node.h"

namespace {

class UserInterfaceTest : public UiCoreTest {};

TEST_F(UserInterfaceTest, ResourcePathsByKind) {
    FakeFileHooks& hooks = EnsureTabsEnvironment();
    const String8 saved = hooks.resources;
    struct Case {
        const char* folder;
        int kind;
        bool ok;
        const char* path;
    };
    const Case cases[] = {
        {"/res", 1, true, "/res/problems.index.prb"},
        {"/res/", 2, true, "/res/kirvano.index.kvd"},
        {"/res", 6, true, "/res/help_tutorial.folian"},
        {"/res", 7, true, "/res/vesko.sgf"},
        {"/res", 8, true, "/res/commented.sgf"},
        {"/res", 9, true, "/res/help_kirvano_plus.sgf"},
        {"/res", 10, true, "/res/help_folians.sgf"},
        {"/res", 3, false, "/res"},
        {"/res", 0, false, "/res"},
        {"/res", -1, false, "/res"},
    };
    for (const Case& c : cases) {
        hooks.resources = c.folder;
        String8 out("stale");
        EXPECT_EQ(ui->ResourcePath(c.kind, out), c.ok) << c.kind;
        EXPECT_STREQ(out.Text(), c.path) << c.kind;
    }
    hooks.resources = saved;
}

TEST_F(UserInterfaceTest, SoundsFollowTheSoundOptions) {
    struct Case {
        int effects, playMove, replayMove, kind;
        bool plays;
    };
    const Case cases[] = {
        {0, 1, 1, 0, false}, {1, 1, 0, 0, true},  {1, 0, 1, 0, false}, {1, 1, 0, 3, false},
        {1, 0, 1, 3, true},  {1, 1, 1, 8, true},  {1, 1, 1, 9, false}, {1, 1, 1, -1, false},
    };
    for (const Case& c : cases) {
        Options::SetInt(kOptSoundEffects, c.effects);
        Options::SetInt(kOptSoundPlayMove, c.playMove);
        Options::SetInt(kOptSoundReplayMove, c.replayMove);
        uiHooks.lastSound = 99;
        ui->PlaySound(c.kind, 0);
        EXPECT_EQ(uiHooks.lastSound != 99, c.plays) << "kind " << c.kind << " effects " << c.effects;
    }
    Options::SetInt(kOptSoundEffects, 0);
    Options::SetInt(kOptSoundPlayMove, 1);
    Options::SetInt(kOptSoundReplayMove, 0);
}

struct CountedItem : AdoptedItem {
    explicit CountedItem(int& deleted) : deleted(deleted) {}
    ~CountedItem() override { ++deleted; }
    void* Query() override { return this; }
    int& deleted;
};

// Adopting more than 32 items used to write past the array; the 33rd is refused now and stays
// with the caller.
TEST_F(UserInterfaceTest, AdoptsAtMost32Items) {
    int deleted = 0;
    {
        HeadlessUserInterface local(data.get());
        for (int i = 0; i < UserInterface::kMaxItems; ++i) {
            std::unique_ptr<AdoptedItem> item = std::make_unique<CountedItem>(deleted);
            AdoptedItem* raw = item.get();
            ASSERT_TRUE(local.AdoptItem(item));
            EXPECT_EQ(item, nullptr);
            EXPECT_EQ(raw->index, i);
            EXPECT_EQ(local.ItemQuery(i), raw);
        }
        std::unique_ptr<AdoptedItem> extra = std::make_unique<CountedItem>(deleted);
        EXPECT_FALSE(local.AdoptItem(extra));
        EXPECT_NE(extra, nullptr);
        EXPECT_EQ(local.ItemCount(), UserInterface::kMaxItems);
        EXPECT_EQ(local.ItemQuery(UserInterface::kMaxItems), nullptr);
        EXPECT_EQ(local.ItemQuery(-1), nullptr);
        // A second user interface does not replace the global one.
        EXPECT_EQ(UserInterface::Global(), ui.get());
        extra.reset();
        EXPECT_EQ(deleted, 1);
    }
    EXPECT_EQ(deleted, 1 + UserInterface::kMaxItems);  // the user interface deleted its items
}

class NamingFactory : public PlayerFactory {
  public:
    bool PlayerName(int kind, String8& out) override {
        if (kind == 7) out = "Gnu Engine";
        else if (kind == 9) out = "Mirror";
        else return false;
        return true;
    }
    bool IsTypeAvailable(int kind) override { return kind != 9; }
};

// A user interface with nothing but the base behaviour: no factories, no frames.
class BareUi : public UserInterface {
  public:
    explicit BareUi(KvGlobalData* data) : UserInterface(data) {}
    FrameList* Frames() override { return nullptr; }
    FrameList* GetFrameList() override { return nullptr; }
    void OpenURL(const String8&) override {}
    FrameList* AllFrames() override { return nullptr; }
    void ShowHelp() override {}
};

TEST_F(UserInterfaceTest, PlayerFactoriesAreAskedInOrder) {
    String8 name;
    GoBoard board{GoBoardParam()};
    {
        BareUi bare(data.get());
        EXPECT_EQ(bare.PlayerFactoryCount(), 0);
        EXPECT_EQ(bare.PlayerTypeOfName(String8("mirror")), 0);
        EXPECT_FALSE(bare.PlayerName(19, name, false));
        EXPECT_EQ(bare.CreatePlayer(board, nullptr, 1, 19, String8(), 0), nullptr);
    }
    // The headless front end registers the plain factory and the desktop program's (mirror
    // players, engine players only once an engine maker is installed).
    ASSERT_EQ(ui->PlayerFactoryCount(), 2);
    EXPECT_EQ(ui->PlayerTypeOfName(String8("a MIRROR")), 19);
    ASSERT_TRUE(ui->PlayerName(19, name, false));
    EXPECT_STREQ(name.Text(), "Mirror");
    EXPECT_FALSE(ui->PlayerName(19, name, true));  // never offered in lists
    EXPECT_EQ(ui->CreatePlayer(board, nullptr, 1, 1, String8(), 0), nullptr);

    ui->AddPlayerFactory(std::make_unique<NamingFactory>());
    EXPECT_EQ(ui->PlayerFactoryCount(), 3);
    EXPECT_EQ(ui->PlayerTypeOfName(String8("the MIRROR player")), 19);  // the earlier factory
    EXPECT_EQ(ui->PlayerTypeOfName(String8("gnu engine")), 7);
    EXPECT_EQ(ui->PlayerTypeOfName(String8("someone")), 0);
    ASSERT_TRUE(ui->PlayerName(9, name, false));
    EXPECT_STREQ(name.Text(), "Mirror");
    EXPECT_FALSE(ui->PlayerName(9, name, true));  // not available now
    ASSERT_TRUE(ui->PlayerName(3, name, false));  // the GTP engine kind of the desktop factory
    EXPECT_FALSE(ui->PlayerName(2, name, false));
}

// A changed tree used to be dropped only by the library and matching tabs; a plain tab kept
// its history into the tree.
TEST_F(UserInterfaceTest, TreeChangeReachesEveryTab) {
    GamesTab& plain = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
    GamesTab& problems = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 10));
    Node* last = ShowGame(plain, "g");
    plain.GoToNode(Node::Root(last));
    ASSERT_TRUE(plain.Contest().CanUndoGoTo());
    Node* other = ShowGame(problems, "p");
    problems.GoToNode(Node::Root(other));
    ASSERT_TRUE(problems.Contest().CanUndoGoTo());
    List pending(5);
    ui->SetPendingList(1, true, pending);
    ui->TreeChanged(Node::Root(last));
    EXPECT_FALSE(plain.Contest().CanUndoGoTo());
    EXPECT_TRUE(ui->PendingList().IsEmpty());
    ui->TreeChanged(nullptr);  // no node: every tab forgets everything
    EXPECT_FALSE(problems.Contest().CanUndoGoTo());
}

// Files that could not be saved used to be unloaded with their changes; they stay loaded now,
// and the user is told which.
TEST_F(UserInterfaceTest, ReleaseKeepsFilesThatFailedToSave) {
    const std::string folder = scratch.Path("gone");
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/games.sgf";
    ASSERT_TRUE(WriteWholeFile(path, CollectionText(2)));
    GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
    const int index = tab.Files().OpenFile(String8(path.c_str()), nullptr, false);
    ASSERT_GE(index, 0);
    FileInfo* file = data->Tabs().Store().GetFile(index);
    file->SetModified(true);
    std::filesystem::remove_all(folder);  // the save cannot create the file again
    AlertQueue::Clear();
    EXPECT_TRUE(tab.ReleaseFiles());
    ASSERT_EQ(data->Tabs().Store().GetFile(index), file);
    EXPECT_EQ(file->GameCount(), 2);
    EXPECT_TRUE(file->modified);
    bool told = false;
    AlertRecord record;
    while (AlertQueue::TakeNext(record)) {
        if (record.stringId == kMsgFilesNotSaved) {
            told = true;
            EXPECT_NE(std::string(record.text.Text()).find("games.sgf"), std::string::npos);
        }
        AlertQueue::RemoveShown();
    }
    EXPECT_TRUE(told);
}

}  // namespace

namespace {

TEST_F(UserInterfaceTest, SpecialTabsAreHandedOverOrTheirDocumentOpened) {
    GamesTab* handed = nullptr;
    int calls = 0;
    auto completion = [&](GamesTab* tab) {
        handed = tab;
        ++calls;
    };
    TakeLog();
    ui->OpenSpecialTab(String8("games"), completion);
    ui->OpenSpecialTab(String8("problems"), completion);
    ui->OpenSpecialTab(String8("other"), completion);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"OpenDocument(2)", "OpenDocument(1)"}));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(ui->PrepareLibraryTab());

    GamesTab* library = CreateGamesTab(&data->Tabs().Store(), 2);
    data->Tabs().AdoptTab(library);
    ui->OpenSpecialTab(String8("games"), completion);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(handed, library);
    EXPECT_TRUE(ui->PrepareLibraryTab());  // its database is missing: it stays empty
    EXPECT_EQ(library->Games().Count(), 0);
    AlertQueue::Clear();
}

TEST_F(UserInterfaceTest, LanguageSwitchSavesTheChoiceAndRefreshesTheTabs) {
    // The switch reads the language file the options name: the one the tests loaded, so that
    // the texts stay for the tests after this one.
    OptionsSnapshot options;
    Options::SetText(kOptLanguageFile, String8(FOLIANS_SOURCE_DIR "/resources/language.tmx"));
    Options::SetInt(kOptLanguage, 0);
    TakeLog();
    ui->SetLanguage(9, 9);  // from automatic to English chosen
    EXPECT_EQ(Options::GetInt(kOptLanguage), 9);
    EXPECT_EQ(ui->PreviousLanguage(), 9);  // automatic was English
    EXPECT_EQ(ui->CountLog("RefreshTabs("), 1);
    TakeLog();
    ui->SetLanguage(9, 9);  // the same again: nothing to refresh
    EXPECT_EQ(ui->CountLog("RefreshTabs("), 0);
    ui->SetLanguage(0, 9);  // back to automatic
    EXPECT_EQ(Options::GetInt(kOptLanguage), 0);
    EXPECT_EQ(ui->CountLog("RefreshTabs("), 1);
}

}  // namespace

namespace {

// The headless user interface logs each slot with its arguments, a tab by its type name.
TEST_F(UserInterfaceTest, HeadlessSlotsAreLoggedWithTheirArguments) {
    GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 1));
    String8 text;
    std::unique_ptr<AdoptedItem> item = std::make_unique<AdoptedItem>();
    TakeLog();
    ui->SetFullScreen(&tab, true);
    EXPECT_FALSE(ui->IsFullScreen(&tab));
    ui->RefreshTab(nullptr, 3);
    ui->PanesChanged(&tab, 0x30);
    EXPECT_FALSE(ui->PaneState(&tab, 4, 5));
    ui->ModifiedChanged(&tab, true);
    EXPECT_TRUE(ui->SaveFile(&tab, -1));
    ui->OpenURL(String8("https://example.org/"));
    ui->SetClipboardText(String8("copied"));
    EXPECT_TRUE(ui->GetClipboardText(text));
    EXPECT_STREQ(text.Text(), "copied");
    ui->QueryText(text);
    EXPECT_EQ(text.Length(), 0);
    EXPECT_TRUE(ui->Reserved20());
    EXPECT_TRUE(ui->AdoptItem(item));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                             "SetFullScreen(problems,1)", "IsFullScreen(problems)",
                             "RefreshTab(null,3)", "PanesChanged(problems,48)",
                             "PaneState(problems,4,5)", "ModifiedChanged(problems,1)",
                             "SaveFile(problems,-1)", "OpenURL(https://example.org/)",
                             "SetClipboardText(copied)", "GetClipboardText()", "QueryText()",
                             "Reserved20()", "AdoptItem(0)"}));
}

}  // namespace
