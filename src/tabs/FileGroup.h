// FileGroup: the ordered open files that one games tab shows. It joins files of the file store
// to the tab's game group (the observer it registers with each file), loads, unloads and saves
// its files as a whole, creates untitled files for new or pasted games, turns a node into a
// location text and back, and writes and reads its files as "file" settings elements.
//
// Several groups may show one file; the file leaves the store when the last group that observes
// it removes it. A failed load or save is always reported by an alert, de-duplicated. Main
// thread only.
#pragma once

#include <vector>

#include "foundation/String8.h"
#include "tabs/FileArray.h"

class FileInfo;
class FileInfoObserver;
class FileProgressDialog;
class FileStore;
class Node;
class XMLFileWriter;
class XMLReader;
struct GoBoardParam;

class FileGroup {
  public:
    // Columns of the file list (property numbers of the list columns).
    enum Column { kColName = 172, kColPath, kColModified, kColGames, kColEmpty, kColCompressed,
                  kColCompact };
    // At most this many paths are named by the alert about files that failed to load.
    static constexpr int kMaxPathsReported = 11;

    explicit FileGroup(FileStore* store);
    virtual ~FileGroup();
    FileGroup(const FileGroup&) = delete;
    FileGroup& operator=(const FileGroup&) = delete;

    // The tab's game group, which joins every file of the group; null until it exists.
    void SetObserver(FileInfoObserver* observer) { m_observer = observer; }
    FileInfoObserver* Observer() const { return m_observer; }
    FileStore* Store() const { return m_store; }
    FileArray& Files() { return m_files; }
    const FileArray& Files() const { return m_files; }
    int Count() const { return m_files.Count(); }
    bool IsLoading() const { return m_loading; }
    bool AllLoaded() const { return m_allLoaded; }

    // --- Joining and removing files (FileGroup.cpp) -------------------------------------------

    // Joins the open file index (nothing with onlyIfAbsent when it is in the group already).
    void AddFile(int fileIndex, FileProgressDialog* progress, bool notify, bool onlyIfAbsent);
    // Opens path through the store and joins it: its index, or -1 when it does not load. A
    // one-game file whose game has no name gives it the file name without extension.
    int OpenFile(const String8& path, FileProgressDialog* progress, bool notify);
    // Adds roots (taken) to file index, or to a new untitled file when index is -1 or not in the
    // group; answers the index used.
    int StoreGames(const std::vector<Node*>& roots, int fileIndex, FileProgressDialog* progress);
    // Stamps FI = index on each root and appends them to the file; nothing for an invalid index.
    void AddGames(const std::vector<Node*>& roots, int fileIndex);
    // A new game set up with param, stored with StoreGames; fileIndex becomes the file used.
    // Null when param is refused.
    Node* NewGame(const GoBoardParam& param, int& fileIndex);
    // Takes the file out of the group (the last row moves into its row); deletes it when no
    // other group shows it. False when it is not in the group.
    bool RemoveFile(int fileIndex);
    // Moves the games of file `from` of the group into the open file `to` and removes `from`.
    // Refused (false, nothing moved) when `from` is not in the group, `to` names no open file,
    // the two are one file, or a game cannot be copied.
    bool MoveGames(int from, int to);

    // --- Loading and saving (FileGroup.cpp) ---------------------------------------------------

    // Loads every file; files that fail are reported together and removed (and from indices,
    // when given). False while loading, when all are loaded already, or when none loaded.
    bool LoadFiles(FileProgressDialog* progress, std::vector<int>* indices = nullptr);
    // Drops the games of every file, except files that hold unsaved changes: those keep their
    // games and the answer is false. False also unless every file was loaded.
    bool UnloadFiles(FileProgressDialog* progress);
    // Reads one file again for this group.
    bool LoadFile(int fileIndex, FileProgressDialog* progress);
    // Enables or disables the file of row (loading it when enabled).
    void SetFileEnabled(int row, bool flag, FileProgressDialog* progress);
    // Saves one file: into its companion when compressed or in the resource folder.
    bool SaveFile(int fileIndex, FileProgressDialog* progress);
    // Saves every file; true when all were saved (a file whose load was stopped is not saved
    // and counts as a failure).
    bool SaveAll(FileProgressDialog* progress);
    // The text of a column of the file list for row; empty outside the rows.
    void ColumnText(int row, int column, String8& out) const;

    // --- Locations (FileGroupLocation.cpp) ----------------------------------------------------

    // out = "file:" row " game:" game " node:" path (1-based rows and games); empty when the
    // node's game is not one of the group's files' games.
    void MakeLocation(Node* node, String8& out) const;
    // The node a location text names; null for any mismatch.
    Node* GoToLocation(const String8& text) const;

    // --- Settings (FileGroupSettings.cpp) -----------------------------------------------------

    // One "file" element per file in row order, skipping failed and untitled files.
    void WriteSettings(XMLFileWriter& writer) const;
    // Joins the file of one "file" element (the reader's current element), not loaded yet.
    void ReadSettings(XMLReader& reader);

  private:
    // The step shared by every way of joining a file.
    void Join(int fileIndex, FileProgressDialog* progress, bool notify);
    FileInfo* FileOfRow(int row) const;
    // Reports files that failed to load, one alert naming at most kMaxPathsReported paths.
    void ReportFailedLoads(const std::vector<int>& failed) const;

    FileStore* m_store;                     // the store of all open files
    FileInfoObserver* m_observer = nullptr; // the tab's game group; null until it exists
    FileArray m_files;                      // the group's files in display order
    bool m_loading = false;                 // LoadFiles is running
    bool m_allLoaded = false;               // every file was loaded (or failed)
};
