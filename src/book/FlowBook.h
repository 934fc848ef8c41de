// FlowBook: the root of a book in memory. Its element is the book element (the book id and the
// book information); its children are the chapters. While a book is read it keeps track of the
// current chapter, the game data and the diagrams that later elements refer to, and the chain
// of include files being read.
//
// Reading (FlowBookRead.cpp): the first element of a text becomes the book's element whatever
// its type; every later element becomes a flow of the current chapter (a chapter element
// starts a new chapter; content before any chapter goes into an implicit chapter "ch").
// Includes are read in place (FlowBookInclude.cpp). After the last element the chapter ids are
// checked and each chapter finished (links, running headers, error paragraphs).
// Blocks and writing: FlowBookBlocks.cpp; the reader's notes: BookNotes.h.
// Game data and diagrams built from game records, the diagrams as SGF and the figure links:
// FlowBookDiagrams.cpp.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "book/Flow.h"
#include "foundation/LangString.h"
#include "foundation/List.h"
#include "foundation/String8.h"

class BookSourceReader;
class FlowChapter;
class FlowDiagram;
class FlowGoData;
class FlowImage;
class FlowInclude;
class FlowPara;
class GoData;
class GoDataCursor;
class GoDiagram;
class Node;

class FlowBook : public Flow {
  public:
    // Includes nested deeper than this are not read.
    static constexpr int kMaxIncludeDepth = 16;
    // The id of the chapter made for content read before any chapter element.
    static constexpr const char* kImplicitChapterId = "ch";

    // An empty book element; no chapter, game data or diagram.
    FlowBook();
    // Copies the book information and the children; the read-time pointers start null and the
    // diagram list empty (they point into the other book).
    FlowBook(const FlowBook& other);
    ~FlowBook() override;
    Flow* Clone() const override;

    // The book information; an id ending in "_notes" loses that ending and marks a notes book.
    void ReadAttributes(const BookElement& source, FlowBook* book) override;
    // The element becomes a book element with the information, defaults removed.
    void WriteAttributes() override;

    // --- Reading (FlowBookRead.cpp) -----------------------------------------------------------

    // Takes a parsed element: its contents move into a new flow of the current chapter, whose
    // attributes are then read; a chapter element starts a new chapter. Returns the flow, or
    // null for elements that make none (book, a, unknown). A book element after the first
    // adds a message with its line to the book and gives only what the book lacks.
    Flow* AddElement(BookElement& source);
    // Every element of reader, in order, through AddElement.
    void AddElements(BookSourceReader& reader);
    // While AddElements runs: a cursor replaying base, so that the diagrams cut in order from
    // one game replay it once. The cursors of the last two games asked for are kept (a
    // variation based on the diagram before comes between a game's figures). Null when there
    // is nothing to replay (n at most 1, or base has no moves), and outside AddElements: later
    // reads (an edit, a paragraph's inline diagrams on the layout's threads) replay for
    // themselves.
    GoDataCursor* ReadingCursorOn(const GoData& base, int n);
    // Chapter ids checked, then every chapter finished (the first with the first-chapter flag).
    void Finish();
    // "chapter ID needs to be unique: ID" and "chapter without ID" on the chapters concerned.
    void CheckChapterIds();

    // --- Building programmatically ------------------------------------------------------------

    // The same with the game data the paragraph refers to.
    FlowPara* InsertParagraph(const String8& text, int level, Flow* other, FlowGoData* goData);
    // The same taking text's bytes (text is left empty), so a long text is not copied.
    FlowPara* InsertParagraphTaking(String8& text, int level, Flow* other, FlowGoData* goData);
    // A new empty chapter appended and made current; game data and diagrams reset.
    FlowChapter* AddChapter();
    // The last child as a chapter; a new chapter when there is none.
    FlowChapter* LastChapter();
    // A paragraph of level (0 text, 1..5 h1..h5, 6 s1, 7 s2) with the level's defaults and its
    // runs built, appended to the last chapter (InsertParagraph: before other, appended when
    // other is null or not in that chapter).
    FlowPara* AppendParagraph(const String8& text, int level, FlowGoData* goData);
    FlowPara* InsertParagraph(const String8& text, int level, Flow* other);
    // An empty image flow appended to the last chapter.
    FlowImage* AppendImage();
    // Sets the current game data and clears the diagram list.
    void SetCurrentGoData(FlowGoData* flow);
    // Sets the current diagram; a diagram is added to the diagram list.
    void SetCurrentDiagram(FlowDiagram* flow);
    // out = "r" followed by the counter, which goes up by one.
    void NextRefId(String8& out);

    // --- Game data and diagrams from game records (FlowBookDiagrams.cpp) ----------------------

    // Game data of the game up to node (position and moves from its root, the root's game
    // information) appended to the last chapter and made the current game data.
    FlowGoData* AddGoData(Node* node);
    // The same up to the end of root's main line; when that holds at most one move, up to the
    // end of the line of the first node whose figure title contains "Actual Game", if any.
    FlowGoData* AddGoDataFromGame(Node* root);
    // Each appends a diagram flow to the last chapter and makes it the current diagram (added
    // to the diagram list): an empty one; base's position before move index at with the setup
    // stones of node (AB, AW, AE); base's moves at..to; a stretch of a game tree; base's
    // whole game.
    FlowDiagram* AppendDiagram();
    FlowDiagram* AppendMovesDiagram(FlowGoData* base, int at, Node* node);
    FlowDiagram* AppendVariationDiagram(FlowGoData* base, int at, int to);
    FlowDiagram* AppendDiagramFromNode(Node* first, Node* last);
    // AppendVariationDiagram with the base's range already taken (FlowDiagram::RangeOf), held
    // once: the diagram takes range over as its game data (range is left empty), as reading
    // the written diagram gives it, where a variation diagram keeps a copy of its own besides.
    FlowDiagram* AppendVariationDiagram(FlowGoData* base, int at, int to, GoData&& range);
    FlowDiagram* AppendGameDiagram(FlowGoData* base);
    // The current diagram's model; null when there is none.
    GoDiagram* CurrentDiagramModel() const;
    // out = the SGF text of every diagram of every chapter in order, numbered from 1.
    void DiagramsAsSGF(String8& out) const;
    // In each chapter, a paragraph after a figure and a later diagram whose points are all
    // lettered in the figure but not all in that diagram is linked to the figure (the figure
    // gets a ref id when it has none). Returns how many paragraphs were linked.
    int LinkFigureReferences();

    // --- Includes (FlowBookInclude.cpp) -------------------------------------------------------

    // A start marker with empty url; the current game data and diagrams end.
    FlowInclude* MakeInclude();
    // Reads the file of include (a start marker already in its chapter), then appends its end
    // marker to the current chapter. The file lies in the resource folder; a url leading out of
    // it, a file already being read or one nested too deeply is not read, and a heading
    // "::include" with the message takes its place.
    void ReadInclude(FlowInclude* include);
    // Reads a book source file into the book at the current place; a file that cannot be
    // opened or holds no element leaves the heading "::include" with the message.
    void IncludeFile(const String8& path);
    // The path of the file being read, when the book is read from a file: the first link of
    // the chain of open includes.
    void SetSourcePath(const String8& path);
    // Counts the book's own source that reader reads (all its bytes) and notes its file as
    // the first of the chain of open includes.
    void CountOwnSource(const BookSourceReader& reader);
    // Counts an element's text read from a book file: within an include of a file read
    // before, the bytes and elements read again. False (through an include only) once a total
    // is past its limit, after the heading "::include" with the message.
    bool CountIncluded(const String8& text);
    // One message on the book when reader repaired text that was not UTF-8 (path: its file).
    void NoteRepairedText(const BookSourceReader& reader, const String8& path);
    // The path of the file an element of source (BookElement::source) was read from; empty
    // for the book's own text (0).
    const String8& IncludedFileName(int source) const;
    // That heading, naming the limit met and the chain of open includes.
    void AddIncludeLimitHeading();

    // --- Queries ------------------------------------------------------------------------------

    // The flow of the book with element id id (the book itself first); null when none or id is
    // empty. Found through an index of ids that flows added with AddChild keep up to date (the
    // first flow of an id wins); a flow deleted from the book empties it, and it is made again
    // at the next search. An id given to a flow already in the book is found once the index is
    // made again (ForgetIds); a flow whose id changed is not found under its old id.
    Flow* FindFlowById(const String8& id);
    // The flow with id id in chapter (the chapter itself first, then its flows in order), as
    // chapter->FindById answers, through the same index when chapter is one of the book's.
    Flow* FindFlowInChapter(FlowChapter* chapter, const String8& id);
    // A flow (and its descendants) now in the book: their ids join the index.
    void NoteFlowAdded(Flow* flow);
    // Flows left the book: the index is made again at the next search.
    void ForgetIds();

    // The source texts of every paragraph of every chapter, joined with LF.
    void GetParagraphTexts(String8& out) const;
    // The cover attribute, else the id, "_" and the language's short code for languages other
    // than 0 and English, and "_cover.jpg".
    void CoverImageName(int language, String8& out) const;
    // The chapters in order (children that are chapters).
    std::vector<FlowChapter*> Chapters() const;

    // --- The reader's notes (BookNotes.cpp) -----------------------------------------------------

    // A new notes book (the caller owns it) with this book's id holding a copy of every note
    // hung under a content flow of a chapter, each with its anchor in loc. It does not wait for
    // the thread making blocks ahead (MakeLaterChapterBlocksAhead): the notes of the chapters
    // that thread reads are those it copied when it started, which are theirs until it ends
    // (their changes wait: WhenChaptersFree).
    FlowBook* ExtractNotes() const;
    // Hangs a copy of each note of notes (marked as a note) under the flow its loc names,
    // unless that flow already holds it; flows that cannot be notes (not paragraphs) are left
    // out. A note without loc is skipped; one whose place is not
    // found in any chapter (the book itself is no place) sets notFound and goes to lost (when
    // given; the pointers are into notes). Returns how many notes were added.
    int MergeNotes(const FlowBook& notes, bool* notFound,
                   std::vector<const Flow*>* lost = nullptr);
    // The flow an anchor names: the first chapter's target, else the book itself when id is
    // the book's id; null when none.
    Flow* FindFlowByAnchor(const String8& id, int position, LanguageSet languages);

    // --- Blocks and writing (FlowBookBlocks.cpp) ----------------------------------------------

    // Clears blocks and fills them with a block for the book and the blocks of every chapter.
    // Neutral language 0 among languages adds English.
    using Flow::MakeBlocks;
    void MakeBlocks(BookBlockList& blocks, bool expandInline, bool showErrors, bool showComments,
                    LanguageSet languages);
    // The languages the blocks are made in for languages asked: neutral language 0 adds English.
    static LanguageSet LanguagesOfBlocks(LanguageSet languages);
    // The languages the book is shown in for languages asked: those of them the book has,
    // else English.
    LanguageSet ShownLanguages(LanguageSet requested) const;
    // Appends the block of the book itself, made in languages (LanguagesOfBlocks).
    void MakeBookBlock(BookBlockList& blocks, LanguageSet languages);
    // Appends the blocks of chapters, in their order, made in languages (LanguagesOfBlocks):
    // the book's blocks come in pieces of chapters, each piece as the whole book would make it.
    // Many chapters are made on up to threads threads (0: one per processor), the blocks the
    // same as made on one.
    void MakeChapterBlocks(const std::vector<FlowChapter*>& chapters, BookBlockList& blocks,
                           bool expandInline, bool showErrors, bool showComments,
                           LanguageSet languages, int threads = 0);
    // Starts making, on a thread of the book's own, the blocks of the chapters after the last
    // one MakeChapterBlocks was given (those a view leaves for after its first pages), as
    // MakeChapterBlocks makes them on every processor; done (may be empty) is called on that
    // thread once they are made. Until the next MakeChapterBlocks, those chapters are the
    // thread's: nothing else may read or change them. That call waits for the thread, then
    // only puts the blocks in order when asked for exactly those chapters with the same
    // options (else they are dropped and made anew). room: the blocks the taker will put in
    // front of them (the list has room for those, so that they go in without moving the list
    // to new memory). False, nothing started, when too few chapters are left to pay or blocks
    // are made ahead already.
    bool MakeLaterChapterBlocksAhead(bool expandInline, bool showErrors, bool showComments,
                                     LanguageSet languages, std::function<void()> done,
                                     size_t room = 0);
    // Blocks are made ahead and not yet taken by MakeChapterBlocks.
    bool MakesBlocksAhead() const { return m_ahead != nullptr; }
    // Waits until the thread making blocks ahead has ended (its blocks stay to be taken): the
    // chapters are the caller's again. Called before any edit of the book's flows, which the
    // thread reads (it builds their runs). Nothing when no blocks are made ahead.
    void WaitForBlocksAhead() const;
    // The thread making blocks ahead still reads the later chapters: an edit of their flows,
    // or a copy of them (but for their notes: ExtractNotes), must wait (WhenChaptersFree).
    bool ChaptersReadAhead() const;
    // The thread making blocks ahead ran out of memory and has ended: it made nothing to take
    // (MakeChapterBlocks makes those chapters anew). Main thread.
    bool BlocksAheadFailed() const;
    // Ends the thread making blocks ahead at its next chapter, without waiting for the rest,
    // and drops what it made (the chapters' blocks are made anew when asked for). For a book
    // going away, or one whose blocks are no longer wanted. Main thread.
    void StopBlocksAhead();
    // Runs work now, when no thread reads the later chapters; else once it has ended, when
    // RunWorkWaitingForChapters is called (the window's thread is not held meanwhile). Work
    // runs in the order given. Main thread.
    void WhenChaptersFree(std::function<void()> work);
    // Runs the work waiting for the thread (WhenChaptersFree) once it has ended; false, doing
    // nothing, while it still reads the chapters. Main thread.
    bool RunWorkWaitingForChapters();
    // Writes the book as source text to a new file; false when it cannot be written.
    bool WriteToFile(const String8& path);

    int format = 0;
    int revision = 0;
    LangString title;                    // per language
    LangString subtitle;                 // per language
    LangString author;                   // per language
    LangString copyright;                // per language
    LangString publisher;                // per language
    String8 cover;                       // file name of the cover picture; empty: derived from id
    String8 tags;
    String8 series;
    int volume = 0;
    bool notesBook = false;              // holds the reader's notes of the book with its id
    bool idMadeUp = false;               // the id is the program's (after a game's name, or a
                                         // game's chapter), not one the book's author wrote
    String8 notesFile;                   // the full path of the file the book was read from;
                                         // names its notes in the settings when it has no id
                                         // of its author's (BookNotes.h)
    String8 notesOf;                     // of a notes book: the full path of the file whose
                                         // notes it holds, when that book's notes are named
                                         // after its file (attribute file); else empty
    // The notes (by id, or text without one) the book held, with their source text, when its
    // notes were last read from or written to the settings (BookNotes.h): what the book changed
    // since is what it writes back. A stored note among them that the book no longer holds was
    // removed here; one it holds with another text was edited here; one it holds unchanged is
    // stored as the settings hold it now (another program may have edited or removed it).
    // Bookkeeping of the store, so it changes on a const book.
    mutable std::unordered_map<std::string, std::string> storedNotes;
    // The notes stored under the book's key turned out unreadable or damaged since the book
    // last wrote them (DoubtStoredNotes): the book writes its notes again, at the latest when
    // it closes. Bookkeeping of the store, like storedNotes.
    mutable bool notesInDoubt = false;
    bool fullWidth = false;              // diagrams are full width by default
    String8 includeFolder;               // include urls are read here; empty: resource folder
    // The paths of the include files read, each once, in the order first read: the file of
    // an element whose source is n (BookElement::source) is includedFiles[n - 1].
    std::vector<String8> includedFiles;
    std::vector<std::string> packagePictures;  // sorted file names of its package's pictures
    FlowChapter* currentChapter = nullptr;  // chapter receiving the flows read next; not owned
    FlowGoData* currentGoData = nullptr;    // game data later diagrams refer to; not owned
    FlowDiagram* currentDiagram = nullptr;  // diagram read last since that game data; not owned
    ListOf<FlowDiagram> diagrams;        // diagrams read since the game data was set; not owned
    int diagramIdCounter = 0;            // numbers the ids "d1", "d2", ... given to bases
    int refIdCounter = 0;                // numbers the ids "r0", "r1", ... of NextRefId

  private:
    // Appends diagram to the last chapter and makes it the current diagram.
    FlowDiagram* AddDiagramFlow(FlowDiagram* diagram);
    // The flow of a content element's type (null for book, a and unknown types).
    static Flow* MakeContentFlow(int type);
    // After a flow was read: diagrams, game data and includes update the reading state.
    void NoteRead(Flow* flow);
    // The second book element's message and the attributes (and id) the book lacks.
    void MergeSecondBook(BookElement& second);
    // The heading that stands for an include that was not read, with message.
    void AddIncludeHeading(const String8& message);

    // Adds the ids of flow and its descendants, keeping entries already there.
    void IndexIds(Flow* flow);
    void IndexIds(Flow* flow, const FlowChapter* chapter);
    // Makes the index when it is not valid.
    void MakeIdIndex();
    // While the thread making blocks ahead reads the later chapters: the copies of their notes
    // it made first (FlowChapter::CopyNotes, waited for here), and in first the first of those
    // chapters. Null when no thread reads them.
    const std::vector<std::unique_ptr<Flow>>* NotesOfChaptersAhead(const FlowChapter*& first) const;

    std::unordered_map<std::string, Flow*> m_ids;  // id -> flow, while m_idsValid
    // The chapter's address and the id -> the chapter's first flow of that id, while m_idsValid.
    std::unordered_map<std::string, Flow*> m_chapterIds;
    bool m_idsValid = false;
    std::vector<String8> m_includeChain;  // files being read, outermost first
    int m_includeDepth = 0;               // includes being read
    int m_includeLine = 0;                // line of the include being read
    int m_includeSource = 0;              // and the file that line counts in (its source)
    int m_readingSource = 0;              // source of the elements being read (0: own text)
    std::unordered_map<std::string, int> m_includedFileNumbers;  // path -> its source number
    // Files (device and inode) of the chain of open includes, the book's own file first when
    // read from a file: a file reached again by another name is the same file.
    std::vector<std::pair<uint64_t, uint64_t>> m_includeChainFiles;
    std::set<std::pair<uint64_t, uint64_t>> m_includesRead;  // files (device, inode) included
    int m_rereadDepth = 0;                // includes being read of files read before
    int64_t m_bookBytes = 0;              // bytes of the book's own file and of each include
                                          // file read, blank lines included
    int64_t m_rereadBytes = 0;            // element text read while m_rereadDepth > 0
    int m_rereadElements = 0;             // elements read while m_rereadDepth > 0
    bool m_includeLimitMet = false;       // the totals met their limit: no more is included
    int m_elementsRead = 0;               // elements read from the book's files, includes too
    bool m_elementLimitMet = false;       // past MaxBookElements(): nothing more is read
    int m_addingElements = 0;             // AddElements calls running (includes nest them)
    std::unique_ptr<GoDataCursor> m_readingCursors[2];  // see ReadingCursorOn; [0] the latest
    // Work given to WhenChaptersFree while the thread read the later chapters, in order.
    std::vector<std::function<void()>> m_waitingForChapters;
    struct BlocksAhead;
    // Blocks made ahead (MakeLaterChapterBlocksAhead) until taken; shared so that the type
    // stays private to the blocks' file. Last: its thread ends before the chapters go.
    std::shared_ptr<BlocksAhead> m_ahead;
    const FlowChapter* m_lastChapterWithBlocks = nullptr;  // the last given to MakeChapterBlocks
};

// A short name of the flow's class: "book", "chapter", "paragraph", "error paragraph", "note",
// "image", "go", "diagram", "include", "include end", "comment" or "flow".
const char* FlowKindName(const Flow& flow);

// One message of a flow's element, with the line where the element began (0 for flows the
// book made itself).
struct FlowMessage {
    const Flow* flow;
    int line;
    int source;  // the file line counts in: 0 the book's own, else FlowBook::IncludedFileName
    String8 text;
};
// Every message of root and its descendants in pre-order, one per line of each element's
// errors, save that a message quoting the element's body after a blank line keeps those lines;
// error paragraphs, which only repeat them, are left out.
std::vector<FlowMessage> CollectMessages(const Flow& root);
// The messages a window shows for book with its format errors shown in languages asked: the
// paragraphs' markup is read as their blocks are made (an unclosed "**" or a mismatched tag is
// found then), chapter by chapter, before the messages are collected.
std::vector<FlowMessage> CollectShownMessages(FlowBook& book, LanguageSet languages);
// The messages a window shows for book with its format errors shown in any of the languages
// it can be shown in, each message once, in the order of CollectMessages.
std::vector<FlowMessage> CollectMessagesInEveryLanguage(FlowBook& book);

// The book read from an open reader; null when it yields no element.
FlowBook* ReadFlowBook(BookSourceReader& reader);
// The most elements one book reads: inputlimits::kMaxBookElements unless a test lowered it
// with SetMaxBookElements (which returns the limit before).
int MaxBookElements();
int SetMaxBookElements(int limit);
// The book read from a book source file; null when it cannot be opened or holds no element
// (only blank lines: errno is then 0). A block of plain text is an element, a paragraph.
// Includes are read from includeFolder when it is given, else from the resource folder.
FlowBook* ReadFlowBookFromFile(const String8& path, const String8& includeFolder = String8());
// The book read from a text; null when it holds no element.
FlowBook* ReadFlowBookFromString(const String8& text);
// Writes flow and its descendants (notes, error paragraphs and included flows left out) to a
// new file; false when it cannot be written.
bool WriteFlowToFile(Flow& flow, const String8& path);
// The same into out (replaced); true.
bool WriteFlowToString(Flow& flow, String8& out);
