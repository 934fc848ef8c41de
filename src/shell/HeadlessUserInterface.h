// HeadlessUserInterface: the user interface without windows, for programs and tests. Every
// slot call is logged as one line "<Slot>(<arguments>)", a tab written as its type name (or
// "null"), and then does what the base does; AskUser answers from a script of answers (Cancel,
// 2, once the script is used up). Its frame list makes HeadlessFrames, which log the same way
// and report a fixed rectangle. It registers the plain player factory and the desktop
// program's (mirror players, and engine players once an engine maker is installed).
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "foundation/AlertQueue.h"
#include "tabs/Frame.h"
#include "tabs/UserInterface.h"

class HeadlessUserInterface;

class HeadlessFrame : public Frame {
  public:
    HeadlessFrame(HeadlessUserInterface* ui, FrameList* owner);

    void FrameNotice7() override {}
    void ShowStatusText(const String8& text) override;
    void FrameNotice12() override {}
    void FrameNotice13() override {}
    void GetRect(int& x, int& y, int& width, int& height) override;
    bool IsMaximized() override { return m_maximized; }
    void SetRect(int x, int y, int width, int height) override;
    void SetMaximized(bool maximized) override { m_maximized = maximized; }
    void TabClosing(GamesTab* tab) override;

  private:
    HeadlessUserInterface* m_headless;
    int m_rect[4] = {0, 0, 480, 320};
    bool m_maximized = true;
};

class HeadlessFrameList : public FrameList {
  public:
    explicit HeadlessFrameList(HeadlessUserInterface* ui);
    ~HeadlessFrameList() override;
    // A new HeadlessFrame, owned by this list.
    Frame* NewFrame() override;

  private:
    HeadlessUserInterface* m_headless;
    std::vector<std::unique_ptr<HeadlessFrame>> m_owned;
};

class HeadlessUserInterface : public UserInterface {
  public:
    explicit HeadlessUserInterface(KvGlobalData* globalData);
    ~HeadlessUserInterface() override;

    FrameList* Frames() override;
    FrameList* GetFrameList() override;
    void RefreshTabs(int previousLanguage) override;
    GoBoardView* DiagnosticBoardView() override;
    void Reserved7() override;
    bool Reserved13() override;
    bool ResourcePath(int kind, String8& out) override;
    bool IsFullScreen(GamesTab* tab) override;
    bool IsToolbarShown(GamesTab* tab) override;
    bool Reserved20() override;
    bool Reserved26() override;
    bool PaneState(GamesTab* tab, int pane, int other) override;
    void QueryText(String8& out) override;
    bool Reserved39() override;
    void SetClipboardText(const String8& text) override;
    bool GetClipboardText(String8& out) override;
    void Reserved46() override;
    bool AdoptItem(std::unique_ptr<AdoptedItem>& item) override;
    bool WriteStatistics(GamesTab* tab, const List& roots, const String8& path) override;
    bool Perform(Command* command, uint32_t flags) override;
    void FileOpened(const String8& path) override;
    bool OpenDocument(int kind, std::function<void()> completion) override;
    bool ShowMatchingGames(const List& games) override;
    bool LoadPlayerGames(int boardSize) override;
    bool PrepareLibraryTab() override;
    void SetFullScreen(GamesTab* tab, bool on) override;
    void SetToolbarShown(GamesTab* tab, bool shown) override;
    void SetStarted() override;
    void ShowHint(GamesTab* tab, int value) override;
    // Answers the next scripted answer, or Cancel (2) when none is left.
    int AskUser(Frame* frame, const AlertRecord& message) override;
    void PlaySound(int kind, int context) override;
    void RefreshTab(GamesTab* tab, int what) override;
    void MouseModeChanged(GamesTab* tab, int point, const String8& text, int value) override;
    bool OpenBoardWindow(GamesTab* tab, Node* node) override;
    void MouseFeedbackChanged(GamesTab* tab, int value) override;
    void ValidateToolbar(GamesTab* tab) override;
    void PaneSettingsChanged(GamesTab* tab, int pane) override;
    void PanesChanged(GamesTab* tab, uint64_t changed) override;
    void RefreshPane(GamesTab* tab, int pane) override;
    bool IsPaneShown(GamesTab* tab, int pane) override;
    void ModifiedChanged(GamesTab* tab, bool modified) override;
    bool SaveFile(GamesTab* tab, int fileIndex) override;
    void AfterPerform() override;
    void OpenURL(const String8& url) override;
    FrameList* AllFrames() override;
    void ShowHelp() override;
    void TreeChanged(Node* node) override;

    // --- For tests and the script runner -------------------------------------------------------

    // Appends answers to the AskUser script.
    void ScriptAnswer(int answer) { m_answers.push_back(answer); }
    // The message records AskUser was given, in order.
    const std::vector<AlertRecord>& Asked() const { return m_asked; }
    const std::vector<std::string>& Log() const { return m_log; }
    void ClearLog() { m_log.clear(); }
    // Appends a line to the log (frames log through here).
    void LogLine(const std::string& line) { m_log.push_back(line); }
    // Log lines that begin with prefix.
    int CountLog(const std::string& prefix) const;
    // Whether IsPaneShown answers true: the tab's visible panes decide when set.
    void SetPanesFromTabs(bool on) { m_panesFromTabs = on; }
    // The panes PaneState answers shown, one bit each (none at first, as the base answers).
    void SetPaneStates(uint64_t shown) { m_paneStates = shown; }
    // Whether SaveFile saves through the tab's file group (else it only logs and answers true).
    void SetSaveForReal(bool on) { m_saveForReal = on; }

    // A tab as the log writes it: its type name, or "null".
    static std::string TabText(GamesTab* tab);

  private:
    HeadlessFrameList m_frames;
    std::deque<int> m_answers;
    std::vector<AlertRecord> m_asked;
    std::vector<std::string> m_log;
    bool m_panesFromTabs = true;
    bool m_saveForReal = false;
    uint64_t m_paneStates = 0;  // PaneState's answers by pane bit
};
