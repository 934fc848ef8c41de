// FlowChapter: one chapter of a book. Its children are the content flows read from the
// chapter's elements. While a chapter is read, it carries the paragraph style and the paragraph
// spacing in force from one paragraph to the next, and numbers the flows added to it. Once the
// book is read, Finish checks its links, marks its running headers and shows the book's and
// its own messages; MakeBlocks hands its flows to the layout.
#pragma once

#include <memory>
#include <vector>

#include "book/Flow.h"

class FlowPara;

class FlowChapter : public Flow {
  public:
    // An empty chapter element; nothing carried.
    FlowChapter();
    // Copies the chapter and its children; the shown messages are made again.
    FlowChapter(const FlowChapter& other);
    ~FlowChapter() override;
    Flow* Clone() const override;

    // fullWidth; a book without id takes the chapter's (unless it is the implicit chapter's).
    void ReadAttributes(const BookElement& source, FlowBook* book) override;
    // fullWidth back, default removed.
    void WriteAttributes() override;

    // Appends flow with the next sequence number.
    void AddFlow(Flow* flow);
    // The same, inserted just before other (appended when other is null or not a child).
    void InsertFlowBefore(Flow* other, Flow* flow);

    // Link checks of diagrams and images and running headers; the first chapter is where the
    // book's own messages are shown.
    void Finish(bool firstChapter);
    // Every paragraph child marked as running header when it is an h1 or h2, or an h3 that is
    // the chapter's first paragraph; all others unmarked.
    void MarkHeaderParagraphs();
    // A block for the chapter; with showErrors the messages of the book (first chapter) and of
    // the chapter's own element; then for each child shown in languages: its blocks, an error
    // paragraph for its messages (made once), and the blocks of its own children.
    using Flow::MakeBlocks;
    void MakeBlocks(BookBlockList& blocks, bool expandInline, bool showErrors, bool showComments,
                    LanguageSet languages);
    // --- Anchors (BookNotes.cpp) ---------------------------------------------------------------

    // id = the chapter's anchor id; position = the language run of flow among the children
    // (0 for the chapter itself). False when flow is neither the chapter nor a child of it.
    bool AnchorOf(const Flow* flow, String8& id, int& position) const;
    // The content flow shown in languages (or neutral) at position: the last one at or before
    // it, else the first one; null when id is not the chapter's anchor id or none qualifies.
    Flow* FindAnchorTarget(const String8& id, int position, LanguageSet languages) const;
    // The same once the anchor id is known to be the chapter's.
    Flow* FindPosition(int position, LanguageSet languages) const;
    // Appends to out a copy of every note hung under a content flow of the chapter, as a notes
    // book holds it: no longer marked a note, its anchor in loc.
    void CopyNotes(std::vector<std::unique_ptr<Flow>>& out) const;

    // The source texts of the chapter's paragraphs, appended to out joined with LF.
    void GetParagraphTexts(String8& out) const;
    // Appends the SGF text of each diagram child, numbering them from number on.
    void AppendDiagramsAsSGF(String8& out, int& number) const;

    int paragraphStyle = 0;  // paragraph style carried to the next paragraphs; 0 none
    int paraSpacing = -1;    // paragraph spacing carried to the next paragraphs; -1 none
    int nextSeq = 0;         // the sequence number of the next flow added
    bool fullWidth = false;  // diagrams of the chapter are full width by default
    bool firstChapter = false;  // shows the book's messages (set by Finish)

  private:
    // The error paragraph showing source's messages, made once into slot; null without any.
    static FlowPara* ShownErrors(const Flow& source, std::unique_ptr<FlowPara>& slot);

    // The paragraphs showing the book's and the chapter's own messages; not children, so they
    // count in no position and are never written.
    std::unique_ptr<FlowPara> m_bookErrors;
    std::unique_ptr<FlowPara> m_ownErrors;
};

// The blocks of flow's children: error paragraphs only when showErrors, comments only when
// showComments, every other child (notes among them) always, each with its runs updated.
void MakeChildBlocks(Flow& flow, BookBlockList& blocks, bool expandInline, bool showErrors,
                     bool showComments, LanguageSet languages);
