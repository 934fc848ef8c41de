// TextRun: a range [start, end) of a paragraph's text, counted in code points, marked with one
// property: a style, a font, a link, a board point, an inline diagram or image, or an inline
// element still to be resolved. A run with start = end is an anchor (an inline figure sits
// there). The paragraph owns its runs, keeps them ordered and merged (TextRunList) and clones
// them when it is copied.
//
// Only style runs of styles 1, 2 and 3 write markers: book markup "**", "__", "__**" and
// Markdown "**", "_", "_**" (closing markers mirrored).
#pragma once

#include <memory>

#include "book/GoDiagram.h"
#include "book/Image.h"
#include "foundation/String8.h"

class Paragraph;

// Style numbers of TextRunWithStyle.
enum TextStyle : int {
    kStyleSizeOnly = 0,   // no attribute, only the relative size
    kStyleBold = 1,
    kStyleItalic = 2,
    kStyleBoldItalic = 3,
    kStyleGoSymbol = 11,  // the Go-symbol font
    kStyleDarkGrey = 12,
    kStyleGrey = 13,
    kStyleRed = 14,
    kStyleBlue = 15,
    kStyleBrownishGrey = 17,
    kStyleOrange = 18,
    kStyleUnderline = 19,
    kStylePurple = 20,
};

// What a run is; lets the paragraph tell the kinds apart without casts at every use.
enum class TextRunKind : int { Style, Font, Link, Point, Diagram, Image, Element };

class TextRun {
  public:
    TextRun(int start, int end) : start(start), end(end) {}
    virtual ~TextRun() = default;

    virtual TextRunKind Kind() const = 0;
    // A new heap copy with all fields (strings copied, an embedded diagram or image copied).
    virtual std::unique_ptr<TextRun> Clone() const = 0;
    // True for the runs a reader can tap: links, inline diagrams and images.
    virtual bool IsTappable() const { return false; }
    // Appends the book-markup marker that goes before (closing false) or after the run's text.
    virtual void AppendMarkup(const Paragraph& paragraph, String8& out, bool closing) const {}
    // Appends the Markdown marker that goes before or after the run's text.
    virtual void AppendMarkdown(const Paragraph& paragraph, String8& out, bool closing) const {}

    bool IsEmpty() const { return start == end; }
    // Style and font runs of one style or font are merged when they overlap and are never
    // stored empty; the other kinds are kept as given.
    bool IsMergeable() const { return Kind() == TextRunKind::Style || Kind() == TextRunKind::Font; }
    // Whether both are style runs of one style number or font runs of one font name.
    bool SameMergeKey(const TextRun& other) const;

    int start;  // first code point of the range
    int end;    // one past the last code point; start <= end

  protected:
    TextRun(const TextRun&) = default;
    TextRun& operator=(const TextRun&) = default;
};

class TextRunWithStyle : public TextRun {
  public:
    TextRunWithStyle(int start, int end, int style, double value)
        : TextRun(start, end), style(style), value(value) {}
    TextRunWithStyle(const TextRunWithStyle&) = default;

    TextRunKind Kind() const override { return TextRunKind::Style; }
    std::unique_ptr<TextRun> Clone() const override;
    void AppendMarkup(const Paragraph& paragraph, String8& out, bool closing) const override;
    void AppendMarkdown(const Paragraph& paragraph, String8& out, bool closing) const override;

    int style;     // TextStyle number
    double value;  // text size relative to the paragraph's; 1.0 = the same
};

// No part of the program makes font runs yet; they take part in merging by font name.
class TextRunWithFont : public TextRun {
  public:
    TextRunWithFont(int start, int end, const String8& font) : TextRun(start, end), font(font) {}
    TextRunWithFont(const TextRunWithFont&) = default;

    TextRunKind Kind() const override { return TextRunKind::Font; }
    std::unique_ptr<TextRun> Clone() const override;

    String8 font;  // font name
};

class TextRunWithLink : public TextRun {
  public:
    // Kind of every link the book engine makes; kind 0 is shown as a grey link.
    static constexpr int kBookLink = 1;
    static constexpr int kGreyLink = 0;

    TextRunWithLink(int start, int end, const String8& target, int linkKind)
        : TextRun(start, end), target(target), linkKind(linkKind) {}
    TextRunWithLink(const TextRunWithLink&) = default;

    TextRunKind Kind() const override { return TextRunKind::Link; }
    std::unique_ptr<TextRun> Clone() const override;
    bool IsTappable() const override { return true; }
    // Whether the target begins with "http", "mailto" or "kirvano" (case-sensitive).
    bool IsUrl() const { return IsUrlTarget(target); }
    static bool IsUrlTarget(const String8& target);
    // A link of a book whose target exists is of kind 1; one whose target does not is shown
    // as a grey link (kind 0).
    bool IsValid() const { return linkKind == kBookLink; }
    void SetValid(bool valid) { linkKind = valid ? kBookLink : kGreyLink; }

    String8 target;  // web or mail address, own-scheme address, or a position in the book
    int linkKind;    // 1 for the links of books
};

// A board coordinate of the text, shown as the label of its point in the paragraph's diagram.
class TextRunWithPoint : public TextRun {
  public:
    TextRunWithPoint(int start, int end, int point) : TextRun(start, end), point(point) {}
    TextRunWithPoint(const TextRunWithPoint&) = default;

    TextRunKind Kind() const override { return TextRunKind::Point; }
    std::unique_ptr<TextRun> Clone() const override;

    int point;  // point code (row 1 at the top)
};

class TextRunWithDiagram : public TextRun {
  public:
    TextRunWithDiagram(int start, int end, const GoDiagram& diagram)
        : TextRun(start, end), diagram(diagram) {}
    TextRunWithDiagram(const TextRunWithDiagram&) = default;

    TextRunKind Kind() const override { return TextRunKind::Diagram; }
    std::unique_ptr<TextRun> Clone() const override;
    bool IsTappable() const override { return true; }

    GoDiagram diagram;  // a copy of the diagram shown inline
};

class TextRunWithImage : public TextRun {
  public:
    TextRunWithImage(int start, int end, const Image& image) : TextRun(start, end), image(image) {}
    TextRunWithImage(const TextRunWithImage&) = default;

    TextRunKind Kind() const override { return TextRunKind::Image; }
    std::unique_ptr<TextRun> Clone() const override;
    bool IsTappable() const override { return true; }

    Image image;  // a copy of the picture shown inline
};

// An inline <name attributes>...</name> of the source, which the paragraph flow replaces by a
// link, image or diagram run.
class TextRunWithElement : public TextRun {
  public:
    TextRunWithElement(int start, int end, const String8& name, const String8& attributes)
        : TextRun(start, end), name(name), attributes(attributes) {}
    TextRunWithElement(const TextRunWithElement&) = default;

    TextRunKind Kind() const override { return TextRunKind::Element; }
    std::unique_ptr<TextRun> Clone() const override;

    String8 name;        // the tag name as written
    String8 attributes;  // the text after the name up to ">", usually with a leading blank
};
