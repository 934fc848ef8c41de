#include "shell/FolianDocument.h"

#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "book/BookNotes.h"
#include "book/FlowBook.h"
#include "book/GameBookMaker.h"
#include "foundation/AlertQueue.h"
#include "foundation/FileStream.h"
#include "foundation/Hooks.h"
#include "foundation/List.h"
#include "foundation/MainQueue.h"
#include "foundation/MessageTexts.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "foundation/TextProbe.h"
#include "foundation/VisibleText.h"
#include "game/GameFile.h"
#include "game/GamesArray.h"
#include "platform/SettingsFileWatcher.h"
#include "shell/DocumentController.h"
#include "shell/FolianPackage.h"
#include "tree/Node.h"
#include "tree/NodePool.h"
#include "tree/PropertyIds.h"

namespace {

// How many readings ahead were started: each knows itself by its number.
uint64_t gReadingsAhead = 0;

// Books read from their files on the main thread (see FolianDocument::BooksReadOnMainThread).
int gBooksReadOnMainThread = 0;

// How often a package read ahead while the program runs is read, at most, when its file keeps
// changing while it is read: Open then reads it itself.
constexpr int kReadRounds = 3;

// The documents open now, in the order they were opened.
std::vector<FolianDocument*>& OpenDocuments() {
    static std::vector<FolianDocument*> documents;
    return documents;
}

std::string LowerExtension(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Why reader refuses the file, as every opener of a file of text judges it (TextProbe): binary
// data, which the book reader would make paragraphs of and the game-file reader games of noise,
// or a book source in UTF-16; null when it may be read.
const char* RefusalOf(const std::string& path, TextReader reader) {
    // A file that cannot be read is not refused here: the reader says why it cannot.
    return ProbeText(String8(path.c_str()), reader).Refusal();
}

// The games of a file being made into a book, deleted on every path out. A collection's trees
// fill many blocks of the node pools, which the book made of them does not use: when no other
// tree is open, the blocks go back to the system, and so does the heap memory the trees and the
// making of the book left free (some 20 MB of 25,000 games, which the laying out of the pages
// would not take up again).
struct GamesBeingMade {
    struct GiveMemoryBack {
        ~GiveMemoryBack() {
            ReleaseIdleNodePools();
            malloc_trim(0);
        }
    } giveBack;  // after the games are deleted
    GameBookMaker maker{CurrentLanguage(), 0, true};
};

// The book of the games of a game file, sorted by game name; null with why set. The games are
// made into chapters while they are read, so only a block of them is held at a time. notes
// receives the reader's notes on damage in what it read.
std::unique_ptr<FlowBook> ReadGamesBook(const std::string& path, std::string& why,
                                        std::vector<String8>& notes) {
    errno = 0;
    GameFile file(String8(path.c_str()), FileStream::kRead, true);
    if (!file.Stream().IsOpen()) {
        String8 failure;
        file.Stream().AppendFailureText(failure);  // a FIFO, a device, a folder, too large
        why = !failure.IsEmpty() ? failure.Text()
              : errno != 0       ? std::strerror(errno)
                                 : "it cannot be opened";
        return nullptr;
    }
    GamesBeingMade read;
    bool oldMarkup = false;
    String8 textBefore;
    if (!file.ReadGames([&read](Node* root) { read.maker.Take(root); }, oldMarkup, &textBefore) ||
        read.maker.Roots().empty()) {
        // A limit met before any game was whole (too many unknown properties) says which.
        String8 failure;
        file.AppendFailureText(failure);
        why = errno == EISDIR        ? std::strerror(errno)
              : !failure.IsEmpty()   ? failure.Text()
                                     : "no game could be read from it";
        return nullptr;
    }
    notes = file.Problems();
    // The array only orders the games by their roots; it does not own them.
    const std::vector<Node*>& taken = read.maker.Roots();
    GamesArray games(false);
    List roots;
    roots.AssignPointers(reinterpret_cast<void* const*>(taken.data()), int(taken.size()));
    games.AddGames(roots);
    List keys;
    keys.Append(prop::gameName);
    games.SetSortKeys(keys);
    games.SortIfNeeded();
    List sorted;
    games.RootList(sorted);
    std::vector<Node*> order;
    for (ListIterator it(sorted); it; ++it) order.push_back(ListOf<Node>::FromValue(*it));
    std::unique_ptr<FlowBook> book(read.maker.MakeBook(order));
    if (book == nullptr) why = "no book could be made of its games";
    return book;
}

// The book of a package whose archive was read (its pictures into images, the entries it
// skipped into notes, as "entry: reason"); null with why set.
std::unique_ptr<FlowBook> BookOfPackage(FolianPackage& package,
                                        std::map<std::string, PackageImage>& images,
                                        std::string& why, std::vector<String8>& notes) {
    std::unique_ptr<FlowBook> book = package.BookOfArchive();
    if (book == nullptr) {
        why = package.Failure();
    } else {
        for (const PackageNote& note : package.Notes()) {
            String8 line(note.entry.c_str());
            line << ": " << note.reason.c_str();
            notes.push_back(std::move(line));
        }
        images = package.Images();
        // The book judges the pictures it names by them (in name order, as the map).
        for (const auto& entry : images) book->packagePictures.push_back(entry.first);
    }
    return book;
}

// path as the program is given it to open: absolute, without "." or ".." parts.
std::string OpenedPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

}  // namespace

// Book sources and the archives of packages read on a thread of their own, one after another
// in the order given. Once the thread has ended, Open takes each at most once. A reading with a
// function to run once read (packages handed over while the program runs) reads again, on a
// thread, the files that changed while they were read, before it runs the function.
class FolianDocument::ReadingAhead {
  public:
    ReadingAhead(const std::vector<std::string>& paths, bool sources, uint64_t generation,
                 std::function<void()> read)
        : m_generation(generation), m_read(std::move(read)) {
        for (const std::string& path : paths) {
            Type type = Type::kFolian;
            if (!TypeOfPath(path, type) || type == Type::kGoGame) continue;
            if (type == Type::kFolian && !sources) continue;
            m_books.emplace_back();
            m_books.back().path = OpenedPath(path);
            m_books.back().package = type != Type::kFolian;
        }
        if (!m_books.empty()) m_thread = std::thread([this] { ReadAll(); });
        else PostRead();
    }
    ~ReadingAhead() { Wait(); }

    uint64_t Generation() const { return m_generation; }
    // The function to run on the main thread once every book is read; empty for none.
    const std::function<void()>& Read() const { return m_read; }
    ReadingAhead(const ReadingAhead&) = delete;
    ReadingAhead& operator=(const ReadingAhead&) = delete;

    // Waits until every book is read.
    void Wait() {
        if (m_thread.joinable()) m_thread.join();
    }

    // Starts a thread reading again the books not taken whose file changed since it was
    // stamped for their read, each read at most kReadRounds times; false when none is. Main
    // thread, once the thread before has read every book.
    bool ReadChangedAgain() {
        Wait();
        bool again = false;
        for (Book& ahead : m_books) {
            FileStamp now;
            const bool there = StampOf(ahead.path, now);
            const bool same = there ? now == ahead.stamp : ahead.stamp.size < 0;
            if (ahead.taken || same || ahead.reads >= kReadRounds) continue;
            ahead.due = again = true;
        }
        if (again) m_thread = std::thread([this] { ReadAll(); });
        return again;
    }

    // See TakeReadAhead; waits until every book is read.
    bool Take(const std::string& path, const FileStamp& stamp, std::unique_ptr<FlowBook>& book,
              std::unique_ptr<FolianPackage>& package, std::string& why) {
        // Only a file of those read ahead waits for them (the paths stay as they were made).
        const std::string opened = OpenedPath(path);
        const auto found = std::find_if(m_books.begin(), m_books.end(),
                                        [&opened](const Book& ahead) { return ahead.path == opened; });
        if (found == m_books.end()) return false;
        Wait();
        for (Book& ahead : m_books) {
            if (ahead.taken || ahead.path != opened) continue;
            ahead.taken = true;
            // Changed since, or not there then: it is read again.
            if (!(ahead.stamp == stamp)) return false;
            book = std::move(ahead.book);
            package = std::move(ahead.archive);
            why = std::move(ahead.why);
            return true;
        }
        return false;
    }

  private:
    struct Book {
        std::string path;                // as OpenedPath gives it
        FileStamp stamp;                 // the version read; size -1 when there was none
        std::unique_ptr<FlowBook> book;  // a source's; null with why when it did not read
        std::unique_ptr<FolianPackage> archive;  // a package's, its archive read; its book
                                                 // is made on the main thread
        std::string why;                 // set when neither book nor archive is there
        bool package = false;            // a package, not a book source
        bool taken = false;              // Open had it
        bool due = true;                 // to be read by the next thread
        int reads = 0;                   // reads begun
    };

    // Reads the books due.
    void ReadAll() {
        for (Book& ahead : m_books) {
            if (!std::exchange(ahead.due, false)) continue;
            ++ahead.reads;
            ahead.stamp = FileStamp{};
            ahead.book.reset();
            ahead.archive.reset();
            ahead.why.clear();
            // Stamped before reading: a change made meanwhile is read again, before or by Open.
            if (!StampOf(ahead.path, ahead.stamp)) continue;
            // Memory that runs out here is said when the book is opened, as the reason.
            try {
                if (!ahead.package) {
                    ahead.book = ReadSource(ahead.path, ahead.why);
                    continue;
                }
                auto archive = std::make_unique<FolianPackage>();
                if (archive->ReadArchiveAt(ahead.path)) ahead.archive = std::move(archive);
                else ahead.why = archive->Failure();
            } catch (const std::bad_alloc&) {
                ahead.book.reset();
                ahead.archive.reset();
                ahead.why = Translate(kStrNotEnoughMemory).Text();
            }
        }
        PostRead();
    }

    // Runs m_read on the main thread, unless this reading was dropped or replaced meanwhile or
    // reads a changed file again first (then the next thread posts it).
    void PostRead() {
        if (!m_read) return;
        MainQueue::Post([generation = m_generation] {
            ReadingAhead* ahead = CurrentReadingAhead().get();
            if (ahead == nullptr || ahead->Generation() != generation) return;
            if (ahead->ReadChangedAgain()) return;
            const std::function<void()> read = ahead->Read();  // it may drop the reading
            read();
        });
    }

    const uint64_t m_generation;         // which ReadAhead made it
    const std::function<void()> m_read;  // see Read
    std::vector<Book> m_books;  // the thread's while one runs, else the main thread's
    std::thread m_thread;       // last: it starts once the rest is made
};

std::unique_ptr<FolianDocument::ReadingAhead>& FolianDocument::CurrentReadingAhead() {
    static std::unique_ptr<ReadingAhead> current;
    return current;
}

class FolianDocument::FolianDocumentOptionsObserver : public OptionsObserver {
  public:
    explicit FolianDocumentOptionsObserver(FolianDocument& document) : m_document(document) {}
    void OptionChanged(int index) override { m_document.OptionChanged(index); }

  private:
    FolianDocument& m_document;
};

bool FolianDocument::TypeOfPath(const std::string& path, Type& type) {
    const std::string extension = LowerExtension(path);
    if (extension == "folian") type = Type::kFolian;
    else if (extension == "folianz") type = Type::kZipped;
    else if (extension == "sgf" || extension == "ugf" || extension == "ngf") type = Type::kGoGame;
    else return false;
    return true;
}

bool FolianDocument::StampOf(const std::string& path, FileStamp& stamp) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    stamp.inode = uint64_t(info.st_ino);
    stamp.size = int64_t(info.st_size);
    stamp.modified = int64_t(info.st_mtim.tv_sec) * 1000000000 + int64_t(info.st_mtim.tv_nsec);
    return true;
}

FolianDocument::FolianDocument(std::string path, Type type)
    : m_path(std::move(path)), m_type(type), m_options(std::make_unique<FolianDocumentOptionsObserver>(*this)) {
    m_languages.Parse(Options::GetText(kOptBookLanguages));
}

void FolianDocument::OptionChanged(int index) {
    if (index >= kOptShowInlineDiagrams && index <= kOptShowBookComments) {
        Refresh();
    } else if (index == kOptBookLanguages && m_active) {
        LanguageSet languages;
        languages.Parse(Options::GetText(kOptBookLanguages));
        ShowInLanguages(languages);
    }
}

FolianDocument::~FolianDocument() {
    std::vector<FolianDocument*>& open = OpenDocuments();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    // Note changes that wait for the book's later chapters are made while the document is
    // whole; those chapters are not made to the end.
    if (m_book != nullptr) {
        m_book->StopBlocksAhead();
        (void)m_book->RunWorkWaitingForChapters();
    }
    // Notes whose stored value another program damaged since they were last written are
    // written again before the book goes, whether or not they changed.
    if (m_book != nullptr && m_book->notesInDoubt && StoreNotes(*m_book) == NotesStoreResult::kStored)
        gSystemHooks->SyncSettings();
}

void FolianDocument::SettingsReloaded(bool unread) {
    for (FolianDocument* document : OpenDocuments()) (void)DoubtStoredNotes(*document->m_book, unread);
}

std::unique_ptr<FolianDocument> FolianDocument::Open(const std::string& path, std::string& why) {
    Type type = Type::kFolian;
    if (!TypeOfPath(path, type)) {
        why = "it is not a book or a game file";
        return nullptr;
    }
    std::unique_ptr<FolianDocument> document(new FolianDocument(path, type));
    // Stamped before reading: a change made while it reads is read again later.
    if (!StampOf(path, document->m_stamp)) {
        struct stat info {};
        why = stat(path.c_str(), &info) != 0 ? std::strerror(errno)
              : S_ISDIR(info.st_mode)        ? std::strerror(EISDIR)
                                             : "it is not a plain file";
        return nullptr;
    }
    std::vector<String8> notes;
    std::unique_ptr<FolianPackage> package;
    if (!TakeReadAhead(path, document->m_stamp, document->m_book, package, why)) {
        document->m_book = document->ReadBook(document->m_images, why, notes);
    } else if (package != nullptr) {
        document->m_book = BookOfPackage(*package, document->m_images, why, notes);
    }
    if (document->m_book == nullptr) return nullptr;
    // What could be read opens; the damage the reader found is said once.
    DocumentController::ReportNotes(path, notes);
    FlowBook& book = *document->m_book;
    if (type == Type::kFolian && book.notesBook) {
        // A notes export gives its notes to the open book it belongs to: the file it names, or
        // else the book of its id. A file's own export goes to no other book.
        if (!book.notesOf.IsEmpty()) {
            if (FolianDocument* owner = MatchingFile(book.notesOf)) {
                owner->AddNotes(book);
            } else {
                // The name comes from the export: quoted with its controls made visible.
                String8 name;
                AppendQuotedText(book.notesOf, name);
                PostAlertText(kStrNotesFileNotOpen,
                              FilledMessage(kStrNotesFileNotOpen, {name.Text()}), kAlertWarning,
                              false);
            }
        } else {
            String8 id = book.element.id;
            id.ReplaceText("_notes", "");
            if (FolianDocument* owner = MatchingId(id)) {
                owner->AddNotes(book);
            } else {
                // Its book is not open, or it is an export written before exports named their
                // file, of a book without an id of its own (a game file), which takes no export
                // by its id: nothing takes the notes, and the message says how they still can go.
                const std::string name = DocumentController::QuotedName(path);
                PostAlertText(kStrNotesForNoBook, FilledMessage(kStrNotesForNoBook, {name.c_str()}),
                              kAlertWarning, false);
            }
        }
    } else {
        book.notesFile = OpenedPath(path).c_str();
        RestoreNotes(book, nullptr);
    }
    // A book made of games is not changed by being shown or paged: only an edit of its
    // content asks for a save (which, for games, is a save as book source).
    document->m_edited = false;
    OpenDocuments().push_back(document.get());
    return document;
}

void FolianDocument::ReadAhead(const std::vector<std::string>& paths) {
    DropReadAhead();
    CurrentReadingAhead() = std::make_unique<ReadingAhead>(paths, true, ++gReadingsAhead, nullptr);
}

void FolianDocument::ReadPackagesAhead(const std::vector<std::string>& paths,
                                       std::function<void()> read) {
    DropReadAhead();
    CurrentReadingAhead() =
        std::make_unique<ReadingAhead>(paths, false, ++gReadingsAhead, std::move(read));
}

void FolianDocument::WaitForReadAhead() {
    if (ReadingAhead* ahead = CurrentReadingAhead().get()) ahead->Wait();
}

void FolianDocument::DropReadAhead() {
    CurrentReadingAhead().reset();
}

int FolianDocument::BooksReadOnMainThread() {
    return gBooksReadOnMainThread;
}

bool FolianDocument::TakeReadAhead(const std::string& path, const FileStamp& stamp,
                                   std::unique_ptr<FlowBook>& book,
                                   std::unique_ptr<FolianPackage>& package, std::string& why) {
    ReadingAhead* ahead = CurrentReadingAhead().get();
    return ahead != nullptr && ahead->Take(path, stamp, book, package, why);
}

std::unique_ptr<FlowBook> FolianDocument::ReadSource(const std::string& path, std::string& why) {
    if (const char* refusal = RefusalOf(path, TextReader::kBookSource)) {
        why = refusal;
        return nullptr;
    }
    errno = 0;
    // Its includes are read from its own folder.
    std::unique_ptr<FlowBook> book(
        ReadFlowBookFromFile(String8(path.c_str()), String8(FolderOf(path).c_str())));
    if (book == nullptr) why = errno != 0 ? std::strerror(errno) : "no book could be read from it";
    return book;
}

std::unique_ptr<FlowBook> FolianDocument::ReadBook(std::map<std::string, PackageImage>& images,
                                                   std::string& why,
                                                   std::vector<String8>& notes) const {
    ++gBooksReadOnMainThread;
    // Memory that runs out while the file is read is the reason it is not opened (or, read
    // again, not taken: the book shown stays).
    try {
        return ReadBookOfType(images, why, notes);
    } catch (const std::bad_alloc&) {
        images.clear();
        notes.clear();
        why = Translate(kStrNotEnoughMemory).Text();
        return nullptr;
    }
}

std::unique_ptr<FlowBook> FolianDocument::ReadBookOfType(
    std::map<std::string, PackageImage>& images, std::string& why,
    std::vector<String8>& notes) const {
    notes.clear();
    switch (m_type) {
        case Type::kFolian:
            return ReadSource(m_path, why);
        case Type::kPackage:
        case Type::kZipped: {
            FolianPackage package;
            if (!package.ReadArchiveAt(m_path)) {
                why = package.Failure();
                return nullptr;
            }
            return BookOfPackage(package, images, why, notes);
        }
        case Type::kGoGame:
            // Game records are text too: noise after a game's start would read as games.
            if (const char* refusal = RefusalOf(m_path, TextReader::kGameRecords)) {
                why = refusal;
                return nullptr;
            }
            return ReadGamesBook(m_path, why, notes);
    }
    return nullptr;
}

FolianDocument* FolianDocument::MatchingId(const String8& bookId) {
    for (FolianDocument* document : OpenDocuments()) {
        const FlowBook& book = *document->m_book;
        if (!book.notesBook && !KeyedByFile(book) && book.element.id == bookId) return document;
    }
    return nullptr;
}

FolianDocument* FolianDocument::MatchingFile(const String8& path) {
    for (FolianDocument* document : OpenDocuments()) {
        const FlowBook& book = *document->m_book;
        if (!book.notesBook && KeyedByFile(book) && book.notesFile == path) return document;
    }
    return nullptr;
}

String8 FolianDocument::BookId() const {
    return m_book->element.id;
}

PackageImage FolianDocument::ImageNamed(const std::string& name) const {
    auto it = m_images.find(name);
    return it == m_images.end() ? nullptr : it->second;
}

void FolianDocument::ShowInLanguages(LanguageSet languages) {
    m_languages = languages;
    Refresh();
}

void FolianDocument::AddNotes(const FlowBook& notes) {
    // The notes go into any chapter: once the thread making the later ones has let go of them
    // (the window goes on meanwhile), from a copy, as the export may close first.
    std::shared_ptr<const FlowBook> copy;
    if (m_book->ChaptersReadAhead()) copy.reset(static_cast<FlowBook*>(notes.Clone()));
    m_book->WhenChaptersFree([this, copy, &notes] {
        m_book->MergeNotes(copy ? *copy : notes, nullptr);
        if (m_hooks.notesMerged) m_hooks.notesMerged();
        Refresh();
    });
}

void FolianDocument::Refresh() {
    if (m_hooks.refresh) m_hooks.refresh();
}

bool FolianDocument::Save() {
    if (!CanSave() || !m_book->WriteToFile(String8(m_path.c_str()))) return false;
    (void)StampOf(m_path, m_stamp);
    m_edited = false;
    return true;
}

bool FolianDocument::SaveAs(const std::string& chosen) {
    // Always book source, so always a ".folian" name: a game file or package chosen as the
    // place is not overwritten with book source.
    std::string path = chosen;
    if (!String8(path.c_str()).EndsWith(".folian", true)) path += ".folian";
    if (!m_book->WriteToFile(String8(path.c_str()))) return false;
    const bool moved = path != m_path;
    m_path = path;
    m_type = Type::kFolian;
    m_edited = false;
    (void)StampOf(m_path, m_stamp);
    // The file followed is the one now saved.
    if (moved && m_loop != nullptr) {
        m_watcher.reset();
        WatchFile(*m_loop);
    }
    return true;
}

void FolianDocument::WatchFile(MainLoop& loop) {
    m_loop = &loop;
    if (m_watcher != nullptr || (m_type != Type::kFolian && m_type != Type::kGoGame)) return;
    m_watcher = std::make_unique<SettingsFileWatcher>(
        loop, m_path,
        [this] {
            std::string why;
            if (CheckFileOnDisk(why) == DiskChange::kKept && !why.empty()) {
                DocumentController::RefuseFile(m_path, why.c_str());
            }
        },
        [this](uint32_t mask) {
            // One line for each change seen, numbered from 1 over the program's life.
            static unsigned long long changes = 0;
            std::printf("Change %llu in %s, flags %u\n", ++changes, QuotedText(m_path).c_str(),
                        mask);
            std::fflush(stdout);
        });
}

FolianDocument::DiskChange FolianDocument::CheckFileOnDisk(std::string& why) {
    FileStamp now;
    // Gone, or renamed away: the book stays as it is.
    if (!StampOf(m_path, now)) return DiskChange::kKept;
    if (now == m_stamp) return DiskChange::kNone;
    m_stamp = now;
    return ReadAgain(why) ? DiskChange::kReloaded : DiskChange::kKept;
}

bool FolianDocument::Revert(std::string& why) {
    FileStamp now;
    if (!StampOf(m_path, now)) {
        struct stat info {};
        why = stat(m_path.c_str(), &info) != 0 ? std::strerror(errno) : "it is not a plain file";
        return false;
    }
    if (!ReadAgain(why)) return false;
    m_stamp = now;
    m_edited = false;
    return true;
}

bool FolianDocument::ReadAgain(std::string& why) {
    std::map<std::string, PackageImage> images;
    std::vector<String8> notes;
    std::unique_ptr<FlowBook> book = ReadBook(images, why, notes);
    if (book == nullptr) return false;
    DocumentController::ReportNotes(m_path, notes);
    // The window stores an open note edit first; the notes then go over to the new book.
    if (m_hooks.beforeSwap) m_hooks.beforeSwap();
    if (!book->notesBook) {
        book->notesFile = OpenedPath(m_path).c_str();
        RestoreNotes(*book, nullptr);
        // The shown book's later chapters are not made to the end: its notes go over now,
        // with the note changes that waited for them.
        m_book->StopBlocksAhead();
        (void)m_book->RunWorkWaitingForChapters();
        std::unique_ptr<FlowBook> notes(m_book->ExtractNotes());
        book->MergeNotes(*notes, nullptr);
        // What the shown book last read or wrote of the store stays what its notes are compared
        // with: a note another program removed since does not come back with them.
        book->storedNotes.insert(m_book->storedNotes.begin(), m_book->storedNotes.end());
        // Stored notes in doubt stay so: every note is written with the next store.
        if (m_book->notesInDoubt) {
            book->storedNotes.clear();
            book->notesInDoubt = true;
        }
    }
    m_book.swap(book);
    m_images.swap(images);
    Refresh();
    return true;
}
