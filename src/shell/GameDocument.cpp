// A game file's window.
#include "shell/GameDocument.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "board/GoBoard.h"
#include "commands/CommandFactory.h"
#include "commands/FrontEndCmds.h"
#include "commands/FrontEndEditCmds.h"
#include "commands/NavigationCmds.h"
#include "commands/PasteGames.h"
#include "foundation/AlertQueue.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "game/GameContest.h"
#include "platform/GtkCommentArea.h"
#include "platform/GtkContextMenu.h"
#include "platform/GtkViewHost.h"
#include "platform/UIHooksGtk.h"
#include "shell/BoardContextMenu.h"
#include "shell/CgPlayerLabel.h"
#include "shell/CgToPlay.h"
#include "shell/CoreHost.h"
#include "shell/MacMenu.h"
#include "shell/TgBoardImage.h"
#include "tabs/FileGroup.h"
#include "tabs/FileInfo.h"
#include "tabs/FileStore.h"
#include "tabs/GameTabs.h"
#include "tabs/GamesTab.h"
#include "tabs/KvGlobalData.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/PropertyIds.h"

namespace {

// The window opens at a board of 560 with the comment pane 280 wide beside it. Made larger or
// smaller, the board stays square and takes what the pane's width and the labels leave.
constexpr double kBoardSide = 560;
constexpr double kLabelHeight = 44;
constexpr double kCommentWidth = 280;
constexpr double kWidth = kBoardSide + kCommentWidth;
constexpr double kHeight = kBoardSide + kLabelHeight;
constexpr double kMinBoardSide = 240;
constexpr double kMinCommentWidth = 160;

// The direction command a key steps with, as the Go menu's keys give them; 0 for none.
int DirectionCommandOfKey(KeyCode code) {
    switch (code) {
        case KeyCode::kLeftArrow: return 4089;
        case KeyCode::kRightArrow: return 4090;
        case KeyCode::kUpArrow: return 4094;
        case KeyCode::kDownArrow: return 4095;
        case KeyCode::kHome: return 4087;
        case KeyCode::kEnd: return 4092;
        case KeyCode::kPageUp: return 4098;
        case KeyCode::kPageDown: return 4099;
        default: return 0;
    }
}

// Why path cannot hold a game record, as every opener judges it (FileInfo::NotAGameFile); empty
// when it may.
std::string NotAGameFile(const std::string& path) {
    return FileInfo::NotAGameFile(String8(path.c_str())).Text();
}

// A plain tab over the core's file store; null without a started core.
std::unique_ptr<GamesTab> NewTab() {
    CoreHost* core = RunningCoreHost();
    if (core == nullptr || core->globalData == nullptr) return nullptr;
    FileStore* store = &core->globalData->Tabs().Store();
    std::unique_ptr<GamesTab> tab(CreateGamesTab(store, 0));
    if (tab == nullptr) tab = std::make_unique<GamesTab>(0, store, false);
    return tab;
}

GoUserInterfaceLinux* LinuxUi() {
    return dynamic_cast<GoUserInterfaceLinux*>(UserInterface::Global());
}

}  // namespace

// The board image's view of the document's tab.
class TabBoardAdapter : public BoardImageDocument {
  public:
    explicit TabBoardAdapter(GamesTab* tab) : m_tab(tab) {}
    GamesTab* tab() override { return m_tab; }

  private:
    GamesTab* m_tab;  // the document's, which outlives the board
};

// The window's root: a plain background that takes the keys the board does not.
class GameWindowView : public View {
  public:
    GameWindowView(const ViewRect& frame, GameDocument& document) : View(frame), m_document(document) {}
    bool acceptsFirstResponder() const override { return true; }
    void keyDown(const KeyEvent& event) override {
        if (const int id = DirectionCommandOfKey(event.code)) (void)m_document.Step(id);
    }

  protected:
    void drawRect(Canvas& canvas, const ViewRect&) override {
        canvas.SetColor(CanvasColor{0.93, 0.93, 0.92, 1});
        canvas.AddRect(bounds());
        canvas.Fill();
    }
    void layout() override { m_document.Layout(ViewSize{frame().width, frame().height}); }

  private:
    GameDocument& m_document;
};

std::unique_ptr<GameDocument> GameDocument::Open(const std::string& path, Hooks hooks) {
    std::unique_ptr<GamesTab> tab = NewTab();
    if (tab == nullptr) return nullptr;
    const int index = tab->Files().OpenFile(String8(path.c_str()), nullptr, true);
    if (index < 0 || tab->Games().Count() == 0) {
        // The store's reason when it has one: no game file (FileInfo::NotAGameFile judges it
        // before reading), a limit met, damaged data, not enough memory.
        const String8& failure = tab->Files().Store()->LastOpenFailure();
        const bool said = index < 0 && !failure.IsEmpty();
        DocumentController::RefuseFile(path, said ? failure.Text() : FileInfo::kNoGameText);
        return nullptr;
    }
    // What could be read opens; the damage the reader found is said once.
    if (const FileInfo* file = tab->Files().Store()->GetFile(index))
        DocumentController::ReportNotes(path, file->readNotes);
    return Shown(path, std::move(tab), std::move(hooks));
}

std::unique_ptr<GameDocument> GameDocument::NewUntitled(Hooks hooks) {
    std::unique_ptr<GamesTab> tab = NewTab();
    if (tab == nullptr) return nullptr;
    // The core's new game in a new file: size, handicap, komi, rules, players and clocks from
    // the options; a player named after an engine is that engine, which plays its moves.
    if (tab->NewGame(false, true) == nullptr || tab->Games().Count() == 0) return nullptr;
    return Shown(std::string(), std::move(tab), std::move(hooks));
}

std::unique_ptr<GameDocument> GameDocument::Shown(std::string path, std::unique_ptr<GamesTab> tab,
                                                  Hooks hooks) {
    std::unique_ptr<GameDocument> document(
        new GameDocument(std::move(path), std::move(tab), std::move(hooks)));
    GamesTab* shown = document->m_tab.get();
    GoToGameCmd first(shown, 0x08, &shown->Games(), 0, false, false, true);
    if (UserInterface* ui = UserInterface::Global()) ui->Perform(&first, first.Flags());
    document->ShowCurrent();
    return document;
}

GameDocument::GameDocument(std::string path, std::unique_ptr<GamesTab> tab, Hooks hooks)
    : m_path(std::move(path)), m_tab(std::move(tab)), m_hooks(std::move(hooks)) {
    m_boardDocument = std::make_shared<TabBoardAdapter>(m_tab.get());
    m_host = std::make_unique<GtkViewHost>(DisplayName(), int(kWidth), int(kHeight));
    m_host->SetMinimumContentSize(
        ViewSize{kMinBoardSide + kMinCommentWidth, kMinBoardSide + kLabelHeight});
    m_root = static_cast<GameWindowView*>(m_host->window().setRootView(
        std::make_unique<GameWindowView>(ViewRect{0, 0, kWidth, kHeight}, *this)));
    for (int i = 0; i < 2; ++i) {
        const double x = i * kBoardSide / 2;
        m_toPlay[i] = static_cast<CgToPlay*>(m_root->addSubview(
            std::make_unique<CgToPlay>(ViewRect{x, 0, kLabelHeight, kLabelHeight})));
        m_toPlay[i]->setGamesTab(m_tab.get());
        m_toPlay[i]->setShowPrisoners(true);
        m_labels[i] = static_cast<CgPlayerLabel*>(m_root->addSubview(std::make_unique<CgPlayerLabel>(
            ViewRect{x + kLabelHeight, 0, kBoardSide / 2 - kLabelHeight, kLabelHeight})));
    }
    m_board = static_cast<TgBoardImage*>(m_root->addSubview(
        std::make_unique<TgBoardImage>(ViewRect{0, kLabelHeight, kBoardSide, kBoardSide})));
    m_board->setDocument(m_boardDocument);
    m_menu = std::make_unique<GtkContextMenu>(*m_host);
    m_board->setContextMenuHandler([this](int point, ViewPoint at) { ShowContextMenu(point, at); });
    m_host->window().setFirstResponder(m_root);
    m_area = std::make_unique<GtkCommentArea>(
        *m_host, ViewRect{kBoardSide + 4, 4, kCommentWidth - 8, kHeight - 8});
    m_pane = std::make_unique<MgComment>(*this, *m_area);
    m_area->setChangeHandler([this] {
        if (m_hooks.textChanged) m_hooks.textChanged(*this);
    });
    m_area->setFocusHandler([this](bool focus) {
        if (focus) m_pane->becomeFirstResponder();
        else m_pane->resignFirstResponder();
        if (m_hooks.textFocus) m_hooks.textFocus(focus);
    });
    m_host->setCloseRequestHandler([this] {
        if (m_hooks.closeAsked) m_hooks.closeAsked(*this);
        return false;  // the program closes the document when it may
    });
    // The comment pane shows as the tab opened it: with the option ShowComments on.
    m_area->setVisible(IsPaneShown(MgComment::kPaneType));
    if (GoUserInterfaceLinux* ui = LinuxUi()) ui->SetTabWindow(m_tab.get(), this);
    Layout(ViewSize{kWidth, kHeight});
}

bool GameDocument::IsPaneShown(int pane) const {
    return pane == MgComment::kPaneType && (m_tab->VisiblePanes() & Pane::Bit(pane)) != 0;
}

void GameDocument::Layout(ViewSize size) {
    if (m_board == nullptr || m_area == nullptr) return;
    // Without the comment pane the board takes the width too.
    const double commentWidth = m_area->isVisible() ? kCommentWidth : 0;
    const double side = std::max(
        kMinBoardSide, std::min(size.width - commentWidth, size.height - kLabelHeight));
    const double comment = std::max(kMinCommentWidth, size.width - side);
    for (int i = 0; i < 2; ++i) {
        const double x = i * side / 2;
        (void)m_toPlay[i]->setFrame(ViewRect{x, 0, kLabelHeight, kLabelHeight});
        (void)m_labels[i]->setFrame(ViewRect{x + kLabelHeight, 0, side / 2 - kLabelHeight, kLabelHeight});
    }
    (void)m_board->setFrame(ViewRect{0, kLabelHeight, side, side});
    m_area->setRect(ViewRect{side + 4, 4, comment - 8, size.height - 8});
}

GameDocument::~GameDocument() {
    if (GoUserInterfaceLinux* ui = LinuxUi()) ui->SetTabWindow(m_tab.get(), nullptr);
    m_host->setCloseRequestHandler({});
    m_area->setFocusHandler({});
    m_area->setChangeHandler({});
    m_pane.reset();
    m_area.reset();
    m_board->setContextMenuHandler({});
    m_board->setDocument(nullptr);
    m_menu.reset();
    m_host.reset();
    m_boardDocument.reset();
    if (m_tab != nullptr) m_tab->GoToNode(nullptr);
}

std::string GameDocument::DisplayName() const {
    if (m_path.empty()) return Translate(kStrNewGameTitle).Text();
    return std::filesystem::path(m_path).filename().string();
}

bool GameDocument::IsEdited() const {
    return m_dirty || m_pane->hasUncommittedText() || const_cast<GamesTab&>(*m_tab).IsModified();
}

bool GameDocument::Save() { return WriteGames(std::string()); }

bool GameDocument::SavesInPlace() const {
    return !m_path.empty() && !FileInfo::IsDatabasePath(String8(m_path.c_str()));
}

std::string GameDocument::SuggestedSaveName() const {
    std::string name = DisplayName();
    // A database is offered as a game file of its own name.
    if (FileInfo::IsDatabasePath(String8(name.c_str())))
        name = name.substr(0, name.size() - std::string_view(".index.kvd").size()) + ".sgf";
    return name;
}

FileInfo* GameDocument::ShownFile() {
    FileGroup& files = m_tab->Files();
    FileStore* store = files.Store();
    Node* current = m_tab->Contest().CurrentNode();
    Node* root = current != nullptr ? Node::Root(current) : nullptr;
    for (int row = 0; row < files.Count(); ++row) {
        FileInfo* file = store->GetFile(files.Files().At(row));
        if (file != nullptr && (root == nullptr || file->HoldsGame(root))) return file;
    }
    return files.Count() > 0 ? store->GetFile(files.Files().At(0)) : nullptr;
}

bool GameDocument::SaveAs(const std::string& path) {
    return !path.empty() && WriteGames(path);
}

bool GameDocument::WriteGames(const std::string& path) {
    m_pane->beforeFileSave();
    FileInfo* file = ShownFile();
    if (file == nullptr) return false;
    if (path.empty()) {
        // Into the file itself, or its companion for a compressed file, one of the program's
        // own or a database (FileInfo::Save decides what it may write over).
        if (!file->Save(nullptr, file->compressed || file->inResources)) return false;
        m_dirty = false;
        return true;
    }
    const String8 oldPath = file->path;
    const String8 oldCanonical = file->canonicalPath;
    if (!file->SaveAs(String8(path.c_str()), nullptr)) {
        // The message names the place; the file keeps its own name for the next save.
        file->path = oldPath;
        file->canonicalPath = oldCanonical;
        return false;
    }
    file->SetModified(false);
    m_path = path;
    m_dirty = false;
    m_host->SetTitle(DisplayName());
    return true;
}

void GameDocument::Revert() {
    FileInfo* file = ShownFile();
    if (file == nullptr || m_path.empty()) return;
    // A file gone or no longer read whole would leave the window without its games once they
    // were dropped: they stay with their changes, and the message says why.
    if (!FileInfo::ReadsWhole(file->path)) {
        const std::string why = NotAGameFile(file->path.Text());
        DocumentController::RefuseFile(file->path.Text(),
                                       why.empty() ? FileInfo::kNoGameText : why.c_str());
        return;
    }
    m_pane->discardEdits();
    // The file read again, at the node shown (the nearest node of its path the file has).
    const int index = file->index;
    FileRevertCmd revert(m_tab.get(), 0);
    UserInterface* ui = UserInterface::Global();
    const bool read = ui != nullptr && ui->Perform(&revert, revert.Flags());
    m_dirty = false;
    GamesArray& games = m_tab->Games();
    if (read && m_tab->Contest().CurrentNode() == nullptr && games.Count() > 0) {
        // The game shown is gone from the file: its first game.
        GoToGameCmd first(m_tab.get(), 0x08, &games, 0, false, false, true);
        ui->Perform(&first, first.Flags());
    }
    if (read) {
        if (const FileInfo* again = m_tab->Files().Store()->GetFile(index))
            DocumentController::ReportNotes(again->path.Text(), again->readNotes);
    }
    ShowCurrent();
    if (m_hooks.revalidate) m_hooks.revalidate();
}

namespace {

constexpr int kCmdFocusOnBoard = 4316;
constexpr int kCmdFocusOnComment = 4317;
constexpr int kCmdPaste = 4923;
constexpr int kCmdShowComments = 4999;

}  // namespace

bool GameDocument::PerformCommand(const MenuItem& item) {
    switch (item.tag) {
        case kCmdFocusOnBoard:
        case kCmdFocusOnComment: m_area->setFocus(item.tag == kCmdFocusOnComment); return true;
        // In the comment, Paste is the text's own.
        case kCmdPaste: return !m_area->hasFocus() && PasteGames();
        case kCmdShowComments: {
            // The comment pane shown or hidden, the option kept with it.
            ShowToolsCmd toggle(m_tab.get(), 0x08, MgComment::kPaneType);
            if (UserInterface* ui = UserInterface::Global()) ui->Perform(&toggle, toggle.Flags());
            return true;
        }
        default: return false;
    }
}

bool GameDocument::PasteGames() {
    UserInterface* ui = UserInterface::Global();
    if (ui == nullptr) return true;
    if (m_hooks.activated) m_hooks.activated(*this);
    ClipboardFound found = ClipboardFound::kNoText;
    if (PasteGamesFromClipboard(ui, m_tab.get(), &found) == 0) {
        // A text that could not be read is not said to hold no game.
        const int32_t why = ClipboardFailureMessage(found);
        PostAlert(why != 0 ? why : kStrDesktopNoGamesPasted, kAlertWarning, false);
        return true;
    }
    // The games joined the file of the game shown: the window shows the first and is edited.
    m_tab->SetModified(true);
    ShowCurrent();
    return true;
}

bool GameDocument::ValidateCommand(const MenuItem& item, bool& enabled, bool& checked) {
    if (item.tag == kCmdFocusOnBoard || item.tag == kCmdFocusOnComment) {
        enabled = true;
        checked = m_area->hasFocus() == (item.tag == kCmdFocusOnComment);
        return true;
    }
    if (item.tag == kCmdPaste) {
        // With the comment focused the text field answers.
        if (m_area->hasFocus()) return false;
        enabled = DisplayClipboardOffersText();
        checked = false;
        return true;
    }
    if (item.tag == kCmdShowComments) {
        enabled = true;
        checked = IsPaneShown(MgComment::kPaneType);
        return true;
    }
    if (!MacMenu::isUnavailableInGameWindow(item.tag)) return false;
    enabled = false;
    checked = false;
    return true;
}

void GameDocument::Show() {
    m_host->Show();
}

void GameDocument::setDirty(bool dirty) {
    m_dirty = m_dirty || dirty;
}

void GameDocument::TabRefreshed(int) {
    ShowCurrent();
}

void GameDocument::PaneRefreshed(int pane) {
    if (pane == MgComment::kPaneType) m_pane->setNode(m_tab->Contest().CurrentNode());
}

void GameDocument::TabPanesChanged(uint64_t) {
    // The comment pane follows the tab; what the labels show follows its player-name setting.
    m_area->setVisible(IsPaneShown(MgComment::kPaneType));
    Layout(ViewSize{m_root->frame().width, m_root->frame().height});
    ShowCurrent();
}

void GameDocument::TabModified(bool modified) {
    if (!modified) m_dirty = false;
}

void GameDocument::TabMouseModeChanged(int, const String8&, int) {
    // The feedback under the pointer belongs to the old mode.
    m_board->clearMoveFeedback();
    m_board->refreshBoard();
}

bool GameDocument::commentHasFocus() const {
    return m_area->hasFocus();
}

bool GameDocument::Step(int commandId) {
    if (m_area->hasFocus()) return false;
    if (m_hooks.activated) m_hooks.activated(*this);
    return PerformCommandId(UserInterface::Global(), commandId, m_tab.get(), 0);
}

void GameDocument::ShowContextMenu(int point, ViewPoint at) {
    UserInterface* ui = UserInterface::Global();
    const std::vector<BoardContextMenu::Item> items = BoardContextMenu::ItemsAt(ui, m_tab.get(), point);
    std::vector<ContextMenuEntry> entries;
    for (const BoardContextMenu::Item& item : items) entries.push_back({item.title, item.enabled});
    m_menu->Show(m_board->convertPointToView(at, nullptr), entries, [this, point, items](int index) {
        if (index < 0 || size_t(index) >= items.size()) return;
        if (m_hooks.activated) m_hooks.activated(*this);
        (void)BoardContextMenu::Choose(UserInterface::Global(), m_tab.get(), point, items[size_t(index)].id);
    });
}

void GameDocument::ShowCurrent() {
    Node* node = m_tab->Contest().CurrentNode();
    const int toPlay = m_tab->Board().toPlay;
    for (int i = 0; i < 2; ++i) {
        m_labels[i]->setToNameForNode(node, i + 1, m_tab->ShowsPlayers());
        // Both stones carry their prisoner counts; the side not to play shows a smaller one.
        m_toPlay[i]->setShowHalfSize(i + 1 != toPlay);
        m_toPlay[i]->setPlayer(i + 1, i + 1);
    }
    m_board->refreshBoard();
    m_pane->setNode(node);
}
