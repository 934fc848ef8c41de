// FileInfoObserver: what a file of the file store tells the game groups that show it. Each open
// file keeps a ring of observers (each at most once) and calls them in ring order; the game group
// of a tab is the one real implementation, tests use recording ones. Main thread only.
#pragma once

#include <vector>

class FileInfo;
class FileProgressDialog;
class Node;

class FileInfoObserver {
  public:
    virtual ~FileInfoObserver() = default;

    // The file's unsaved-changes flag became flag.
    virtual void ModifiedChanged(FileInfo* file, bool flag) = 0;
    // The file was enabled or disabled in a group.
    virtual void EnabledChanged(FileInfo* file, bool flag, FileProgressDialog* progress) = 0;
    // The file was saved (sent only to observers that are not busy).
    virtual void FileSaved(FileInfo* file) = 0;
    // The file's games are in memory: after a load, or when the observer joins a loaded file.
    virtual void FileLoaded(FileInfo* file, FileProgressDialog* progress) = 0;
    // The observer leaves the file, or the file is about to be read again.
    virtual void FileClosing(FileInfo* file) = 0;
    // Whether the game of row gameIndex is in use.
    virtual bool IsGameBusy(int gameIndex) = 0;
    virtual void NodeNotice1(Node* node, bool flag) = 0;
    virtual void NodeNotice2(bool flag, Node* node) = 0;
    virtual void NodeNotice3(Node* node, bool flag) = 0;
    // One game left the file (removals of fewer than 12 games, one call per game).
    virtual void GameRemoved(Node* root) = 0;
    // One game joined the file.
    virtual void GameAdded(Node* root) = 0;
    // Twelve games or more left the file at once.
    virtual void GamesRemoved(const std::vector<Node*>& roots) = 0;
    // These games leave the file without a removal notice of their own (a bulk deletion that
    // rebuilds its viewers afterwards); their nodes are still alive.
    virtual void GamesLeaving(const std::vector<Node*>& roots) {}
    // Bulk form of GameAdded.
    virtual void GamesAdded(const std::vector<Node*>& roots) = 0;
    virtual void NodeChanged(Node* node) = 0;
    virtual void TreeChanged(Node* node) = 0;
    // The game-change bracket: root will change / has changed.
    virtual void GameWillChange(Node* root) = 0;
    virtual void GameDidChange(Node* root) = 0;
    virtual void GameInfoChanged(Node* node) = 0;
    // Every game must be refreshed.
    virtual void AllGamesChanged() = 0;
    virtual void Rebuild(FileProgressDialog* progress) = 0;
    virtual void Resort() = 0;
    // Loading or unloading all files of the observer's group begins (busy state just set).
    virtual void Clear() = 0;
    // That operation ended (busy state just cleared).
    virtual void RebuildAfterBusy(FileProgressDialog* progress) = 0;
    // Busy observers are skipped by the load and save notices.
    virtual bool IsBusy() = 0;
    // Adds delta to the busy count; answers whether the busy state flipped.
    virtual bool AddBusy(int delta) = 0;
    // Whether the observer's tab lets its files be saved.
    virtual bool AllowsSave() = 0;
};
