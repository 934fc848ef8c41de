// GameDocument: a game file in a window of its own: a games tab on the file, its board (a
// board image on the tab), the two player labels with their to-play stones and prisoner counts,
// and the comment pane. The tab's refresh and modified slots reach the window; the arrow keys,
// Home, End and the page keys step through the game while the comment pane does not have the
// focus (there they move its cursor). A secondary click on the board opens its context menu at
// that point. Before saving, closing or quitting, the pane hands its
// text to the game. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ViewGeometry.h"
#include "shell/DocumentController.h"
#include "shell/GoUserInterfaceLinux.h"
#include "shell/MgComment.h"

class FileInfo;
class GamesTab;
class GameWindowView;
class GtkCommentArea;
class GtkContextMenu;
class GtkViewHost;
class TabBoardAdapter;
class TgBoardImage;
class CgPlayerLabel;
class CgToPlay;

class GameDocument : public Document, public CommentDocument, public TabWindow {
  public:
    using Hooks = DocumentWindowHooks;

    // Opens path in a new tab and shows its first game; null (with a message naming the file)
    // when it holds no game. A file read with damage opens with one message naming it and the
    // reader's notes.
    static std::unique_ptr<GameDocument> Open(const std::string& path, Hooks hooks);
    // An untitled game of the new-game options (size, handicap, komi, rules, players) in a
    // new file of a new tab.
    static std::unique_ptr<GameDocument> NewUntitled(Hooks hooks);
    ~GameDocument() override;

    // Document
    std::string DisplayName() const override;
    std::string Path() const override { return m_path; }
    bool IsEdited() const override;
    void CommitEdits() override { m_pane->beforeFileSave(); }
    bool Save() override;
    // Writes the games of its file to path, which the window then names; false (the file and
    // the window keep their old name, a message says why) when it cannot be written.
    bool SaveAs(const std::string& path) override;
    // A new game has no file yet, and a game-library database is never written over: saving
    // asks where (a database offers a game file of its name).
    bool SavesInPlace() const override;
    std::string SuggestedSaveName() const override;
    // The games are written as SGF whatever kind of file they came from.
    std::string SaveExtension() const override { return "sgf"; }
    // Reads its file again, the changes dropped, and shows the node that was shown (by its
    // place in the file: the nearest node of its path that the file has, the first game when
    // that game is gone). A file that no longer reads whole changes nothing; a message names
    // it. A file read with damage says so again.
    void Revert() override;
    void Show() override;
    bool UsesGameMenus() const override { return true; }
    GamesTab* ShownTab() override { return m_tab.get(); }
    // Focus on board and focus on comment move the keyboard focus (ticked where it is). Paste
    // with the board focused pastes the games of the clipboard's text into the file shown
    // (enabled while the clipboard offers text; a message when the text holds no game). Show
    // Comments shows or hides the comment pane (ticked while it shows).
    bool PerformCommand(const MenuItem& item) override;
    // Items with nothing to act on in a game window are disabled.
    bool ValidateCommand(const MenuItem& item, bool& enabled, bool& checked) override;

    // CommentDocument
    GamesTab* tab() override { return m_tab.get(); }
    void setDirty(bool dirty) override;

    // TabWindow
    void TabRefreshed(int what) override;
    void PaneRefreshed(int pane) override;
    void TabModified(bool modified) override;
    // The comment pane is the only pane of a game window, shown while the tab shows it.
    bool IsPaneShown(int pane) const override;
    // The comment pane shown or hidden; the labels show or leave out the player names.
    void TabPanesChanged(uint64_t changed) override;
    void TabMouseModeChanged(int point, const String8& text, int value) override;

    GtkViewHost& host() { return *m_host; }
    const GtkViewHost* Host() const override { return m_host.get(); }
    MgComment& pane() { return *m_pane; }
    bool commentHasFocus() const;
    // Performs a direction command id of the game (4086 to 4099) on the tab.
    bool Step(int commandId);
    // Places the labels, the board and the comment pane in a window content of size.
    void Layout(ViewSize size);

  private:
    GameDocument(std::string path, std::unique_ptr<GamesTab> tab, Hooks hooks);
    // The window on tab, at its first game.
    static std::unique_ptr<GameDocument> Shown(std::string path, std::unique_ptr<GamesTab> tab,
                                               Hooks hooks);
    // Labels, stones and comment follow the tab's current node.
    void ShowCurrent();
    // The board's context menu for a press at point (at: in the board's coordinates).
    void ShowContextMenu(int point, ViewPoint at);
    // Save and Save As: the text typed in the comment pane goes to the game, then the file
    // shown is written to its own place (path empty) or under path, which the file and the
    // window then bear; false when it could not be written (a message says why).
    bool WriteGames(const std::string& path);
    // The open file of the game shown (else the tab's first file); null when there is none.
    FileInfo* ShownFile();
    // Pastes the games of the clipboard's text and shows the first; true (the item was taken).
    bool PasteGames();

    std::string m_path;
    std::unique_ptr<GamesTab> m_tab;
    Hooks m_hooks;
    std::shared_ptr<TabBoardAdapter> m_boardDocument;  // the board image's view of the tab
    std::unique_ptr<GtkViewHost> m_host;
    GameWindowView* m_root = nullptr;                  // owned by the host's window
    TgBoardImage* m_board = nullptr;
    CgPlayerLabel* m_labels[2] = {nullptr, nullptr};   // black, white
    CgToPlay* m_toPlay[2] = {nullptr, nullptr};
    std::unique_ptr<GtkContextMenu> m_menu;             // the board's, over the host's area
    std::unique_ptr<GtkCommentArea> m_area;
    std::unique_ptr<MgComment> m_pane;
    bool m_dirty = false;                              // the comment changed the game
};
