#include "tabs/GameGroup.h"

#include <algorithm>

#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "foundation/TimeHelpers.h"
#include "tabs/FileGroup.h"
#include "tabs/FileInfo.h"
#include "tabs/FileProgressDialog.h"
#include "tabs/FileStore.h"
#include "tabs/GamesLibraryModule.h"
#include "tree/Node.h"

namespace {

ListOf<Node> ToList(const std::vector<Node*>& roots) {
    ListOf<Node> list;
    for (Node* root : roots) list.Append(root);
    return list;
}

List ToIndexList(const std::vector<int>& rows) {
    List list;
    for (int row : rows) list.Append(row);
    return list;
}

}  // namespace

GameGroup::GameGroup(FileGroup* fileGroup)
    : m_store(fileGroup->Store()), m_fileGroup(fileGroup), m_players(GetStringStore()) {
    m_fileGroup->SetObserver(this);
}

GameGroup::~GameGroup() {
    const FileArray& files = m_fileGroup->Files();
    for (int row = 0; row < files.Count(); ++row) {
        const int index = files.At(row);
        FileInfo* file = m_store->GetFile(index);
        if (file == nullptr) continue;
        file->RemoveObserver(this);
        if (file->observers.empty()) m_store->DeleteFile(index);
    }
    if (m_fileGroup->Observer() == this) m_fileGroup->SetObserver(nullptr);
}

// --- Helpers ----------------------------------------------------------------------------------

bool GameGroup::Counts(Node* node) const {
    return node != nullptr && Node::IsRoot(node) && m_showPlayers &&
           (!m_playersOfFilteredOnly || m_games.PassesFilter(node));
}

void GameGroup::FileRowNotice(int fileIndex) {
    const int row = m_fileGroup->Files().RowOf(fileIndex);
    if (row != -1) m_fileGroup->Files().SendRowChanged(row);
}

void GameGroup::ForgetCurrentIn(Node* root) {
    if (m_current != nullptr && Node::Root(m_current) == root) {
        m_current = nullptr;
        if (m_currentLeaving) m_currentLeaving();
    }
    if (m_gameLeaving) m_gameLeaving(root);
}

void GameGroup::GamesLeaving(const std::vector<Node*>& roots) {
    for (Node* root : roots) ForgetCurrentIn(root);
}

std::unordered_map<Node*, int> GameGroup::RowsByRoot() const {
    std::unordered_map<Node*, int> rows;
    rows.reserve(size_t(m_games.Count()));
    for (int i = 0; i < m_games.Count(); ++i) rows.emplace(m_games.RootAt(i), i);
    return rows;
}

std::vector<Node*> GameGroup::CountedOf(const std::vector<Node*>& roots) const {
    std::vector<Node*> counted;
    counted.reserve(roots.size());
    for (Node* root : roots)
        if (Counts(root) && m_changing.find(root) == m_changing.end()) counted.push_back(root);
    return counted;
}

void GameGroup::RemoveResults(Node* root, bool notify) {
    // A game inside the change bracket had its results taken out when the bracket opened.
    const bool changing = m_changing.erase(root) > 0;
    if (!changing && Counts(root)) m_players.AddGameResults(root, true, notify);
}

void GameGroup::RefreshPlayers() {
    m_players.SendCountChanged();
    m_players.SendRowsChanged(0, m_players.ShownCount() - 1);
    m_players.ApplyFilter();
    m_players.Sort();
}

void GameGroup::RepairYears(bool notify) {
    if (!m_players.NeedsRebuild()) return;
    // Per player being repaired, in the order they were marked: first and last year.
    const std::vector<int>& names = m_players.YearRepairNames();
    std::unordered_map<int, size_t> slot;
    for (size_t i = 0; i < names.size(); ++i) slot.emplace(names[i], i);
    std::vector<std::pair<int, int>> ranges(names.size(), {0, 0});
    const PropID ids[2] = {prop::playerBlack, prop::playerWhite};
    for (int i = 0; i < m_games.Count(); ++i) {
        Node* root = m_games.RootAt(i);
        // A game inside the change bracket has its results out; they come back, with its
        // year, when the bracket closes.
        if (!Counts(root) || m_changing.find(root) != m_changing.end()) continue;
        int year = -1;  // read only for games of a player being repaired
        for (PropID id : ids) {
            const auto it = slot.find(RootNode::StringIndex(root, id));
            if (it == slot.end()) continue;
            if (year == -1) year = Node::GameYear(root);
            if (year == 0) break;
            auto& [first, last] = ranges[it->second];
            if (first == 0 || year < first) first = year;
            if (last == 0 || year > last) last = year;
        }
    }
    for (size_t i = 0; i < names.size(); ++i)
        m_players.SetYearRange(names[i], ranges[i].first, ranges[i].second, notify);
    m_players.FinishYearRepair();
}

void GameGroup::EmptyRows() {
    m_games.Clear();
    m_players.Reset();
    m_players.SendCountChanged();
    m_current = nullptr;
}

// --- Operations -------------------------------------------------------------------------------

void GameGroup::SetDuplicateMode(int mode, FileProgressDialog* progress) {
    if (mode == m_duplicateMode) return;
    m_duplicateMode = mode;
    Rebuild(progress);
}

bool GameGroup::AddGames(const std::vector<Node*>& roots, FileProgressDialog* progress) {
    if (m_duplicateMode == kDuplicatesKept) {
        if (progress != nullptr && roots.size() > 1)
            progress->SetTitle(String8(kStrProgressAddingGames));
        m_games.AddGames(ToList(roots));
        if (m_showPlayers) m_players.AddGames(CountedOf(roots), m_games.SuspendNotices());
        return true;
    }
    const int64_t start = GetTicks();
    std::vector<Node*> taken;
    taken.reserve(roots.size());
    for (Node* root : roots) {
        if (RootNode::GetInt(root, prop::size) < kLargeBoard) taken.push_back(root);
        if (progress == nullptr) continue;
        ++progress->gamesDone;
        progress->Update();
        if ((progress->gamesDone & 0xff) == 0) (void)progress->Poll();
    }
    m_games.AddGames(ToList(taken));
    if (m_showPlayers) m_players.AddGames(CountedOf(taken), m_games.SuspendNotices());
    gLastProcessGamesTicks = uint64_t(GetTicks() - start);
    return !taken.empty();
}

void GameGroup::AddMatch(Node* root, MatchInGame match) {
    if (root == nullptr) return;
    Node* held = root;
    m_games.AddGameWithMatch(held, match);
    if (held != nullptr) {  // not taken: nobody else owns it
        Node::DeleteTree(held);
        return;
    }
    if (Counts(root)) m_players.AddGameResults(root, false, !m_games.SuspendNotices());
}

void GameGroup::AddMatches(const std::vector<std::pair<Node*, MatchInGame>>& matches) {
    if (int(matches.size()) < kBulkCount) {
        for (const auto& [root, match] : matches) AddMatch(root, match);
        return;
    }
    const bool wasBatch = m_games.SuspendNotices();
    m_games.SetSuspendNotices(true);
    for (const auto& [root, match] : matches) AddMatch(root, match);
    m_games.SetSuspendNotices(wasBatch);
    if (!wasBatch) m_games.NotifyAllChanged();
    RefreshPlayers();
    m_games.ApplyFilter();
}

void GameGroup::RebuildPlayers(bool filteredOnly, bool force) {
    if (!m_showPlayers) return;
    if (!force && filteredOnly == m_playersOfFilteredOnly) return;
    m_playersOfFilteredOnly = filteredOnly;
    m_players.Reset();
    std::vector<Node*> roots;
    roots.reserve(size_t(m_games.Count()));
    for (int i = 0; i < m_games.Count(); ++i) roots.push_back(m_games.RootAt(i));
    m_players.AddGames(CountedOf(roots), true);
    RefreshPlayers();
}

// --- Files ------------------------------------------------------------------------------------

void GameGroup::ModifiedChanged(FileInfo* file, bool) {
    FileRowNotice(file->index);
}

void GameGroup::FileSaved(FileInfo* file) {
    FileRowNotice(file->index);
}

void GameGroup::EnabledChanged(FileInfo* file, bool flag, FileProgressDialog* progress) {
    FileRowNotice(file->index);
    if (flag)
        FileLoaded(file, progress);
    else if (m_duplicateMode == kDuplicatesDiscarded)
        Rebuild(progress);
    else
        FileClosing(file);
}

void GameGroup::FileLoaded(FileInfo* file, FileProgressDialog* progress) {
    if (!file->enabled) return;  // a disabled file shows no rows
    String8 title;
    const bool retitle = progress != nullptr && file->GameCount() >= kRetitleFrom;
    if (retitle) {
        title = progress->Title();
        progress->SetTitle(String8(kStrProgressProcessingGames));
        progress->ResetDisplay();
        const int total = std::max(progress->gamesTotal, progress->gamesDone);
        progress->ZeroCounters();
        progress->gamesTotal = total;
    }
    AddGamesInBulk(file->games, progress, [&] {
        if (retitle && !title.IsEmpty()) progress->SetTitle(title);
    });
}

void GameGroup::AddGamesInBulk(const std::vector<Node*>& roots, FileProgressDialog* progress,
                               const std::function<void()>& afterAdding) {
    const bool wasBatch = m_games.SuspendNotices();
    m_games.SetSuspendNotices(true);
    AddGames(roots, progress);
    if (afterAdding) afterAdding();
    m_games.SetSuspendNotices(wasBatch);
    if (!wasBatch) m_games.NotifyAllChanged();
    RefreshPlayers();
    m_games.ApplyFilter();
}

void GameGroup::FileClosing(FileInfo* file) {
    if (m_current != nullptr && file->HoldsGame(m_current)) {
        m_current = nullptr;
        if (m_currentLeaving) m_currentLeaving();
    }
    if (IsBusy()) {
        // The rows stay until the busy operation rebuilds them; only their entries go back to
        // the roots, so that no row holds a node of a tree about to go.
        const auto rows = RowsByRoot();
        for (Node* root : file->games) {
            const auto it = rows.find(root);
            if (it != rows.end()) m_games.SetItem(it->second, root);
        }
        return;
    }
    std::vector<int> rows;
    if (file->GameCount() < kBulkCount) {
        const auto rowOf = RowsByRoot();
        for (Node* root : file->games) {
            const auto it = rowOf.find(root);
            if (it != rowOf.end()) rows.push_back(it->second);
        }
    } else {
        for (int i = 0; i < m_games.Count(); ++i)
            if (RootNode::GetInt(m_games.RootAt(i), prop::fileID) == file->index) rows.push_back(i);
    }
    for (int row : rows) RemoveResults(m_games.RootAt(row), true);
    m_games.RemoveGames(ToIndexList(rows), false, false);
    RepairYears(true);
}

bool GameGroup::IsGameBusy(int row) {
    return m_games.IsGameBusy(row);
}

void GameGroup::NodeNotice1(Node* node, bool flag) {
    m_games.NotifyNodeNotice1(node, flag);
}

void GameGroup::NodeNotice2(bool flag, Node* node) {
    m_games.NotifyNodeNotice2(flag, node);
}

void GameGroup::NodeNotice3(Node* node, bool flag) {
    m_games.NotifyNodeNotice3(node, flag);
}

// --- Games ------------------------------------------------------------------------------------

void GameGroup::GameRemoved(Node* root) {
    ForgetCurrentIn(root);
    const int row = m_games.IndexOf(root, true, -1);
    if (row != -1) {
        List rows;
        rows.Append(row);
        m_games.RemoveGames(rows, IsBusy(), false);
        RemoveResults(root, true);
        RepairYears(true);
    }
    FileRowNotice(FileIndexOfNode(root));
}

void GameGroup::GameAdded(Node* root) {
    if (root == nullptr) return;
    const FileInfo* file = m_store->GetFile(FileIndexOfNode(root));
    if (file != nullptr && !file->enabled) return;
    // The same rule as for a whole file: a duplicate mode leaves large boards out.
    if (m_duplicateMode != kDuplicatesKept && RootNode::GetInt(root, prop::size) >= kLargeBoard)
        return;
    Node* held = root;
    m_games.AddGame(held);
    if (Counts(root)) m_players.AddGameResults(root, false, true);
    FileRowNotice(FileIndexOfNode(root));
}

void GameGroup::GamesRemoved(const std::vector<Node*>& roots) {
    auto rowOf = RowsByRoot();
    std::vector<int> rows;
    std::vector<int> files;
    for (Node* root : roots) {
        ForgetCurrentIn(root);
        const auto it = rowOf.find(root);
        if (it != rowOf.end()) {
            RemoveResults(root, false);
            rows.push_back(it->second);
            rowOf.erase(it);  // a root listed twice leaves once
        }
        const int file = FileIndexOfNode(root);
        if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    }
    m_games.RemoveGames(ToIndexList(rows), IsBusy(), false);
    RepairYears(false);
    RefreshPlayers();
    for (int file : files) FileRowNotice(file);
}

void GameGroup::GamesAdded(const std::vector<Node*>& roots) {
    // Many games at once (a paste): one bulk change of the rows and one recount of the
    // players, as for a file that loads, instead of a notice and a recount per game.
    std::vector<Node*> shown;
    std::vector<int> files;
    for (Node* root : roots) {
        if (root == nullptr) continue;
        const int index = FileIndexOfNode(root);
        const FileInfo* file = m_store->GetFile(index);
        if (file != nullptr && !file->enabled) continue;
        shown.push_back(root);
        if (std::find(files.begin(), files.end(), index) == files.end()) files.push_back(index);
    }
    AddGamesInBulk(shown, nullptr, nullptr);
    for (int index : files) FileRowNotice(index);
}

void GameGroup::NodeChanged(Node* node) {
    m_games.NotifyNodeChanged(node);
}

void GameGroup::TreeChanged(Node* node) {
    if (m_current != nullptr && node != nullptr && Node::IsInSubtreeOf(m_current, node))
        m_current = Node::Parent(node);
    m_games.ReplaceNodesOfTree(node);
}

void GameGroup::GameWillChange(Node* root) {
    if (root == nullptr) return;
    if (++m_changing[root] > 1) return;  // one removal per game, however deep the nesting
    if (!Counts(root)) return;
    m_players.AddGameResults(root, true, true);
    RepairYears(true);
}

void GameGroup::GameDidChange(Node* root) {
    m_games.NotifyGameDidChange(root);
    if (root == nullptr || !Node::IsRoot(root)) return;
    const int row = m_games.IndexOf(root, false, -1);
    if (row != -1) m_games.GameInfoChanged(row);
    const auto it = m_changing.find(root);
    if (it == m_changing.end()) return;  // its results never left
    if (--it->second > 0) return;
    m_changing.erase(it);
    if (!Counts(root)) return;
    m_players.AddGameResults(root, false, true);
    RepairYears(true);
}

void GameGroup::GameInfoChanged(Node* node) {
    const int row = m_games.IndexOf(node, true, -1);
    if (row != -1) m_games.GameInfoChanged(row);
}

void GameGroup::AllGamesChanged() {
    m_games.NotifyAllChanged();
}

// --- The whole group --------------------------------------------------------------------------

void GameGroup::Rebuild(FileProgressDialog* progress) {
    FileArray& files = m_fileGroup->Files();
    files.SendCountChanged();
    files.SendRowsChanged(0, files.Count() - 1);
    EmptyRows();
    if (progress != nullptr) {
        progress->SetTitle(String8(kStrProgressProcessingGames));
        progress->ResetDisplay();
        progress->ZeroCounters();
        int total = 0;
        for (int row = 0; row < files.Count(); ++row) {
            const FileInfo* file = m_store->GetFile(files.At(row));
            if (file != nullptr && file->enabled) total += file->GameCount();
        }
        progress->gamesTotal = total;
    }
    const bool wasBatch = m_games.SuspendNotices();
    m_games.SetSuspendNotices(true);
    for (int row = 0; row < files.Count(); ++row) {
        FileInfo* file = m_store->GetFile(files.At(row));
        if (file != nullptr && file->enabled) AddGames(file->games, progress);
    }
    m_games.SetSuspendNotices(wasBatch);
    if (!wasBatch) m_games.NotifyAllChanged();
    RefreshPlayers();
    m_games.ApplyFilter();
}

void GameGroup::Resort() {
    m_games.ApplyFilter();
    m_games.SortIfNeeded();
}

void GameGroup::Clear() {
    EmptyRows();
}

void GameGroup::RebuildAfterBusy(FileProgressDialog* progress) {
    Rebuild(progress);
}

bool GameGroup::AddBusy(int delta) {
    const bool was = IsBusy();
    m_busyCount += delta;
    return was != IsBusy();
}
