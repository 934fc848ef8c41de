// SettingsStore: the persistent key-value store behind the settings operations of the system
// hooks on Linux. One JSON object per user in a file a person can read and edit; each key holds
// an integer or a text. The file is replaced atomically on every save (temporary file in the
// same folder, fsync, rename, fsync of the folder), so a crash while saving leaves the previous
// file intact. A file that cannot be parsed is moved aside (never overwritten) and reported.
// A file that parses once its stray bytes and overlarge numbers are mended (SettingsText.h) is
// kept: only the values that cannot be read are reset, and one problem names them.
//
// Several programs may share the file. Each write takes the lock of the file (a file of its own
// beside it, settings.json.lock) and, when another program replaced the file since this store
// last read or wrote it, first takes that program's values for every key not changed here: a
// save never drops what another program saved for other keys. UpdateText merges one key's text
// under the same lock.
//
// A read takes a file's bytes only when the file did not change while it was read, and judges
// it unreadable only when it did not change since: a file replaced or written meanwhile is read
// again. Replaced as this store replaces it, a file is never seen half written.
//
// The desktop program has the file written on a thread of the store's own (WriteInBackground),
// so that a save at every page turn never waits for the disk on the main thread.
//
// Known limits: texts are stored as JSON strings; bytes that are not valid UTF-8 are saved as
// U+FFFD replacement characters. A file another program writes in place and leaves half written
// (not changing) while it is read cannot be told from a damaged one: it is kept aside.
#pragma once

#include "foundation/String8.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

class SettingsStore {
  public:
    // Name of the settings file inside the settings folder.
    static constexpr const char* kFileName = "settings.json";

    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Binds the store to path and reads it. A missing or blank file gives an empty store (true).
    // A file that is not a JSON object, or that nests arrays and objects deeper than
    // inputlimits::kMaxSettingsDepth, is renamed to path + ".broken-<seconds>" (with "-2",
    // "-3"... when that name is taken: an earlier file kept aside is never replaced), the store
    // starts empty and false is returned; Problem() then says what happened. When the file
    // cannot be read or moved aside at all, saving is refused so that it is never overwritten.
    // A file that loads but holds values no setting can take answers true with Problem()
    // naming them, in one text: a number no int setting can take (kept; its default is used), a
    // number beyond a double (removed), an array, object or null (kept; the default is used),
    // and texts whose stray bytes became U+FFFD (kept, repaired).
    bool Load(const std::string& path);
    // Writes the store to its path atomically when anything changed since the last load or
    // save; creates the folder when missing. False (store kept in memory) when writing fails.
    // While writing in the background, the text is taken at once and handed to the writer;
    // the answer is then true unless the store has no file or may not write it.
    bool Save();
    // From now on Save hands the text to a thread of the store's own, which writes the file:
    // the caller does not wait for the disk. Saves made while a write runs are written once,
    // the newest. Main thread.
    void WriteInBackground();
    // Waits for the writes handed over, then writes on the caller's thread again; a write that
    // failed leaves the store dirty (see TakeBackgroundResult). Also done when the store goes.
    void WriteInForeground();
    bool WritesInBackground() const;
    // The outcome of the background writes that ended since the last call: nothing when none
    // ended, an empty text when the last one succeeded, else its problem. A failed write makes
    // the store dirty again (its text is written by the next save) and sets Problem().
    std::optional<std::string> TakeBackgroundResult();
    // Called on the writer's thread after each background write (empty: nobody is told).
    void SetBackgroundWriteHandler(std::function<void()> handler);
    // Reads the file again after another program changed it (nothing when the file is still
    // the one this store last read or wrote). A readable file replaces what the store holds
    // (unsaved changes are saved first, so they win); one that cannot be parsed is moved aside
    // as Load does, the store keeps what it held and will write it back at the next save;
    // false then, with Problem() saying why. A file gone (moved aside by another program that
    // could not read it) also leaves the store as it is, to be written back. Until that write,
    // a later file of another program is merged key by key: its values are taken, and the
    // keys it lacks keep the store's values (nothing the store held is lost).
    bool Reload();
    // A reload could not take another program's file (damaged or gone): the store holds what
    // it held, not yet written back.
    bool HoldsUnread() const { return m_keepHeld; }
    // Whether the file on disk is the one this store last read or wrote: same inode, size and
    // modification time (a missing file when it knew none). True at once, without looking,
    // while a background write is handed over or under way: its file is the store's own.
    bool IsOwnFile() const;
    // True when a set or remove has not been saved yet.
    bool IsDirty() const { return m_dirty; }

    // The integer under key: a number within the int32 range (a fraction truncated), a text
    // read as a leading decimal integer (0 without digits), a boolean as 0 or 1; def when the
    // key is absent, its number is not finite or outside the int32 range, or its value is an
    // array, an object or null.
    int32_t GetInt(const char* key, int32_t def) const;
    void SetInt(const char* key, int32_t value);
    // The text under key (an integer gives its decimal text); a copy of def when absent or
    // when the value is neither a text nor an integer.
    void GetText(const char* key, String8& out, const String8& def) const;
    // Stores the Length() bytes of value, TAB, LF and NUL-free UTF-8 alike.
    void SetText(const char* key, const String8& value);
    void Remove(const char* key);
    bool Contains(const char* key) const;
    // Sets key to the text update makes of the text stored for it (empty when absent) and
    // writes the file at once, waiting for any background write first. Under the file's lock,
    // a file another program replaced is read again before update runs, so stored is that
    // program's latest text and the two never drop each other's part. False when the file
    // could not be written: the new text is kept in the store, dirty, and Problem() says why.
    bool UpdateText(const char* key,
                    const std::function<void(const String8& stored, String8& value)>& update);

    // Path bound by Load (empty before).
    const std::string& Path() const { return m_path; }
    // What went wrong in the last Load or Save, empty when nothing did.
    const std::string& Problem() const { return m_problem; }

    // Test seam: called after the new bytes are written to the temporary file, before it is
    // synced and renamed over the settings file.
    void SetBeforeCommitHook(std::function<void()> hook) { m_beforeCommit = std::move(hook); }

  private:
    struct Data;
    bool WriteFile(const std::string& text, std::string& problem);
    // The file's bytes for what the store holds now.
    std::string FileText() const;
    // Save's writing on the caller's thread.
    bool SaveNow();
    // Waits until no write handed to the writer is queued or running.
    void WaitForWriter();
    struct Writer;
    class FileLock;
    // Load; stamps the file whose bytes were read.
    bool LoadFile(const std::string& path);
    // Remembers the file on disk as this store's own.
    void StampFile();
    // Writes the store, the file's lock held: the values another program saved since this
    // store last read or wrote the file are taken first (TakeOthersChanges).
    bool SaveLocked();
    // When the file is not the one m_stamp names, or force: reads it and puts into data its
    // value for every key not in changed, keeping data's for those; m_stamp then names the
    // file read. A file that cannot be parsed is moved aside. True when data changed. Called
    // with the file's lock held (and, from the writer, its file mutex).
    // With keepHeld, a key data holds that the file lacks keeps data's value too.
    bool TakeOthersChanges(Data& data, const std::set<std::string>& changed, bool force,
                           bool keepHeld);
    // Takes into the store what the background writer merged from other programs' files, and
    // marks the keys of writes that failed as changed again. Main thread.
    void TakeWriterMerges();

    std::unique_ptr<Data> m_data;          // the JSON object; never null
    std::string m_path;                    // settings file; empty until Load
    std::string m_problem;                 // last load or save problem; empty when none
    bool m_dirty;                          // changes not yet saved
    std::set<std::string> m_changed;       // keys set or removed since the store's values
                                           // were last written or read whole: where another
                                           // program's file differs, these keep this store's
    uint64_t m_mergesSeen = 0;             // the writer's merges taken into the store
    bool m_keepHeld = false;               // a reload could not read another program's file
                                           // (damaged or gone): until the store's values are
                                           // written, a key another program's file lacks is
                                           // taken as lost there, not removed, and kept
    bool m_blocked;                        // the file exists but could not be read or moved
                                           // aside: saving would destroy it, so it is refused
    std::function<void()> m_beforeCommit;  // test seam; empty in normal use
    struct Stamp {
        bool exists = false;
        uint64_t inode = 0;
        int64_t size = 0;
        int64_t mtimeNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    // Reads of a file that changes while it is read, before its last bytes are taken as read.
    static constexpr int kReadAttempts = 50;
    // The file at path now: inode, size and modification time (exists false when missing).
    static Stamp StampOf(const std::string& path);
    Stamp m_stamp;                         // the file as last read or written; the writer
                                           // sets it, under its file lock
    std::unique_ptr<Writer> m_writer;      // the background writer; null while saves write
                                           // on the caller's thread
};
