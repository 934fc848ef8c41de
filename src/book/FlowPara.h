// FlowPara: the flow of every text paragraph of a book: "p", the headings "h1" to "h5", the
// subheadings "s1" and "s2", the store link of a "buy" element, paragraphs made from game
// comments, the user's notes and the error paragraphs that show another flow's messages.
//
// It keeps the source text with its inline markup (`text`) and the display paragraph built
// from it for the languages shown (`paragraph`): book fields and game properties substituted,
// icon and link runs added, inline elements turned into diagram, image and link runs, every
// link marked valid or not (FlowParaRuns.cpp). Reading and writing the element and the
// heading defaults are in FlowPara.cpp and FlowParaRead.cpp; blocks, notes and error
// paragraphs in FlowParaBlocks.cpp.
//
// Numbers read from the element are kept as read, so that writing gives them back; what the
// layout receives (text scale, indents) passes the sane-range accessors below, never NaN,
// infinite or negative.
#pragma once

#include "book/Flow.h"
#include "book/Paragraph.h"
#include "foundation/BoxedString8.h"
#include "foundation/String8.h"

class FlowGoData;
class List;

class FlowPara : public Flow {
  public:
    // Paragraph styles (styleGiven, style).
    static constexpr int kStyleNone = 0;
    static constexpr int kStyleNormal = 1;
    static constexpr int kStyleText = 2;
    static constexpr int kStyleBlock = 3;
    static constexpr int kStyleIndent = 4;
    static constexpr int kStyleHanging = 5;
    static constexpr int kStyleBullet = 6;
    // Icons drawn in front of the text of a hinted paragraph and of a note.
    static constexpr const char* kHintIcon = "tabmenu-hint.png";
    static constexpr const char* kNoteIcon = "bookmark-icon.png";
    // The indent of one leading TAB.
    static constexpr int kTabIndent = 20;
    // What the layout may receive as an indent (tenths of the body font size), and as a text
    // scale.
    static constexpr int kMaxLayoutIndent = 1000;
    static constexpr int kMaxLayoutSpacing = 1000;
    static constexpr double kMinLayoutScale = 0.1;
    static constexpr double kMaxLayoutScale = 10.0;

    // The initial values: an empty paragraph of level 0, live, element type p.
    FlowPara();
    // Every field copied, the display paragraph with clones of its runs.
    FlowPara(const FlowPara& other);
    Flow* Clone() const override;

    // --- Reading and writing the element (FlowParaRead.cpp) -------------------------------

    // Reads level, style, breaks, alignment, scale, body, indents, spacing, flags, link and
    // the diagram reference; updates the chapter's carried style and spacing. A "buy" element
    // becomes a store link and nothing else is read.
    void ReadAttributes(const BookElement& source, FlowBook* book) override;
    // Puts the fields back as attributes (defaults removed); a store link is written back as
    // the buy element it was read from.
    void WriteAttributes() override;

    // --- Level defaults and spacing (FlowPara.cpp) ----------------------------------------

    // The level of an element type: h1..h5 give 1..5, s1 and s2 6 and 7, anything else 0.
    static int LevelOfElementType(int type);
    // The element type of a level: 1..7 give h1..s2, anything else p.
    static int ElementTypeOfLevel(int level);
    double DefaultScale() const;
    int DefaultAlign() const;
    bool DefaultPageBreak() const { return level == 1 || level == 2; }
    bool DefaultColumnBreak() const { return level == 3; }
    bool DefaultKeepWithNext() const { return level > 0 && level != 6; }
    // "page" for levels 1 and 2, "column" for level 3, else empty.
    void DefaultBreakText(String8& out) const;
    // The level's spacing; compact: (v - 4) / 2 + 4 for levels 1..7, 4 for level 0.
    int DefaultSpaceBefore(bool compact) const;
    int DefaultSpaceAfter(bool compact) const;
    // Spacing asked by the page filler, in tenths of the body font size: the paragraph's own,
    // else the chapter's, else that of the hanging and bullet styles, else the level's; at
    // most kMaxLayoutSpacing.
    int SpaceBefore(bool compact) const;
    int SpaceAfter(bool compact) const;
    // A bullet, hint icon or note icon leads the text.
    bool HasLeadingMark() const { return style == kStyleBullet || hint || note; }
    // 5 when boxed, else 0.
    int BoxInset() const { return box ? 5 : 0; }
    // level = it, with its keep-with-next, breaks and alignment; spacing back to default.
    void SetLevel(int newLevel);
    // keepWithNext back to the level's default; spacing back to default.
    void ResetHeadingDefaults();

    // The text scale the layout uses: scale, or the level's when 0; a value that is not a
    // finite positive number gives the level's, and the result lies within the layout range.
    double LayoutScale() const;
    // An indent as the layout may use it: within 0..kMaxLayoutIndent.
    static int LayoutIndent(int indent);
    // A scale as the layout may use it: fallback for NaN, infinite, zero or negative values,
    // else within kMinLayoutScale..kMaxLayoutScale.
    static double LayoutScaleOf(double value, double fallback);

    // --- Display runs (FlowParaRuns.cpp) --------------------------------------------------

    // text = it; when live, the runs are rebuilt for the paragraph's own languages.
    void SetText(const String8& newText);
    // When live, the runs are rebuilt for the wanted languages, unless PrepareRuns built them
    // for the same languages since the last call.
    void UpdateRuns(LanguageSet wanted) override;
    // Builds the runs for wanted ahead of the next UpdateRuns, which keeps them (the book's
    // paragraphs are prepared on several threads before the blocks are made); false, doing
    // nothing, for a paragraph whose runs may read the book's reading state (inline elements)
    // or look up ids in the book (a link), or that is not live. Reads only the paragraph, its
    // game data and the book's fields.
    bool PrepareRuns(LanguageSet wanted);
    // Whether PrepareRuns built the runs for wanted and no UpdateRuns took them yet.
    bool RunsPreparedFor(LanguageSet wanted) const {
        return m_runsPrepared && m_preparedLanguages == wanted;
    }
    // Drops what PrepareRuns built ahead: the next UpdateRuns builds the runs again.
    void ForgetPreparedRuns() { m_runsPrepared = false; }
    // Frees the display paragraph (its text and runs); the source text stays. The next
    // UpdateRuns or PrepareRuns (making the blocks does) builds it again.
    void DropRuns() {
        paragraph.Drop();
        m_runsPrepared = false;
    }
    // Rebuilds the display paragraph from text: fields substituted in the language chosen from
    // wanted, then MakeRuns.
    void BuildRuns(FlowBook* book, LanguageSet wanted);
    // Placeholders, then the book fields and the game properties of diagram and its bases.
    void SubstituteBookFields(int language, String8& inOut) const;
    // The display paragraph becomes the text with the link, hint and note runs, then its
    // markup resolved and its links checked. A blank text changes nothing. Of a text longer
    // than inputlimits::kMaxParagraphChars only that many are shown, with a message.
    void MakeRuns(const String8& whole, FlowBook* book);
    // whole, or its first kMaxParagraphChars characters put into cut (with the message).
    const String8& ShownPart(const String8& whole, String8& cut);
    // Whether whole holds more than kMaxParagraphChars characters; if so, cut gets as many.
    static bool CutToShownLength(const String8& whole, String8& cut);
    // Markup, level style, inline elements, typography, and "paragraph has no text".
    void ResolveRuns(FlowBook* book);
    // Marks every link run valid or not (IsValidLink; invalid outside a chapter).
    void CheckLinks(FlowBook* book);
    // Whether target counts as a link: a web or mail address (IsWebLink), the id of a flow of
    // the chapter or the book, or a language code. False without a chapter.
    static bool IsValidLink(FlowChapter* chapter, FlowBook* book, const String8& target);
    // Whether target begins with the scheme "http:", "https:" or "mailto:" (any letter case).
    static bool IsWebLink(const String8& target);
    // Empty ref: the book's most recent game data; else the flow of that id in the current
    // chapter, else in the book; null when none.
    static Flow* FindGoDataRef(FlowBook* book, const String8& ref);

    // --- Notes, hint, blocks and error paragraphs (FlowParaBlocks.cpp) -------------------

    bool IsContent() const override { return true; }
    bool IsNote() const override { return note; }
    // Turning on adds the bookmark icon and turns "EMPTY PARAGRAPH" into "EMPTY NOTE".
    void SetNote(bool on) override;
    bool IsErrorParagraph() const override { return errorParagraph; }
    // Turning on adds the hint icon.
    void SetHint(bool on);
    // One text block, then with expandInline one diagram block per diagram run.
    void MakeBlocks(BookBlockList& blocks, bool expandInline, Flow* previous,
                    LanguageSet languages) override;
    // A new error paragraph showing the flow's element errors in the error colour; null when
    // there are none. The caller owns it.
    static FlowPara* MakeErrorParagraph(const Flow* flow);

    // Fields after the Flow fields, in order.
    String8 text;                  // source text, with inline markup
    Paragraph paragraph;           // display text and runs built from text
    int align = 0;                 // 0 left, 1 center, 2 right
    int level = 0;                 // 0 text, 1..5 h1..h5, 6 s1, 7 s2
    int styleGiven = kStyleNone;   // style named by the element
    int style = kStyleNormal;      // effective style, carried within a chapter
    int firstIndent = 0;           // indent of the first line, as read
    int restIndent = 0;            // indent of the following lines, as read
    int rightIndent = 0;           // right indent, as read
    int spaceBefore = -1;          // tenths of the body font size; -1 default
    int spaceAfter = -1;           // tenths of the body font size; -1 default
    int paraSpacing = -1;          // the element's "paraSpacing"; -1 none
    int chapterParaSpacing = -1;   // spacing in force in the chapter when read; -1 none
    bool columnBreak = false;      // starts a new column
    bool pageBreak = false;        // starts a new page
    bool lineBreak = false;        // break value "line"
    bool keepWithNext = false;     // kept on the page of the next flow
    bool box = false;              // drawn in a box
    bool hint = false;             // a hint icon leads the text
    bool note = false;             // a user note
    bool errorParagraph = false;   // shows another flow's errors; never written
    bool joinable = true;          // may continue a preceding text-style paragraph
    bool runningHead = false;      // serves as running head (set by the chapter)
    bool live = true;              // runs are rebuilt from text (false for error paragraphs)
    bool storeLink = false;        // read from a "buy" element; written back as one
    double scale = 0;              // text scale as read; 0 the level's
    BoxedString8 href;             // link target of the whole paragraph
    BoxedString8 ref;              // id of the game data referred to, or "none"
    FlowGoData* diagram = nullptr; // the game data or diagram referred to; not owned

  private:
    // Replaces every occurrence of key by the book field's text in language (its first text
    // when the language has none), when that text is not empty.
    static void ReplaceField(const char* key, const LangString& field, int language,
                             String8& inOut);
    // Replaces the element runs of the inline markup by diagram, image and link runs; a picture
    // that cannot be shown is named in the paragraph's messages (PictureLookup).
    void ResolveElementRuns(FlowBook* book);
    // The diagram run of an inline fig, dia, var or prb element: read as a diagram continuing
    // this paragraph's game data; an empty shown area takes that of a base diagram. Its
    // messages become the paragraph's.
    std::unique_ptr<TextRun> MakeInlineDiagramRun(const TextRun& run, int type,
                                                  const BookElement& element, FlowBook* book);

    bool m_runsPrepared = false;         // PrepareRuns built the runs for m_preparedLanguages
    LanguageSet m_preparedLanguages;     // what they were built for
};

// Bold and italic markers and Go-symbol glyphs of a text: out = the text without the markers;
// styles = triples (start, end, style) in code points, 1 bold, 2 italic, 3 both, 11 a symbol;
// for levels 1..7 a last triple (0, length, level + 3).
void MarkupToStyleRanges(const String8& source, int level, String8& out, List& styles);
