// Flow: one node of a book held in memory. Every element of the book source becomes a flow: a
// FlowBook at the root, FlowChapter objects below it, and the content flows (paragraphs,
// images, game data, diagrams, comments, include markers) below the chapters; a content flow's
// own children are the notes and error paragraphs attached to it.
//
// A flow owns its children (deleting a flow deletes its subtree), knows its parent, and keeps
// the BookElement it was read from and is written back as. The reader fills a flow from its
// element (ReadAttributes), the writer puts the fields back just before writing
// (WriteAttributes), and the layout asks each flow for its blocks (MakeBlocks).
//
// Invariant: every flow in a parent's children has that parent in `parent`; AddChild,
// InsertChildBefore and the copy constructor keep it. A clone is detached until its new owner
// attaches it.
//
// Threads: built and changed on the main thread; the layout's workers only read it.
#pragma once

#include <memory>
#include <vector>

#include "book/BookElement.h"
#include "foundation/Language.h"
#include "foundation/List.h"

class BookBlock;
class FileStream;
class FlowBook;
class FlowChapter;

// The blocks the layout works on, in book order; owned by whoever holds the list.
using BookBlockList = std::vector<std::unique_ptr<BookBlock>>;

class Flow {
  public:
    // Empty children, no parent, seq 0, an empty element of elementType.
    explicit Flow(int elementType);
    // Copies the element (attributes included) and clones every child under the new flow; the
    // copy has no parent and seq 0.
    Flow(const Flow& other);
    Flow& operator=(const Flow&) = delete;
    // Deletes every child.
    virtual ~Flow();

    // --- Virtual operations -----------------------------------------------------------------

    // A new flow of the same class made by its copy constructor; the caller owns it.
    virtual Flow* Clone() const = 0;
    // Reads the fields from source (which may be this flow's own element) for the book being
    // read (null when none); messages go to this flow's element errors. Base: nothing.
    virtual void ReadAttributes(const BookElement& source, FlowBook* book);
    // Puts the fields back into the element before it is written. Base: nothing.
    virtual void WriteAttributes();
    // Appends the flow's layout units to blocks. previous is the content flow laid out just
    // before (null when none). Base: appends nothing.
    virtual void MakeBlocks(BookBlockList& blocks, bool expandInline, Flow* previous,
                            LanguageSet languages);
    // Rebuilds the display runs for the languages shown. Base: nothing.
    virtual void UpdateRuns(LanguageSet languages);
    // Whether the flow is page content rather than structure. Base: false.
    virtual bool IsContent() const;
    // Whether the flow is a user note (never written into the book text). Base: false.
    virtual bool IsNote() const;
    // Marks or unmarks the flow as a user note. Base: nothing.
    virtual void SetNote(bool on);
    // Whether the flow only shows another flow's messages (never written). Base: false.
    virtual bool IsErrorParagraph() const;

    // --- Writing ------------------------------------------------------------------------------

    // WriteAttributes, then the element as book source text; false when the stream failed.
    bool Write(FileStream& out);
    // Writes the flow and its descendants in pre-order: a flow is written when depth is 0 and
    // it is neither a note nor an error paragraph; an include start marker raises depth by one
    // and an end marker lowers it (never below 0), so the flows read from an included file
    // are left out. False when the stream failed.
    bool WriteTree(FileStream& out, int& depth);

    // --- The tree -----------------------------------------------------------------------------

    // Deletes every child; no parent, seq 0, element cleared.
    void Clear();
    // Appends child (owned from now on) and makes this flow its parent. Null is ignored.
    void AddChild(Flow* child);
    // Inserts child just before `before` (appends when before is null or not a child).
    void InsertChildBefore(Flow* before, Flow* child);
    // Removes the first occurrence of child and deletes it; a flow that is not a child is left
    // alone.
    void DeleteChild(Flow* child);
    // A line of the element's errors, unless that line is already there.
    void AddError(const String8& message);
    void SetLanguages(LanguageSet languages) { element.languages = languages; }

    // --- Queries ------------------------------------------------------------------------------

    // The nearest ancestor (not the flow itself) that is a chapter / the book; null when none.
    FlowChapter* GetChapter() const;
    FlowBook* GetBook() const;
    // The element id is "contents".
    bool IsContentsChapter() const;
    // The element's languages when not empty, else the parent's, else {English, neutral}.
    LanguageSet GetLanguages() const;
    // Pre-order search: this flow first, then each child's subtree; null when none or when id
    // is empty.
    Flow* FindById(const String8& id);
    // The id that names the flow in the anchors of notes and reading positions: its own id,
    // else the id of its first child that has one, else "ch_auto_" and its 1-based position
    // among its parent's children; empty for a flow without any of these.
    String8 AnchorId() const;
    // The children in order, for walking with ListOf<Flow>::Iterator.
    const ListOf<Flow>& Children() const { return children; }
    int ChildCount() const { return children.Length(); }

    OwnerListOf<Flow> children;  // child flows in document order; owned
    Flow* parent = nullptr;      // the flow whose children hold this one; null: root or detached
    int seq = 0;                 // running number given by the creating chapter or book
    BookElement element;         // the element read; written back after WriteAttributes
};
