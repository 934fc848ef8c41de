// GoUserInterfaceLinux: the user interface of the desktop program. Windows are the desktop's
// own, not core frames, so most frame slots do nothing; what remains is command execution
// with toolbar revalidation, links, help, resource documents, saving, questions, the tab
// windows' refreshes, pane changes and pane states, and the full-screen and toolbar states of
// the front window. A further board window on a tab is not offered (OpenBoardWindow answers
// false). It reaches the desktop only through the installed DesktopServices and
// DocumentOpener. GoFrameLinux and GoFrameListLinux are its frame and frame list; it registers
// the plain player factory and the KirvanoPlayerFactory, in that order. Main thread only.
#pragma once

#include "tabs/Frame.h"
#include "tabs/UserInterface.h"

class GoFrameLinux : public Frame {
  public:
    GoFrameLinux(UserInterface* ui, FrameList* owner) : Frame(ui, owner) {}

    void FrameNotice7() override {}
    void FrameNotice12() override {}
    void FrameNotice13() override {}
    // The frame's fixed content rectangle: 480 by 320 at the origin.
    void GetRect(int& x, int& y, int& width, int& height) override;
    bool IsMaximized() override { return true; }
    void SetRect(int x, int y, int width, int height) override {}
    void SetMaximized(bool maximized) override {}
};

class GoFrameListLinux : public FrameList {
  public:
    explicit GoFrameListLinux(UserInterface* ui) : FrameList(ui), m_ui(ui) {}
    ~GoFrameListLinux() override;
    // A new GoFrameLinux, owned by this list.
    Frame* NewFrame() override;

  private:
    UserInterface* m_ui;
    std::vector<std::unique_ptr<GoFrameLinux>> m_owned;
};

// The window showing a tab: it hears the tab's refresh, pane, modified and mouse-mode slots.
class TabWindow {
  public:
    virtual ~TabWindow() = default;
    virtual void TabRefreshed(int what) = 0;
    virtual void PaneRefreshed(int pane) = 0;
    virtual void TabModified(bool modified) = 0;
    // Whether the window shows pane (a window without panes shows none).
    virtual bool IsPaneShown(int pane) const { return false; }
    // The tab's panes changed (a bit per pane), or what they show (a player-name setting).
    virtual void TabPanesChanged(uint64_t changed) {}
    // The mouse mode changed (point, text and value as the core gives them).
    virtual void TabMouseModeChanged(int point, const String8& text, int value) {}
};

class GoUserInterfaceLinux : public UserInterface {
  public:
    // The address ShowHelp opens.
    static constexpr const char* kHelpUrl = "https://folians.org/help/";

    explicit GoUserInterfaceLinux(KvGlobalData* globalData);
    ~GoUserInterfaceLinux() override;

    FrameList* Frames() override { return &m_frames; }
    FrameList* GetFrameList() override { return &m_frames; }
    FrameList* AllFrames() override { return &m_frames; }
    // The base Perform; a command that succeeded on a tab has the toolbar revalidated.
    bool Perform(Command* command, uint32_t flags) override;
    // Kind 3, a kind without a resource file, or no document opener: false, nothing opened.
    // Else the opener gets the file's path, then completion runs; true.
    bool OpenDocument(int kind, std::function<void()> completion) override;
    // Makes the library tab (type 2) and the matching tab (type 3) when they do not exist;
    // opens no files. Answers false.
    bool PrepareLibraryTab() override;
    // The front window's full-screen and toolbar states, changed only when they differ.
    void SetFullScreen(GamesTab* tab, bool on) override;
    bool IsFullScreen(GamesTab* tab) override;
    void SetToolbarShown(GamesTab* tab, bool shown) override;
    bool IsToolbarShown(GamesTab* tab) override;
    // Asks the installed question presenter; Cancel without one.
    int AskUser(Frame* frame, const AlertRecord& message) override;
    // The core's sound effects are silent here: the board views play their own.
    void PlaySound(int kind, int context) override {}
    void ValidateToolbar(GamesTab* tab) override;
    // Passed on to the window showing the tab, if any.
    void RefreshTab(GamesTab* tab, int what) override;
    void RefreshPane(GamesTab* tab, int pane) override;
    // What the window showing the tab shows; false without one.
    bool IsPaneShown(GamesTab* tab, int pane) override;
    bool PaneState(GamesTab* tab, int pane, int other) override { return IsPaneShown(tab, pane); }
    void PanesChanged(GamesTab* tab, uint64_t changed) override;
    void ModifiedChanged(GamesTab* tab, bool modified) override;
    void MouseModeChanged(GamesTab* tab, int point, const String8& text, int value) override;
    // window shows tab from now on (null: no window any more).
    void SetTabWindow(GamesTab* tab, TabWindow* window);
    // Index -1 saves every file of the tab's group, any other index that file; the group's
    // answer (false without a tab).
    bool SaveFile(GamesTab* tab, int fileIndex) override;
    // Opens http, https and mailto links on the desktop and the own scheme inside the program
    // (PrepareUrl); anything else is ignored.
    void OpenURL(const String8& url) override;
    void ShowHelp() override;

    // Makes tab current: the previous current tab remembers its node, the new one shows its
    // games again. Nothing for null or the current tab.
    void SetCurrentTab(GamesTab* tab);
    GamesTab* CurrentTab() const { return m_currentTab; }

  private:
    GoFrameListLinux m_frames;
    GamesTab* m_currentTab = nullptr;  // not owned
    std::vector<std::pair<GamesTab*, TabWindow*>> m_tabWindows;  // neither owned
};
