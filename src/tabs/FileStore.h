// FileStore: every game file the library has open, one FileInfo per slot. The slot number is the
// file index, which every game root of the file carries as FI; the notification helpers below
// find a game's file through it and call exactly the observers of that file.
//
// Slots: 128 at first. A new file takes the next slot; only when all slots are in use is the
// lowest emptied slot reused, and when there is none the slot array doubles. File paths are
// compared in their canonical form, exactly: on Linux "a.sgf" and "A.sgf" are two files.
//
// One store exists at a time. Constructing it makes it the global store and installs its hooks:
// the game-change bracket's notices (GameChangeScope) and the game tree's file questions
// (GameFileHooks); destroying it removes them and deletes every remaining file. Main thread only.
#pragma once

#include <vector>

#include "foundation/String8.h"

class FileInfo;
class FileInfoObserver;
class FileProgressDialog;
class Node;

class FileStore {
  public:
    static constexpr int kInitialCapacity = 128;

    FileStore();
    ~FileStore();
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    // The global store; null when none exists.
    static FileStore* Get();

    // --- Files --------------------------------------------------------------------------------

    // Creates a record for path (no search for an existing one); answers its new index.
    int AddFile(const String8& path, bool ownsGames);
    // Index of the first open file whose canonical path equals path's; -1 when none.
    int FindFile(const String8& path) const;
    // With search, an open file of the same path (found true); else, or when none, a new record
    // owning its games (found false).
    int FindOrAddFile(const String8& path, bool search, bool& found);
    // The record of index; null for an index that names no open file.
    FileInfo* GetFile(int index) const;
    bool IsValidIndex(int index) const { return GetFile(index) != nullptr; }
    // Finds or adds path and loads it: its index (found tells whether it was open already), or
    // -1 when it does not load; a record the call created is then deleted again, and
    // LastOpenFailure keeps why when the reader knew (FileInfo::loadFailure).
    int OpenFile(const String8& path, FileProgressDialog* progress, bool& found);
    const String8& LastOpenFailure() const { return m_lastOpenFailure; }
    // Loads the file of index unless it is loaded already (disabled files are not read);
    // answers !loadFailed. False for an invalid index.
    bool LoadFile(int index, FileProgressDialog* progress, bool notify);
    // Sends observer, and then every other observer of the file, FileClosing, drops the games
    // and reads the file again.
    bool Reload(int index, FileInfoObserver* observer, FileProgressDialog* progress);
    // Hands the games of index to a caller: the file's own list when observer is its only
    // observer (the file keeps none), else deep copies. out is emptied first.
    void TakeGames(int index, FileInfoObserver* observer, std::vector<Node*>& out);
    // Deletes the record of index (and its games when it owns them) and empties its slot.
    void DeleteFile(int index);

    // --- Pending change after a command -------------------------------------------------------

    // Records root as changed; a second, different root turns it into the all-games mark.
    void SetPendingNode(Node* root);
    // True with root null (mark cleared) for the all-games mark; true with the pending root
    // (then cleared); false when nothing is pending.
    bool TakePendingNode(Node*& root);
    void ClearPending();

    int Capacity() const { return m_capacity; }
    // Slots in use, emptied slots below the highest used one included.
    int Count() const { return m_count; }

  private:
    int m_capacity = kInitialCapacity;  // slots of m_files
    int m_count = 0;                    // slots in use, including emptied ones below the top
    std::vector<FileInfo*> m_files;     // the slots (size m_capacity); null once deleted
    String8 m_lastOpenFailure;          // see LastOpenFailure
    Node* m_pendingNode = nullptr;      // changed root waiting for the after-command notice
    bool m_allGamesChanged = false;     // every game must be refreshed after the command
};

// The file index of node's game: the root's FI when it names an open file; else -1.
int FileIndexOfNode(const Node* node);

// Notices about a game: each finds the file of node and calls the slot on every observer of
// the file, in ring order; nothing for null or a game without an open file. The will-change and
// did-change notices go through NotifyGameWillChange and NotifyGameDidChange of the game-change
// bracket, whose hooks the store installs.
void NotifyNodeChanged(Node* node);
void NotifyTreeChanged(Node* node);
void NotifyGameInfoChanged(Node* node);
void NotifyGameResort(Node* node);
void NotifyNodeNotice1(Node* node, bool flag);
void NotifyNodeNotice2(bool flag, Node* node);
void NotifyNodeNotice3(Node* node, bool flag);
// Sends AllGamesChanged once to every observer of any open file, in file-index order.
void NotifyAllGamesChanged();
