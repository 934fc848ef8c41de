// The games tab: construction by type, navigation, replay timer, panes and the modified state.
#include "tabs/GamesTab.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "board/GoBoardParam.h"
#include "board/PointCode.h"
#include "foundation/AlertQueue.h"
#include "foundation/Hooks.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "foundation/VisibleText.h"
#include "game/GameChangeScope.h"
#include "game/GameFile.h"
#include "game/Player.h"
#include "tabs/BackgroundPlayer.h"
#include "tabs/FileInfo.h"
#include "tabs/FileStore.h"
#include "tabs/GamesTabObserver.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

std::vector<GamesTab*>& LiveTabs() {
    static std::vector<GamesTab*> tabs;
    return tabs;
}

bool IsProblemType(int type) {
    return type == GamesTab::kProblems || type == GamesTab::kTutorial ||
           type == GamesTab::kFolians || type == GamesTab::kMyProblems ||
           type == GamesTab::kCollection;
}

bool IsOn(int option) {
    return Options::GetInt(option) != 0;
}

// The chosen panes of a new tab of type.
uint64_t InitialPanes(int type) {
    using Pane::Bit;
    uint64_t panes = GamesTab::kInitialPanes & ~Bit(29);
    if (IsProblemType(type)) {
        panes &= ~(Bit(Pane::kPlayers) | Bit(Pane::kTree));
    } else if (type == GamesTab::kLibrary) {
        panes = (panes & ~(Bit(Pane::kTree) | Bit(Pane::kComment))) | Bit(Pane::kFiles);
    } else if (type == GamesTab::kMatching) {
        panes &= ~(Bit(Pane::kTree) | Bit(Pane::kComment));
    } else if (type == GamesTab::kServer) {
        panes = (panes & ~Bit(Pane::kComment)) | Bit(Pane::kTime);
    } else if (type == GamesTab::kTourney) {
        panes |= Bit(Pane::kScore) | Bit(Pane::kTree) | Bit(Pane::kSearch) | Bit(Pane::kTime);
    } else {
        if (!IsOn(kOptShowComments)) panes &= ~Bit(Pane::kComment);
        if (!IsOn(kOptShowGamesList)) panes &= ~Bit(Pane::kGames);
        if (!IsOn(kOptShowPlayersList)) panes &= ~Bit(Pane::kPlayers);
        if (!IsOn(kOptShowTreeInLandscape)) panes &= ~Bit(Pane::kTree);
    }
    return panes;
}

const char* GameColumnsOf(int type) {
    if (IsProblemType(type)) return ",_#,60;,GN,90;,GE,100;,DI,70;,CO,70;";
    switch (type) {
        case GamesTab::kLibrary: return ",_#,60;,GN,90;,PW,90;,PB,90;,DT,90;,RE,66;,+,90;,NM,40;";
        case GamesTab::kMatching:
            return ",_#,60;,GN,90;,$,90;,~,90;,^,50;,DT,90;,RE,66;,+,90;Mv#,@,40;";
        case GamesTab::kServer: return ",GN,70;,PW,95;,WR,45;,PB,95;,BR,45;,NM,40;,NO,40;";
        case GamesTab::kTourney: return ",_#,45;,GN,90;,PW,90;,PB,90;,RE,66;,+,90;,NM,40;";
        default: return ",_#,60;,GN,90;,PW,90;,PB,90;,DT,90;,RE,66;,+,90;";
    }
}

const char* PlayerColumnsOf(int type) {
    switch (type) {
        case GamesTab::kServer:
            return ",_V,15;,_E,95;,_R,47;,_I,40;,_W,45;,_L,45;,_%,36;,_C,70;,_O,110;,_X,40;,_J,40;";
        case GamesTab::kTourney:
            return ",_E,120;,_G,45;,_W,45;,_L,45;,_%,50;,_A,60;,_S,60;,_B,50;,_H,50;";
        default: return ",_E,120;,_G,45;,_W,45;,_L,45;,_%,50;,_Y,55;,~F,55;,~L,55;";
    }
}

// Property numbers of the games array's sort keys.
constexpr int kPropNextMove = 169;
constexpr int kPropGameName = 116;
constexpr int kPropDate = 120;

}  // namespace

GamesTab::GamesTab(int type, FileStore* store, bool resetOnClose)
    : m_ui(UserInterface::Global()),
      m_board(GoBoardParam(19, 0, 0, CouponStack(), 0.0)),
      m_tabType(type),
      m_visiblePanes(InitialPanes(type)),
      m_resetOnClose(resetOnClose),
      m_gamesWidth(Options::GetInt(kOptMacGamesListWidth)),
      m_portrait(Options::GetInt(kOptPortraitDefault) != 0),
      m_treeCompress(IsOn(kOptTreeCompress)),
      m_treeSize(Options::GetInt(kOptTreeIconSize)),
      m_replaySpeed(Options::GetInt(kOptAutoReplaySetting)),
      m_fileGroup(store),
      m_gameGroup(&m_fileGroup),
      m_contest(&m_board, &m_gameGroup.Games()) {
    const int markup = Options::GetInt(kOptMarkBoardMode);
    const int territory = Options::GetInt(kOptMarkTerrMode);
    m_markupMode = markup != 0 ? markup : 5;
    m_territoryMode = territory != 0 ? territory : 12;
    // A game deleted elsewhere (another tab on the same file) is left before its nodes go.
    m_gameGroup.SetCurrentLeaving([this] { GoToNode(nullptr); });
    // The record may still hold nodes of a deleted game it no longer shows: the node whose
    // comment the pane is typing into, the history. Text typed there goes with its game.
    m_gameGroup.SetGameLeaving([this](Node* root) { m_contest.ForgetNodes(root); });
    m_color = DefaultColor(type);
    m_showPlayers = !(type == kProblems || type == kTutorial || type == kFolians ||
                      type == kMyProblems);
    m_paneHeights[Pane::kFiles] = 100;
    m_paneHeights[Pane::kGames] = 100;
    m_paneHeights[Pane::kPlayers] = type == kTourney ? 100 : 300;
    m_paneHeights[Pane::kTree] = std::max(50, Options::GetInt(kOptMacTreeHeight));
    m_paneHeights[Pane::kBoardArea] = 1600;
    m_paneHeights[Pane::kComment] = type == kTourney ? 34 : 80;
    m_paneHeights[Pane::kChat] = 80;
    if (type == kTourney) m_gamesWidth = 528;
    m_gameColumns = GameColumnsOf(type);
    m_playerColumns = PlayerColumnsOf(type);
    m_fileColumns = ",_N,160;,_M,45;,_D,45;";
    if (type == kLibrary) m_fileColumns << ",_Z,45;,_K,45;";
    m_gameSort = (type == kProblems || type == kTutorial) ? "-DI"
                 : type == kMatching                      ? "+_^;-DT"
                                                          : "-DT";
    m_playerSort = "+_G";
    List keys;
    if (type == kMatching) {
        keys.Append(kPropNextMove);
        keys.Append(-kPropGameName);
    } else if (type == kLibrary) {
        keys.Append(-kPropDate);
    } else if (type != kProblems && type != kTutorial) {
        keys.Append(-kPropDate);
        keys.Append(-kPropGameName);
    }
    Games().SetSortKeys(keys);
    m_observer = std::make_unique<GamesTabObserver>(&m_gameGroup.Games(), this);
    m_gameGroup.SetAllowsSave(AllowsSaving());
    m_gameGroup.SetAsksBeforeDelete(AllowsSaving());
    m_contest.SetDisplayMode(0);
    TextFindOptions text;
    text.Load();
    FindOptions find;
    find.Load();
    SetSearch(nullptr, text, find);
    LiveTabs().push_back(this);
}

GamesTab::~GamesTab() {
    auto& tabs = LiveTabs();
    tabs.erase(std::remove(tabs.begin(), tabs.end(), this), tabs.end());
    m_observer.reset();
    // The contest lets go of its game before the files that own it go.
    m_contest.GoTo(nullptr, false, -1);
}

void GamesTab::ForEachTab(const std::function<void(GamesTab&)>& f) {
    const std::vector<GamesTab*> tabs = LiveTabs();  // f may create or delete tabs
    for (GamesTab* tab : tabs) {
        const auto& live = LiveTabs();
        if (std::find(live.begin(), live.end(), tab) != live.end()) f(*tab);
    }
}

const char* GamesTab::TypeName(int type) {
    static const char* const names[] = {"games", "problems", "library", "matching", "server",
                                        "tourney", "tutorial", "annotated", "help", "folians",
                                        "myprobs"};
    return type >= 0 && type <= kMyProblems ? names[type] : "";
}

int GamesTab::TypeTitleId(int type) {
    switch (type) {
        case kProblems: return kStrTabProblems;
        case kLibrary: return kStrTabLibrary;
        case kMatching: return kStrTabMatching;
        case kServer: return kStrTabServer;
        case kTourney: return kStrTabTourney;
        case kTutorial: return kStrTabTutorial;
        case kHelp: return kStrTabHelp;
        case kFolians: return kStrTabFolians;
        case kMyProblems: return kStrTabMyProblems;
        case kCollection: return kStrTabCollection;
        default: return kStrTabGames;
    }
}

const String8& GamesTab::TypeTitle(int type, int language) {
    return language == 0 ? Translate(TypeTitleId(type)) : TranslateTo(TypeTitleId(type), language);
}

KvColor GamesTab::DefaultColor(int type) {
    switch (type) {
        case kProblems:
        case kTutorial: return {246, 181, 155, 255};
        case kLibrary: return {228, 244, 205, 255};
        case kMatching: return {255, 240, 174, 255};
        case kServer: return {252, 217, 162, 255};
        case kTourney: return {225, 195, 168, 255};
        default: return {184, 204, 236, 255};
    }
}

KvColor GamesTab::LightColor() const {
    return LightenColor(m_color.red, m_color.green, m_color.blue, 0.5);
}

KvColor GamesTab::DarkColor() const {
    return DarkenColor(m_color.red, m_color.green, m_color.blue, 0.15);
}

uint64_t GamesTab::Now() {
    return gSystemHooks != nullptr ? gSystemHooks->GetMilliseconds() : 0;
}

// --- Virtual operations ---------------------------------------------------------------------

bool GamesTab::ReleaseFiles() {
    if (m_fileGroup.Count() == 0) return true;
    const bool saved = m_fileGroup.SaveAll(nullptr);
    if (m_ui != nullptr) m_ui->TreeChanged(nullptr);
    m_contest.GoTo(nullptr, false, -1);
    // Files that failed to save keep their games (and changes); the user hears which.
    if (!m_fileGroup.UnloadFiles(nullptr) && !saved) {
        String8 paths;
        for (int row = 0; row < m_fileGroup.Count(); ++row) {
            FileInfo* file = FileStore::Get() != nullptr
                                 ? FileStore::Get()->GetFile(m_fileGroup.Files().At(row))
                                 : nullptr;
            if (file != nullptr && file->modified) {
                paths << "\n";
                AppendQuotedText(file->path, paths);
            }
        }
        PostAlertText(kMsgFilesNotSaved, paths, kAlertWarning, true);
    }
    return true;
}

void GamesTab::ForgetNodes() {
    m_scoreNode = nullptr;
    m_replyNode = nullptr;
    m_replyDue = 0;
}

void GamesTab::SetModified(bool flag) {
    if (flag) ++m_changeCount;
    Node* current = m_contest.CurrentNode();
    if (current != nullptr && FileStore::Get() != nullptr) {
        if (FileInfo* file = FileStore::Get()->GetFile(FileIndexOfNode(current)))
            file->SetModified(flag);
    }
    if (m_ui != nullptr) m_ui->ModifiedChanged(this, flag);
}

bool GamesTab::IsModified() {
    Node* current = m_contest.CurrentNode();
    if (current == nullptr) return false;
    FileInfo* file = FileStore::Get() != nullptr ? FileStore::Get()->GetFile(FileIndexOfNode(current))
                                                 : nullptr;
    return file == nullptr || file->modified;
}

void GamesTab::RefreshLists() {
    Games().ApplyFilter();
    m_gameGroup.RebuildPlayers(m_gameGroup.PlayersOfFilteredOnly(), true);
}

void GamesTab::SyncAfterMove() {
    // The colour to play is asserted on the contest (a change marks the file modified) and
    // the board goes back to placing stones of that colour.
    SetToPlay(m_contest.ToPlay());
    if (m_replayRunning) {
        Node* current = m_contest.CurrentNode();
        if (IsOn(kOptStopAtComment) && current != nullptr && Node::HasProp(current, prop::comment))
            StopAutoTimer();
        else
            m_replayDue = Now() + ReplayDelay();
    }
    m_contest.SetShowWatermark(IsOn(kOptShowWatermark) && m_gameMode != kModeGuess &&
                               !IsSolving());
    if (IsPaneShown(Pane::kComment)) RefreshPane(Pane::kBoardArea);
}

void GamesTab::OpenDefaultFiles() {
    if ((m_tabType != kHelp && m_tabType != kFolians) || m_fileGroup.Count() != 0) return;
    if (m_ui == nullptr || FileStore::Get() == nullptr) return;
    String8 path;
    if (!m_ui->ResourcePath(m_tabType, path)) return;
    bool found = false;
    const int index = FileStore::Get()->FindOrAddFile(path, true, found);
    if (FileInfo* file = FileStore::Get()->GetFile(index)) file->SetEnabled(true);
    m_fileGroup.AddFile(index, nullptr, false, true);
}

void GamesTab::PanesChanged(uint64_t changed) {
    if (m_ui != nullptr) m_ui->PanesChanged(this, changed);
}

void GamesTab::RefreshPane(int pane) {
    if (m_ui != nullptr) m_ui->RefreshPane(this, pane);
}

bool GamesTab::IsPaneShown(int pane) {
    return m_ui != nullptr && m_ui->IsPaneShown(this, pane);
}

// --- Navigation ---------------------------------------------------------------------------------

Node* GamesTab::GoToNode(Node* node) {
    m_contest.GoTo(node, true, -1);
    Node* current = m_contest.CurrentNode();
    if (current != nullptr && m_contest.GameMode() == kModePlay && Node::FirstChild(current) != nullptr &&
        m_tabType != kProblems && m_tabType != kTutorial)
        StoreGameMode(kModeReview);
    if (current != nullptr) m_gameGroup.SetCurrent(current);
    return current;
}

void GamesTab::CheckCurrentGame() {
    Node* current = m_contest.CurrentNode();
    if (current == nullptr) return;
    if (Games().IndexOf(current, true, -1) >= 0) return;
    GoToNode(Games().Count() > 0 ? Games().Item(0) : nullptr);
}

bool GamesTab::LoadGames(bool updateView) {
    if (m_tabType == kMatching) {
        Games().ApplyFilter();
        return true;
    }
    if (m_tabType == kServer) return true;
    if (m_tabType == kAnnotated || m_tabType > kCollection) return false;
    if (m_fileGroup.LoadFiles(nullptr) && m_contest.CurrentNode() == nullptr &&
        m_location.Length() > 0) {
        if (Node* node = m_fileGroup.GoToLocation(m_location)) GoToNode(node);
    }
    if (updateView && m_tabType == kLibrary) m_contest.UpdateView();
    return true;
}

bool GamesTab::LoadListedMoves(bool) {
    FileStore* store = FileStore::Get();
    if (store == nullptr || Games().PassCount() == 0) return false;
    // The games of the first database file met are read through one moves stream of that file,
    // opened once; the games of any other file are read one by one.
    int batchFile = -1;
    FileInfo* batchInfo = nullptr;
    std::unique_ptr<GameFile> source;
    const Node::MovesReader fromSource = [&](int, int offset, Node* root, bool preview) {
        return batchInfo->ReadGameFrom(*source, offset, root, preview);
    };
    for (int row = 0; row < Games().PassCount(); ++row) {
        Node* root = Node::Root(Games().Item(row));
        if (!Node::MovesNotLoaded(root)) continue;
        const int file = RootNode::GetInt(root, prop::fileID);
        if (batchFile < 0) {
            batchFile = file;
            batchInfo = store->GetFile(file);
            if (batchInfo != nullptr) source = batchInfo->OpenGameSource();
        }
        if (file == batchFile && source != nullptr)
            Node::LoadMovesWith(root, false, fromSource);
        else
            Node::LoadMoves(root, false);
    }
    return true;
}

bool GamesTab::LoadGameMoves(Node* node) {
    if (node == nullptr || !Node::MovesNotLoaded(node)) return false;
    Node* current = m_contest.CurrentNode();
    Node* root = Node::Root(node);
    const bool shown = current != nullptr && Node::Root(current) == root;
    GameChangeScope scope(root);
    if (shown) m_contest.GoTo(nullptr, false, -1);
    const bool loaded = Node::LoadMoves(root, false);
    if (shown) m_contest.GoTo(current, true, -1);
    return loaded;
}

void GamesTab::ApplyOptions() {
    m_contest.SetDisplayMode(0);
}

void GamesTab::SetGameMode(int mode) {
    m_gameModeForced = false;
    const int old = m_gameMode;
    const bool playOrReview = mode == kModePlay || mode == kModeReview;
    if ((old == kModePlay || old == kModeReview) && !playOrReview) m_playMode = old;
    if (mode == kModeGuess && old != kModeGuess)
        SaveFlags();
    else if (old == kModeGuess && mode != kModeGuess)
        RestoreFlags();
    StoreGameMode(mode);
    if (mode == kModePlay) m_contest.SetClockRunning(true);
    if (mode == kModeReview) m_contest.StopClock();
    if ((m_tabType == kProblems || m_tabType == kTutorial) && playOrReview)
        SetSolving(mode == kModePlay);
}

void GamesTab::StoreGameMode(int mode) {
    m_gameMode = mode;
    m_contest.SetGameMode(mode);
}

// --- Replay -------------------------------------------------------------------------------------

int GamesTab::ReplayDelay() const {
    if (m_solutionReplay) return Options::GetInt(kOptSolutionSpeed);
    return Options::GetInt(kOptAutoReplaySpeedSlow + std::clamp(m_replaySpeed, 0, 2));
}

void GamesTab::StartAutoTimer(bool solution) {
    m_replayRunning = true;
    m_solutionReplay = solution;
    m_replayDue = Now() + ReplayDelay();
    if (gSystemHooks != nullptr) gSystemHooks->SetTimerRunning(true);
}

void GamesTab::StopAutoTimer() {
    m_replayRunning = false;
    m_solutionReplay = false;
    // An engine playing here still needs the tick.
    bool engine = false;
    for (int colour : {1, 2})
        engine = engine || dynamic_cast<BackgroundPlayer*>(m_contest.PlayerAt(colour)) != nullptr;
    if (gSystemHooks != nullptr && !engine) gSystemHooks->SetTimerRunning(false);
    if (m_ui != nullptr) m_ui->RefreshTab(this, 0);
}

void GamesTab::ContinueOrStopReplay(bool continues, uint64_t now) {
    if (continues)
        m_replayDue = now + ReplayDelay();
    else
        StopAutoTimer();
}


// --- Panes ----------------------------------------------------------------------------------------

void GamesTab::SetVisiblePanes(uint64_t mask, bool notify) {
    const uint64_t old = VisiblePanes();
    m_visiblePanes = mask;
    if (notify && mask != old) PanesChanged(old ^ mask);
}

void GamesTab::ShowPanes(uint64_t mask, bool notify) {
    SetVisiblePanes(VisiblePanes() | mask, notify);
}

void GamesTab::HidePanes(uint64_t mask, bool notify) {
    SetVisiblePanes(VisiblePanes() & ~mask, notify);
}

void GamesTab::ExpandPanes(uint64_t mask) {
    m_collapsedPanes &= ~mask;
    PanesChanged(Pane::kAll);
}

void GamesTab::CollapsePanes(uint64_t mask) {
    m_collapsedPanes |= mask;
    PanesChanged(Pane::kAll);
}
