// GameGroup: the games of one games tab: every game of the enabled files of the tab's file
// group, held as rows of an embedded GamesArray (which filters and sorts them), with the
// statistics of their players in an embedded PlayerArray. It is the file store's observer of
// each of those files: every change to a file or a game arrives as a FileInfoObserver notice
// and becomes row updates, statistics updates and file-list row notices.
//
// A game counts in the statistics when it is held by its root, the statistics are kept
// (showPlayers) and, with playersOfFilteredOnly, it passes the games filter. Its results leave
// the statistics before an edit (GameWillChange) and come back after it (GameDidChange), once
// per game however deeply the edit brackets nest.
//
// Bulk notices find the row of each game through a lookup from root to row built once per
// notice. A year range left unknown by a removal is repaired when the notice that removed the
// game ends. Main thread only.
#pragma once

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/GamesArray.h"
#include "tabs/FileInfoObserver.h"
#include "tabs/PlayerArray.h"

class FileGroup;
class FileInfo;
class FileProgressDialog;
class FileStore;
class Node;

class GameGroup : public FileInfoObserver {
  public:
    // Games removed or deleted at once from this many on are handled in bulk.
    static constexpr int kBulkCount = 12;
    // A file of at least this many games retitles the progress object while it is added.
    static constexpr int kRetitleFrom = 100;
    // Duplicate modes (the tab setting "dup"); in modes 1 and 2 boards of kLargeBoard lines or
    // more are not added.
    enum DuplicateMode { kDuplicatesKept = 0, kDuplicatesDiscarded = 1, kDuplicatesMarked = 2 };
    static constexpr int kLargeBoard = 20;

    // Takes the store from the file group and becomes its observer.
    explicit GameGroup(FileGroup* fileGroup);
    // Leaves every file of the file group, deletes files no group shows any more, and clears
    // the file group's observer.
    ~GameGroup() override;
    GameGroup(const GameGroup&) = delete;
    GameGroup& operator=(const GameGroup&) = delete;

    // --- Queries ------------------------------------------------------------------------------

    GamesArray& Games() { return m_games; }
    const GamesArray& Games() const { return m_games; }
    PlayerArray& Players() { return m_players; }
    const PlayerArray& Players() const { return m_players; }
    FileGroup* Files() const { return m_fileGroup; }
    FileStore* Store() const { return m_store; }
    // The node the tab shows; null when none. Reset when its game leaves the group.
    Node* Current() const { return m_current; }
    void SetCurrent(Node* node) { m_current = node; }
    // Called when the current node's game is about to leave the group while its nodes are still
    // alive, so that the tab showing it can leave it first.
    void SetCurrentLeaving(std::function<void()> handler) { m_currentLeaving = std::move(handler); }
    // Called for every game deleted from the group while its nodes are still alive (after the
    // current-leaving handler), so that the tab forgets the other nodes it keeps of it.
    void SetGameLeaving(std::function<void(Node* root)> handler) { m_gameLeaving = std::move(handler); }
    int GetDuplicateMode() const { return m_duplicateMode; }
    bool AllowsSaveSetting() const { return m_allowsSave; }
    void SetAllowsSave(bool flag) { m_allowsSave = flag; }
    bool AsksBeforeDelete() const { return m_asksBeforeDelete; }
    void SetAsksBeforeDelete(bool flag) { m_asksBeforeDelete = flag; }
    bool ShowPlayers() const { return m_showPlayers; }
    // Keeps or stops keeping the statistics (a caller rebuilds them with RebuildPlayers).
    void SetShowPlayers(bool flag) { m_showPlayers = flag; }
    bool PlayersOfFilteredOnly() const { return m_playersOfFilteredOnly; }
    // Whether node's game counts in the statistics (see the banner).
    bool Counts(Node* node) const;

    // --- Operations ---------------------------------------------------------------------------

    // Stores mode and, when it changed, rebuilds the group.
    void SetDuplicateMode(int mode, FileProgressDialog* progress);
    // Appends roots (owned by their files) and adds their results; in a duplicate mode only
    // boards below 20 lines. Whether any root was taken.
    bool AddGames(const std::vector<Node*>& roots, FileProgressDialog* progress);
    // Appends a found game with its match record (the group owns nothing: a root the array
    // does not take is deleted); adds its results when it counts.
    void AddMatch(Node* root, MatchInGame match);
    // AddMatch for each (root, match) in order; from kBulkCount matches on, the list hears one
    // change notice for all of them and the statistics are refreshed once.
    void AddMatches(const std::vector<std::pair<Node*, MatchInGame>>& matches);
    // Rebuilds the statistics from the games that pass the filter (filteredOnly) or from all;
    // nothing without showPlayers, or when not forced and filteredOnly is the flag in force.
    void RebuildPlayers(bool filteredOnly, bool force);
    // Deletes the games of rows (indices into the games array) from their files and the group.
    // A game alone in its file takes the file out of the group instead.
    void DeleteGames(const std::vector<int>& rows);

    // --- FileInfoObserver ---------------------------------------------------------------------

    void ModifiedChanged(FileInfo* file, bool flag) override;
    void EnabledChanged(FileInfo* file, bool flag, FileProgressDialog* progress) override;
    void FileSaved(FileInfo* file) override;
    void FileLoaded(FileInfo* file, FileProgressDialog* progress) override;
    void FileClosing(FileInfo* file) override;
    bool IsGameBusy(int row) override;
    void NodeNotice1(Node* node, bool flag) override;
    void NodeNotice2(bool flag, Node* node) override;
    void NodeNotice3(Node* node, bool flag) override;
    void GameRemoved(Node* root) override;
    void GameAdded(Node* root) override;
    void GamesRemoved(const std::vector<Node*>& roots) override;
    void GamesLeaving(const std::vector<Node*>& roots) override;
    void GamesAdded(const std::vector<Node*>& roots) override;
    void NodeChanged(Node* node) override;
    void TreeChanged(Node* node) override;
    void GameWillChange(Node* root) override;
    void GameDidChange(Node* root) override;
    void GameInfoChanged(Node* node) override;
    void AllGamesChanged() override;
    void Rebuild(FileProgressDialog* progress) override;
    void Resort() override;
    void Clear() override;
    void RebuildAfterBusy(FileProgressDialog* progress) override;
    bool IsBusy() override { return m_busyCount > 0; }
    bool AddBusy(int delta) override;
    bool AllowsSave() override { return m_allowsSave; }

  private:
    // Sends RowChanged for the file's row to the file-list observers (nothing outside the
    // group).
    void FileRowNotice(int fileIndex);
    // AddGames with the rows' notices held back, then one notice for all rows, the players
    // recounted and the filter applied; afterAdding runs before the notices (may be empty).
    void AddGamesInBulk(const std::vector<Node*>& roots, FileProgressDialog* progress,
                        const std::function<void()>& afterAdding);
    // Clears current when it lies in the game of root; the game-leaving handler hears of root.
    void ForgetCurrentIn(Node* root);
    // The row of every game, by root (built in one pass over the rows).
    std::unordered_map<Node*, int> RowsByRoot() const;
    // The roots of the list that count and are not inside the change bracket.
    std::vector<Node*> CountedOf(const std::vector<Node*>& roots) const;
    // Takes a leaving game's results out of the statistics when they are in.
    void RemoveResults(Node* root, bool notify);
    // Tells the player-list observers the count and that every row changed, applies the
    // player filter and sorts the players.
    void RefreshPlayers();
    // Repairs the year ranges a removal left unknown, from every counted game of the group.
    void RepairYears(bool notify);
    // Empties both arrays (player count 0 announced) and clears current.
    void EmptyRows();

    FileStore* m_store;                // the store, from the file group
    FileGroup* m_fileGroup;            // the tab's file group; observes through it
    GamesArray m_games{false};         // the rows; the trees belong to their files
    PlayerArray m_players;             // the statistics of the counted games
    Node* m_current = nullptr;         // node the tab shows; null when none
    std::function<void()> m_currentLeaving;  // tells the tab its current game leaves
    std::function<void(Node*)> m_gameLeaving;  // tells the tab a game's tree is about to go
    int m_duplicateMode = 0;           // DuplicateMode
    bool m_allowsSave = true;          // the tab lets its files be saved
    bool m_asksBeforeDelete = true;    // deleting games asks the user first
    bool m_showPlayers = true;         // the statistics are kept
    bool m_playersOfFilteredOnly = true;  // only games passing the filter count
    int m_busyCount = 0;               // nesting count of long operations
    // Roots inside the change bracket: will-change notices not yet matched by a did-change.
    std::unordered_map<Node*, int> m_changing;
};
