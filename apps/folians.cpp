// Folians program entry. With --window it starts the desktop program, with --script it runs
// user-interface commands without windows, with --picture it draws a book window's first page
// into a PNG. Given only a file, it summarises it: a book source file (".folian") is read as a
// book and its chapters, its flows by kind and every message with its line are listed, and so
// is the book of a book package (".folianz", read as a book window reads it, the pictures the
// book names judged by the package's own), with the entries the package skipped; a
// game-record file (SGF, also compressed after a "Data" header, UGF, NGF, problem text, Ishi
// Press text) is read and each game is summarised, its result and rules also in the
// user-interface language; a game-library database (".index.kvd") is read as the file store
// reads it, with each game's moves from its moves file; any other file is read as a move list
// ("B R16 W D4 ...") and every move is printed with its point code. "-" or /dev/stdin reads
// standard input, once, into a file in memory. The texts come from language.tmx in the
// resource folder (share/folians next to the program's folder).
//
// Only regular files are read: a FIFO, a device or a socket is refused unread, never waited
// on; a file of binary data is read only as a package or a database, never as text. The file
// may come from anywhere: whatever it holds, the program ends with a message and an exit status
// (listed in --help), and what it prints of the file's texts has its control characters made
// visible, so a name cannot drive the terminal.
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "board/GoBoardParam.h"
#include "board/PointText.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "commands/CommandFactory.h"
#include "foundation/AlertPresentation.h"
#include "foundation/AlertQueue.h"
#include "foundation/FileStream.h"
#include "foundation/MessageTexts.h"
#include "foundation/OutsideFile.h"
#include "foundation/Options.h"
#include "foundation/String8.h"
#include "foundation/TextBytes.h"
#include "foundation/TextModule.h"
#include "foundation/TextProbe.h"
#include "foundation/VisibleText.h"
#include "game/GameFile.h"
#include "game/SgfTreeNodes.h"
#include "platform/MainLoop.h"
#include "platform/SystemHooksLinux.h"
#include "reader/BookDocument.h"
#include "shell/CoreHost.h"
#include "shell/DesktopApp.h"
#include "shell/FolianPackage.h"
#include "shell/GtpPlayer.h"
#include "shell/HeadlessUserInterface.h"
#include "shell/KirvanoPlayerFactory.h"
#include "shell/LanguageFileCheck.h"
#include "shell/UiScript.h"
#include "store/BookImageLoader.h"
#include "store/DAvSyncBooks.h"
#include "store/MgBarWithBookList.h"
#include "store/StoreConfig.h"
#include "tabs/FileInfo.h"
#include "tabs/FileStore.h"
#include "tabs/KvGlobalData.h"
#include "tree/Node.h"

namespace {

constexpr int kBoardSize = 19;
// The longest part of one text of the file that is printed; the rest is counted.
constexpr int64_t kShownBytes = 200;

// Exit statuses (documented in the --help text and the README).
constexpr int kStatusClean = 0;     // every game or move read cleanly
constexpr int kStatusProblems = 1;  // read, with problems
constexpr int kStatusUsage = 2;     // wrong arguments
constexpr int kStatusUnread = 3;    // the file could not be read or holds nothing to read
constexpr int kStatusNoCore = 4;    // the core could not start

// The message of id with its '^' filled by values in order.
String8 Message(int id, std::initializer_list<const char*> values) {
    return FilledMessage(id, values);
}

// A text of the file as it may be printed.
String8 Visible(const String8& text) {
    String8 out;
    AppendVisibleText(text, kShownBytes, out);
    return out;
}

// Standard input named on the command line is read once, whole, into a file in memory, which
// every reader then opens by this path like any other file; messages give the name the user
// gave.
std::string gStandardInputPath;      // "/proc/self/fd/N" of that file; empty without one
const char* gStandardInputName = "";  // "-" or "/dev/stdin", as given

// A name (a path given by the user, a file a book or a package names) as a message shows it:
// whole, as every message does.
String8 Shown(const char* path) {
    return String8(QuotedText(path == gStandardInputPath ? gStandardInputName : path).c_str());
}

void PrintError(const String8& message) {
    std::fprintf(stderr, "folians: %s\n", message.Text());
}

// Whether the program's texts were read from its translation file.
bool TextsRead() {
    String8 path;
    Options::LanguageFilePath(path, false);
    return LanguageFileProblem(path).empty();
}

// Takes the core for the life of the program and gives it back when it ends.
class CoreReference {
  public:
    CoreReference() : m_started(AcquireCore()) {}
    ~CoreReference() { ReleaseCore(); }
    CoreReference(const CoreReference&) = delete;
    CoreReference& operator=(const CoreReference&) = delete;
    // False when the core could not start, or started without the program's texts (every
    // message would be a placeholder), as the window refuses to start; the start has named
    // what failed.
    bool Started() const { return m_started && TextsRead(); }

  private:
    bool m_started;
};

// Prints the alerts the core posted (a board that cannot be shown, a settings problem) as
// warnings; true when there were any.
bool PrintAlerts() {
    bool any = false;
    AlertRecord record;
    while (AlertQueue::TakeNext(record)) {
        // As the window shows it: a text with placeholders is posted filled in.
        String8 text;
        AppendQuotedText(PresentAlert(record).message, text);
        std::printf("  warning: %s\n", text.Text());
        AlertQueue::RemoveFirst();
        any = true;
    }
    return any;
}

// Prints the moves of one line; tokens that are not moves are reported and skipped. Counts the
// moves and the tokens that were none.
void PrintMoves(const String8& line, int& moves, int& notMoves) {
    int pos = 0;
    String8 word;
    int colour = 0;
    for (;;) {
        line.SkipBlanks(pos);
        if (pos >= line.Length()) break;
        const int start = pos;
        while (pos < line.Length() && line[pos] != ' ' && line[pos] != '\t') ++pos;
        word.AssignBytes(line.Text() + start, pos - start);
        if (word == "B" || word == "W") {
            colour = word == "B" ? 1 : 2;
            continue;
        }
        int at = 0;
        const int point =
            word.Length() <= 8 ? ParsePointText(word, kBoardSize, &at, true, true) : 381;
        if (point == 381 || at != word.Length() || colour == 0) {
            std::printf("  %s\n", Message(kStrCliNotAMove, {Visible(word).Text()}).Text());
            ++notMoves;
            continue;
        }
        String8 text;
        text.AppendPointText(point, kBoardSize);
        std::printf("  %s %-6s point %3d  (%s)\n", colour == 1 ? "B" : "W", word.Text(), point,
                    text.Text());
        ++moves;
        colour = 0;
    }
}

// Prints the moves of the move list at path, line by line. Its text is read in the form its
// byte-order mark (or UTF-16 without one) gives, as a game file's is: the mark is no word.
int RunMoveList(const char* path) {
    FileStream stream{String8(path), FileStream::kRead};
    String8 bytes;
    stream.ReadAll(bytes);
    String8 text;
    (void)AppendTextOf(reinterpret_cast<const uint8_t*>(bytes.Text()), size_t(bytes.Length()),
                       true, text);
    bytes.Clear();
    int moves = 0;
    int notMoves = 0;
    String8 line;
    for (int lineNumber = 1, start = 0; start < text.Length(); ++lineNumber) {
        const char* lineEnd = static_cast<const char*>(
            std::memchr(text.Text() + start, '\n', size_t(text.Length() - start)));
        const int end = lineEnd != nullptr ? int(lineEnd - text.Text()) : text.Length();
        line.Clear();
        for (int i = start; i < end; ++i)
            if (text[i] != '\r') line.AppendChar(text[i]);
        start = end + 1;
        line.TrimLeft();
        line.TrimRight();
        if (!line.IsEmpty() && line[0] != '#') {
            std::printf("line %d: %s\n", lineNumber, Visible(line).Text());
            PrintMoves(line, moves, notMoves);
        }
    }
    String8 failure;
    stream.AppendFailureText(failure);
    if (!failure.IsEmpty()) PrintError(Shown(path) << ": " << failure);
    if (moves == 0 && notMoves == 0) {
        if (failure.IsEmpty()) PrintError(Message(kStrCliNoMove, {Shown(path).Text()}));
        return kStatusUnread;
    }
    return failure.IsEmpty() && notMoves == 0 ? kStatusClean : kStatusProblems;
}

// Counts the moves of the main line (first children from the root).
int MainLineMoves(const Node* root) {
    int moves = 0;
    for (const Node* n = root; n != nullptr; n = Node::FirstChild(n)) {
        if (Node::IsMove(n)) ++moves;
    }
    return moves;
}

int CountNodes(Node* root) {
    int count = 0;
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) ++count;
    return count;
}

// The shown text of a game-information member (valid UTF-8 even where the file's bytes were
// not), empty when the game has none, ready to print.
String8 Info(const Node* root, PropID id) {
    String8 text;
    if (!Node::GetDisplayText(root, id, text, false)) text.Clear();
    return Visible(text);
}

// The size of root's board as the file gives it: its lines, or a rectangular board's columns
// and rows ("9:13"), which is shown on the square that holds it.
String8 BoardText(const Node* root) {
    String8 text;
    int columns = 0;
    int rows = 0;
    if (RectangularSides(root, columns, rows)) {
        text.AppendInt(columns);
        text.AppendChar(':');
        text.AppendInt(rows);
    } else {
        text.AppendInt(Node::BoardSize(root));
    }
    return text;
}

// Prints the summary of game number (1-based) root; false when it gave warnings.
bool PrintGame(size_t number, Node* root) {
    std::printf("game %zu: %s\n", number, Info(root, prop::gameName).Text());
    std::printf("  black %s %s, white %s %s, result %s\n", Info(root, prop::playerBlack).Text(),
                Info(root, prop::rankBlack).Text(), Info(root, prop::playerWhite).Text(),
                Info(root, prop::rankWhite).Text(), Info(root, prop::result).Text());
    String8 shown;
    if (Node::ResultText(root, shown)) std::printf("  %s\n", Visible(shown).Text());
    const String8 rules = Info(root, prop::rules);
    if (!rules.IsEmpty()) {
        RulesName(RulesKindFromText(rules), shown, true);
        std::printf("  rules %s\n", Visible(shown).Text());
    }
    std::printf("  board %s, %s, %s in the main line\n", BoardText(root).Text(),
                String8::Counted(CountNodes(root), "node", "nodes").Text(),
                String8::Counted(MainLineMoves(root), "move", "moves").Text());
    bool clean = Node::BoardSizeFits(root);
    if (PrintAlerts()) clean = false;
    return clean;
}

// Summarises the games of a game-library database as the file store reads it: the index gives
// the games, each game's moves come from the moves file beside it (read through one stream).
int RunDatabase(const char* path) {
    FileStore* store = FileStore::Get();
    bool found = false;
    const int index = store != nullptr ? store->OpenFile(String8(path), nullptr, found) : -1;
    FileInfo* info = index >= 0 ? store->GetFile(index) : nullptr;
    if (info == nullptr || info->GameCount() == 0) {
        PrintAlerts();  // what the reader found wrong
        // The reader's reason when it has one (not enough memory).
        const String8 why = store != nullptr ? store->LastOpenFailure() : String8();
        PrintError(why.IsEmpty() ? Message(kStrCliNoGame, {Shown(path).Text()})
                                 : Message(kStrCliCannotOpen, {Shown(path).Text(), why.Text()}));
        return kStatusUnread;
    }
    bool clean = !PrintAlerts();
    const std::unique_ptr<GameFile> source = info->OpenGameSource();
    const Node::MovesReader fromSource = [&](int, int offset, Node* root, bool preview) {
        return info->ReadGameFrom(*source, offset, root, preview);
    };
    for (int i = 0; i < info->GameCount(); ++i) {
        Node* root = info->games[size_t(i)];
        if (Node::MovesNotLoaded(root)) {
            if (source == nullptr || !Node::LoadMovesWith(root, false, fromSource)) clean = false;
        }
        if (!PrintGame(size_t(i) + 1, root)) clean = false;
    }
    return clean ? kStatusClean : kStatusProblems;
}

// Summarises the games of a game-record file. With tryOnly (a file that may be Ishi Press
// text), a file without games answers -1 and prints nothing. Each game is summarised and
// freed as soon as it is read, so a collection of any size needs room for one game besides
// the file's text.
int RunGameFile(const char* path, bool tryOnly) {
    GameFile file(String8(path), FileStream::kRead, tryOnly);
    bool oldMarkup = false;
    size_t games = 0;
    bool gamesClean = true;
    const bool any = file.ReadGames(
        [&](Node* root) {
            if (!PrintGame(++games, root)) gamesClean = false;
            Node::DeleteTree(root);
        },
        oldMarkup);
    const bool failed = file.InputFailure() != ReadFailure::kNone;
    if (!any && !failed && tryOnly) return -1;
    const bool clean = gamesClean && !failed && file.Problems().empty();
    for (const String8& problem : file.Problems()) {
        std::printf("note: %s\n", Visible(problem).Text());
    }
    if (failed) {
        String8 failure;
        file.AppendFailureText(failure);
        PrintError(Shown(path) << ": " << failure);
    }
    if (!any) {
        if (!failed) PrintError(Message(kStrCliNoGame, {Shown(path).Text()}));
        return kStatusUnread;
    }
    return clean ? kStatusClean : kStatusProblems;
}

// Prints one flow count per kind: "paragraph 12, diagram 3".
void PrintKindCounts(const std::vector<std::pair<std::string, int>>& counts) {
    bool first = true;
    for (const auto& [kind, count] : counts) {
        std::printf("%s%s %d", first ? "" : ", ", kind.c_str(), count);
        first = false;
    }
    if (first) std::printf("no flows");
    std::printf("\n");
}

// Adds one to kind's count, keeping the kinds in the order first met.
void CountKind(std::vector<std::pair<std::string, int>>& counts, const char* kind) {
    for (auto& entry : counts) {
        if (entry.first == kind) {
            ++entry.second;
            return;
        }
    }
    counts.emplace_back(kind, 1);
}

// Counts flow's descendants by kind.
void CountDescendants(const Flow& flow, std::vector<std::pair<std::string, int>>& counts) {
    for (ListOf<Flow>::Iterator it(flow.Children()); it; ++it) {
        CountKind(counts, FlowKindName(**it));
        CountDescendants(**it, counts);
    }
}

int SummariseBook(FlowBook* book);

// Reads a book source file as a book and summarises it (SummariseBook).
int RunBookSource(const char* path) {
    // Its includes are read from its own folder.
    String8 folder(path);
    const int slash = folder.FindLastChar('/');
    folder = slash < 0 ? String8(".") : slash == 0 ? String8("/") : (folder.Truncate(slash), folder);
    errno = 0;
    std::unique_ptr<FlowBook> book(ReadFlowBookFromFile(String8(path), folder));
    if (book == nullptr) {
        // Null either way: a file that opens but holds no element (only blank lines or a
        // byte-order mark) is told apart from one that cannot be opened, whose errno counts.
        const int error = errno;
        OutsideOpen why;
        const int fd = OpenOutsideFile(path, inputlimits::kMaxFileBytes, why);
        if (fd >= 0) {
            ::close(fd);
            PrintError(Message(kStrCliNoBookElement, {Shown(path).Text()}));
        } else {
            if (why.refusal == OutsideRefusal::kCannotOpen && why.errorNumber == 0)
                why.errorNumber = error != 0 ? error : EIO;
            String8 reason;
            AppendOutsideRefusalText(why, reason);
            PrintError(Message(kStrCliCannotOpen, {Shown(path).Text(), reason.Text()}));
        }
        return kStatusUnread;
    }
    return SummariseBook(book.get());
}

// Lists the book's chapters (id, line, flows by kind), the flows of the whole book by kind, then
// every message with the line of its element.
int SummariseBook(FlowBook* book) {
    String8 title = book->title.First();
    std::printf("book #%s%s%s%s\n", Visible(book->element.id).Text(), title.IsEmpty() ? "" : " \"",
                Visible(title).Text(), title.IsEmpty() ? "" : "\"");
    std::vector<std::pair<std::string, int>> all;
    const std::vector<FlowChapter*> chapters = book->Chapters();
    for (const FlowChapter* chapter : chapters) {
        std::vector<std::pair<std::string, int>> counts;
        CountDescendants(*chapter, counts);
        std::printf("chapter #%s (line %d): ", Visible(chapter->AnchorId()).Text(),
                    chapter->element.line);
        PrintKindCounts(counts);
        CountKind(all, "chapter");
        CountDescendants(*chapter, all);
    }
    std::printf("%s; flows by kind: ",
                String8::Counted(static_cast<int>(chapters.size()), "chapter", "chapters").Text());
    PrintKindCounts(all);
    // The messages a window shows with its format errors shown, markup errors included, in
    // whichever of the book's languages it is shown.
    const std::vector<FlowMessage> messages = CollectMessagesInEveryLanguage(*book);
    for (const FlowMessage& message : messages) {
        // A message of several lines (one quoting the element's text) goes on indented.
        String8 rest = message.text;
        String8 first;
        const bool more = rest.SplitAtChar('\n', &first);
        // The line of an element read from an include counts in that file.
        const String8& file = book->IncludedFileName(message.source);
        std::printf("line %d%s%s: %s\n", message.line, file.IsEmpty() ? "" : " of ",
                    Shown(file.Text()).Text(), Visible(more ? first : rest).Text());
        while (more) {
            String8 line;
            const bool last = !rest.SplitAtChar('\n', &line);
            if (last) line.Swap(rest);
            if (line.IsEmpty()) {
                std::printf("\n");
            } else {
                std::printf("    %s\n", Visible(line).Text());
            }
            if (last) break;
        }
    }
    std::printf("%s\n",
                String8::Counted(static_cast<int>(messages.size()), "message", "messages").Text());
    return messages.empty() ? kStatusClean : kStatusProblems;
}

// Writes the book's window (its first page as the window shows it) as a PNG picture and says
// where: kStatusClean; having said why not, kStatusUnread when the book cannot be read and
// kStatusUsage when the picture cannot be written (the argument cannot be used).
int WriteBookPicture(const char* path, const char* picture) {
    std::string why;
    std::unique_ptr<BookDocument> book = BookDocument::Make(path, {}, nullptr, false, 0, why);
    if (book == nullptr) {
        PrintError(Message(kStrCliCannotOpen, {Shown(path).Text(), why.c_str()}));
        return kStatusUnread;
    }
    if (!book->writeWindowPicture(picture, why)) {
        PrintError(Message(kStrCliCannotWrite, {Shown(picture).Text(), why.c_str()}));
        return kStatusUsage;
    }
    std::printf("book window written to %s\n", Shown(picture).Text());
    return kStatusClean;
}

// Why a picture that is not there yet cannot be written at picture: its folder is missing, is
// no folder (a part of its path is a file) or may not be written in; empty when it may.
std::string PictureFolderProblem(const char* picture) {
    std::string folder(picture);
    const size_t slash = folder.find_last_of('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
    const std::string shown = Shown(folder.c_str()).Text();
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT) return "its folder " + shown + " does not exist";
        if (error == ENOTDIR)
            return "its folder " + shown + " is not a folder: a part of its path is a file";
        return "its folder " + shown + " cannot be used: " + std::strerror(error);
    }
    if (!S_ISDIR(info.st_mode)) return "its folder " + shown + " is not a folder";
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "its folder " + shown + " may not be written in: " + std::strerror(errno);
    }
    return std::string();
}

// Whether the book's window may be written as a picture at picture: never over the book itself,
// by whatever name or link, nor over an existing file that is not a PNG picture (a FIFO or a
// device among them), nor where its folder is missing or may not be written in; prints why not
// and answers false.
bool CheckPictureTarget(const char* picture, const char* book) {
    struct stat target {};
    if (::stat(picture, &target) != 0) {
        const std::string problem = PictureFolderProblem(picture);
        if (problem.empty()) return true;
        PrintError(
            Message(kStrCliCannotWrite, {Shown(picture).Text(), problem.c_str()}));
        return false;
    }
    struct stat source {};
    const char* reason = nullptr;
    if (::stat(book, &source) == 0 && source.st_dev == target.st_dev &&
        source.st_ino == target.st_ino) {
        reason = "it is the book being read";
    } else {
        static constexpr unsigned char kPngSignature[8] = {0x89, 'P',  'N',  'G',
                                                           '\r', '\n', 0x1A, '\n'};
        unsigned char start[sizeof kPngSignature] = {};
        OutsideOpen why;
        const int fd = OpenOutsideFile(picture, INT64_MAX, why);
        const bool png = fd >= 0 && ::read(fd, start, sizeof start) == ssize_t(sizeof start) &&
                         std::memcmp(start, kPngSignature, sizeof start) == 0;
        if (fd >= 0) ::close(fd);
        if (!png) reason = "it exists and is not a PNG picture";
    }
    if (reason == nullptr) return true;
    PrintError(Message(kStrCliCannotWrite, {Shown(picture).Text(), reason}));
    return false;
}

bool IsBookSource(const char* path) {
    return String8(path).EndsWith(".folian", true);
}

// In any letter case, as a book window takes a package.
bool IsBookPackage(const char* path) {
    return String8(path).EndsWith(".folianz", false);
}

// Reads a book package as a book window does and summarises its book (SummariseBook), the
// pictures the book names looked for among the package's; then notes the entries the package
// skipped and, when it holds several book sources, the one the book was read from.
int RunBookPackage(const char* path) {
    FolianPackage package;
    std::unique_ptr<FlowBook> book = package.ReadBookFromPackageAt(path);
    int status = kStatusUnread;
    if (book == nullptr) {
        PrintError(Message(kStrCliCannotOpen, {Shown(path).Text(), package.Failure().c_str()}));
    } else {
        // In name order, as the map holds them.
        for (const auto& entry : package.Images()) book->packagePictures.push_back(entry.first);
        status = SummariseBook(book.get());
    }
    // Each picture decoded once, as a window decodes those it draws.
    package.NotePicturesThatDoNotDecode();
    bool noted = false;
    for (const PackageNote& note : package.Notes()) {
        // The entry's name has its control characters made visible already.
        std::printf("note: %s: %s\n", note.entry.c_str(), note.reason.c_str());
        noted = true;
    }
    const size_t sources = package.BookSourceNames().size();
    if (book != nullptr && sources > 1) {
        const std::string count = std::to_string(sources);
        const String8 entry = Visible(String8(package.BookEntry().c_str()));
        std::printf("note: %s\n",
                    Message(kStrCliPackageSources, {count.c_str(), entry.Text()}).Text());
        noted = true;
    }
    return noted && status == kStatusClean ? kStatusProblems : status;
}

// What the start of a file says about it. kRefused: its reader takes no such file (binary data,
// a book source in UTF-16), failure says why.
enum class FileStart { kGameFile, kOtherText, kEmpty, kOnlyNuls, kRefused, kUnreadable };

// A game-record file begins, after any blank lines, with "(" (SGF), "[" (UGF), "$" (problem
// text) or a first line naming the kind of game (NGF). Its start is judged as the windows judge
// it (TextProbe): through the core's stream, so a compressed file is judged by what it holds and
// an endless or huge input stops at the stream's limit; in the form its byte-order mark (or
// UTF-16 without one) gives; refused as binary data when its NULs are more than a few (a file of
// NULs alone is named as such), or as a book source in UTF-16.
FileStart JudgeStart(const char* path, String8& failure) {
    const TextProbe probe = ProbeText(
        String8(path), IsBookSource(path) ? TextReader::kBookSource : TextReader::kGameRecords);
    const char* refusal = probe.Refusal();
    if (refusal != nullptr) failure = refusal;
    const char* text = probe.text.Text();
    const char* end = text + probe.text.Length();
    while (text < end && textbytes::IsWhiteSpace(*text)) ++text;
    if (text == end) {
        // Damage met after something was read is the reader's to report, with what it read.
        if (!probe.failure.IsEmpty()) {
            failure = probe.failure;
            return FileStart::kUnreadable;
        }
        if (probe.bytes == 0) return FileStart::kEmpty;
        if (probe.OnlyNuls()) return FileStart::kOnlyNuls;
        return refusal != nullptr ? FileStart::kRefused : FileStart::kOtherText;
    }
    if (refusal != nullptr) return FileStart::kRefused;
    if (*text == '(' || *text == '[' || *text == '$') return FileStart::kGameFile;
    String8 line;  // enough of the first line to name the kind
    line.AppendBytes(text, int(std::min<ptrdiff_t>(end - text, 13)));
    for (const char* kind : {"Oro2000", "Rating game", "Rated game", "Free game"}) {
        if (line.StartsWith(kind, true)) return FileStart::kGameFile;
    }
    return FileStart::kOtherText;
}

// Checks that path names a readable regular file (opened without waiting: a FIFO, a device or
// a socket is refused unread); prints why not and answers false.
bool CheckReadable(const char* path) {
    const String8 shown = Shown(path);
    OutsideOpen why;
    // Any size: a file beyond the limit is told so by the stream that reads it.
    const int fd = OpenOutsideFile(path, INT64_MAX, why);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    const int error = why.errorNumber;
    String8 reason;
    AppendOutsideRefusalText(why, reason);
    switch (why.refusal) {
        case OutsideRefusal::kFolder:
            PrintError(Message(kStrCliIsFolder, {shown.Text()}));
            break;
        case OutsideRefusal::kCannotOpen:
            PrintError(Message(error == ENOENT || error == ENOTDIR ? kStrCliNoSuchFile
                               : error == EACCES                   ? kStrCliNotPermitted
                                                                   : kStrCliCannotOpen,
                               {shown.Text(), reason.Text()}));
            break;
        default:
            PrintError(Message(kStrCliCannotOpen, {shown.Text(), reason.Text()}));
            break;
    }
    return false;
}

// Reads standard input whole into a file in memory that the readers open by its path
// (gStandardInputPath); false, having said why, when it cannot (too large, a read error).
bool TakeStandardInput(const char* name) {
    gStandardInputName = name;
    std::string bytes;
    OutsideOpen why;
    const bool read = ReadStandardInput(inputlimits::kMaxFileBytes, bytes, why);
    const int fd = read ? memfd_create("folians-stdin", MFD_CLOEXEC) : -1;
    bool written = fd >= 0;
    for (size_t done = 0; written && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += size_t(n);
    }
    if (!written) {
        if (read) why.errorNumber = errno;
        String8 reason;
        AppendOutsideRefusalText(why, reason);
        PrintError(Message(kStrCliCannotOpen, {Shown(name).Text(), reason.Text()}));
        if (fd >= 0) ::close(fd);
        return false;
    }
    gStandardInputPath = "/proc/self/fd/" + std::to_string(fd);  // open until the program ends
    return true;
}

// Scripts are small texts; a larger file is refused before it is read.
constexpr int64_t kMaxScriptBytes = 1 << 20;

// Runs the user-interface script at path on the headless user interface: 0 when every line
// ran, 1 when some did not, 3 when the script cannot be read.
int RunScript(const char* path) {
    std::string text;
    OutsideOpen why;
    if (!ReadOutsideFile(path, kMaxScriptBytes, text, why)) {
        if (why.refusal == OutsideRefusal::kTooLarge) {
            PrintError(Message(kStrCliScriptTooLarge, {Shown(path).Text()}));
        } else {
            String8 reason;
            AppendOutsideRefusalText(why, reason);
            PrintError(Message(kStrCliCannotOpen, {Shown(path).Text(), reason.Text()}));
        }
        return kStatusUnread;
    }
    CoreHost* host = RunningCoreHost();
    auto* ui = dynamic_cast<HeadlessUserInterface*>(host->userInterface.get());
    UiScript script(std::cout, *host->globalData, *ui);
    const int failed = script.Run(text);
    std::cout.flush();
    return failed == 0 ? kStatusClean : kStatusProblems;
}

void PrintUsage(FILE* to) {
    String8 usage;
    GetMessageText(kStrCliUsage, usage);
    std::fprintf(to, "%s\n", usage.Text());
}

// Runs the program without a window: a script, or the file path (its picture with picture).
int RunWithoutWindow(const char* path, const char* script, const char* picture) {
    if (script != nullptr) {
        if (path != nullptr) {
            PrintError(Message(kStrCliExtraArgument, {Shown(path).Text()}));
            return kStatusUsage;
        }
        if (!CheckReadable(script)) return kStatusUnread;
        // The script runs on a headless user interface that logs every call; games against
        // the computer play a GTP engine.
        KirvanoPlayerFactory::SetEngineMaker(MakeGtpPlayer);
        CoreHostSetup setup;
        setup.makeUserInterface = [](KvGlobalData* data) -> std::unique_ptr<UserInterface> {
            return std::make_unique<HeadlessUserInterface>(data);
        };
        SetCoreHostSetup(setup);
        CoreReference core;
        if (!core.Started()) return kStatusNoCore;
        AlertQueue::Clear();
        return RunScript(script);
    }
    if (path == nullptr) {
        PrintUsage(stderr);
        return kStatusUsage;
    }
    if (IsStandardInputName(path)) {
        if (!TakeStandardInput(path)) return kStatusUnread;
        path = gStandardInputPath.c_str();
    } else if (!CheckReadable(path)) {
        return kStatusUnread;
    }
    String8 failure;
    const FileStart start = JudgeStart(path, failure);
    const String8 shown = Shown(path);
    switch (start) {
        case FileStart::kUnreadable:
            PrintError(String8(shown) << ": " << failure);
            return kStatusUnread;
        case FileStart::kEmpty:
            PrintError(Message(kStrCliEmptyFile, {shown.Text()}));
            return kStatusUnread;
        case FileStart::kOnlyNuls:
            PrintError(Message(kStrCliOnlyNuls, {shown.Text()}));
            return kStatusUnread;
        case FileStart::kRefused:
            // Packages and databases are binary by nature; everything else is read as text.
            if (IsBookPackage(path) || FileInfo::IsDatabasePath(String8(path))) break;
            PrintError(Message(kStrCliCannotOpen, {shown.Text(), failure.Text()}));
            return kStatusUnread;
        case FileStart::kGameFile:
        case FileStart::kOtherText:
            break;
    }
    CoreReference core;
    if (!core.Started()) return kStatusNoCore;
    // What the start-up posted (a settings problem) was printed by the hooks already; the
    // queue is left for the games' own warnings.
    AlertQueue::Clear();
    int result = 0;
    if (IsBookSource(path) || IsBookPackage(path)) {
        if (picture != nullptr) {
            if (!CheckPictureTarget(picture, path)) return kStatusUsage;
            const int written = WriteBookPicture(path, picture);
            if (written != kStatusClean) return written;
        }
        result = IsBookPackage(path) ? RunBookPackage(path) : RunBookSource(path);
    } else if (picture != nullptr) {
        PrintError(Message(kStrCliNotABook, {Shown(path).Text()}));
        return kStatusUsage;
    } else if (FileInfo::IsDatabasePath(String8(path))) {
        result = RunDatabase(path);
    } else {
        // Any other text may still be Ishi Press text (keyword lines); failing that, a move list.
        result = RunGameFile(path, start != FileStart::kGameFile);
        if (result < 0) result = RunMoveList(path);
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    const char* path = nullptr;
    const char* script = nullptr;
    const char* picture = nullptr;  // --picture: the book's window written as PNG there
    bool optionsEnded = false;
    bool window = false;
    bool firstFrame = false;
    bool editGames = false;  // --edit-games: game files in game windows
    std::vector<std::string> files;  // with --window: every file named
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!optionsEnded && std::strcmp(arg, "--window") == 0) {
            window = true;
        } else if (!optionsEnded && std::strcmp(arg, "--script") == 0) {
            if (i + 1 >= argc || script != nullptr) {
                PrintUsage(stderr);
                return kStatusUsage;
            }
            script = argv[++i];
        } else if (!optionsEnded && std::strcmp(arg, "--picture") == 0) {
            if (i + 1 >= argc || picture != nullptr) {
                PrintUsage(stderr);
                return kStatusUsage;
            }
            picture = argv[++i];
        } else if (!optionsEnded && std::strcmp(arg, "--first-frame") == 0) {
            firstFrame = true;
        } else if (!optionsEnded && std::strcmp(arg, "--edit-games") == 0) {
            editGames = true;
        } else if (!optionsEnded && std::strcmp(arg, "--") == 0) {
            optionsEnded = true;
        } else if (!optionsEnded &&
                   (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)) {
            PrintUsage(stdout);
            return kStatusClean;
        } else if (!optionsEnded && std::strcmp(arg, "--version") == 0) {
            std::printf("folians %s\n", SystemHooksLinux::kAppVersion);
            return kStatusClean;
        } else if (!optionsEnded && arg[0] == '-' && arg[1] != '\0') {
            PrintError(Message(kStrCliUnknownOption, {Shown(arg).Text()}));
            return kStatusUsage;
        } else if (window) {
            files.emplace_back(arg);
        } else if (path != nullptr) {
            PrintError(Message(kStrCliExtraArgument, {Shown(arg).Text()}));
            return kStatusUsage;
        } else {
            path = arg;
        }
    }
    // A wrong combination is named.
    if ((firstFrame || editGames) && !window) {
        PrintError(Message(kStrCliNeedsOption,
                           {firstFrame ? "--first-frame" : "--edit-games", "--window"}));
        return kStatusUsage;
    }
    if (picture != nullptr && (window || script != nullptr)) {
        PrintError(Message(kStrCliOptionsClash, {"--picture", window ? "--window" : "--script"}));
        return kStatusUsage;
    }
    // The books judge their store pictures where the store keeps them.
    BookImageLoader::OfferPlacesToBooks();
    if (window) {
        // The desktop program: its files open in windows (or in the program already running).
        if (path != nullptr) files.insert(files.begin(), path);
        DesktopOptions options;
        options.files = files;
        options.reportFirstFrame = firstFrame;
        options.editGames = editGames;
        options.openBook = [](const std::string& file, DocumentWindowHooks hooks, MainLoop& loop) {
            return std::unique_ptr<Document>(BookDocument::Open(file, std::move(hooks), &loop, true));
        };
        options.started = started;
        if (script != nullptr) options.script = script;
        options.libraryContent = [](const ViewRect& frame) -> std::unique_ptr<LibraryContentView> {
            return std::make_unique<MgBarWithBookList>(frame);
        };
        // The store's hosts and trusted roots may come from the settings (a test's local server).
        options.coreStarted = [] { SetStoreConfig(StoreConfigFromSettings()); };
        options.syncBooks = [](bool force) { DAvSyncBooks::Instance().SyncBooksWithServer(force, {}); };
        options.isDocumentCommand = [](int id) {
            return BookDocument::isUICommand(id) || BookDocument::isBookViewCommand(id) ||
                   BookDocument::isColumnCommand(id);
        };
        // The core's commands (new games, engine moves, replays) and games against the
        // computer playing a GTP engine, as in scripts.
        InstallCoreCommands();
        KirvanoPlayerFactory::SetEngineMaker(MakeGtpPlayer);
        return RunDesktopApp(options);
    }
    // Memory that runs out while a file is read (one that needs more than the machine has, or
    // than the process may take) ends in a message naming the file and status 3, not an abort.
    try {
        return RunWithoutWindow(path, script, picture);
    } catch (const std::bad_alloc&) {
        String8 reason;
        GetMessageText(kStrNotEnoughMemory, reason);
        const char* named = script != nullptr ? script : path != nullptr ? path : "-";
        PrintError(Message(kStrCliCannotOpen, {Shown(named).Text(), reason.Text()}));
        return kStatusUnread;
    }
}
