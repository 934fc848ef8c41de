// FileInfo: one open game file of the file store: its path, its game roots in file order, its
// format and state flags and the ring of observers (the game groups that show it).
//
// Loading (FileInfoLoad.cpp) reads the whole file with the reader its kind needs: a game-library
// database index, or the game-record readers for SGF, collections (".kvc"), compressed files and
// the older formats. Saving (FileInfoSave.cpp) writes the file whole, or only its changed games
// into the companion file (".user") when the file is compressed, lies in the resource folder or
// is a game-library database (whose index and moves files are never written).
//
// A save never damages the file: the stream writes a temporary file and puts it in place only
// when every byte was written, so a failed save leaves the old bytes as they were. Every failed
// save is reported by an alert (de-duplicated), with or without a progress object.
//
// Companion files hold changed games whole, each with its 1-based place in the file as it lies
// on disk (the root property LIBPOS): the file itself is never written, so the place stays true
// however the games were deleted or sorted since it was read. The places of the games deleted
// follow in one record of their own, a game without a place (the root property LIBGONE, one
// value a place), which readers that do not know it drop. A first record names the file the
// companion was saved for and a last one shows it whole (CompanionFile.h). Loading puts each
// companion game in place of the game at that place and leaves out the games deleted, so the
// user's changes come back at the next start. A companion game without a place inside the file
// is dropped (so is one whose own LIBPOS the reader merged with the place), and so is a deleted
// place outside the file; a record that would leave no game is not applied. A companion saved
// for another file or for this one before it changed, or cut short or damaged, is not applied
// at all: a message names it, the file opens as it is on disk, and the companion is moved to a
// free name beside it. One written before companions named their file is applied as before,
// unless its reading ends inside a game or a value. A game added to such a file has no place
// there: a save to the companion says so and fails rather than lose it in silence. A save into
// the file itself leaves no companion under the file's companion name: the one whose changes
// the games hold is removed, any other moved aside.
//
// No save writes over the index or the moves file of a game-library database that is open,
// under whatever name the target reaches it (a link, "./", "..", a hard link). Save As takes
// neither the companion of an open file (a database, a compressed file, a file of the resource
// folder) nor any name read as a database (ending in ".index.kvd"), whose save would go beside the name
// instead of to it. Main thread only.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "foundation/String8.h"
#include "tabs/CompanionFile.h"

class FileInfoObserver;
class GameFile;
class FileProgressDialog;
class Node;

class FileInfo {
  public:
    // The root property of a companion game that names its position in the file (1-based).
    static constexpr const char* kCompanionPositionIdent = "LIBPOS";
    // The root property of the companion's record of deleted games: their places in the file.
    static constexpr const char* kCompanionGoneIdent = "LIBGONE";

    // A record for path (empty: an untitled file, which counts as loaded).
    FileInfo(const String8& path, bool ownsGames);
    // Deletes the game trees when ownsGames.
    ~FileInfo();
    FileInfo(const FileInfo&) = delete;
    FileInfo& operator=(const FileInfo&) = delete;

    // --- State (FileInfo.cpp) -----------------------------------------------------------------

    // Stores flag and, when it changed, sends ModifiedChanged to every observer.
    void SetModified(bool flag);
    // Stores enabled without notification.
    void SetEnabled(bool flag) { enabled = flag; }
    // Stores enabled and, when it changed, sends EnabledChanged to every observer.
    void SetEnabledNotify(bool flag, FileProgressDialog* progress);
    // Appends observer unless it is in the ring; when loaded, sends it FileLoaded.
    void AddObserver(FileInfoObserver* observer, FileProgressDialog* progress);
    // Takes observer out of the ring; false when it was not there.
    bool RemoveObserver(FileInfoObserver* observer);
    bool HasObserver(const FileInfoObserver* observer) const;
    // Appends to out every observer of the ring except `except`, each once.
    void OtherObservers(const FileInfoObserver* except, std::vector<FileInfoObserver*>& out) const;
    // Appends roots to the games (taking them), marks the file modified and sends GameAdded
    // for each new root, observer by observer.
    void AddGames(const std::vector<Node*>& roots);
    // Removes roots from the games and deletes their trees: below 12 roots every observer gets
    // GameRemoved per root, from 12 on one GamesRemoved; then the file is marked modified.
    void RemoveGames(const std::vector<Node*>& roots);
    // Deletes the games (when owned), empties the list, clears modified and the load and save
    // flags (loaded, loadFailed, loadCancelled, saveFailed), without notification.
    void ClearGames();
    // The text of the path after its last '/'.
    void GetFileName(String8& out) const;
    // fileFormat when not 0; else the first game's FF when not 0; else option FileFormat + 2
    // when that option is not 0; else 0.
    int EffectiveFileFormat() const;
    int GameCount() const { return int(games.size()); }
    // Whether the root of node's tree is one of the games.
    bool HoldsGame(Node* node) const;

    // --- Loading (FileInfoLoad.cpp) -----------------------------------------------------------

    // Reads the file into games (see the .cpp). notify sends FileLoaded to every observer that
    // is not busy; rearmWarnings re-arms the reader's once-per-load warnings; index, when it
    // names this file's slot, is stamped as FI on every root. False with loadFailed set when
    // the file cannot be read or holds no game; a file that is no game file (NotAGameFile) is
    // not read, and a file other than a database without games says why in loadFailure, so
    // that nothing is ever saved over binary data read as games.
    bool Load(FileProgressDialog* progress, bool notify, bool rearmWarnings, int index);
    // Reads one game at offset (of the moves file for a database): for a database into root,
    // which it answers; for another file the root of a new tree the caller owns. Games of a file
    // in the resource folder are marked loaded-from-file. Null when the file cannot be read.
    Node* ReadGame(int offset, Node* root, bool preview);
    // For reading many games of the file: the moves file of a database, else the file itself,
    // opened once; null when it cannot be opened.
    std::unique_ptr<GameFile> OpenGameSource() const;
    // Reads one game at offset of an open source, with ReadGame's reader choice.
    Node* ReadGameFrom(GameFile& source, int offset, Node* root, bool preview) const;
    // Whether path is a game-library database index: a file whose name ends in ".index.kvd"
    // (letter case significant), whatever its folders are called.
    static bool IsDatabasePath(const String8& path);
    // Whether the file's changes go into its companion: it is compressed, lies in the resource
    // folder or is a game-library database.
    bool SavesToCompanion() const;
    // The 1-based place of root in the file as it lies on disk (what its companion names it by);
    // 0 for a game added since, or when the file is not saved into its companion.
    int ReadPlace(const Node* root) const;
    // Whether the file at path reads whole with at least one game, read into a record of its
    // own that nobody observes: what a revert tries before it drops the games it replaces.
    static bool ReadsWhole(const String8& path);
    // Why the file at path is no game file to read, as every opener judges it before reading
    // (TextProbe): it cannot be opened, it is empty, or it holds binary data; empty when it may
    // be read. A database index is binary by its nature and is read as such.
    static String8 NotAGameFile(const String8& path);
    // Why a game file was not opened when its reader read no game and said nothing.
    static constexpr const char* kNoGameText = "no game could be read from it";

    // --- Saving (FileInfoSave.cpp) ------------------------------------------------------------

    // Writes the file, or its companion with toCompanion (a database: always its companion).
    // False, with saveFailed set, an alert posted and the old target unchanged, when there are
    // no games, the target is a file of an open database or cannot be written in full, a
    // changed database game's moves cannot be read, or the target is a companion that is still
    // there and could not be read at the load. False with an alert also when the companion
    // was written but games added to the file could not be kept in it.
    bool Save(FileProgressDialog* progress, bool toCompanion);
    // Sets the path and saves to the file itself (a database's moves are read from its moves
    // file first). Refused, path unchanged and nothing written, when newPath is a file of an
    // open database, the companion of an open file or a name read as a database.
    bool SaveAs(const String8& newPath, FileProgressDialog* progress);
    // out = the path with the resource folder replaced by the documents folder (when the path
    // contains it, letter case significant), followed by ".user".
    void CompanionPath(String8& out) const;

    // --- Data ---------------------------------------------------------------------------------

    int index = -1;              // file index; -1 until the store assigns a slot
    String8 path;                // full path; empty for an untitled file
    String8 canonicalPath;       // path made absolute with links resolved; compared exactly
    int fileFormat = 0;          // FF to write; 0: each game keeps its own
    bool ownsGames = true;       // the file deletes its game trees when it drops them
    bool modified = false;       // unsaved changes
    bool enabled = true;         // takes part in its groups and may be loaded
    bool compact = false;        // written with compact move runs, AP on the first game only
    bool compressed = false;     // stored compressed ("Data002 " line, then zlib)
    bool inResources = false;    // lies in the resource folder: saved into its companion
    bool loaded = false;         // the games are in memory (true for an untitled file)
    bool loadFailed = false;     // the last load failed
    String8 loadProblem;         // why the last load failed, said to the user already; else empty
    std::vector<String8> readNotes;  // what the reader of the last load found wrong (damage,
                                     // parts left out), one note each; empty for a clean read
    String8 loadFailure;  // why the last load failed when the reader knows (a limit met, damaged
                          // data, not enough memory) and said nothing yet; else empty
    bool loadCancelled = false;  // the last load was stopped through the progress object
    bool saveFailed = false;     // the last save failed
    bool touched = false;        // scratch mark of bulk game deletion
    std::vector<FileInfoObserver*> observers;  // the ring, each observer once
    std::vector<Node*> games;                  // the game roots, in file order
    std::vector<Node*> spareGames;             // scratch roots of bulk deletion; empty between
    std::unique_ptr<String8> textBeforeGames;  // text before the first game; null when none

  private:
    // Deletes every root of list when the file owns its games.
    void DeleteRoots(const std::vector<Node*>& list);
    // Reads the companion file and puts each of its games in place of the game it was saved
    // from; games that match no position are dropped. Answers the places its record names as
    // deleted (unsorted, possibly outside the file). A companion not saved for the file as it
    // lies on disk, or not whole, is set aside instead (SetCompanionAside): nothing applied.
    // One that is there but cannot be read is left where it is, unapplied, with a message
    // (unreadCompanion).
    std::vector<int> MergeCompanion();
    // Moves companion to a free name beside it and posts stringId's message naming both (the
    // companion alone when it could not be moved: then unappliedCompanion is set).
    void SetCompanionAside(const String8& companion, int stringId);
    // After a save into the file itself: removes the companion whose changes the games hold
    // and sets any other one under the file's companion name aside.
    void RetireCompanion();
    // Leaves out the games at the 1-based places given (as read, before any deletion), unless
    // that would leave no game.
    void DropDeletedPlaces(const std::vector<int>& places);
    // The places on disk, ascending, of the games read that the file no longer holds.
    std::vector<int> DeletedPlaces() const;
    // Posts a failed-save alert and sets saveFailed; answers false.
    bool SaveFailed(int stringId, int kind, const String8& text);
    // Records the place of every game as the file lies on disk now (after a load, or a save to
    // the file itself); empties the record when the file is not saved into its companion.
    void RememberReadPlaces();
    // The message refusing a save to target, 0 when there is none: kStrAlertDatabaseFileKept
    // when target is the index or the moves file of a database open in the store (this file
    // included), reached by any name, or with companions the database's companion; with
    // companions, kStrAlertCompanionOfOpenFile for the companion of another open file saved
    // into its companion.
    int RefusedTarget(const String8& target, bool companions) const;

    // (root, 1-based place on disk) of the games read, sorted by root; empty unless the file is
    // saved into its companion. A deleted root may stay listed: a root added later at the same
    // address is taken out by AddGames.
    std::vector<std::pair<const Node*, int>> readPlaces;
    int placesOnDisk = 0;  // the games the file holds on disk; 0 unless saved into its companion
    FileFingerprint onDisk;        // the file as read or last written; unknown unless saved into
                                   // its companion: what the companion names
    FileFingerprint ownCompanion;  // the companion whose changes the games hold (applied at the
                                   // load or written since); unknown when there is none
    String8 ownCompanionPath;      // where that companion is (canonical)
    bool unappliedCompanion = false;  // a companion not applied could not be moved aside: a
                                      // save into the companion moves it first, or fails
    String8 unreadCompanion;       // why the companion that was there at the load could not be
                                   // read (too large, not a file, no permission); empty when it
                                   // was read or absent. While it is there, no save writes it
    bool probeOnly = false;        // a record of ReadsWhole: its load leaves the companion alone
};

// The canonical form of path that file paths are compared by: absolute, with "." and ".."
// and symbolic links resolved as far as the path exists; letter case kept.
String8 CanonicalFilePath(const String8& path);
