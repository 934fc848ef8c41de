// BookBlock and its subclasses: the units the page layout places, measures and cuts into
// frames. Before a book is laid out, every content flow appends its blocks to the layout's
// block list (Flow::MakeBlocks): one per paragraph, image, diagram or buy link, and one plain
// block for the book and each chapter.
//
// A block never owns its flow or its diagram: the flows outlive the blocks made from them.
// The block list owns the blocks. The layout sets tabIndent while filling pages; the rest is
// fixed when the block is made.
#pragma once

#include "book/Flow.h"
#include "foundation/BoxedString8.h"
#include "foundation/LangString.h"
#include "foundation/Language.h"
#include "foundation/String8.h"

class FlowDiagram;
class FlowImage;
class FlowPara;
class GoDiagram;
class Paragraph;

class BookBlock {
  public:
    // No flow, no languages, no breaks, not counted; alignment align (0 left, 1 center,
    // 2 right, 3 none given).
    explicit BookBlock(int align);
    BookBlock(const BookBlock&) = delete;
    BookBlock& operator=(const BookBlock&) = delete;
    virtual ~BookBlock();

    // For the book's block: out = the first text of the book's title, true. Otherwise false,
    // out unchanged.
    virtual bool GetHeaderText(String8& out) const;

    // Sets flow; counted = the flow is null or neither a chapter nor the book.
    void SetFlow(Flow* flow);
    // The flow as a paragraph / image / diagram flow; null when it is none.
    FlowPara* GetFlowPara() const;
    FlowImage* GetFlowImage() const;
    FlowDiagram* GetFlowDiagram() const;
    // The display paragraph of a paragraph or comment flow; null otherwise.
    Paragraph* GetParagraph() const;
    // The text scale of a paragraph flow (its own, else its level's), always a usable finite
    // positive number; 1.0 without a paragraph flow.
    float TextScale() const;
    // Columns / rows a diagram flow shows; 0 for any other flow.
    int DiagramColumns() const;
    int DiagramRows() const;

    int align;                 // 0 left, 1 center, 2 right, 3 none given
    bool columnBreak = false;  // the block starts a new column
    bool pageBreak = false;    // the block starts a new page
    bool counted = false;      // content: the flow is neither a chapter nor the book
    Flow* flow = nullptr;      // the flow shown; not owned; null for a buy block
    LanguageSet languages;     // the languages the block is shown in
};

// The block of a paragraph (or comment).
class BookBlockText : public BookBlock {
  public:
    // Alignment none given (3); no hint, no join; tabIndent 0.
    BookBlockText();
    // For a paragraph flow marked as running head: its display text made one line, true.
    // Otherwise false, out unchanged.
    bool GetHeaderText(String8& out) const override;

    bool hint = false;         // a hint icon leads the text
    bool joinPrevious = false; // continues the preceding text-style paragraph
    float tabIndent = 0;       // indent of the text after a TAB; set by the page filler
};

// A figure with a caption: a diagram or an image.
class BookBlockWithCaption : public BookBlock {
  public:
    // Alignment left (0) unless given; no link.
    BookBlockWithCaption();
    explicit BookBlockWithCaption(int align);

    // The caption text in the block's languages. Writes nothing: workers call it.
    virtual String8 GetCaption() const = 0;
    // Whether the figure floats beside the text. Base: false.
    virtual bool IsFloating() const;
    // 0 full, 1 dia, 2 half, 3 third.
    virtual int GetWidthKind() const = 0;

    // out = the caption as a display paragraph: the user-interface language's typography, the
    // inline markup, a colour over the whole text (12 without link, 13 for an invalid link,
    // 15 for a valid one), then italic.
    void MakeCaptionParagraph(Paragraph& out) const;

    // Empty: no link; "-": a link whose target is not valid; else the target. Boxed, as nearly
    // every figure has none: a book made of a game collection holds over a hundred thousand.
    BoxedString8 link;
};

class BookBlockDiagram : public BookBlockWithCaption {
  public:
    BookBlockDiagram();
    explicit BookBlockDiagram(int align);

    // The diagram's caption for the block's languages; empty without a diagram.
    String8 GetCaption() const override;
    // Only a diagram flow's own diagram with an alignment given and half or third width.
    bool IsFloating() const override;
    // The diagram's width kind; 0 without a diagram.
    int GetWidthKind() const override;

    bool isInline = false;            // the diagram of a diagram run inside a paragraph
    GoDiagram* diagram = nullptr;     // the diagram shown; not owned; may be null
};

class BookBlockImage : public BookBlockWithCaption {
  public:
    BookBlockImage();
    explicit BookBlockImage(int align);

    // The caption in each of the block's languages, in preference order, one per line.
    String8 GetCaption() const override;
    // Only an image flow with an alignment given and half or third width.
    bool IsFloating() const override;
    // The image flow's width kind; 0 when the flow is not an image flow.
    int GetWidthKind() const override;

    LangString caption;   // per language
    float scale = 1.0f;   // size factor; finite and positive
    String8 captionText;  // GetCaption when the block was made (on the main thread)
};

// A store link made by a buy flow; it has no flow.
class BookBlockBuy : public BookBlock {
  public:
    // Centred (1); empty store item text.
    BookBlockBuy();

    String8 storeItem;  // the store's item id
};
