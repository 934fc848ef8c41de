// Paragraph: the display form of one paragraph, caption or comment of a book: its text with the
// light inline markup removed, and the ordered runs (TextRunList) that say how ranges of it are
// shown.
//
// Positions: every run boundary and position argument counts code points of the text, never
// bytes; a run covers [start, end).
//
// Keeping runs in step: an edit that replaces code points [p, p + removed) by `inserted` new
// ones moves every position after the removed ones by inserted - removed; a position inside
// the removed code points goes to the end of the new ones, a position at p stays. So a run that
// starts at p takes in text inserted there, one that ends at p does not, and a deletion across
// a run's boundary shortens the run instead of turning it inside out.
//
// The markup parser (ParseMarkup) and the typographic pass (ApplyTypography) rebuild the text
// in one pass and move the runs once at the end, so their cost grows with the text and the
// runs, not with their product. The parser never fails: every malformed construct stays in the
// text or is dropped as ParagraphMessages.h says, with its message.
//
// Threads: built on the main thread; the layout's workers then only read it.
#pragma once

#include <memory>
#include <vector>

#include "book/TextRun.h"
#include "book/TextRunList.h"
#include "foundation/String8.h"

class GoDiagram;
class List;

class Paragraph final {
  public:
    using Runs = TextRunList::Runs;

    // Empty text, no runs.
    Paragraph() = default;
    // The text, and the runs taken as they are (put in order, not merged).
    Paragraph(const String8& text, Runs runs);
    // A copy of the text without trailing blanks (space, tab, VT, FF, CR, LF); no runs.
    static Paragraph FromText(const String8& text);
    // The text and a clone of every run, in list order.
    Paragraph(const Paragraph& other) = default;
    Paragraph& operator=(const Paragraph& other) = default;
    Paragraph(Paragraph&&) noexcept = default;
    Paragraph& operator=(Paragraph&&) noexcept = default;
    ~Paragraph() = default;
    void Swap(Paragraph& other) noexcept;

    const String8& Text() const { return m_text; }
    const TextRunList& RunList() const { return m_runs; }
    // The run at index of the run list, to change what it marks (a link's kind); its range
    // and style must stay as they are.
    TextRun& EditRun(int index) { return m_runs.At(index); }
    // Length of the text in code points.
    int Length() const { return m_text.CodePointCount(); }

    // The text becomes text and the runs become runs, taken as they are (put in order, not
    // merged); the previous runs are handed back to the caller.
    Runs SetTextAndRuns(const String8& text, Runs runs);
    // The text and the runs go, with the room they took.
    void Drop() {
        String8().Swap(m_text);
        (void)m_runs.TakeAll();
    }

    // --- runs ---------------------------------------------------------------------------
    // Nothing for a null run; an empty style or font run is dropped; any other run is put in
    // order and merged (TextRunList).
    void AddRun(std::unique_ptr<TextRun> run);
    // AddRun for each run in order.
    void AddRuns(Runs runs);
    // Removes and deletes each of the given runs the paragraph holds.
    void RemoveRuns(const std::vector<const TextRun*>& runs);
    // Removes and deletes one run; false when the paragraph does not hold it.
    bool RemoveRun(const TextRun* run);
    // Moves the runs as if n code points (n < 0: -n code points) were inserted (removed) at
    // pos; the text stays.
    void ShiftRuns(int pos, int n);

    // --- editing (positions in code points, clamped to the text) -------------------------
    // Removes n code points at pos.
    void DeleteText(int pos, int n);
    // Inserts one code point at pos.
    void InsertChar(int pos, uint32_t codePoint);
    // Replaces the code point at pos by text (UTF-8).
    void ReplaceChar(int pos, const String8& text);

    // --- markup and styling --------------------------------------------------------------
    // Removes the inline markup of the text and adds the runs it describes; runs already
    // present stay, kept in step. With a diagram, board coordinates become the labels the
    // diagram shows there. Messages are appended to errors (a LF between two) when given.
    void ParseMarkup(const GoDiagram* diagram, String8* errors);
    // Style 1 or 2 through ApplyStyle over the whole text; any other style adds one style run
    // over the whole text.
    void StyleWhole(int style, double value);
    // Makes [from, to) bold (s = 1) or italic (s = 2): style 1 and 2 runs inside the range take
    // the value and become bold italic where they carry the other style; the rest of the range
    // gets a run of style s.
    void ApplyStyle(int from, int to, int s, double value);
    // Heading kind and size factor: nothing for kind 0 at 1.0; bold with the factor for kinds
    // 1, 2, 3, 4, 6 and 7; a style-0 run with the factor for any other kind.
    void ApplyParagraphStyle(int kind, double factor);
    // Quotation marks of the language, apostrophes, dashes, ellipses, line separators and
    // doubled blanks; characters under a Go-symbol run are left alone.
    void ApplyTypography(int language);

    // --- queries -------------------------------------------------------------------------
    // The first run in list order with start <= index < end (only tappable ones when asked);
    // null when none.
    const TextRun* RunAt(int index, bool tappableOnly) const;
    // The first link run with start <= index <= end; null when none.
    const TextRunWithLink* LinkRunAt(int index) const;
    bool HasTappableRuns() const;
    // The first empty diagram or image run; null when none.
    const TextRun* FirstFigureRun() const;
    // points := without any run, the board coordinates of the text; else the point of every
    // point run in list order, each once. Whether points is not empty.
    bool FindPoints(int boardSize, List& points) const;
    // A new paragraph of code points [from, to) with clones of the runs that overlap the range,
    // clipped and moved by -from, in list order (re-sorted where clipping gave two runs one
    // start). An anchor belongs to the part that begins at it (the last part also takes one at
    // the end of the text).
    std::unique_ptr<Paragraph> SubParagraph(int from, int to) const;
    // Code-point index of the first occurrence of c, -1 when absent.
    int IndexOfChar(char c) const;
    // out := the code points of the run's range as UTF-8.
    void RunText(const TextRun& run, String8& out) const;
    // Appends bytes first..last (inclusive) of the text.
    void AppendSubText(int first, int last, String8& out) const;

    // --- writing -------------------------------------------------------------------------
    // out := the text with the book markup of its style runs (ParagraphWrite.cpp).
    void GetTextWithMarkup(String8& out) const;
    // out := the text as Markdown with inline HTML; with marked, a "~" on each side of every
    // inline HTML piece (ParagraphMarkdown.cpp).
    void GetTextAsMarkdown(String8& out, bool marked) const;

  private:
    // Replaces the text by codePoints and moves the runs through positionMap (old position ->
    // new position, one entry per old position and one for the end).
    void Rebuild(const std::vector<uint64_t>& codePoints, const std::vector<int>& positionMap);

    String8 m_text;       // UTF-8, markup removed
    TextRunList m_runs;   // ordered and merged; owned
};
