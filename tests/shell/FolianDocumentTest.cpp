// Book documents on a started core: each kind of file opened (book source with its notes
// restored from the settings, a package written here with minizip, a game collection sorted by
// game name), files that yield no book refused with the reason, a notes export merged into the
// open book, and the file changed, renamed or deleted by another program (through inotify and
// the main loop's virtual clock): a reload that keeps the notes and languages, or the book kept.
#include "shell/FolianDocument.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "StartedCoreTest.h"
#include "ZipEntry.h"
#include "book/BookNotes.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/FlowPara.h"
#include "foundation/AlertQueue.h"
#include "foundation/MainQueue.h"
#include "foundation/StringIds.h"
#include "foundation/Options.h"
#include "platform/MainLoop.h"
#include "shell/DocumentController.h"
#include "shell/GameDocument.h"
#include "support/ScratchFolder.h"
#include "support/StdText.h"

namespace {

const std::string kSample = FOLIANS_SOURCE_DIR "/samples/sample.folian";

// Hangs a note under the first content flow of book's first chapter; its id.
std::string HangNote(FlowBook& book, const char* text) {
    FlowChapter* chapter = book.Chapters().front();
    Flow* place = nullptr;
    for (ListOf<Flow>::Iterator it(chapter->Children()); it && place == nullptr; ++it) {
        if ((*it)->IsContent()) place = *it;
    }
    if (place == nullptr) return {};
    auto* note = new FlowPara();
    MakeRandomNoteId(note->element.id.Edit(), &book);
    note->text = String8(text);
    note->SetNote(true);
    place->AddChild(note);
    return Str(note->element.id);
}

bool HasNote(FlowBook& book, const std::string& id) {
    Flow* note = book.FindById(String8(id.c_str()));
    return note != nullptr && note->IsNote();
}

// A loop waiter on the virtual clock that first lets GLib's main context hand over the file
// events queued so far.
class GLibVirtualWaiter : public LoopWaiter {
  public:
    explicit GLibVirtualWaiter(FakeSystemHooks& clock) : m_clock(clock) {}
    void Wait(uint64_t milliseconds) override {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        m_clock.milliseconds += milliseconds == kForever ? 100 : milliseconds;
    }
    void Wake() override {}

  private:
    FakeSystemHooks& m_clock;
};

class FolianDocumentTest : public StartedCoreTest {
  protected:
    std::string Copy(const std::string& name, const std::string& from = kSample) {
        const std::string path = folder.Path(name);
        EXPECT_TRUE(WriteWholeFile(path, ReadWholeFile(from)));
        return path;
    }
    std::unique_ptr<FolianDocument> Open(const std::string& path) {
        std::string why;
        std::unique_ptr<FolianDocument> document = FolianDocument::Open(path, why);
        EXPECT_NE(document, nullptr) << why;
        return document;
    }

    ScratchFolder folder;
};

TEST_F(FolianDocumentTest, BookSourceOpensWithTheNotesStoredForIt) {
    const std::string path = Copy("sample.folian");
    std::string noteId;
    {
        std::unique_ptr<FlowBook> book(ReadFlowBookFromFile(String8(path.c_str())));
        ASSERT_NE(book, nullptr);
        noteId = HangNote(*book, "remember the *triangle*");
        ASSERT_EQ(StoreNotes(*book), NotesStoreResult::kStored);
    }
    std::unique_ptr<FolianDocument> document = Open(path);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Str(document->BookId()), "sample-book");
    EXPECT_TRUE(HasNote(document->Book(), noteId));
    EXPECT_EQ(document->FileType(), FolianDocument::Type::kFolian);
    EXPECT_TRUE(document->CanSave());
    EXPECT_FALSE(document->IsEdited());
    EXPECT_EQ(FolianDocument::MatchingId(String8("sample-book")), document.get());
    document.reset();
    EXPECT_EQ(FolianDocument::MatchingId(String8("sample-book")), nullptr);
}

// Two game files without a game name (the program makes up the id "ch1" for both), a book
// without an id and one with: each keeps its own notes, those without an id of their author's
// under their file. Notes stored before under the made-up id still show where nothing is stored
// for the file yet, and stay where they were.
TEST_F(FolianDocumentTest, EachFileKeepsItsOwnNotes) {
    auto& settings = static_cast<FakeSystemHooks*>(gSystemHooks)->textSettings;
    const std::string first = folder.Path("first.sgf");
    const std::string second = folder.Path("second.sgf");
    const std::string noId = folder.Path("noid.folian");
    ASSERT_TRUE(WriteWholeFile(first, "(;GM[1]FF[4]SZ[9]PB[Alice]PW[Bob];B[ee];W[cc])"));
    ASSERT_TRUE(WriteWholeFile(second, "(;GM[1]FF[4]SZ[19]PB[Yuki]PW[Zed];B[pd];W[dp])"));
    ASSERT_TRUE(WriteWholeFile(
        noId, "::book format=1\ntitle=\"No id\"\n\nThe first paragraph.\n\nThe second paragraph.\n"));
    const std::string withId = Copy("sample.folian");
    std::string before;
    {
        std::unique_ptr<FolianDocument> document = Open(first);
        ASSERT_NE(document, nullptr);
        ASSERT_EQ(Str(document->BookId()), "ch1");
        before = HangNote(document->Book(), "stored before");
        std::unique_ptr<FlowBook> notes(document->Book().ExtractNotes());
        String8 text;
        ASSERT_TRUE(WriteFlowToString(*notes, text));
        settings["ch1_notes"] = Str(text);
    }
    const std::string stored = settings["ch1_notes"];
    const struct {
        const std::string& path;
        const char* note;
    } files[] = {{first, "first game's"}, {second, "second game's"}, {noId, "no id's"},
                 {withId, "with id's"}};
    std::vector<std::string> ids;
    for (const auto& file : files) {
        std::unique_ptr<FolianDocument> document = Open(file.path);
        ASSERT_NE(document, nullptr);
        ids.push_back(HangNote(document->Book(), file.note));
        ASSERT_EQ(StoreNotes(document->Book()), NotesStoreResult::kStored) << file.path;
    }
    for (size_t i = 0; i < std::size(files); ++i) {
        SCOPED_TRACE(files[i].path);
        std::unique_ptr<FolianDocument> document = Open(files[i].path);
        ASSERT_NE(document, nullptr);
        for (size_t k = 0; k < std::size(files); ++k)
            EXPECT_EQ(HasNote(document->Book(), ids[k]), k == i) << files[k].note;
        if (i == 0) {
            EXPECT_TRUE(HasNote(document->Book(), before));
        }
    }
    EXPECT_EQ(settings["ch1_notes"], stored);
    EXPECT_NE(settings["sample-book_notes"].find("with id's"), std::string::npos);
}

TEST_F(FolianDocumentTest, PackageMadeWithMinizipOpensReadOnly) {
    const std::string path = folder.Path("lessons.folianz");
    ASSERT_TRUE(WriteZip(path, {{"__MACOSX/._book.folian", "\x01\x02junk"},
                                {"lessons/book.folian", ReadWholeFile(kSample)}}));
    std::unique_ptr<FolianDocument> document = Open(path);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->FileType(), FolianDocument::Type::kZipped);
    EXPECT_EQ(Str(document->Book().title.First()), "Three Lessons in Shape");
    EXPECT_FALSE(document->CanSave());
    EXPECT_EQ(document->ImageNamed("cover.jpg"), nullptr);
}

// A package handed to the running program that changes on disk while it is read ahead
// (touched, or another renamed over it) is read again on the reading's thread before the
// program opens it: Open then takes the book as the file is now, and the window's thread reads
// nothing. It was read again on the window's thread, which stopped answering for seconds.
TEST_F(FolianDocumentTest, PackageChangedWhileReadAheadIsReadAgainOffTheMainThread) {
    auto package = [&](const std::string& path, const char* title) {
        std::string text = ReadWholeFile(kSample);
        text.replace(text.find("Three Lessons in Shape"), 22, title);
        return WriteZip(path, {{"book.folian", text}});
    };
    const struct {
        const char* name;
        bool renamedOver;    // else touched
        const char* title;   // of the book opened
    } cases[] = {
        {"touched", false, "First Lessons in Shape"},
        {"renamed over", true, "Other Lessons in Shape"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path("handed.folianz");
        ASSERT_TRUE(package(path, "First Lessons in Shape"));
        int read = 0;
        FolianDocument::ReadPackagesAhead({path}, [&read] { ++read; });
        // Read, and the program told so, but it has not yet opened the package.
        FolianDocument::WaitForReadAhead();
        if (c.renamedOver) {
            const std::string other = folder.Path("other.folianz");
            ASSERT_TRUE(package(other, c.title));
            ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
        } else {
            struct stat info {};
            ASSERT_EQ(stat(path.c_str(), &info), 0);
            const struct timespec times[2] = {info.st_atim, {info.st_mtim.tv_sec + 5, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        }
        ASSERT_TRUE(MainQueue::RunUntil([&read] { return read > 0; }));
        EXPECT_EQ(read, 1);
        const int readOnMain = FolianDocument::BooksReadOnMainThread();
        std::unique_ptr<FolianDocument> document = Open(path);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(Str(document->Book().title.First()), c.title);
        EXPECT_EQ(FolianDocument::BooksReadOnMainThread(), readOnMain);
        FolianDocument::DropReadAhead();
    }
}

TEST_F(FolianDocumentTest, GameCollectionBecomesABookSortedByGameName) {
    const std::string path = folder.Path("games.sgf");
    ASSERT_TRUE(WriteWholeFile(path, "(;GM[1]SZ[9]GN[Charlie];B[ee])"
                                     "(;GM[1]SZ[9]GN[Alpha];B[cc])"
                                     "(;GM[1]SZ[9]GN[Bravo];B[dd])"));
    std::unique_ptr<FolianDocument> document = Open(path);
    ASSERT_NE(document, nullptr);
    String8 text;
    ASSERT_TRUE(WriteFlowToString(document->Book(), text));
    const std::string written = Str(text);
    const size_t alpha = written.find("Alpha"), bravo = written.find("Bravo"),
                 charlie = written.find("Charlie");
    ASSERT_NE(charlie, std::string::npos);
    EXPECT_LT(alpha, bravo);
    EXPECT_LT(bravo, charlie);
    // Shown as a book, the games are not changed: nothing asks to be saved. Only book source
    // is written back, so saving in place is refused.
    EXPECT_FALSE(document->IsEdited());
    EXPECT_FALSE(document->CanSave());
    EXPECT_FALSE(document->Save());
    // A place that cannot be written changes nothing.
    EXPECT_FALSE(document->SaveAs(folder.Path("no-such-folder/games.folian")));
    EXPECT_EQ(document->Path(), path);
    EXPECT_EQ(document->FileType(), FolianDocument::Type::kGoGame);
    // Saved as book source under its own game file's name: ".folian" is added, the games
    // stay as they were.
    const std::string games = ReadWholeFile(path);
    ASSERT_TRUE(document->SaveAs(path));
    EXPECT_EQ(ReadWholeFile(path), games);
    EXPECT_EQ(document->Path(), path + ".folian");
    EXPECT_NE(ReadWholeFile(path + ".folian").find("Alpha"), std::string::npos);
    const std::string saved = folder.Path("games.folian");
    ASSERT_TRUE(document->SaveAs(saved));
    EXPECT_FALSE(document->IsEdited());
    EXPECT_EQ(document->FileType(), FolianDocument::Type::kFolian);
    EXPECT_EQ(document->Path(), saved);
    EXPECT_NE(ReadWholeFile(saved).find("Alpha"), std::string::npos);
}

// A game file cut off inside a comment opens as the book of what could be read, with one
// message naming the file and the reader's two notes; a clean file posts nothing.
TEST_F(FolianDocumentTest, DamagedGameFileOpensWithOneMessageOfItsNotes) {
    const std::string cut = folder.Path("cut.sgf");
    ASSERT_TRUE(WriteWholeFile(cut, "(;GM[1]SZ[9]GN[Cut];B[ee];W[cc]C[never ends"));
    const std::string clean = folder.Path("clean.sgf");
    ASSERT_TRUE(WriteWholeFile(clean, "(;GM[1]SZ[9]GN[Clean];B[ee])"));
    AlertQueue::Clear();
    std::unique_ptr<FolianDocument> whole = Open(clean);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(AlertQueue::Count(), 0);
    std::unique_ptr<FolianDocument> document = Open(cut);
    ASSERT_NE(document, nullptr);
    String8 text;
    ASSERT_TRUE(WriteFlowToString(document->Book(), text));
    EXPECT_NE(Str(text).find("Cut"), std::string::npos);
    ASSERT_EQ(AlertQueue::Count(), 1);
    AlertRecord record;
    ASSERT_TRUE(AlertQueue::TakeNext(record));
    const std::string message = Str(record.text);
    EXPECT_NE(message.find("\"" + cut + "\""), std::string::npos) << message;
    EXPECT_NE(message.find("\ngame 1: the file ends inside a property value\n"
                           "game 1: the file ends before the game is closed"),
              std::string::npos)
        << message;
    AlertQueue::Clear();
}

TEST_F(FolianDocumentTest, FilesWithoutABookAreRefusedWithTheReason) {
    ASSERT_EQ(mkdir(folder.Path("folder.folian").c_str(), 0700), 0);
    ASSERT_TRUE(WriteWholeFile(folder.Path("empty.folian"), ""));
    ASSERT_TRUE(WriteWholeFile(folder.Path("empty.sgf"), ""));
    ASSERT_TRUE(WriteWholeFile(folder.Path("binary.folian"), std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11)));
    ASSERT_TRUE(WriteWholeFile(folder.Path("binary.sgf"), std::string("\x89PNG\r\n\x1a\n\0\0", 10)));
    ASSERT_TRUE(WriteWholeFile(folder.Path("binary.folianz"), std::string("PK\x03\x04\0\xff", 6)));
    // A book source saved in UTF-16 (little-endian, after its mark); and noise after the mark.
    std::string utf16("\xFF\xFE", 2);
    for (const char c : std::string("::book(#u)\n\n::chapter(#c)\n\nText.\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    ASSERT_TRUE(WriteWholeFile(folder.Path("utf16.folian"), utf16));
    std::string noise("\xFF\xFE", 2);
    std::mt19937 random(120);
    for (int i = 0; i < 3000; ++i) noise += char(random());
    ASSERT_TRUE(WriteWholeFile(folder.Path("utf16-no-text.folian"), noise));
    // Its first NUL well past the start, within what every reader of text judges.
    ASSERT_TRUE(WriteWholeFile(folder.Path("late-binary.folian"),
                               "::book(#late)\n\n" + std::string(20000, 'x') + std::string(1, '\0')));
    // A game's start followed by binary noise: the game reader would make games of it.
    ASSERT_TRUE(WriteWholeFile(folder.Path("damaged.sgf"),
                               std::string("(;GM[1]SZ[19];B[aa]\0\x01\x02;W[bb]\xfe\0)", 31)));
    ASSERT_TRUE(WriteWholeFile(folder.Path("notes.txt"), "::book(#b)\n"));
    // A game of 300,000 unknown properties: their memory is past the limit of its file.
    std::string unknown = "(;GM[1]FF[4]";
    for (int i = 0; i < 300000; ++i) unknown += "QX" + std::to_string(i) + "[]";
    ASSERT_TRUE(WriteWholeFile(folder.Path("unknown.sgf"), unknown + ")"));
    const std::string locked = Copy("locked.folian");
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    const bool rootReadsAll = geteuid() == 0;
    const struct {
        const char* name;
        const char* reason;  // a part of the reason given
    } cases[] = {
        {"missing.folian", "No such file"},
        {"missing.sgf", "No such file"},
        {"folder.folian", "Is a directory"},
        {"empty.folian", "no book"},
        {"binary.folian", "binary data, not a book source"},
        {"late-binary.folian", "binary data, not a book source"},
        {"utf16.folian", "a book source in UTF-16: save it as UTF-8"},
        {"utf16-no-text.folian", "binary data, not a book source"},
        {"empty.sgf", "no game"},
        {"binary.sgf", "binary"},
        {"damaged.sgf", "binary"},
        {"binary.folianz", "zip"},
        {"notes.txt", "not a book"},
        {"unknown.sgf", "properties with unknown identifiers need more than 33554432 bytes"},
        {"locked.folian", "Permission denied"},
    };
    // The same reasons whether the files are read when opened or were read ahead.
    for (const bool readAhead : {false, true}) {
        if (readAhead) {
            std::vector<std::string> paths;
            for (const auto& c : cases) paths.push_back(folder.Path(c.name));
            FolianDocument::ReadAhead(paths);
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (readAhead ? " read ahead" : ""));
            if (rootReadsAll && std::string(c.name) == "locked.folian") continue;
            std::string why;
            EXPECT_EQ(FolianDocument::Open(folder.Path(c.name), why), nullptr);
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        }
        FolianDocument::DropReadAhead();
    }
    EXPECT_EQ(FolianDocument::MatchingId(String8("b")), nullptr);
}

// Memory that ran out while a file was read or its window made ended the program: it is the
// reason the file does not open, said once, and the program goes on.
TEST_F(FolianDocumentTest, MemoryRunningOutIsTheReasonAFileDoesNotOpen) {
    DocumentController documents;
    int made = 0;
    documents.RegisterType("big", [&made](const std::string&) -> std::unique_ptr<Document> {
        ++made;
        throw std::bad_alloc();
    });
    const std::string path = folder.Path("huge.big");
    ASSERT_TRUE(WriteWholeFile(path, "x"));
    AlertQueue::Clear();
    EXPECT_FALSE(documents.Open(path));
    EXPECT_EQ(made, 1);
    ASSERT_EQ(AlertQueue::Count(), 1);
    AlertRecord record;
    ASSERT_TRUE(AlertQueue::TakeNext(record));
    const std::string told = Str(record.text);
    EXPECT_NE(told.find("huge.big"), std::string::npos) << told;
    EXPECT_NE(told.find("not enough memory to read it"), std::string::npos) << told;
    AlertQueue::Clear();
}

// A game file the reader stopped reading at a limit opened no game window with "no game could
// be read from it": the window names the limit met.
TEST_F(FolianDocumentTest, GameWindowsAreRefusedWithTheLimitMet) {
    std::string unknown = "(;GM[1]FF[4]";
    for (int i = 0; i < 300000; ++i) unknown += "QX" + std::to_string(i) + "[]";
    const std::string path = folder.Path("unknown.sgf");
    ASSERT_TRUE(WriteWholeFile(path, unknown + ")"));
    AlertQueue::Clear();
    EXPECT_EQ(GameDocument::Open(path, {}), nullptr);
    ASSERT_EQ(AlertQueue::Count(), 1);
    AlertRecord record;
    ASSERT_TRUE(AlertQueue::TakeNext(record));
    const std::string told = Str(record.text);
    EXPECT_NE(told.find("unknown.sgf"), std::string::npos) << told;
    EXPECT_NE(told.find("properties with unknown identifiers need more than 33554432 bytes"),
              std::string::npos)
        << told;
    AlertQueue::Clear();
}

// Books read ahead on a thread open as the books read when opened: with the notes stored for
// them, changed files as they are now, and each taken once.
TEST_F(FolianDocumentTest, BooksReadAheadOpenAsTheFilesAreNow) {
    const std::string kept = Copy("kept.folian");
    const std::string changed = Copy("changed.folian");
    const std::string games = folder.Path("games.sgf");
    ASSERT_TRUE(WriteWholeFile(games, "(;GM[1]SZ[9]GN[Alpha];B[cc])"));
    std::string noteId;
    {
        std::unique_ptr<FlowBook> book(ReadFlowBookFromFile(String8(kept.c_str())));
        ASSERT_NE(book, nullptr);
        noteId = HangNote(*book, "read ahead");
        ASSERT_EQ(StoreNotes(*book), NotesStoreResult::kStored);
    }
    String8 expected;
    {
        std::unique_ptr<FolianDocument> document = Open(kept);
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(WriteFlowToString(document->Book(), expected));
    }
    // One named another way than Open is given it; one read before the other.
    FolianDocument::ReadAhead({changed, folder.Path("./sub/../kept.folian"), games});
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time == 0 ? "taken" : "read again");
        std::unique_ptr<FolianDocument> document = Open(kept);
        ASSERT_NE(document, nullptr);
        String8 written;
        ASSERT_TRUE(WriteFlowToString(document->Book(), written));
        EXPECT_EQ(Str(written), Str(expected));
        EXPECT_TRUE(HasNote(document->Book(), noteId));
        EXPECT_FALSE(document->IsEdited());
    }
    // Read ahead before the kept book was taken, then rewritten: it opens as it is now.
    std::string text = ReadWholeFile(kSample);
    const size_t title = text.find("Three Lessons in Shape");
    ASSERT_NE(title, std::string::npos);
    text.replace(title, 5, "Four");
    ASSERT_TRUE(WriteWholeFile(changed, text));
    std::unique_ptr<FolianDocument> document = Open(changed);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Str(document->Book().title.First()), "Four Lessons in Shape");
    document = Open(games);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->FileType(), FolianDocument::Type::kGoGame);
    FolianDocument::DropReadAhead();
}

TEST_F(FolianDocumentTest, NotesExportOpenedBesideItsBookMergesIntoIt) {
    const std::string path = Copy("sample.folian");
    std::unique_ptr<FolianDocument> book = Open(path);
    ASSERT_NE(book, nullptr);
    int refreshed = 0;
    book->SetHooks({{}, [&] { ++refreshed; }, {}});
    // The export: the notes of a copy of the book, written as the notes book is.
    std::string noteId;
    {
        std::unique_ptr<FlowBook> copy(ReadFlowBookFromFile(String8(path.c_str())));
        noteId = HangNote(*copy, "exported");
        std::unique_ptr<FlowBook> notes(copy->ExtractNotes());
        ASSERT_TRUE(WriteFlowToFile(*notes, String8(folder.Path("sample_notes.folian").c_str())));
    }
    ASSERT_FALSE(HasNote(book->Book(), noteId));
    AlertQueue::Clear();
    std::unique_ptr<FolianDocument> notes = Open(folder.Path("sample_notes.folian"));
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->Book().notesBook);
    EXPECT_TRUE(HasNote(book->Book(), noteId));
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(AlertQueue::Count(), 0);
    // The notes book is never the book a second export merges into.
    EXPECT_EQ(FolianDocument::MatchingId(String8("sample-book")), book.get());
    book.reset();
    EXPECT_EQ(FolianDocument::MatchingId(String8("sample-book")), nullptr);
    // Opened again with its book closed, it goes to no book, and says so.
    notes.reset();
    notes = Open(folder.Path("sample_notes.folian"));
    ASSERT_NE(notes, nullptr);
    ASSERT_EQ(AlertQueue::Count(), 1);
    AlertRecord told;
    ASSERT_TRUE(AlertQueue::TakeNext(told));
    EXPECT_EQ(told.stringId, kStrNotesForNoBook);
}

// Issue 112: the export of one of two game files without a game name (both with the made-up
// id "ch1") went into the first file open. It names its file now, and goes to that file only;
// with that file not open it goes nowhere, and says so. An export that names no file (as they
// were written before) goes to no book kept under its file, and says so too (it went nowhere
// without a word).
TEST_F(FolianDocumentTest, NotesExportGoesToItsOwnFileOnly) {
    const std::string first = folder.Path("first.sgf");
    const std::string second = folder.Path("second.sgf");
    ASSERT_TRUE(WriteWholeFile(first, "(;GM[1]FF[4]SZ[9]PB[Alice]PW[Bob];B[ee];W[cc])"));
    ASSERT_TRUE(WriteWholeFile(second, "(;GM[1]FF[4]SZ[19]PB[Yuki]PW[Zed];B[pd];W[dp])"));
    const std::string exported = folder.Path("Notes.folian");
    const std::string before = folder.Path("Before.folian");
    std::string noteId;
    {
        std::unique_ptr<FolianDocument> document = Open(second);
        ASSERT_NE(document, nullptr);
        noteId = HangNote(document->Book(), "second game's");
        std::unique_ptr<FlowBook> notes(document->Book().ExtractNotes());
        ASSERT_TRUE(WriteFlowToFile(*notes, String8(exported.c_str())));
        notes->notesOf.Clear();
        ASSERT_TRUE(WriteFlowToFile(*notes, String8(before.c_str())));
    }
    EXPECT_NE(ReadWholeFile(exported).find("file=\"" + second + "\""), std::string::npos)
        << ReadWholeFile(exported);
    AlertQueue::Clear();
    {
        std::unique_ptr<FolianDocument> one = Open(first);
        std::unique_ptr<FolianDocument> two = Open(second);
        ASSERT_NE(one, nullptr);
        ASSERT_NE(two, nullptr);
        ASSERT_FALSE(HasNote(two->Book(), noteId));
        std::unique_ptr<FolianDocument> notes = Open(exported);
        EXPECT_FALSE(HasNote(one->Book(), noteId));
        EXPECT_TRUE(HasNote(two->Book(), noteId));
        EXPECT_EQ(AlertQueue::Count(), 0);
    }
    {
        // Written before files were named: no book kept under its file takes it, not even one
        // with its made-up id.
        std::unique_ptr<FolianDocument> one = Open(first);
        ASSERT_NE(one, nullptr);
        ASSERT_EQ(one->Book().element.id, String8("ch1"));
        std::unique_ptr<FolianDocument> old = Open(before);
        EXPECT_FALSE(HasNote(one->Book(), noteId));
        ASSERT_EQ(AlertQueue::Count(), 1);
        AlertRecord nowhere;
        ASSERT_TRUE(AlertQueue::TakeNext(nowhere));
        EXPECT_EQ(nowhere.stringId, kStrNotesForNoBook);
        EXPECT_NE(Str(nowhere.text).find("\"" + before + "\""), std::string::npos) << Str(nowhere.text);
        AlertQueue::Clear();
        std::unique_ptr<FolianDocument> notes = Open(exported);
        EXPECT_FALSE(HasNote(one->Book(), noteId));
        ASSERT_EQ(AlertQueue::Count(), 1);
        AlertRecord told;
        ASSERT_TRUE(AlertQueue::TakeNext(told));
        EXPECT_EQ(told.stringId, kStrNotesFileNotOpen);
        EXPECT_NE(Str(told.text).find(second), std::string::npos) << Str(told.text);
        AlertQueue::Clear();
    }
    {
        // A book source without any id, and its notes as an older version saved them: no id,
        // no file. The book does not take them, and the message says so.
        const std::string noId = folder.Path("noid.folian");
        const std::string noIdNotes = folder.Path("noid-notes.folian");
        ASSERT_TRUE(WriteWholeFile(noId, "::book format=1\ntitle=\"No id\"\n\nThe first paragraph.\n"));
        ASSERT_TRUE(WriteWholeFile(noIdNotes, "::book notes=1\n\n::p(#oldnote) loc=\"+1\"\nSaved before.\n"));
        std::unique_ptr<FolianDocument> book = Open(noId);
        ASSERT_NE(book, nullptr);
        ASSERT_TRUE(book->Book().element.id.IsEmpty());
        std::unique_ptr<FolianDocument> notes = Open(noIdNotes);
        ASSERT_NE(notes, nullptr);
        EXPECT_FALSE(HasNote(book->Book(), "oldnote"));
        ASSERT_EQ(AlertQueue::Count(), 1);
        AlertRecord told;
        ASSERT_TRUE(AlertQueue::TakeNext(told));
        EXPECT_EQ(told.stringId, kStrNotesForNoBook);
    }
}

// The file a notes export names comes from the export: the message that it is not open quotes it
// on one line with its escape sequence, bell, line break and direction controls made visible.
TEST_F(FolianDocumentTest, NotesFileNotOpenIsQuotedWithItsControlsVisible) {
    const std::string named = folder.Path("gone") + "\x1B[2J\x07\nFORGED \xE2\x80\xAE\xD8\x9C.sgf";
    const std::string exported = folder.Path("Hostile.folian");
    ASSERT_TRUE(WriteWholeFile(exported, "::book(#gone_notes) notes=1 file=\"" + named +
                                             "\"\n\n::p(#n1) loc=\"ch1+3\"\nA note.\n"));
    AlertQueue::Clear();
    std::unique_ptr<FolianDocument> notes = Open(exported);
    ASSERT_NE(notes, nullptr);
    ASSERT_EQ(AlertQueue::Count(), 1);
    AlertRecord told;
    ASSERT_TRUE(AlertQueue::TakeNext(told));
    EXPECT_EQ(told.stringId, kStrNotesFileNotOpen);
    const std::string text = Str(told.text);
    EXPECT_NE(text.find(folder.Path("gone") + "\\x1B[2J\\x07\\x0AFORGED \\u202E\\u061C.sgf"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find_first_of("\x1B\x07\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("\xE2\x80\xAE"), std::string::npos) << text;
    EXPECT_EQ(text.find("\xD8\x9C"), std::string::npos) << text;
}

TEST_F(FolianDocumentTest, DisplayOptionsRebuildEveryBookLanguagesOnlyTheActiveOne) {
    std::unique_ptr<FolianDocument> first = Open(Copy("first.folian"));
    std::unique_ptr<FolianDocument> second = Open(Copy("second.folian"));
    ASSERT_TRUE(first != nullptr && second != nullptr);
    int firstRefreshed = 0, secondRefreshed = 0;
    first->SetHooks({{}, [&] { ++firstRefreshed; }, {}});
    second->SetHooks({{}, [&] { ++secondRefreshed; }, {}});
    const int32_t comments = Options::GetInt(45);
    Options::SetInt(45, comments == 0 ? 1 : 0);
    Options::SetInt(45, comments);
    EXPECT_EQ(firstRefreshed, 2);
    EXPECT_EQ(secondRefreshed, 2);

    second->SetActive(true);
    const LanguageSet before = first->Languages();
    String8 saved;
    Options::GetTextCopy(27, saved);
    Options::SetText(27, String8("ja"));
    Options::SetText(27, saved);
    Options::SetText(27, String8("ja"));
    EXPECT_EQ(first->Languages(), before);
    EXPECT_EQ(firstRefreshed, 2);
    EXPECT_EQ(second->Languages(), LanguageSet(LanguageSet::Bit(kLanguageJapanese)));
    EXPECT_EQ(secondRefreshed, 5);
    Options::SetText(27, saved);
}

class FolianDocumentDiskTest : public FolianDocumentTest {
  protected:
    void SetUp() override {
        FolianDocumentTest::SetUp();
        path = Copy("sample.folian");
        document = Open(path);
        ASSERT_NE(document, nullptr);
        document->SetHooks({[&] { log += "swap "; }, [&] { log += "refresh "; }, {}});
        noteId = HangNote(document->Book(), "kept across reloads");
        ASSERT_FALSE(noteId.empty());
    }
    void TearDown() override {
        document.reset();
        FolianDocumentTest::TearDown();
    }
    // Another program writes text as the file: a new file renamed over it.
    void Rewrite(const std::string& text) {
        const std::string temporary = folder.Path("other-program.tmp");
        ASSERT_TRUE(WriteWholeFile(temporary, text));
        ASSERT_EQ(std::rename(temporary.c_str(), path.c_str()), 0);
    }
    std::string Title() { return Str(document->Book().title.First()); }
    std::string Retitled() {
        std::string text = ReadWholeFile(kSample);
        text.replace(text.find("Three Lessons"), 13, "Four Lessons");
        return text;
    }

    std::string path;
    std::unique_ptr<FolianDocument> document;
    std::string noteId;
    std::string log;
};

TEST_F(FolianDocumentDiskTest, ChangesReloadOnlyWhenTheNewFileReads) {
    std::string why;
    EXPECT_EQ(document->CheckFileOnDisk(why), FolianDocument::DiskChange::kNone);
    const LanguageSet languages(LanguageSet::Bit(kLanguageJapanese));
    document->ShowInLanguages(languages);
    log.clear();

    Rewrite(Retitled());
    EXPECT_EQ(document->CheckFileOnDisk(why), FolianDocument::DiskChange::kReloaded);
    EXPECT_EQ(Title(), "Four Lessons in Shape");
    EXPECT_EQ(log, "swap refresh ");
    EXPECT_EQ(document->Languages(), languages);
    EXPECT_TRUE(HasNote(document->Book(), noteId));

    // A file that no longer reads keeps the book, and says why.
    log.clear();
    Rewrite("");
    EXPECT_EQ(document->CheckFileOnDisk(why), FolianDocument::DiskChange::kKept);
    EXPECT_NE(why.find("no book"), std::string::npos) << why;
    EXPECT_EQ(Title(), "Four Lessons in Shape");
    EXPECT_TRUE(HasNote(document->Book(), noteId));
    EXPECT_EQ(log, "");
    // The same bad version is not read again at the next event.
    why.clear();
    EXPECT_EQ(document->CheckFileOnDisk(why), FolianDocument::DiskChange::kNone);

    // Renamed away, then deleted: the book stays shown.
    ASSERT_EQ(std::rename(path.c_str(), folder.Path("moved.folian").c_str()), 0);
    EXPECT_EQ(document->CheckFileOnDisk(why), FolianDocument::DiskChange::kKept);
    ASSERT_EQ(std::rename(folder.Path("moved.folian").c_str(), path.c_str()), 0);
    ASSERT_EQ(unlink(path.c_str()), 0);
    EXPECT_EQ(document->CheckFileOnDisk(why), FolianDocument::DiskChange::kKept);
    EXPECT_EQ(Title(), "Four Lessons in Shape");
    EXPECT_EQ(log, "");
}

// Two programs on one book: a note the other program removed from the store while the book was
// shown here stays removed when the book file is read again and a note is stored afterwards.
TEST_F(FolianDocumentDiskTest, NoteRemovedElsewhereStaysRemovedAcrossAReload) {
    ASSERT_EQ(StoreNotes(document->Book()), NotesStoreResult::kStored);
    {
        std::unique_ptr<FlowBook> other(ReadFlowBookFromFile(String8(path.c_str())));
        ASSERT_EQ(RestoreNotes(*other, nullptr), 1);
        Flow* note = other->FindById(String8(noteId.c_str()));
        ASSERT_NE(note, nullptr);
        note->parent->DeleteChild(note);
        ASSERT_EQ(StoreNotes(*other), NotesStoreResult::kStored);
    }
    std::string why;
    Rewrite(Retitled());
    ASSERT_EQ(document->CheckFileOnDisk(why), FolianDocument::DiskChange::kReloaded) << why;
    (void)HangNote(document->Book(), "added after the reload");
    ASSERT_EQ(StoreNotes(document->Book()), NotesStoreResult::kStored);
    const std::string& stored = static_cast<FakeSystemHooks*>(gSystemHooks)->textSettings["sample-book_notes"];
    EXPECT_EQ(stored.find("kept across reloads"), std::string::npos) << stored;
    EXPECT_NE(stored.find("added after the reload"), std::string::npos) << stored;
}

TEST_F(FolianDocumentDiskTest, OwnSavesCauseNoReload) {
    std::string why;
    ASSERT_TRUE(document->Save());
    EXPECT_EQ(document->CheckFileOnDisk(why), FolianDocument::DiskChange::kNone);
    const std::string other = folder.Path("elsewhere.folian");
    ASSERT_TRUE(document->SaveAs(other));
    EXPECT_EQ(document->CheckFileOnDisk(why), FolianDocument::DiskChange::kNone);
    EXPECT_EQ(log, "");
    // Notes are never written into the book file.
    EXPECT_EQ(ReadWholeFile(other).find("kept across reloads"), std::string::npos);
}

TEST_F(FolianDocumentDiskTest, AnotherProgramsRewriteReloadsThroughTheWatcher) {
    auto& clock = *static_cast<FakeSystemHooks*>(gSystemHooks);
    MainLoop loop(std::make_unique<GLibVirtualWaiter>(clock));
    document->WatchFile(loop);
    // A change of another file of the folder is none of its business.
    ASSERT_TRUE(WriteWholeFile(folder.Path("unrelated.folian"), "::book(#x)\n"));
    testing::internal::CaptureStdout();
    Rewrite(Retitled());
    const uint64_t start = clock.milliseconds;
    loop.RunUntil([&] { return !log.empty() || clock.milliseconds > start + 5000; });
    // Each event on the book's file is one line on standard output; none names the other file.
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Change "), std::string::npos) << out;
    EXPECT_NE(out.find(" in " + path + ", flags "), std::string::npos) << out;
    EXPECT_EQ(out.find("unrelated"), std::string::npos) << out;
    EXPECT_EQ(log, "swap refresh ");
    EXPECT_EQ(Title(), "Four Lessons in Shape");
    EXPECT_GE(clock.milliseconds, start + 500);
    EXPECT_TRUE(HasNote(document->Book(), noteId));
}

}  // namespace
