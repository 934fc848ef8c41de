// The desktop user interface over a started core: commands and the toolbar, the special tabs,
// saving, resource documents, questions, players and links, each seen through the recording
// desktop services.
#include "shell/GoUserInterfaceLinux.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/GoBoard.h"
#include "foundation/AlertQueue.h"
#include "foundation/Hooks.h"
#include "foundation/Options.h"
#include "game/MirrorPlayer.h"
#include "game/Player.h"
#include "platform/UrlText.h"
#include "shell/CoreHost.h"
#include "shell/KirvanoPlayerFactory.h"
#include "support/FakeHooks.h"
#include "support/RecordingDesktop.h"
#include "support/RecordingDocumentOpener.h"
#include "support/ScratchFolder.h"
#include "tabs/Command.h"
#include "tabs/GamesTab.h"
#include "tabs/KvGlobalData.h"

namespace {

class ResultCmd : public Command {
  public:
    ResultCmd(GamesTab* tab, bool result) : Command(tab, kNoTabNeeded), m_result(result) {}
    bool Perform() override { return m_result; }

  private:
    bool m_result;
};

class LinuxUserInterfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CoreHostSetup setup;
        setup.installHooks = [this] {
            InstallFakeHooks();
            static_cast<FakeFileHooks*>(gFileHooks)->resources = scratch.Path("res").c_str();
        };
        SetCoreHostSetup(setup);
        ASSERT_TRUE(AcquireCore());
        ui = dynamic_cast<GoUserInterfaceLinux*>(RunningCoreHost()->userInterface.get());
        ASSERT_NE(ui, nullptr);
        data = RunningCoreHost()->globalData.get();
        std::filesystem::create_directories(scratch.Path("res"));
    }
    void TearDown() override {
        tab.reset();
        ReleaseCore();
        SetCoreHostSetup(CoreHostSetup());
    }
    GamesTab& MakeTab() {
        tab = std::make_unique<GamesTab>(0, &data->Tabs().Store(), false);
        return *tab;
    }

    ScratchFolder scratch;
    GoUserInterfaceLinux* ui = nullptr;
    KvGlobalData* data = nullptr;
    std::unique_ptr<GamesTab> tab;
    RecordingFrontWindow window;
};

TEST_F(LinuxUserInterfaceTest, OnlyASuccessfulCommandOnATabRevalidatesTheToolbar) {
    GamesTab& shown = MakeTab();
    const struct {
        bool withTab;
        bool result;
        int revalidations;
    } cases[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}, {false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.withTab ? "tab, " : "no tab, ") + (c.result ? "done" : "failed"));
        window.revalidations = 0;
        ResultCmd command(c.withTab ? &shown : nullptr, c.result);
        EXPECT_EQ(ui->Perform(&command, command.Flags()), c.result);
        EXPECT_EQ(window.revalidations, c.revalidations);
    }
}

// The slots a window showing a tab hears reach only the window of that tab, and none once it
// is taken off.
TEST_F(LinuxUserInterfaceTest, TabSlotsReachTheWindowShowingTheTab) {
    class Window : public TabWindow {
      public:
        void TabRefreshed(int what) override { heard.push_back("tab " + std::to_string(what)); }
        void PaneRefreshed(int pane) override { heard.push_back("pane " + std::to_string(pane)); }
        void TabModified(bool modified) override { heard.push_back(modified ? "modified" : "saved"); }
        void TabMouseModeChanged(int point, const String8& text, int value) override {
            heard.push_back("mode " + std::to_string(point) + " " + text.Text() + " " +
                            std::to_string(value));
        }
        std::vector<std::string> heard;
    };
    GamesTab& shown = MakeTab();
    GamesTab other(0, &data->Tabs().Store(), false);
    Window window, otherWindow;
    ui->SetTabWindow(&shown, &window);
    ui->RefreshTab(&shown, 3);
    ui->RefreshPane(&shown, 15);
    ui->ModifiedChanged(&shown, true);
    ui->MouseModeChanged(&shown, 1, String8("A"), 2);
    ui->RefreshTab(&other, 1);
    ui->MouseModeChanged(&other, 1, String8(), 0);
    EXPECT_EQ(window.heard, (std::vector<std::string>{"tab 3", "pane 15", "modified", "mode 1 A 2"}));
    ui->SetTabWindow(&other, &otherWindow);
    ui->SetTabWindow(&shown, nullptr);
    ui->RefreshTab(&shown, 3);
    ui->MouseModeChanged(&other, 381, String8(), 0);
    EXPECT_EQ(window.heard.size(), 4u);
    EXPECT_EQ(otherWindow.heard, (std::vector<std::string>{"mode 381  0"}));
    ui->SetTabWindow(&other, nullptr);
}

TEST_F(LinuxUserInterfaceTest, FullScreenAndToolbarToggleTheFrontWindow) {
    ui->SetFullScreen(nullptr, true);
    ui->SetToolbarShown(nullptr, false);
    ui->SetToolbarShown(nullptr, true);
    EXPECT_EQ(window.fullScreenToggles, 1);
    EXPECT_EQ(window.toolbarToggles, 2);
    EXPECT_TRUE(ui->IsToolbarShown(nullptr));
}

TEST_F(LinuxUserInterfaceTest, FullScreenAndToolbarChangeOnlyWhenTheyDiffer) {
    const struct {
        bool fullScreen;
        bool toolbarShown;
        bool askFullScreen;
        bool askToolbar;
        int toggles;  // of each
    } cases[] = {
        {false, true, false, true, 0},
        {false, true, true, false, 1},
        {true, false, true, false, 0},
        {true, false, false, true, 1},
    };
    for (const auto& c : cases) {
        window.fullScreen = c.fullScreen;
        window.toolbarShown = c.toolbarShown;
        window.fullScreenToggles = window.toolbarToggles = 0;
        EXPECT_EQ(ui->IsFullScreen(nullptr), c.fullScreen);
        EXPECT_EQ(ui->IsToolbarShown(nullptr), c.toolbarShown);
        ui->SetFullScreen(nullptr, c.askFullScreen);
        ui->SetToolbarShown(nullptr, c.askToolbar);
        EXPECT_EQ(window.fullScreenToggles, c.toggles);
        EXPECT_EQ(window.toolbarToggles, c.toggles);
        EXPECT_EQ(ui->IsFullScreen(nullptr), c.askFullScreen);
        EXPECT_EQ(ui->IsToolbarShown(nullptr), c.askToolbar);
    }
}

TEST_F(LinuxUserInterfaceTest, PaneStatesComeFromTheWindowShowingTheTab) {
    // A window showing only the comment pane.
    class CommentWindow : public TabWindow {
      public:
        void TabRefreshed(int) override {}
        void PaneRefreshed(int) override {}
        void TabModified(bool) override {}
        bool IsPaneShown(int pane) const override { return pane == 15; }
    } commentWindow;
    GamesTab& shown = MakeTab();
    GamesTab other(0, &data->Tabs().Store(), false);
    ui->SetTabWindow(&shown, &commentWindow);
    for (int pane : {7, 12, 15}) {
        SCOPED_TRACE(pane);
        EXPECT_EQ(ui->PaneState(&shown, pane, pane), pane == 15);
        EXPECT_EQ(ui->IsPaneShown(&shown, pane), pane == 15);
        EXPECT_FALSE(ui->PaneState(&other, pane, pane));  // no window shows it
    }
    ui->SetTabWindow(&shown, nullptr);
    EXPECT_FALSE(ui->PaneState(&shown, 15, 15));
}

TEST_F(LinuxUserInterfaceTest, CurrentTabChangesOnlyToAnotherTab) {
    GamesTab& first = MakeTab();
    GamesTab second(0, &data->Tabs().Store(), false);
    EXPECT_EQ(ui->CurrentTab(), nullptr);
    ui->SetCurrentTab(nullptr);
    EXPECT_EQ(ui->CurrentTab(), nullptr);
    ui->SetCurrentTab(&first);
    EXPECT_EQ(ui->CurrentTab(), &first);
    ui->SetCurrentTab(&first);
    ui->SetCurrentTab(nullptr);
    EXPECT_EQ(ui->CurrentTab(), &first);
    ui->SetCurrentTab(&second);
    EXPECT_EQ(ui->CurrentTab(), &second);
    ui->SetCurrentTab(&first);  // second goes first: it must not stay current
}

TEST_F(LinuxUserInterfaceTest, PrepareLibraryTabMakesEachSpecialTabOnce) {
    EXPECT_EQ(data->Tabs().GetTab(2), nullptr);
    ui->PrepareLibraryTab();
    GamesTab* library = data->Tabs().GetTab(2);
    GamesTab* matching = data->Tabs().GetTab(3);
    ASSERT_NE(library, nullptr);
    ASSERT_NE(matching, nullptr);
    ui->PrepareLibraryTab();
    EXPECT_EQ(data->Tabs().GetTab(2), library);
    EXPECT_EQ(data->Tabs().GetTab(3), matching);
}

TEST_F(LinuxUserInterfaceTest, SaveFileSavesOneOrAllAndReportsAFailure) {
    const std::string first = scratch.Path("a.sgf");
    const std::string second = scratch.Path("b.sgf");
    ASSERT_TRUE(WriteWholeFile(first, "(;GM[1]FF[4]SZ[19]GN[first];B[pd];W[dp])"));
    ASSERT_TRUE(WriteWholeFile(second, "(;GM[1]FF[4]SZ[19]GN[second];B[dd])"));
    GamesTab& shown = MakeTab();
    const int a = shown.Files().OpenFile(String8(first.c_str()), nullptr, true);
    const int b = shown.Files().OpenFile(String8(second.c_str()), nullptr, true);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    std::filesystem::remove(first);
    std::filesystem::remove(second);
    EXPECT_TRUE(ui->SaveFile(&shown, a));
    EXPECT_NE(ReadWholeFile(first).find("first"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(second));  // only the file asked for
    EXPECT_TRUE(ui->SaveFile(&shown, -1));
    EXPECT_NE(ReadWholeFile(second).find("second"), std::string::npos);
    // A folder where the file was: the save fails and the folder is left as it is.
    std::filesystem::remove(second);
    std::filesystem::create_directory(second);
    AlertQueue::Clear();
    EXPECT_FALSE(ui->SaveFile(&shown, b));
    EXPECT_FALSE(ui->SaveFile(&shown, -1));
    EXPECT_TRUE(std::filesystem::is_directory(second));
    EXPECT_FALSE(ui->SaveFile(nullptr, -1));
    AlertQueue::Clear();
}

TEST_F(LinuxUserInterfaceTest, OpenDocumentHandsTheResourceToTheOpener) {
    RecordingDocumentOpener opener;
    int completions = 0;
    auto completion = [&] { ++completions; };
    // Kind 3 opens nothing; nor does a resource whose file is missing, which is said with the
    // path that was looked for.
    AlertQueue::Clear();
    EXPECT_FALSE(ui->OpenDocument(3, completion));
    EXPECT_EQ(AlertQueue::Count(), 0);
    EXPECT_FALSE(ui->OpenDocument(UserInterface::kResOpenings, completion));
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(completions, 0);
    AlertRecord missing;
    ASSERT_TRUE(AlertQueue::TakeNext(missing));
    EXPECT_NE(std::string(missing.text.Text()).find(scratch.Path("res/vesko.sgf") + " is missing"),
              std::string::npos);
    AlertQueue::Clear();
    const std::string path = scratch.Path("res/vesko.sgf");
    ASSERT_TRUE(WriteWholeFile(path, "(;GM[1]SZ[19])"));
    EXPECT_TRUE(ui->OpenDocument(UserInterface::kResOpenings, completion));
    EXPECT_EQ(opener.opened, std::vector<std::string>{path});
    EXPECT_EQ(completions, 1);
}

TEST_F(LinuxUserInterfaceTest, QuestionsGoToThePresenter) {
    AlertRecord question;
    question.stringId = 545;
    question.kind = 2;
    EXPECT_EQ(ui->AskUser(nullptr, question), kAnswerCancel);  // nobody to ask
    RecordingQuestionPresenter presenter;
    presenter.answers = {kAnswerOk, kAnswerOk3, kAnswerDontWarn};
    EXPECT_EQ(ui->AskUser(nullptr, question), kAnswerOk);
    EXPECT_EQ(ui->AskUser(nullptr, question), kAnswerOk3);
    EXPECT_EQ(ui->AskUser(nullptr, question), kAnswerDontWarn);
    EXPECT_EQ(ui->AskUser(nullptr, question), kAnswerCancel);
    EXPECT_EQ(presenter.asked, (std::vector<int>{545, 545, 545, 545}));
}

TEST_F(LinuxUserInterfaceTest, PlayerNamesAndKinds) {
    String8 name;
    const struct {
        int kind;
        const char* name;
    } names[] = {{1, "Kirvano Viewer"}, {3, "Leela GTP"}, {19, "Mirror"}};
    for (const auto& n : names) {
        EXPECT_TRUE(ui->PlayerName(n.kind, name, false)) << n.kind;
        EXPECT_STREQ(name.Text(), n.name);
    }
    EXPECT_FALSE(ui->PlayerName(2, name, false));

    Options::SetEngineFields(4, String8("GnuGo 3.8"), String8("gnugo --mode gtp"), String8(""));
    const struct {
        const char* name;
        int kind;
    } kinds[] = {{"my mirror", 19}, {"MIRROR", 19}, {"kirvano viewer", 1}, {"Ostavel", 1},
                 {"GnuGo 3.8", 3},  {"gnugo 3.8", 0}, {"Human", 0},          {"", 0}};
    for (const auto& k : kinds) EXPECT_EQ(ui->PlayerTypeOfName(String8(k.name)), k.kind) << k.name;
}

TEST_F(LinuxUserInterfaceTest, CreatePlayerByKind) {
    GoBoard board{GoBoardParam()};
    std::unique_ptr<Player> mirror(ui->CreatePlayer(board, nullptr, 1, 19, String8("Mirror"), 0));
    ASSERT_NE(dynamic_cast<MirrorPlayer*>(mirror.get()), nullptr);
    EXPECT_EQ(mirror->Kind(), 19);
    // No engine player is installed yet: kinds 1 and 3 give none, as does kind 2.
    for (int kind : {1, 3, 2}) {
        EXPECT_EQ(ui->CreatePlayer(board, nullptr, 1, kind, String8("x"), 0), nullptr) << kind;
    }
    int made = 0;
    KirvanoPlayerFactory::SetEngineMaker(
        [&](GoBoard& b, GameContest* contest, int colour, int kind, const String8& n) -> Player* {
            ++made;
            return new MirrorPlayer(b, contest, colour, kind, n);
        });
    std::unique_ptr<Player> engine(ui->CreatePlayer(board, nullptr, 2, 3, String8("GTP"), 0));
    KirvanoPlayerFactory::SetEngineMaker(nullptr);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->Kind(), 3);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(ui->CreatePlayer(board, nullptr, 1, 2, String8("x"), 0), nullptr);
}

// Which texts open, and as what: desktop schemes reach the desktop's opener, the own scheme the
// program's handler, anything else nobody; only what cannot stand in a URL is escaped.
TEST_F(LinuxUserInterfaceTest, OpenURLOpensOnlyKnownSchemes) {
    RecordingUrlOpener desktop;
    RecordingUrlOpener own(true);
    const struct {
        const char* text;
        const char* desktop;  // expected at the desktop opener, or null
        const char* own;      // expected at the own-scheme handler, or null
    } cases[] = {
        {"http://example.org/", "http://example.org/", nullptr},
        {"https://example.org/a?a=1&b=2#part", "https://example.org/a?a=1&b=2#part", nullptr},
        {"mailto:someone@example.org", "mailto:someone@example.org", nullptr},
        {"kirvano://game/12", nullptr, "kirvano://game/12"},
        {"HTTP://example.org/", "http://example.org/", nullptr},
        {"Mailto:someone@example.org", "mailto:someone@example.org", nullptr},
        {"httpfoo:bar", nullptr, nullptr},
        {"javascript:alert(1)", nullptr, nullptr},
        {"file:///etc/passwd", nullptr, nullptr},
        {"", nullptr, nullptr},
        {"example.org", nullptr, nullptr},
        {"https://example.org/a b\tc", "https://example.org/a%20b%09c", nullptr},
        {"https://example.org/a%20b", "https://example.org/a%20b", nullptr},
        {"https://example.org/100%", "https://example.org/100%25", nullptr},
        {"https://example.org/%zz", "https://example.org/%25zz", nullptr},
        {"https://example.org/caf\xC3\xA9", "https://example.org/caf%C3%A9", nullptr},
        {"https://example.org/\xC3", nullptr, nullptr},  // not UTF-8
        {"https://example.org/<q>", "https://example.org/%3Cq%3E", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        desktop.opened.clear();
        own.opened.clear();
        ui->OpenURL(String8(c.text));
        EXPECT_EQ(desktop.opened, c.desktop ? std::vector<std::string>{c.desktop}
                                            : std::vector<std::string>{});
        EXPECT_EQ(own.opened,
                  c.own ? std::vector<std::string>{c.own} : std::vector<std::string>{});
    }
    desktop.opened.clear();
    ui->ShowHelp();
    EXPECT_EQ(desktop.opened, std::vector<std::string>{GoUserInterfaceLinux::kHelpUrl});
}

}  // namespace
