// FlowDiagram: the flow of a "fig", "dia", "var" or "prb" element: game data whose game is the
// GoDiagram it holds, with what showing it needs: the shown area, caption, labels, marks, the
// problem's sequences and text, display flags, breaks, alignment, width and coordinate style.
//
// Reading (FlowDiagramRead.cpp) first reads the game data (a "var" without "base" continues
// the book's current diagram, the others its current game data), then the diagram's own
// attributes; every fault is one line of the element's errors and the diagram is built from
// what was read. Writing (FlowDiagramWrite.cpp) puts back what differs from the defaults; a
// problem text and sequences with comments are written as they were read unless changed, so
// placeholders of other languages survive.
#pragma once

#include "book/BookAttributeType.h"
#include "book/FlowGoData.h"
#include "book/GoDiagram.h"

class FlowDiagram : public FlowGoData {
  public:
    // The mark attributes in the order of DiagramMarks.
    static constexpr int kMarkAttributes[kDiagramMarkListCount] = {
        bookattr::tr, bookattr::ma, bookattr::sq, bookattr::rg, bookattr::cr,
        bookattr::tb, bookattr::tw, bookattr::ln, bookattr::ar,
    };
    // The "width" values by width kind.
    static constexpr const char* kWidthNames[4] = {"full", "dia", "half", "third"};

    // Element type dia; the game is the held diagram; alignment not given (3), coordinates
    // auto (6).
    FlowDiagram();
    // The base's position before its move with index atMove plus the added stones (no
    // moves), with the emptied points removed.
    FlowDiagram(FlowGoData* base, int atMove, const List& black, const List& white,
                const List& empty);
    // Game data of its own taking the base's moves atMove..toMove; the diagram is made from it.
    FlowDiagram(FlowGoData* base, int atMove, int toMove);
    // The same with that game data already taken (RangeOf, or a GoDataCursor walking the base).
    FlowDiagram(FlowGoData* base, int atMove, int toMove, const GoData& range);
    // The base's position before move atMove and its moves atMove..toMove; empty without base.
    static GoData RangeOf(FlowGoData* base, int atMove, int toMove);
    // Game data of its own from a stretch of a game tree; the diagram stays empty.
    FlowDiagram(Node* first, Node* last);
    // Copies every field and the problem text; the copy's game is its own held diagram when
    // the other's game was.
    FlowDiagram(const FlowDiagram& other);
    Flow* Clone() const override;
    bool IsContent() const override { return true; }

    void ReadAttributes(const BookElement& source, FlowBook* book) override;
    // Nothing for a diagram outside a chapter.
    void WriteAttributes() override;
    // One diagram block with the breaks, alignment and link marker.
    void MakeBlocks(BookBlockList& blocks, bool expandInline, Flow* previous,
                    LanguageSet languages) override;
    // For a "fig" or "var" the "at" move, else 1.
    int FirstMoveNumber() const override;

    int ShownWidth() const { return diagram.ShownWidth(); }
    int ShownHeight() const { return diagram.ShownHeight(); }
    bool IsProblem() const { return isProblem; }
    // The caption becomes text in English only.
    void SetCaptionText(const String8& text);
    void WriteSVG(String8& out) const { diagram.WriteSVG(out); }
    // The problem's sequences from a game tree: every root-to-leaf path whose moves alternate
    // colours from the side to play at root; wrong when a node of it carries BM; each move's
    // comment kept. Paths that break the alternation are skipped.
    void SolutionsFromTree(Node* root);
    // The width kind an element without "width" gets: full for a fig, a prb, or a full-width
    // chapter or book; else dia.
    int DefaultWidthKind() const;
    // Parses a "correct" or "wrong" text on a board of size into list (0 ends each sequence,
    // the last one included); comments are appended to comments as in GoDiagram::AddMove.
    static void ParseSequences(const String8& text, int size, int language, List& list,
                               String8& comments);

    GoDiagram diagram;        // the diagram shown; game points here
    bool isFig = false;       // a "fig" element
    bool isVar = false;       // a "var" element
    bool isProblem = false;   // a "prb" element
    bool columnBreak = false; // starts a new column
    bool pageBreak = false;   // starts a new page
    bool linkValid = false;   // the diagram's link target exists (set by the chapter)
    bool solutionFromBase = false;  // the correct sequence is the base's moves
    int align = 3;                  // 0 left, 1 center, 2 right, 3 none given
    int coordKind = kCoordinateAuto;

  protected:
    FlowGoData* ImplicitBase(FlowBook* book) const override;

  private:
    // The problem text as read, to tell whether it changed. Boxed, as it is empty in every
    // figure made from a game: a book of a large collection holds over a hundred thousand.
    BoxedString8 m_readProblemText;
};
