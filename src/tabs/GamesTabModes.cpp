// The games tab's files, games and modes: showing the first game, opening a location, the
// mouse and game modes, problem marks over the list, the replay speed.
#include <algorithm>
#include <cmath>
#include <optional>

#include "board/PointCode.h"
#include "board/Territory.h"
#include "foundation/Hooks.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "game/GameChangeScope.h"
#include "game/GameRecord.h"
#include "tabs/CoreCommands.h"
#include "tabs/FileInfo.h"
#include "tabs/FileStore.h"
#include "tabs/GamesTab.h"
#include "tabs/MouseModes.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

constexpr int kModeBlackStone = mouse_mode::kBlackStone;
constexpr int kModeWhiteStone = mouse_mode::kWhiteStone;
constexpr int kModeLabel = mouse_mode::kLabel;
// Games looked through for a listed one when a file is opened at a location.
constexpr int kLocationGames = 30;

}  // namespace

bool GamesTab::ShowFirstGame() {
    Node* remembered = m_gameGroup.Current();
    GoToNode(nullptr);
    LoadGames(false);
    Node* target = nullptr;
    if (remembered != nullptr && Games().IndexOf(remembered, true, -1) >= 0) {
        target = remembered;
    } else if (Games().PassCount() > 0) {
        Node* root = Node::Root(Games().Item(0));
        target = Options::GetInt(kOptShowEndOfGame) != 0 ? Node::Navigate(root, kNavNextLineEnd)
                                                         : InitialPositionNode(root);
    }
    GoToNode(target);
    RefreshPane(Pane::kBoardArea);
    return true;
}

bool GamesTab::OpenLocation(const String8& path, bool notify, int moveNumber, bool useCurrentFile) {
    const int index = m_fileGroup.OpenFile(path, nullptr, true);
    if (index < 0) return false;
    if (notify && m_ui != nullptr) m_ui->FileOpened(path);
    int file = index;
    Node* current = m_contest.CurrentNode();
    if (useCurrentFile && current != nullptr) {
        const int target = FileIndexOfNode(current);
        if (target >= 0 && target != index && m_fileGroup.MoveGames(index, target)) file = target;
    }
    CoreCommands* maker = CoreCommands::Get();
    int looked = 0;
    for (int row = 0; row < Games().PassCount() && looked < kLocationGames; ++row) {
        Node* root = Node::Root(Games().Item(row));
        if (FileIndexOfNode(root) != file) continue;
        ++looked;
        if (maker == nullptr || m_ui == nullptr) break;
        if (auto go = maker->MakeGoToGame(this, 0x08, row, Options::GetInt(kOptShowEndOfGame) != 0))
            m_ui->Perform(go.get(), go->Flags());
        if (moveNumber != 0) {
            if (auto move = maker->MakeGoToMoveNumber(this, 0, moveNumber))
                m_ui->Perform(move.get(), move->Flags());
        }
        break;
    }
    return true;
}

int GamesTab::NumGames() {
    // Loaded: every file of the group has its games in memory (or the group's load finished).
    bool loaded = m_fileGroup.AllLoaded() || m_fileGroup.Count() > 0;
    for (int row = 0; loaded && row < m_fileGroup.Count() && !m_fileGroup.AllLoaded(); ++row) {
        FileInfo* file = FileStore::Get() != nullptr ? FileStore::Get()->GetFile(m_fileGroup.Files().At(row))
                                                     : nullptr;
        loaded = file != nullptr && file->loaded;
    }
    if (loaded) m_numGames = Games().PassCount();
    return m_numGames;
}

void GamesTab::CloseFiles() {
    GoToNode(nullptr);
    while (m_fileGroup.Count() > 0) {
        if (!m_fileGroup.RemoveFile(m_fileGroup.Files().At(m_fileGroup.Count() - 1))) break;
    }
}

void GamesTab::SetMode6(bool on) {
    if (on) {
        if (m_gameMode == kModeGuess) SetGameMode(kModeReview);
        StoreGameMode(kMode6);
    } else if (m_gameMode == kMode6) {
        SetGameMode(kModeReview);
    }
}

int GamesTab::MouseMode() const {
    if (IsStoneMouseMode(m_mouseMode)) return m_contest.ToPlay() == 2 ? kModeWhiteStone : kModeBlackStone;
    return m_mouseMode;
}

void GamesTab::SetMouseMode(int mode) {
    const int old = m_mouseMode;
    m_mouseMode = mode;
    if (mode != kModeLabel && m_ui != nullptr) m_ui->MouseModeChanged(this, NullPoint, String8(), 0);
    if (old == kModeLabel && mode != kModeLabel) m_convertLabels = true;
    if (IsMarkupMouseMode(mode)) {
        m_markupMode = mode;
        Options::SetInt(kOptMarkBoardMode, mode);
    }
    const bool territory = IsTerritoryMouseMode(mode);
    if (territory) {
        m_territoryMode = mode;
        Options::SetInt(kOptMarkTerrMode, mode);
        StoreCountedScore();
    }
    m_contest.SetTerritoryEditing(territory);
    m_contest.SetLabelEditing(mode == kModeLabel);
}

void GamesTab::StoreCountedScore() {
    Node* current = m_contest.CurrentNode();
    Value score = 0;
    bool counted = false;
    // Only a score counted from the node's territory is written; a V found on the node or its
    // parent is already where it belongs.
    if (current == nullptr || !m_contest.GetScore(true, score, counted) || !counted) return;
    int old = 0;
    if (Node::GetIntIfPresent(current, prop::value, old) && old == score) return;
    {
        GameChangeScope scope(Node::Root(current));
        Node::SetInt(current, prop::value, score);
    }
    // A stored score is kept like any edit.
    SetModified(true);
}

void GamesTab::SetToPlay(int colour) {
    // A new colour is written as PL on the current node: an edit of the game, so the lists
    // showing it hear one will-change and one did-change notice.
    Node* current = m_contest.CurrentNode();
    std::optional<GameChangeScope> scope;
    if (current != nullptr && colour != m_contest.ToPlay()) scope.emplace(Node::Root(current));
    if (m_contest.SetToPlay(colour)) SetModified(true);
    scope.reset();
    m_mouseMode = colour == 2 ? kModeWhiteStone : kModeBlackStone;
}

void GamesTab::UpdateMouseFeedback() {
    if (m_ui != nullptr) m_ui->MouseFeedbackChanged(this, 0);
}

bool GamesTab::HasProblemMark(Node* node) {
    if (node == nullptr) return false;
    Node* root = Node::Root(node);
    return Node::HasProp(root, prop::check) || Node::HasProp(root, prop::hotSpot);
}

void GamesTab::ClearProblemMarks(Node* node, int rowHint) {
    if (node == nullptr) return;
    Node* root = Node::Root(node);
    if (HasProblemMark(root)) {
        GameChangeScope scope(root);
        Node::DeleteProp(root, prop::check);
        Node::DeleteProp(root, prop::hotSpot);
        SetModified(true);
    }
    if (rowHint >= 0 && rowHint < Games().Count() && Node::Root(Games().Item(rowHint)) == root)
        Games().SetItem(rowHint, root);
}

void GamesTab::ListUnsolvedGames(std::vector<int>& rows, int& currentRow) {
    rows.clear();
    for (int row = 0; row < Games().PassCount(); ++row)
        if (!Node::HasProp(Node::Root(Games().Item(row)), prop::check)) rows.push_back(row);
    Node* current = m_contest.CurrentNode();
    currentRow = current != nullptr ? Games().IndexOf(current, false, -1) : -1;
}

void GamesTab::SetReplaySpeed(int index) {
    m_replaySpeed = std::clamp(index, 0, 2);
    m_replayRunning = true;
    m_solutionReplay = false;
    m_replayDue = Now() + uint64_t(std::max(0, Options::GetInt(kOptAutoReplaySpeedSlow + m_replaySpeed)));
    if (gSystemHooks != nullptr) gSystemHooks->SetTimerRunning(true);
    Options::SetInt(kOptAutoReplaySetting, m_replaySpeed);
    if (Options* options = Options::Get()) options->SaveChanged();
}

void GamesTab::ClampReplayDue() {
    const uint64_t due =
        Now() + uint64_t(std::max(0, Options::GetInt(kOptAutoReplaySpeedSlow + std::clamp(m_replaySpeed, 0, 2))));
    if (due < m_replayDue) m_replayDue = due;
}

void GamesTab::SetPlayModeFromPlayers() {
    Node* current = m_contest.CurrentNode();
    if (current == nullptr) return;
    SetGameMode(Node::EnginePlayers(current) != 0 ? kModePlay : kModeReview);
}

void GamesTab::EnterGuessFlags(bool on) {
    if (on == m_guessFlags) return;
    m_guessFlags = on;
    if (on)
        SaveFlags();
    else
        RestoreFlags();
}

bool GamesTab::LoadGamesWithProgress(FileProgressDialog* progress) {
    const bool loaded = m_fileGroup.LoadFiles(progress);
    if (loaded && m_contest.CurrentNode() == nullptr && m_location.Length() > 0) {
        if (Node* node = m_fileGroup.GoToLocation(m_location)) GoToNode(node);
    }
    return loaded;
}

void GamesTab::SaveFlags() {
    // The record's word is the one the board shows; the tab's copy follows it from here.
    m_savedFlags = m_contest.MarkupStyleWord();
    m_savedEditable = (m_savedFlags & 2) == 0;
    m_savedFlagsBit = m_savedEditable && (m_savedFlags & 1) != 0;
    m_savedToPlay = Opponent(m_contest.ToPlay());
    SetContestFlags(2);
}

// --- Scoring -------------------------------------------------------------------------------------

void GamesTab::StartScoring() {
    m_playMode = m_contest.GameMode();
    if (m_gameMode == kModeGuess) RestoreFlags();
    StoreGameMode(kModeScoring);
    m_scoreNode = m_contest.CurrentNode();
    m_oldValue = 0;
    m_hadValue = m_scoreNode != nullptr && Node::GetIntIfPresent(m_scoreNode, prop::value, m_oldValue);
}

Node* GamesTab::StoreScore(const Territory& territory) {
    Node* current = m_contest.CurrentNode();
    if (current == nullptr) return nullptr;
    if (m_contest.GameMode() != kModeScoring) StartScoring();
    {
        GameChangeScope scope(Node::Root(current));
        const float difference = territory.ScoreDifference(m_contest.ToPlay(), !m_board.param.useAreaCounting);
        Node::SetInt(current, prop::value, int(std::lround(difference * 16)));
        territory.StoreToNode(current);
    }
    m_contest.UpdateView();
    return current;
}

void GamesTab::EndScoring() {
    if (m_contest.GameMode() != kModeScoring) return;
    SetGameMode(m_playMode);
    if (m_scoreNode != nullptr) {
        GameChangeScope scope(Node::Root(m_scoreNode));
        while (Node::DeleteProp(m_scoreNode, prop::terr)) {
        }
        if (m_hadValue)
            Node::SetInt(m_scoreNode, prop::value, m_oldValue);
        else
            Node::DeleteProp(m_scoreNode, prop::value);
    }
    m_scoreNode = nullptr;
    m_contest.UpdateView();
}
