// FolianDocument: one open book, read from its file by the file's kind: book source text
// (".folian"), a zipped book package (".folianz") or a game record file (".sgf", ".ugf",
// ".ngf", made into a book of its games sorted by game name). It restores the reader's notes
// of the book from the settings, merges a notes export into the open book it belongs to,
// follows changes other programs make to its file, and saves the book as book source text.
//
// A file that yields no book opens nothing: Open answers null with the reason. A game file
// read with damage opens what could be read, with one message naming it and the reader's
// notes (again when a change on disk is read with damage). A change on
// disk is read into a new book that replaces the shown one only when it reads; a failed read,
// a file renamed away or deleted keeps the book shown. The document's own saves are known by
// the file's inode, size and modification time and cause no reload. Main thread only; books
// read ahead are read on a thread of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Language.h"
#include "shell/BookPackage.h"

class FlowBook;
class FolianPackage;
class MainLoop;
class SettingsFileWatcher;
class String8;

class FolianDocument {
  public:
    // The kinds of file a book is read from; only kFolian is ever written.
    enum class Type { kFolian, kPackage, kZipped, kGoGame };
    // The kind of path by its extension (any letter case); false for any other file.
    static bool TypeOfPath(const std::string& path, Type& type);

    // What a change of the file on disk did.
    enum class DiskChange {
        kNone,      // the file is as last read or saved (or it is not followed)
        kReloaded,  // another program changed it: the new book is shown
        kKept,      // the file is gone or renamed away, or no longer reads: the book stays
    };

    // The document of the file at path; null with why set when no book can be read from it.
    // A notes export whose book is open gives its notes to that book (refreshed) and is
    // shown as a book of its own too.
    static std::unique_ptr<FolianDocument> Open(const std::string& path, std::string& why);
    // Starts reading the book source files (".folian") and the archives of the packages
    // (".folianz") among paths on a thread of its own, while the program starts up: Open
    // takes a book read ahead when its file is the same version, instead of reading it then,
    // and gives it the reader's notes as before. The
    // thread takes slots of the node pools for games given as SGF in a book: until
    // WaitForReadAhead, the main thread opens no document and makes no game.
    static void ReadAhead(const std::vector<std::string>& paths);
    // Starts reading the archives of the packages (".folianz") among paths on a thread of
    // their own, while the program runs: their pictures may take seconds to decode. Open takes
    // an archive read ahead as ReadAhead's books and makes its book on the main thread. read
    // runs on the main thread once every archive is read (also when there is none), unless
    // another reading ahead started or the reading was dropped before. An archive whose file
    // changed while it was read (touched, or another renamed over it) is read again on a
    // thread before read runs, up to three reads in all: only a file that keeps changing is
    // read by Open.
    static void ReadPackagesAhead(const std::vector<std::string>& paths,
                                  std::function<void()> read);
    // Waits for the reading ahead to end; the books stay for Open.
    static void WaitForReadAhead();
    // Waits for the reading ahead to end and drops the books Open did not take.
    static void DropReadAhead();
    // Books read from their files on the main thread since the program started (by Open, a
    // reload or a revert); those read ahead are not counted (tests).
    static int BooksReadOnMainThread();
    ~FolianDocument();
    FolianDocument(const FolianDocument&) = delete;
    FolianDocument& operator=(const FolianDocument&) = delete;

    // The first open document showing the book of that id and keeping its notes under it (not
    // under its file); null when none.
    static FolianDocument* MatchingId(const String8& bookId);
    // The open document whose book keeps its notes under the file at path; null when none.
    static FolianDocument* MatchingFile(const String8& path);
    // After the settings were read again from another program's write, or (unread) could not
    // be: each open book whose stored notes cannot be trusted writes all its notes again, at
    // the latest when it closes (DoubtStoredNotes).
    static void SettingsReloaded(bool unread);

    const std::string& Path() const { return m_path; }
    Type FileType() const { return m_type; }
    FlowBook& Book() const { return *m_book; }
    // The book's id.
    String8 BookId() const;
    // The picture of a package of that bare file name; null when it has none.
    PackageImage ImageNamed(const std::string& name) const;
    // Whether the book was changed since it was read or saved. A book made from games starts
    // unchanged: showing or paging it asks for no save.
    bool IsEdited() const { return m_edited; }

    LanguageSet Languages() const { return m_languages; }
    // Shows the book in languages (the view is rebuilt).
    void ShowInLanguages(LanguageSet languages);
    // Merges the notes of a notes book into the book (they are copied; notes stays the
    // caller's), has the window store them (Hooks::notesMerged) and rebuilds the view.
    void AddNotes(const FlowBook& notes);

    // Whether Save may write: only book source files are written back.
    bool CanSave() const { return m_type == Type::kFolian; }
    // Writes the book as book source text to its file; false when that failed.
    bool Save();
    // Writes it to path (with ".folian" added when path does not end in it), which becomes
    // the document's book source file; false (nothing changed) when that failed.
    bool SaveAs(const std::string& path);

    // What the window is told. beforeSwap runs before a reloaded book replaces the shown one
    // (the window stores an open note edit and the page); refresh runs after the book or its
    // languages changed (the window rebuilds its view at the page it kept); notesMerged runs
    // after a notes export's notes were merged into the book (the window stores them).
    struct Hooks {
        std::function<void()> beforeSwap;
        std::function<void()> refresh;
        std::function<void()> notesMerged;
    };
    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // Whether the document's window is the key window: a change of the book languages option
    // shows only that document in the new languages; the display options of books (inline
    // diagrams, format errors, comments) rebuild every document.
    void SetActive(bool active) { m_active = active; }
    bool IsActive() const { return m_active; }

    // Follows changes of the file on loop's clock (book source and game files only).
    void WatchFile(MainLoop& loop);
    // Looks at the file after other programs may have changed it; why is set when the file
    // changed but did not read.
    DiskChange CheckFileOnDisk(std::string& why);
    // Reads the file again now, as a change on disk is read (notes and languages kept); false
    // with why, the book kept, when it does not read.
    bool Revert(std::string& why);

  private:
    // Identifies a version of the file: a rewrite or a rename onto the path changes it.
    struct FileStamp {
        uint64_t inode = 0;
        int64_t size = -1;
        int64_t modified = 0;  // nanoseconds
        bool operator==(const FileStamp&) const = default;
    };
    static bool StampOf(const std::string& path, FileStamp& stamp);
    class ReadingAhead;
    static std::unique_ptr<ReadingAhead>& CurrentReadingAhead();  // null when none
    // The book of path read ahead, when that was of the version stamp: true with book, or
    // with the package whose archive was read (both null with why when it did not read).
    static bool TakeReadAhead(const std::string& path, const FileStamp& stamp,
                              std::unique_ptr<FlowBook>& book,
                              std::unique_ptr<FolianPackage>& package, std::string& why);
    // The book of the source file at path; null with why set.
    static std::unique_ptr<FlowBook> ReadSource(const std::string& path, std::string& why);

    FolianDocument(std::string path, Type type);
    // Reads the file into a new book (with images into images); null with why set (also when
    // memory runs out). notes receives what the reader of a game file found wrong in what it
    // read.
    std::unique_ptr<FlowBook> ReadBook(std::map<std::string, PackageImage>& images,
                                       std::string& why, std::vector<String8>& notes) const;
    // ReadBook's reading by the file's type.
    std::unique_ptr<FlowBook> ReadBookOfType(std::map<std::string, PackageImage>& images,
                                             std::string& why, std::vector<String8>& notes) const;
    // Reads the file into a new book that replaces the shown one; false with why (the book
    // kept) when it does not read.
    bool ReadAgain(std::string& why);
    void Refresh();
    void OptionChanged(int index);
    class FolianDocumentOptionsObserver;

    std::string m_path;
    Type m_type;
    std::unique_ptr<FlowBook> m_book;              // never null once opened
    std::map<std::string, PackageImage> m_images;  // a package's pictures by file name
    LanguageSet m_languages;
    bool m_edited = false;
    bool m_active = false;
    FileStamp m_stamp;                             // the file as last read or saved
    Hooks m_hooks;
    MainLoop* m_loop = nullptr;                    // the clock files are followed on
    std::unique_ptr<SettingsFileWatcher> m_watcher;
    std::unique_ptr<FolianDocumentOptionsObserver> m_options;       // in the options observer chain
};
