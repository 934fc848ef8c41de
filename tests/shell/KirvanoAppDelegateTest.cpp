// The application delegate without a window: recording dialogs and menu bar, the main loop on
// the virtual clock. Queued messages, answers that take effect, the menus' dispatch and
// validation, the library window, quitting with unsaved documents, and files that cannot open.
#include "shell/KirvanoAppDelegate.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/AlertQueue.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "foundation/TranslationTable.h"
#include "game/TimeRecord.h"
#include "platform/MainLoop.h"
#include "shell/CgPopovers.h"
#include "shell/CoreHost.h"
#include "support/FakeHooks.h"
#include "support/RecordingDesktop.h"
#include "support/RecordingDialogs.h"
#include "support/ScratchFolder.h"
#include "support/VirtualLoopWaiter.h"
#include "tabs/FileInfo.h"
#include "tabs/GameTabs.h"
#include "tabs/GamesTab.h"
#include "tabs/KvGlobalData.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

class RecordingLibrary : public LibraryWindow {
  public:
    RecordingLibrary(std::vector<std::string>* log, std::function<void()> closed)
        : m_log(log), m_closed(std::move(closed)) {}
    void Show() override { m_log->push_back("show"); }
    void SwitchToStore(bool store) override { m_log->push_back(store ? "store" : "library"); }
    void Close() override {
        m_log->push_back("close");
        m_closed();
    }

  private:
    std::vector<std::string>* m_log;
    std::function<void()> m_closed;
};

// A document that logs what is done to it; edited until saved or reverted. Named after its file,
// or name for one without a file.
class EditedDocument : public Document {
  public:
    EditedDocument(std::string path, std::vector<std::string>* log, std::string name = "")
        : m_path(path),
          m_name(name.empty() ? std::filesystem::path(path).filename().string() : name),
          m_log(log) {}
    std::string DisplayName() const override { return m_name; }
    std::string Path() const override { return m_path; }
    bool IsEdited() const override { return m_edited; }
    bool Save() override {
        m_log->push_back("save " + m_name);
        m_edited = false;
        return true;
    }
    bool SaveAs(const std::string& path) override {
        m_log->push_back("save " + m_name + " as " + path);
        m_path = path;
        m_edited = false;
        return true;
    }
    bool SavesInPlace() const override { return inPlace; }
    std::string SaveExtension() const override { return extension; }
    void Revert() override {
        m_log->push_back("revert " + m_name);
        m_edited = false;
    }
    void Show() override {}
    void Edit() { m_edited = true; }
    bool inPlace = true;  // false: a kind of file that is read, never written back
    std::string extension;  // the ending it is written with; "" for any

  private:
    std::string m_path;
    std::string m_name;
    std::vector<std::string>* m_log;
    bool m_edited = true;
};

class KirvanoAppDelegateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CoreHostSetup setup;
        setup.installHooks = [] { InstallFakeHooks(); };
        SetCoreHostSetup(setup);
        ASSERT_TRUE(AcquireCore());  // the test's own reference: the hooks exist from here
        GetTranslationTable()->ReadTMXFile(String8(FOLIANS_SOURCE_DIR "/resources/language.tmx"));
        auto waiter = std::make_unique<VirtualLoopWaiter>(*GetFakeClock());
        waiterPtr = waiter.get();
        loop = std::make_unique<MainLoop>(std::move(waiter));
        delegate = std::make_unique<KirvanoAppDelegate>(
            *loop, [this](const std::string& title, std::function<void()> closed) {
                titles.push_back(title);
                closeLibrary = closed;
                return std::make_unique<RecordingLibrary>(&log, closed);
            });
        ASSERT_TRUE(delegate->coreStarted());
        AlertQueue::Clear();
        delegate->applicationWillFinishLaunching();
        delegate->applicationDidFinishLaunching();
    }
    void TearDown() override {
        delegate.reset();
        loop.reset();
        AlertQueue::Clear();
        ReleaseCore();
        SetCoreHostSetup(CoreHostSetup());
    }
    // The fake clock of the core's hooks (installed by the delegate's AcquireCore).
    static FakeSystemHooks* GetFakeClock() { return static_cast<FakeSystemHooks*>(gSystemHooks); }
    // Runs passes until the clock moved on by ms.
    void RunFor(uint64_t ms) {
        const uint64_t end = GetFakeClock()->milliseconds + ms;
        loop->RunUntil([&] { return GetFakeClock()->milliseconds >= end; });
    }

    std::unique_ptr<MainLoop> loop;
    VirtualLoopWaiter* waiterPtr = nullptr;
    RecordingAlertDialog alerts;
    RecordingChoiceDialog choices;
    RecordingFileChooser files;
    RecordingMenuBar bar;
    std::unique_ptr<KirvanoAppDelegate> delegate;
    std::vector<std::string> titles;
    std::vector<std::string> log;
    std::function<void()> closeLibrary;
};

TEST_F(KirvanoAppDelegateTest, LaunchingInstallsTheMenusAndOpensTheLibrary) {
    EXPECT_EQ(bar.installs, 1);
    EXPECT_NE(bar.Find(464), nullptr);
    // Option 289 is on by default: the library window opened, titled by string 263.
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_TRUE(delegate->hasLibraryWindow());
    EXPECT_FALSE(delegate->applicationShouldOpenUntitledFile());
    // The shared popover presenter exists once launched, and goes when the program ends.
    ASSERT_NE(delegate->popovers(), nullptr);
    EXPECT_EQ(CgPopovers::popovers(), delegate->popovers());
    delegate->applicationWillTerminate();
    EXPECT_EQ(CgPopovers::popovers(), nullptr);
}

TEST_F(KirvanoAppDelegateTest, ActivationWithNothingOpenOpensTheLibrary) {
    std::vector<bool> syncs;  // each activation starts an unforced synchronisation
    delegate->setSyncBooks([&](bool force) { syncs.push_back(force); });
    closeLibrary();
    EXPECT_FALSE(delegate->hasLibraryWindow());
    delegate->applicationWillBecomeActive();
    EXPECT_TRUE(delegate->hasLibraryWindow());
    EXPECT_EQ(titles.size(), 2u);
    delegate->applicationWillBecomeActive();  // one is open: no second
    EXPECT_EQ(titles.size(), 2u);
    EXPECT_EQ(syncs, (std::vector<bool>{false, false}));
}

TEST_F(KirvanoAppDelegateTest, EachAlertTickRevalidatesTheMenus) {
    Options::SetInt(19, 36);  // changed behind the menus' back
    RunFor(KirvanoAppDelegate::kAlertInterval);
    EXPECT_FALSE(bar.states[315].enabled);
    Options::SetInt(19, 20);
    RunFor(KirvanoAppDelegate::kAlertInterval);
    EXPECT_TRUE(bar.states[315].enabled);
}

TEST_F(KirvanoAppDelegateTest, EachMessageIsShownAsItsPresentationSays) {
    const struct {
        int stringId;
        const char* text;
        int kind;
        const char* message;
        const char* firstButton;
        bool cancel;
        AlertStyle style;
    } cases[] = {
        {578, "", 2, nullptr, "Merge", true, AlertStyle::kInformational},
        {0, "only the text", 2, "only the text", "OK", true, AlertStyle::kInformational},
        {0, "an assertion", 5, "an assertion", "OK", false, AlertStyle::kInformational},
        {0, "careful", 4, "careful", "OK", false, AlertStyle::kWarning},
        {0, "broken", 1, "broken", "OK", false, AlertStyle::kCritical},
        {578, "two lines", 0, nullptr, "Merge", false, AlertStyle::kInformational},
    };
    waiterPtr->onIdle = [&] {
        if (alerts.IsOpen()) alerts.Answer(AlertDialog::kCancelButton);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stringId) + " " + c.text);
        alerts.shown.clear();
        PostAlertText(c.stringId, String8(c.text), c.kind, false);
        RunFor(KirvanoAppDelegate::kAlertInterval);
        ASSERT_EQ(alerts.shown.size(), 1u);
        const AlertPresentation& p = alerts.shown[0];
        if (c.message != nullptr) { EXPECT_STREQ(p.message.Text(), c.message); }
        EXPECT_STREQ(p.firstButton.Text(), c.firstButton);
        EXPECT_EQ(p.hasCancel, c.cancel);
        EXPECT_EQ(p.style, c.style);
        EXPECT_EQ(AlertQueue::Count(), 0);
    }
    // Both texts: the translated one, a line feed, the record's own.
    const std::string both = alerts.shown[0].message.Text();
    EXPECT_NE(both.find("\ntwo lines"), std::string::npos);
}

TEST_F(KirvanoAppDelegateTest, TheSecondMessageWaitsForTheFirstToClose) {
    PostAlertMessage(String8("first"), 0, false);
    PostAlertMessage(String8("second"), 0, false);
    std::vector<size_t> seenWhileOpen;
    waiterPtr->onIdle = [&] {
        seenWhileOpen.push_back(alerts.shown.size());
        if (alerts.IsOpen()) alerts.Answer(AlertDialog::kFirstButton);
    };
    loop->RunPass(0);  // the timer's first fire is due at once
    EXPECT_EQ(seenWhileOpen, std::vector<size_t>{1});  // only the first while it was open
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(AlertQueue::Count(), 1);
    RunFor(KirvanoAppDelegate::kAlertInterval);
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_STREQ(alerts.shown[1].message.Text(), "second");
    EXPECT_EQ(AlertQueue::Count(), 0);
}

TEST_F(KirvanoAppDelegateTest, AQuestionsAnswerTakesEffect) {
    // 507 asks whether to limit the width to the value's size; OK sets it, Cancel the negative.
    const struct {
        int button;
        int maxWidth;
    } cases[] = {{AlertDialog::kFirstButton, 20}, {AlertDialog::kCancelButton, -20},
                 {AlertDialog::kClosed, -20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Options::SetInt(kOptMaxWidth, 0);
        waiterPtr->onIdle = [&] {
            if (alerts.IsOpen()) alerts.Answer(c.button);
        };
        PostCommandQuery(nullptr, 507, String8(), -20, false);
        RunFor(KirvanoAppDelegate::kAlertInterval);
        EXPECT_EQ(Options::GetInt(kOptMaxWidth), c.maxWidth);
    }
}

TEST_F(KirvanoAppDelegateTest, TheCoresOwnQuestionsAreAskedInAMessageBox) {
    // A question the core asks directly (offering to convert labels is one, kind 3) is shown
    // whole with OK and Cancel; the button pressed is the answer, a box closed otherwise is
    // Cancel.
    ASSERT_NE(UserInterface::Global(), nullptr);
    const struct {
        int kind;
        int button;
        int answer;
    } cases[] = {{kAlertQuery3, AlertDialog::kFirstButton, kAnswerOk3},
                 {kAlertQuery, AlertDialog::kFirstButton, kAnswerOk},
                 {kAlertQuery3, AlertDialog::kCancelButton, kAnswerCancel},
                 {kAlertQuery, AlertDialog::kClosed, kAnswerCancel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.button));
        alerts.shown.clear();
        waiterPtr->onIdle = [&] {
            if (alerts.IsOpen()) alerts.Answer(c.button);
        };
        AlertRecord question;
        question.text = String8("Labels 1 to 3 are moves.\n\nConvert them?");
        question.kind = c.kind;
        EXPECT_EQ(UserInterface::Global()->AskUser(nullptr, question), c.answer);
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_STREQ(alerts.shown[0].message.Text(), "Labels 1 to 3 are moves.\n\nConvert them?");
        EXPECT_TRUE(alerts.shown[0].hasCancel);
        EXPECT_FALSE(alerts.IsOpen());
    }
    // Once the program ends nobody is left to ask.
    delegate->applicationWillTerminate();
    EXPECT_EQ(DesktopServices::Installed().questions, nullptr);
}

TEST_F(KirvanoAppDelegateTest, AModalMessageHoldsTheTabTimerBack) {
    delegate->setTabTimerRunning(true);
    RunFor(1000);
    EXPECT_GE(delegate->tabTicks(), 9u);
    // While the message is open the clock runs on 5 s and no tab tick comes.
    uint64_t ticksAtShow = 0;
    alerts.onShow = [&] { ticksAtShow = delegate->tabTicks(); };
    int idles = 0;
    waiterPtr->onIdle = [&] {
        EXPECT_EQ(delegate->tabTicks(), ticksAtShow);
        if (++idles == 5 && alerts.IsOpen()) alerts.Answer(AlertDialog::kFirstButton);
    };
    PostAlertMessage(String8("wait"), 0, false);
    RunFor(KirvanoAppDelegate::kAlertInterval);
    EXPECT_EQ(idles, 5);
    const uint64_t afterModal = delegate->tabTicks();
    RunFor(1000);
    EXPECT_GT(delegate->tabTicks(), afterModal);  // ticking again once it closed
    delegate->setTabTimerRunning(false);
    const uint64_t stopped = delegate->tabTicks();
    RunFor(1000);
    EXPECT_EQ(delegate->tabTicks(), stopped);
}

// A document window showing a games tab whose game clock runs.
class ClockDocument : public EditedDocument {
  public:
    using EditedDocument::EditedDocument;
    GamesTab* ShownTab() override { return tab; }
    GamesTab* tab = nullptr;
};

// While a message is up the game clocks of the ticked tabs are held: the 5 s it is up are
// charged to nobody (they used to be charged with the next move), the time before and after is.
TEST_F(KirvanoAppDelegateTest, AModalMessageHoldsTheGameClocks) {
    CoreHost* host = RunningCoreHost();
    ASSERT_TRUE(host != nullptr && host->globalData != nullptr);
    std::unique_ptr<GamesTab> tab(CreateGamesTab(&host->globalData->Tabs().Store(), 0));
    Node* root = Node::NewRoot();
    Node::SetInt(root, prop::timeBlack, 60000);
    KvTimeRecord& clock = tab->Contest().Clock();
    clock.LoadFromNode(root);
    clock.SetRunning(true);
    ClockDocument* shown = nullptr;
    DocumentController& documents = delegate->documents();
    documents.RegisterType("clock", [&](const std::string& path) {
        auto document = std::make_unique<ClockDocument>(path, &log);
        document->tab = tab.get();
        shown = document.get();
        return document;
    });
    ScratchFolder scratch;
    std::ofstream(scratch.Path("game.clock")) << "x";
    ASSERT_TRUE(documents.Open(scratch.Path("game.clock")));
    ASSERT_NE(shown, nullptr);
    RunFor(1000);
    int idles = 0;
    waiterPtr->onIdle = [&] {
        EXPECT_TRUE(clock.IsHeld());
        if (++idles == 5 && alerts.IsOpen()) alerts.Answer(AlertDialog::kFirstButton);
    };
    const uint64_t asked = GetFakeClock()->milliseconds;
    PostAlertMessage(String8("wait"), 0, false);
    RunFor(KirvanoAppDelegate::kAlertInterval);
    waiterPtr->onIdle = nullptr;
    EXPECT_EQ(idles, 5);
    EXPECT_FALSE(clock.IsHeld());
    const uint64_t held = GetFakeClock()->milliseconds - asked;
    EXPECT_GE(held, 5000u);
    RunFor(1000);
    clock.Update();
    // Charged: the second before, the time until the message showed and the second after.
    EXPECT_GT(clock.TimeLeft(1), 60000 - 2000 - int(KirvanoAppDelegate::kAlertInterval) - 100);
    EXPECT_LE(clock.TimeLeft(1), 58000);
    clock.SetRunning(false);
    documents.CloseAll();
    Node::DeleteTree(root);
}

TEST_F(KirvanoAppDelegateTest, MenuAndToolbarCommandsGoWhereTheirTagSays) {
    log.clear();
    bar.Choose(331);  // not in the menus: through the toolbar
    delegate->toolbarCommand(330, -1);
    delegate->toolbarCommand(331, -1);
    delegate->toolbarCommand(0, 1);  // the segmented control: segment 1 is the store
    delegate->toolbarCommand(0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"library", "store", "store", "library"}));

    // The library window: 464 shows it and sets option 289; once closed, 464 makes a new one.
    Options::SetInt(289, 0);
    bar.Choose(464);
    EXPECT_EQ(Options::GetInt(289), 1);
    EXPECT_EQ(titles.size(), 1u);
    closeLibrary();
    EXPECT_FALSE(delegate->hasLibraryWindow());
    EXPECT_EQ(Options::GetInt(289), 0) << "closed by the user: not reopened at the next launch";
    bar.Choose(464);
    EXPECT_EQ(titles.size(), 2u);
    EXPECT_EQ(log.back(), "show");

    // A command of the core: the font size changes and is saved.
    const int size = Options::GetInt(19);
    bar.Choose(315);
    EXPECT_EQ(Options::GetInt(19), size + 1);
    // A coordinates item: chosen, it shows ticked.
    bar.Choose(3953);
    EXPECT_TRUE(bar.states[3953].checked);
    EXPECT_FALSE(bar.states[3951].checked);
    EXPECT_TRUE(bar.states[4146].checked);

    // An id the factory does not know reports 607 once, however often it is chosen.
    AlertQueue::Clear();
    MenuItem unknown;
    unknown.tag = 9999;
    delegate->menuCommand(unknown);
    delegate->menuCommand(unknown);
    AlertRecord record;
    ASSERT_TRUE(AlertQueue::TakeNext(record));
    EXPECT_EQ(record.stringId, kStrFeatureNotOnLinux);
    EXPECT_EQ(AlertQueue::Count(), 1);
    AlertQueue::Clear();
}

TEST_F(KirvanoAppDelegateTest, FullScreenAndToolbarGoToTheFrontWindow) {
    RecordingFrontWindow front;
    for (const char* action : {"toggleFullScreen", "toggleToolbarShown", "toggleFullScreen"}) {
        MenuItem item;
        item.tag = 1;
        item.standardAction = action;
        EXPECT_TRUE(delegate->validateMenuItem(item, nullptr)) << action;
        delegate->menuCommand(item);
    }
    EXPECT_EQ(front.fullScreenToggles, 2);
    EXPECT_EQ(front.toolbarToggles, 1);
    // Editing actions go to a focused text field: enabled only while one has the focus.
    MenuItem copy;
    copy.tag = 4922;
    copy.standardAction = "copy";
    EXPECT_FALSE(delegate->validateMenuItem(copy, nullptr));
    bar.textFocus = true;
    EXPECT_TRUE(delegate->validateMenuItem(copy, nullptr));
    bar.textFocus = false;
    // Document actions wait for documents: disabled, and choosing one does nothing.
    MenuItem save;
    save.tag = 4911;
    save.standardAction = "saveDocument";
    EXPECT_FALSE(delegate->validateMenuItem(save, nullptr));
}

TEST_F(KirvanoAppDelegateTest, ValidationOfMenuItems) {
    MenuItem submenu;
    submenu.kind = MenuItem::Kind::kSubmenu;
    submenu.tag = 3954;
    EXPECT_TRUE(delegate->validateMenuItem(submenu, nullptr));
    MenuItem untagged;
    EXPECT_TRUE(delegate->validateMenuItem(untagged, nullptr));
    // Toolbar customisation has nothing behind it: disabled.
    EXPECT_FALSE(bar.states[4031].enabled);
    // A book window's copies with no book open: disabled; a document command the core performs
    // itself (going back in the game, 4331) is validated by the core as before.
    MenuItem markdown, diagram, back;
    markdown.tag = 4885;
    diagram.tag = 4908;
    back.tag = 4331;
    const bool backByCore = delegate->validateMenuItem(back, nullptr);
    // Without the rule the core validates it, and the command factory does not know the id.
    EXPECT_FALSE(delegate->validateMenuItem(markdown, nullptr));
    delegate->setDocumentCommands([](int id) { return id == 4885 || id == 4908 || id == 4331; });
    EXPECT_FALSE(delegate->validateMenuItem(markdown, nullptr));
    EXPECT_FALSE(delegate->validateMenuItem(diagram, nullptr));
    EXPECT_EQ(delegate->validateMenuItem(back, nullptr), backByCore);
    delegate->setDocumentCommands({});
    EXPECT_TRUE(bar.states[4910].enabled);
    // The font size stops at its largest value.
    Options::SetInt(19, 36);
    delegate->revalidateMenus();
    EXPECT_FALSE(bar.states[315].enabled);
    EXPECT_TRUE(bar.states[316].enabled);
}

TEST_F(KirvanoAppDelegateTest, QuittingAsksAboutEachEditedDocument) {
    DocumentController& documents = delegate->documents();
    documents.RegisterType("edit", [&](const std::string& path) {
        return std::make_unique<EditedDocument>(path, &log);
    });
    ScratchFolder scratch;
    for (const char* name : {"a.edit", "b.edit"}) {
        std::ofstream(scratch.Path(name)) << "x";
        ASSERT_TRUE(documents.Open(scratch.Path(name)));
    }
    int quits = 0;
    delegate->setQuitHandler([&] { ++quits; });
    MenuItem quit;
    quit.tag = 4917;
    quit.standardAction = "terminate";
    log.clear();
    choices.answers = {0, -1};  // save the first, cancel at the second
    delegate->menuCommand(quit);
    EXPECT_EQ(quits, 0);  // still running
    EXPECT_EQ(log, std::vector<std::string>{"save a.edit"});
    choices.answers = {1};  // a was saved: only b is asked about, and discarded
    delegate->menuCommand(quit);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(choices.titles.size(), 3u);
}

TEST_F(KirvanoAppDelegateTest, DocumentActionsGoToTheFrontDocument) {
    auto choose = [&](const char* action) {
        MenuItem item;
        item.tag = 1;
        item.standardAction = action;
        const bool enabled = delegate->validateMenuItem(item, nullptr);
        delegate->menuCommand(item);
        return enabled;
    };
    // Without documents: nothing to save or revert; Close closes the library window.
    log.clear();
    EXPECT_FALSE(choose("saveDocument"));
    EXPECT_FALSE(choose("saveDocumentAs"));
    EXPECT_FALSE(choose("revertDocumentToSaved"));
    EXPECT_TRUE(choose("performClose"));
    EXPECT_EQ(log, std::vector<std::string>{"close"});
    EXPECT_FALSE(delegate->hasLibraryWindow());

    DocumentController& documents = delegate->documents();
    std::vector<std::string> recent;
    documents.SetRecentDocuments([&](const std::string& path) { recent.push_back(path); });
    EditedDocument* last = nullptr;
    documents.RegisterType("edit", [&](const std::string& path) {
        auto document = std::make_unique<EditedDocument>(path, &log);
        last = document.get();
        return document;
    });
    ScratchFolder scratch;
    for (const char* name : {"a.edit", "b.edit"}) {
        std::ofstream(scratch.Path(name)) << "x";
        ASSERT_TRUE(documents.Open(scratch.Path(name)));
    }
    EXPECT_EQ(recent.size(), 2u);
    log.clear();
    EXPECT_TRUE(choose("saveDocument"));  // b is in front
    EXPECT_FALSE(choose("saveDocument"));  // saved: nothing left to save
    last->Edit();
    // Reverting asks first: Cancel keeps the changes, Revert drops them.
    choices.answers = {-1, 0};
    EXPECT_TRUE(choose("revertDocumentToSaved"));
    EXPECT_TRUE(last->IsEdited());
    EXPECT_TRUE(choose("revertDocumentToSaved"));
    EXPECT_FALSE(last->IsEdited());
    EXPECT_EQ(choices.titles.back(), "Drop the changes to \"b.edit\" and read the saved file again?");
    files.answers = {"", scratch.Path("c.edit")};
    EXPECT_TRUE(choose("saveDocumentAs"));  // cancelled in the chooser
    EXPECT_TRUE(choose("saveDocumentAs"));
    EXPECT_EQ(log, (std::vector<std::string>{"save b.edit", "revert b.edit",
                                             "save b.edit as " + scratch.Path("c.edit")}));
    EXPECT_EQ(recent.back(), scratch.Path("c.edit"));

    // Closing an edited document asks first: Cancel keeps it, Don't Save closes it.
    last->Edit();
    choices.answers = {-1, 1};
    EXPECT_TRUE(choose("performClose"));
    EXPECT_EQ(documents.Documents().size(), 2u);
    EXPECT_TRUE(choose("performClose"));
    EXPECT_EQ(documents.Documents().size(), 1u);
    // Opening a document again brings it to the front instead of a second copy.
    ASSERT_TRUE(documents.Open(scratch.Path("a.edit")));
    EXPECT_EQ(documents.Documents().size(), 1u);
}

// A document whose file is only read (a game file shown as a book) is never saved over its
// file: Save, Save from the close question and Save from the quit question all ask for a new
// place; cancelling that place saves nothing and closes or quits nothing.
TEST_F(KirvanoAppDelegateTest, ADocumentNotSavedInPlaceAsksWhereToSave) {
    DocumentController& documents = delegate->documents();
    EditedDocument* last = nullptr;
    documents.RegisterType("edit", [&](const std::string& path) {
        auto document = std::make_unique<EditedDocument>(path, &log);
        document->inPlace = false;
        last = document.get();
        return document;
    });
    ScratchFolder scratch;
    std::ofstream(scratch.Path("a.edit")) << "x";
    ASSERT_TRUE(documents.Open(scratch.Path("a.edit")));
    EditedDocument* a = last;
    log.clear();
    MenuItem save;
    save.tag = 4911;
    save.standardAction = "saveDocument";
    files.answers = {""};
    delegate->menuCommand(save);  // the place is cancelled: nothing saved
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(a->IsEdited());

    // Closing: Save, then the place cancelled keeps the window; Save with a place closes it.
    choices.answers = {0, 0};
    files.answers = {"", scratch.Path("b.edit")};
    EXPECT_FALSE(delegate->closeDocument(a));
    EXPECT_EQ(documents.Documents().size(), 1u);
    EXPECT_TRUE(delegate->closeDocument(a));
    EXPECT_EQ(log, (std::vector<std::string>{"save a.edit as " + scratch.Path("b.edit")}));
    EXPECT_TRUE(documents.Documents().empty());

    // Quitting: Save asks for the place; cancelled, the program keeps running.
    ASSERT_TRUE(documents.Open(scratch.Path("a.edit")));
    log.clear();
    int quits = 0;
    delegate->setQuitHandler([&] { ++quits; });
    MenuItem quit;
    quit.tag = 4917;
    quit.standardAction = "terminate";
    choices.answers = {0, 0};
    files.answers = {"", scratch.Path("c.edit")};
    delegate->menuCommand(quit);
    EXPECT_EQ(quits, 0);
    delegate->menuCommand(quit);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"save a.edit as " + scratch.Path("c.edit")}));
}

// A document written as one kind of file (a new game, saved as SGF): the chooser offers that
// kind, and a name typed without an ending gets it, as the desktop's own programs do.
TEST_F(KirvanoAppDelegateTest, ANameWithoutAnEndingGetsTheDocumentsEnding) {
    DocumentController& documents = delegate->documents();
    EditedDocument* last = nullptr;
    documents.RegisterType("edit", [&](const std::string& path) {
        auto document = std::make_unique<EditedDocument>(path, &log);
        document->inPlace = false;
        document->extension = "sgf";
        last = document.get();
        return document;
    });
    ScratchFolder scratch;
    std::ofstream(scratch.Path("a.edit")) << "x";
    ASSERT_TRUE(documents.Open(scratch.Path("a.edit")));
    MenuItem save;
    save.tag = 4911;
    save.standardAction = "saveDocument";
    const struct {
        std::string typed;
        std::string saved;
    } cases[] = {
        {scratch.Path("game"), scratch.Path("game.sgf")},
        {scratch.Path("game.SGF"), scratch.Path("game.SGF")},      // an ending of its own stays
        {scratch.Path("old.games/new"), scratch.Path("old.games/new.sgf")},  // a dot in a folder
        {scratch.Path("notes.txt"), scratch.Path("notes.txt")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        log.clear();
        last->Edit();
        files.answers = {c.typed};
        files.filters.clear();
        delegate->menuCommand(save);
        EXPECT_EQ(log, (std::vector<std::string>{"save a.edit as " + c.saved}));
        EXPECT_EQ(files.filters, (std::vector<std::vector<std::string>>{{"sgf"}}));
    }
    // Cancelled: nothing is saved, and no ending makes a name of nothing.
    log.clear();
    files.answers = {""};
    delegate->menuCommand(save);
    EXPECT_TRUE(log.empty());
}

// A document still holding typed text (a comment not yet handed over) hands it over before it
// is saved, closed or asked about, so the text is never lost by closing or quitting.
class TypingDocument : public EditedDocument {
  public:
    using EditedDocument::EditedDocument;
    void CommitEdits() override {
        if (!typed) return;
        typed = false;
        Edit();
    }
    bool typed = false;
};

TEST_F(KirvanoAppDelegateTest, TextBeingTypedIsHandedOverBeforeClosingAndQuitting) {
    DocumentController& documents = delegate->documents();
    TypingDocument* last = nullptr;
    documents.RegisterType("edit", [&](const std::string& path) {
        auto document = std::make_unique<TypingDocument>(path, &log);
        last = document.get();
        return document;
    });
    ScratchFolder scratch;
    std::ofstream(scratch.Path("a.edit")) << "x";
    ASSERT_TRUE(documents.Open(scratch.Path("a.edit")));
    TypingDocument* a = last;
    log.clear();
    MenuItem save;
    save.tag = 4911;
    save.standardAction = "saveDocument";
    delegate->menuCommand(save);
    delegate->menuCommand(save);  // saved: nothing to save
    a->typed = true;
    delegate->menuCommand(save);  // the typed text makes it edited, and it is saved
    EXPECT_EQ(log, (std::vector<std::string>{"save a.edit", "save a.edit"}));

    // The window's close button: typed text makes the question come; Cancel keeps it open.
    a->typed = true;
    choices.answers = {-1};
    EXPECT_FALSE(delegate->closeDocument(a));
    EXPECT_EQ(documents.Documents().size(), 1u);
    EXPECT_EQ(choices.titles.size(), 1u);
    // Quitting: typed text is asked about too.
    delegate->menuCommand(save);
    a->typed = true;
    int quits = 0;
    delegate->setQuitHandler([&] { ++quits; });
    MenuItem quit;
    quit.tag = 4917;
    quit.standardAction = "terminate";
    choices.answers = {-1};
    delegate->menuCommand(quit);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(choices.titles.size(), 2u);
    choices.answers = {1};
    EXPECT_TRUE(delegate->closeDocument(a));  // Don't Save
    EXPECT_TRUE(documents.Documents().empty());
}

// Regression: a new game never saved offered Revert to Saved; answered Revert, nothing was
// read and the comment typed stayed in the pane, to be written by the next save. With no file
// there is nothing to revert to: the item is disabled, and its key asks and drops nothing. Once
// saved as a file, Revert asks and reverts.
TEST_F(KirvanoAppDelegateTest, ADocumentWithoutAFileIsNotReverted) {
    DocumentController& documents = delegate->documents();
    auto made = std::make_unique<TypingDocument>("", &log, "New Game");
    made->inPlace = false;  // as a new game: saving asks where
    TypingDocument* game = made.get();
    documents.Add(std::move(made));
    MenuItem revert;
    revert.tag = 4250;
    revert.standardAction = "revertDocumentToSaved";
    log.clear();
    game->typed = true;
    EXPECT_FALSE(delegate->validateMenuItem(revert, nullptr));
    choices.answers = {0};
    delegate->menuCommand(revert);  // the key of the item
    EXPECT_TRUE(choices.titles.empty());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(game->IsEdited());  // the typed text was handed over and stays

    ScratchFolder scratch;
    files.answers = {scratch.Path("new.edit")};
    MenuItem save;
    save.tag = 4911;
    save.standardAction = "saveDocument";
    delegate->menuCommand(save);
    EXPECT_FALSE(delegate->validateMenuItem(revert, nullptr));  // saved: nothing to drop
    game->Edit();
    EXPECT_TRUE(delegate->validateMenuItem(revert, nullptr));
    delegate->menuCommand(revert);
    EXPECT_EQ(choices.titles.size(), 1u);
    EXPECT_FALSE(game->IsEdited());
    EXPECT_EQ(log, (std::vector<std::string>{"save New Game as " + scratch.Path("new.edit"),
                                             "revert New Game"}));
}

TEST_F(KirvanoAppDelegateTest, AFileThatCannotOpenIsNamedAndNothingOpens) {
    ScratchFolder scratch;
    std::filesystem::create_directories(scratch.Path("folder.edit"));
    std::ofstream(scratch.Path("locked.edit")) << "x";
    chmod(scratch.Path("locked.edit").c_str(), 0);
    const std::string badName = scratch.Path("caf\xE9.edit");
    std::ofstream(badName) << "x";
    std::ofstream(scratch.Path("plain.txt")) << "x";
    // What is no file is refused unread, never waited on (an alarm makes a wait a failure).
    alarm(120);
    ASSERT_EQ(mkfifo(scratch.Path("fifo.edit").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", scratch.Path("zero.edit").c_str()), 0);
    int made = 0;
    delegate->documents().RegisterType("edit", [&](const std::string& path) {
        ++made;
        return std::make_unique<EditedDocument>("x", &log);
    });
    const struct {
        std::string path;
        std::string named;
    } cases[] = {
        {scratch.Path("folder.edit"), "folder.edit"},
        {scratch.Path("missing.edit"), "missing.edit"},
        {badName, "caf\\xE9.edit"},
        {scratch.Path("plain.txt"), "plain.txt"},
        {"", "\"\""},
        {scratch.Path("fifo.edit"), "fifo.edit\": not a plain file"},
        {scratch.Path("zero.edit"), "zero.edit\": not a plain file"},
        // A long name is named whole, as every other message names it.
        {scratch.Path(std::string(250, 'd') + "/" + std::string(250, 'e') + "/end.edit"),
         "/" + std::string(250, 'e') + "/end.edit\": "},
    };
    const bool root = geteuid() == 0;  // root reads any file
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        AlertQueue::Clear();
        delegate->openFiles({c.path});
        AlertRecord record;
        ASSERT_TRUE(AlertQueue::TakeNext(record));
        EXPECT_NE(std::string(record.text.Text()).find(c.named), std::string::npos)
            << record.text.Text();
    }
    AlertQueue::Clear();
    delegate->openFiles({scratch.Path("locked.edit")});
    EXPECT_EQ(AlertQueue::Count(), root ? 0 : 1);
    EXPECT_EQ(made, root ? 1 : 0);
    EXPECT_EQ(delegate->documents().Documents().size(), root ? 1u : 0u);
    AlertQueue::Clear();
    alarm(0);
}

// A kind judged by the path (a game-library database: a file whose own name ends in
// ".index.kvd", letter case significant) takes the file to its own kind of document whatever
// the extension; other files go by extension, a folder's name never makes a database.
TEST_F(KirvanoAppDelegateTest, AKindJudgedByThePathChoosesTheDocumentBeforeTheExtension) {
    ScratchFolder scratch;
    std::vector<std::string> opened;
    DocumentController& documents = delegate->documents();
    for (const char* kind : {"kvd", "sgf"}) {
        documents.RegisterType(kind, [&opened, kind](const std::string& path) {
            opened.push_back(std::string(kind) + " " + path.substr(path.rfind('/') + 1));
            return std::make_unique<EditedDocument>(path, nullptr);
        });
    }
    documents.RegisterKind(
        [](const std::string& path) { return FileInfo::IsDatabasePath(String8(path.c_str())); },
        [&opened](const std::string& path) {
            opened.push_back("database " + path.substr(path.rfind('/') + 1));
            return std::make_unique<EditedDocument>(path, nullptr);
        });
    std::filesystem::create_directory(scratch.Path("backup.index.kvd.d"));
    for (const char* name : {"games.index.kvd", "games.moves.kvd", "games.INDEX.kvd",
                             "old.index.kvd.sgf", "backup.index.kvd.d/plain.sgf",
                             "backup.index.kvd.d/lib.index.kvd"}) {
        std::ofstream(scratch.Path(name)) << "x";
        AlertQueue::Clear();
        EXPECT_TRUE(documents.Open(scratch.Path(name))) << name;
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"database games.index.kvd", "kvd games.moves.kvd",
                                                "kvd games.INDEX.kvd", "sgf old.index.kvd.sgf",
                                                "sgf plain.sgf", "database lib.index.kvd"}));
    // The part is no extension: a save dialog does not offer it.
    EXPECT_EQ(documents.Extensions(), (std::vector<std::string>{"kvd", "sgf"}));
}

TEST_F(KirvanoAppDelegateTest, OpenFromTheMenuUsesTheFileChooser) {
    files.answers = {""};  // cancelled: nothing happens
    MenuItem open;
    open.tag = 4910;
    open.standardAction = "openDocument";
    AlertQueue::Clear();
    delegate->menuCommand(open);
    EXPECT_EQ(files.modes.size(), 1u);
    EXPECT_EQ(AlertQueue::Count(), 0);
}

}  // namespace
