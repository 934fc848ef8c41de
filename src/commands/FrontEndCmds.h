// Front-end commands: they act on windows, panes and dialogs rather than on the game. Most
// hand the work to the user interface (its window, pane, full-screen, toolbar and document
// slots); the placeholders change nothing because the front end acts on their ids
// before the core sees them (the book view's page scrolling, the about and statistics
// dialogs); a few keep state of their own: the interface scale and the tab's visible panes.
//
// Every class but UpdatePaneStatusCmd derives from KvCommand. The commands without a command
// id (ShowToolsCmd, UIScaleCmd, UpdatePaneStatusCmd, ExportBookDlgCmd, ShowFullScreenCmd,
// ShowToolbarCmd, CreateCollDlgCmd, MoreOptionsDlgCmd) are built by the front end with the
// flag words named beside them.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/String8.h"
#include "tabs/Command.h"

// The front-end command of id (the ids of the tables in FrontEndCmds.cpp, the file commands
// and the board benchmark included); null for any other id.
std::unique_ptr<Command> CreateFrontEndCommand(int id, GamesTab* tab);
// Whether the resource file of kind (UserInterface::ResourcePath) is there to be opened.
bool HasResourceFile(UserInterface* ui, int kind);

// Shows or hides a tool pane of the tab (flags 0x48). Only panes 3, 4, 5, 6, 7, 12, 13, 15, 17,
// 18, 19, 21, 22 and 41 toggle; the games list, players list, tree and comment panes also keep
// their new state in their options (ShowGamesList, ShowPlayersList, ShowTreeInLandscape,
// ShowComments), which are saved.
class ShowToolsCmd : public KvCommand {
  public:
    // The panes that toggle, one bit each.
    static constexpr uint64_t kTogglePanes = 0x200006EB0F8ull;

    ShowToolsCmd(GamesTab* tab, uint32_t flags, int pane) : KvCommand(tab, flags), m_pane(pane) {}
    // True with a tab (whether or not the pane toggles).
    bool Perform() override;
    // Whether the pane is among the tab's visible panes.
    bool IsChecked() override;
    void GetName(String8& name) override { name = "ShowToolsCmd"; }

  private:
    int m_pane;  // pane number
};

// Makes the user interface four points of a hundred larger or smaller (flags 0x08): option
// UIScale (default 100) moves by 4 and stays within 40..300; the options are saved and the
// toolbar of the tab's window is validated again. True.
class UIScaleCmd : public KvCommand {
  public:
    static constexpr int kSmallest = 40;
    static constexpr int kLargest = 300;
    static constexpr int kStep = 4;

    UIScaleCmd(GamesTab* tab, uint32_t flags, bool larger)
        : KvCommand(tab, flags), m_larger(larger) {}
    bool Perform() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "UIScaleCmd"; }

  private:
    bool m_larger;  // true larger, false smaller
};

// Takes the shown state of the navigation, tree and comment panes (7, 12, 15) from the front
// end into the tab's visible panes, without notification (flags 0x08). Only panes of the mask
// among those three are asked; mask 0 asks all three. False without a tab.
class UpdatePaneStatusCmd : public Command {
  public:
    // The panes whose state the front end may change by itself.
    static constexpr uint64_t kSyncedPanes = 0x9080;

    UpdatePaneStatusCmd(GamesTab* tab, uint32_t flags, uint64_t mask)
        : Command(tab, flags), m_mask(mask) {}
    bool Perform() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "UpdatePaneStatusCmd"; }

  private:
    uint64_t m_mask;  // panes to sync; 0 means kSyncedPanes
};

// The book export dialog is the book window's own (flags 0x28): never enabled here.
class ExportBookDlgCmd : public KvCommand {
  public:
    ExportBookDlgCmd(GamesTab* tab, uint32_t flags) : KvCommand(tab, flags) {}
    bool Perform() override { return false; }
    bool IsEnabled() override { return false; }
    void GetName(String8& name) override { name = "ExportBookDlgCmd"; }
};

// A page up (-1) or down (+1) of the book view, which handles these ids itself: false here.
class ScrollByPageCmd : public KvCommand {
  public:
    ScrollByPageCmd(GamesTab* tab, uint32_t flags, int direction)
        : KvCommand(tab, flags), m_direction(direction) {}
    bool Perform() override { return false; }
    void GetName(String8& name) override { name = "ScrollByPageCmd"; }
    int Direction() const { return m_direction; }

  private:
    int m_direction;  // -1 previous page, +1 next page
};

// A dialog the front end shows for its id before the core sees it: true, nothing changed.
// One class per dialog so failure reports name it.
class AboutDlgCmd : public KvCommand {
  public:
    AboutDlgCmd(GamesTab* tab, uint32_t flags) : KvCommand(tab, flags) {}
    bool Perform() override { return true; }
    void GetName(String8& name) override { name = "AboutDlgCmd"; }
};

class MoreOptionsDlgCmd : public KvCommand {
  public:
    MoreOptionsDlgCmd(GamesTab* tab, uint32_t flags) : KvCommand(tab, flags) {}
    bool Perform() override { return true; }
    void GetName(String8& name) override { name = "MoreOptionsDlgCmd"; }
};

// Enabled with a current node (flags 0x28); the dialog is the front end's.
class ExportStatisticsDlgCmd : public KvCommand {
  public:
    ExportStatisticsDlgCmd(GamesTab* tab, uint32_t flags) : KvCommand(tab, flags) {}
    bool Perform() override { return true; }
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "ExportStatisticsDlgCmd"; }
};

// The game-information dialog (the book view handles its id itself): posts message 607, the
// feature is not there; answers whether the tab has a current node, and is enabled only then.
class GameInfoDlgCmd : public KvCommand {
  public:
    GameInfoDlgCmd(GamesTab* tab, uint32_t flags, int page) : KvCommand(tab, flags), m_page(page) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "GameInfoDlgCmd"; }

  private:
    int m_page;  // the dialog's first page; kept for the front end
};

// Making a collection is not there yet (flags 0x08): posts message 607; true.
class CreateCollDlgCmd : public KvCommand {
  public:
    CreateCollDlgCmd(GamesTab* tab, uint32_t flags) : KvCommand(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "CreateCollDlgCmd"; }
};

// Opens the resource document of a kind (1 problems, 2 the game library, 3 the book library)
// through the user interface; its answer.
class NewMainWindowCmd : public KvCommand {
  public:
    NewMainWindowCmd(GamesTab* tab, uint32_t flags, int kind)
        : KvCommand(tab, flags), m_kind(kind) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "NewMainWindowCmd"; }
    int Kind() const { return m_kind; }

  private:
    int m_kind;  // resource kind
};

// A further board window on the tab at its current node; the user interface's answer.
class NewBoardWindowCmd : public KvCommand {
  public:
    NewBoardWindowCmd(GamesTab* tab, uint32_t flags) : KvCommand(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "NewBoardWindowCmd"; }
};

// Full screen on or off for the tab's window (flags 0x48); checked while it is on. True.
class ShowFullScreenCmd : public KvCommand {
  public:
    ShowFullScreenCmd(GamesTab* tab, uint32_t flags) : KvCommand(tab, flags) {}
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) override { name = "ShowFullScreenCmd"; }
};

// Shows or hides the toolbar of the tab's window (flags 0x08). True.
class ShowToolbarCmd : public KvCommand {
  public:
    ShowToolbarCmd(GamesTab* tab, uint32_t flags) : KvCommand(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "ShowToolbarCmd"; }
};

// Brings a pane of the tab forward (RefreshPane); checked while the front end shows it. True.
class FocusOnPaneCmd : public KvCommand {
  public:
    FocusOnPaneCmd(GamesTab* tab, uint32_t flags, int pane) : KvCommand(tab, flags), m_pane(pane) {}
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) override { name = "FocusOnPaneCmd"; }
    int Pane() const { return m_pane; }

  private:
    int m_pane;  // pane number
};

// Asks whether to resign: posts question 545 (kind 3) for the tab, once while it waits; the
// answer is acted on by the user interface's message answers. True. Enabled on a game that has
// not ended (GameHasEnded).
class ResignQueryCmd : public KvCommand {
  public:
    ResignQueryCmd(GamesTab* tab, uint32_t flags) : KvCommand(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "ResignQueryCmd"; }
};
