// XMLFileWriter: a streaming XML writer over a FileStream, to a file or (path "STRING") into a
// string. Elements open and close in order; attributes are written while a start tag is open;
// line breaks and TAB indentation follow the nesting. A second mode writes the book markup
// ("::tag" lines with name=value attributes) instead of XML.
//
// Layout: an element holding text is written on one line; an element holding elements puts
// each child on its own line one TAB deeper and its end tag on a line of its own; an empty
// element is its start tag, a line break and its end tag. The output ends with a line break
// only after Finish or destruction.
//
// The written XML is well-formed as long as tag and attribute names are valid XML names (they
// are written as given) and the texts are UTF-8: markup characters are escaped, CR LF becomes
// one LF, and control bytes that XML cannot carry are written as U+FFFD.
#pragma once

#include <cstdint>

#include "foundation/FileStream.h"
#include "foundation/LangString.h"
#include "foundation/List.h"
#include "foundation/String8.h"

class PointSet;

class XMLFileWriter {
  public:
    // Most elements open at once; a deeper StartElement is refused.
    static constexpr int kMaxDepth = 10;

    // Opens path for writing; unless noHeader, writes the header of the mode (no line end)
    // when the stream is usable.
    XMLFileWriter(const String8& path, bool bookMode = false, bool noHeader = false);
    XMLFileWriter(const XMLFileWriter&) = delete;
    XMLFileWriter& operator=(const XMLFileWriter&) = delete;
    // Finish() when it has not run.
    ~XMLFileWriter();

    // The stream written to (Exists(), HasError(), OutputText() for a "STRING" writer).
    FileStream& Stream() { return m_stream; }
    // "STRING" writers: finishes the document and returns its text.
    String8& OutputText();
    // Whether a write failed or the nesting limit was broken.
    bool HasError() const { return m_failed || m_stream.HasError(); }

    // --- Structure --------------------------------------------------------------------------

    // Writes "<?xml version="1.0" encoding="UTF-8"?>", or the book-markup header.
    void WriteHeader();
    // Opens an element, with class and id attributes when given and not empty (null allowed).
    // False when kMaxDepth elements are open: the element, its attributes, text and children
    // are dropped up to its EndElement, and the document is marked failed (Finish answers
    // false and a file being saved is not put in place).
    bool StartElement(const String8& tag, const char* elementClass = nullptr,
                      const char* id = nullptr);
    // Closes the innermost element (no effect when none is open).
    void EndElement();
    // Element text, escaped; an empty text still closes the start tag and marks content.
    void WriteText(const String8& text);
    // LF, "<!DOCTYPE ", text, ">".
    void WriteDoctype(const String8& text);
    // LF, indentation, then "<" name "/>".
    void WriteEmptyElement(const String8& name);
    // Text written unescaped (CR LF and lone CR as LF); the caller answers for its markup.
    void WriteRaw(const String8& text);
    // LF and one TAB per open element.
    void NewLineIndent();
    // Writes '>' when a start tag is open.
    void CloseStartTag();
    // Final LF and close. True when the whole document reached its place.
    [[nodiscard]] bool Finish();

    // --- Attributes (while the start tag just opened is open) ---------------------------------

    void AddAttribute(const String8& name, const String8& value);
    void AddAttributeIfNotEmpty(const String8& name, const String8& value);
    // Decimal, '-' first for negative values.
    void AddAttributeInt(const String8& name, int32_t value);
    void AddAttributeUnsigned(const String8& name, int32_t value);
    // Only when value differs from defaultValue.
    void AddAttributeIntIfChanged(const String8& name, int32_t value, int32_t defaultValue);
    // "0" or "1", only when value differs from defaultValue.
    void AddAttributeBoolIfChanged(const String8& name, bool value, bool defaultValue);
    // value rounded half up to decimals digits after a '.' (String8::AppendReal).
    void AddAttributeReal(const String8& name, int32_t decimals, double value);
    // Only when value differs from defaultValue.
    void AddAttributeRealIfChanged(const String8& name, int32_t decimals, double value,
                                   double defaultValue);
    // "#RRGGBB" with upper-case hex digits.
    void AddAttributeColor(const String8& name, uint8_t red, uint8_t green, uint8_t blue);
    // The points of a list (list order) or a set (ascending) in "A1" form for the board size,
    // without separator, with a LF before the 101st, 201st... point. These four are defined
    // with the board's point text, so only programs that link the board library may call them.
    void AddAttributePoints(const String8& name, const List& points, int boardSize);
    void AddAttributePointSet(const String8& name, const PointSet& points, int boardSize);
    // The same, only when there is at least one point.
    void AddAttributePointsIfAny(const String8& name, const List& points, int boardSize);
    void AddAttributePointSetIfAny(const String8& name, const PointSet& points, int boardSize);
    // One attribute per language of the preference order that text holds: the neutral text
    // (the first of that order) under name, every other under name, '_' and the language's
    // short code ("title_de"). XMLReader::GetLangStringAttribute reads them back.
    void AddLangStringAttributes(const String8& name, const LangString& text);

  private:
    // Tag names of the open elements.
    struct TagStack {
        int count = 0;             // open elements, 0..kMaxDepth
        String8 names[kMaxDepth];  // names[0..count) from the outermost
    };

    bool IsDropping() const { return m_droppedDepth > 0; }
    void Put(const char* text) { m_stream.PutText(text); }
    void PutChar(char c) { m_stream.PutChar(c); }
    void WriteEscaped(const String8& text, bool attribute);
    void WriteBookValue(const String8& value);
    void FlushParagraphHead();
    // Appends the "A1" text of point to value, with a LF before every 100 points written.
    static void AppendPointValue(int point, int index, int boardSize, String8& value);

    FileStream m_stream;              // mode kWrite on the writer's path
    bool m_hasContent = false;        // the innermost element received text since it or its last
                                      // child was opened or closed
    bool m_startTagOpen = false;      // the last start tag still lacks its '>'
    bool m_bookMode = false;          // book markup instead of XML
    bool m_paragraphPending = false;  // book mode: a plain "p" waits for its "::p" line
    bool m_failed = false;            // the nesting limit was broken
    bool m_finished = false;          // Finish() ran
    int m_droppedDepth = 0;           // refused elements still open (their output is dropped)
    TagStack m_tags;                  // open elements (XML mode only)
};

// Opens an element for the lifetime of a scope.
class XMLElementScope {
  public:
    XMLElementScope(XMLFileWriter& writer, const String8& tag, const char* elementClass = nullptr,
                    const char* id = nullptr)
        : m_writer(writer) {
        (void)m_writer.StartElement(tag, elementClass, id);
    }
    ~XMLElementScope() { m_writer.EndElement(); }
    XMLElementScope(const XMLElementScope&) = delete;
    XMLElementScope& operator=(const XMLElementScope&) = delete;

  private:
    XMLFileWriter& m_writer;  // the writer the element was opened on
};
