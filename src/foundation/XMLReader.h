// XMLReader: a small pull parser over a FileStream for settings, translation files and data
// files. It builds no tree: the caller walks the document with NextElement, naming the parent
// whose children it wants, and asks the current element for its name, attributes and text.
//
// Calling pattern: `while (reader.NextElement("tu")) { ... }` visits the children of "tu" in
// document order; to enter a child, run an inner loop with the child's name. An element's
// text is available from Text() once the loop over it has ended.
//
// It is lenient: bytes that do not fit are passed over and a truncated document simply ends.
// It reads elements (self-closing ones included), attributes, text with the predefined and
// numeric character references (line ends read as LF), CDATA sections, and passes over
// comments, DOCTYPE declarations and processing instructions. Input is taken as UTF-8. A processing
// instruction "kvbook" marks a book-markup document, which is not read as XML: NextElement answers
// false from there on, and NextBookElement reads its units.
//
// Book markup, as XMLFileWriter writes it in book mode: units separated by blank lines. A unit
// starts with a head "::tag", "::tag(class)", "::tag(class#id)" or "::tag(#id)" (a unit
// without head is a "p" paragraph), then blank-separated name=value attributes on the head line
// (a value in double quotes may hold blanks, with '\' before '\' and '"'), then the text.
// Limits of the format: a text holding a blank line reads back as two units, a text that
// starts with a name and '=' reads as attributes, a TAB inside a value splits its field, and
// blanks at the start of a text are not kept.
#pragma once

#include <cstdint>

#include "foundation/FileStream.h"
#include "foundation/LangString.h"
#include "foundation/List.h"
#include "foundation/String8.h"

class PointSet;

class XMLReader {
  public:
    // Reads the file at path (with the header-line and compression rules of FileStream); a file
    // that cannot be opened reads as an empty document.
    explicit XMLReader(const String8& path);
    // Reads a NUL-terminated text, which must outlive the reader.
    explicit XMLReader(const char* text);
    XMLReader(const XMLReader&) = delete;
    XMLReader& operator=(const XMLReader&) = delete;
    virtual ~XMLReader();

    // True: the next start tag inside parent was read and is now the current element. False:
    // parent's end tag (or the end of a self-closing parent) or the end of the input was
    // reached. A null parent matches no end tag, so it visits every start tag.
    bool NextElement(const char* parent);
    // Whether the current element's name equals name (case-sensitive).
    bool IsElement(const char* name) const { return m_elementName == name; }
    // Attribute text of the current element: the start tag after its name, or in book mode the
    // TAB-separated name=value fields.
    const String8& AttributeText() const { return m_attributeText; }
    // Name of the current element (or of the end tag read last).
    const String8& ElementName() const { return m_elementName; }
    // Value of the attribute of the current element, references decoded (in book mode the
    // value of its field, as it is); empty when absent.
    // The reference stays valid until the next attribute lookup.
    const String8& GetAttribute(const String8& name);
    // "1" true, "0" false, anything else defaultValue.
    bool GetAttributeBool(const String8& name, bool defaultValue);
    // The decimal value read by String8::ReadInt (blanks and '-' first, int32 saturation,
    // trailing text ignored); defaultValue when no digit is there.
    int32_t GetAttributeInt(const String8& name, int32_t defaultValue);
    // The value read by String8::ReadReal; defaultValue when no digit is there.
    double GetAttributeReal(const String8& name, double defaultValue);
    // "#RRGGBB" gives red | green << 8 | blue << 16 | 255 << 24; anything else defaultColor.
    int32_t GetAttributeColor(const String8& name, int32_t defaultColor);
    // The points of the value (separated by ',', '-', ':', ';', line breaks or nothing) for the
    // board size, up to the first text that is no point; out is cleared first. True when out
    // is not empty. The set leaves out pass and tenuki. Defined with the board's point text.
    bool GetAttributePoints(const String8& name, int boardSize, List& out);
    bool GetAttributePointSet(const String8& name, int boardSize, PointSet& out);
    // The texts of name (the neutral language) and of name_xx for every language short code
    // xx, as XMLFileWriter::AddLangStringAttributes writes them. Valid until the next call.
    const LangString& GetLangStringAttribute(const String8& name);
    // Text of the element whose end was read last, references decoded.
    const String8& Text() const { return m_text; }
    // A "kvbook" processing instruction was met.
    bool IsBookMode() const { return m_bookMode; }

    // --- Mixed content ------------------------------------------------------------------------

    // What NextNode met.
    enum NodeKind { kEndOfInput = 0, kStartTag = 1, kEndTag = 2 };
    // Reads the text up to the next tag (Text() then holds it, decoded) and the tag: a start
    // tag becomes the current element and is pushed (not "br" and not a self-closing tag, which
    // no end tag follows); an end tag names ElementName() and pops up to its start tag when
    // that is open. kEndOfInput at the end, with the trailing text in Text().
    NodeKind NextNode();
    // Open elements of the NextNode walk (also beyond the 30 whose names are kept).
    int Depth() const { return m_depth; }

    // --- Book markup --------------------------------------------------------------------------

    // Reads the next unit (a leading processing instruction is passed over, and sets book
    // mode): its tag (also ElementName()), class and id (empty when not given), attributes as
    // TAB-separated name=value fields (read by GetAttribute) and text (Text()). False at the
    // end of the input, all outputs then unchanged.
    bool NextBookElement(String8& tag, String8& elementClass, String8& id);
    // fields = attribute text with blanks outside quotes as one TAB each run (none at the ends),
    // quotes dropped and a '\' taking the next byte as it is.
    static void SetBookAttributes(const String8& attributes, String8& fields);
    // The current fields whose name is one letter, or a letter other than I followed by 1 to
    // 19 (a board point), TAB-separated.
    void PointFields(String8& out) const;
    // Adds the current fields xx=text whose name is a language short code to out.
    void GetLangStringFields(LangString& out) const;
    // Whether text, up to its first blank, holds an '=' that is neither its first nor its last
    // byte.
    static bool IsAssignment(const String8& text);
    // Reads '=' and the double-quoted value right after it from the stream, appending the value
    // as written (quotes and backslashes included) to raw. False when no '=' comes (it is given
    // back) or no quote follows it (the '=' is consumed, the byte after it given back).
    bool ReadQuotedValue(String8& raw);
    // Skips TAB, LF, CR and space in the stream.
    void SkipSpace();
    // TAB, LF, CR and space.
    static bool IsSpace(int32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    // Letters, '_' and ':' start a name; digits, '-' and '.' may follow.
    static bool IsNameStart(int32_t c);
    static bool IsNameChar(int32_t c);

  private:
    int32_t Get() { return m_stream.GetChar(); }
    // Reads up to the next start or end tag and the tag itself, collecting the text before it
    // while collecting; processing instructions and declarations are passed over. kEndOfInput
    // at the end of the input or of a truncated tag, or when book mode was met.
    NodeKind ReadToTag(String8& name, String8& attributes, bool& empty);
    // Reads a tag after '<' (or "</"): name, attribute text and whether it ends in "/>".
    bool ReadTag(String8& name, String8& attributes, bool& empty);
    void ReadProcessingInstruction();
    // After "<!": a comment, a CDATA section (its bytes join the text) or a declaration.
    void ReadMarkupDeclaration();
    // After '&' in text: appends the decoded reference, or the bytes as they were.
    void ReadTextReference();
    // Appends a byte of element text: references decoded, CR LF and lone CR as LF.
    void CollectTextByte(int32_t c);
    // Calls f(name, nameLength, value, valueLength) for the attributes of the current element
    // (XML attribute text or book fields; raw value bytes) until f returns true.
    template <class F>
    void ForEachAttribute(F&& f) const;
    // Reads the text of a book unit from byte c on, up to a blank line or the end of the input.
    void ReadBookText(int32_t c, String8& text);
    // Marks the NextNode stack: pushes a start tag, pops for an end tag.
    void PushOpenTag(const String8& name);
    void PopOpenTag(const String8& name);

    FileStream m_stream;          // mode kRead on the path, or over a text in memory
    String8 m_elementName;        // name of the current (last started) element
    String8 m_attributeText;      // start tag text after the name, without '/' outside quotes
    String8 m_attributeValue;     // result of the last attribute lookup
    String8 m_text;               // decoded text collected inside the current element
    bool m_collecting = true;     // text is being collected
    bool m_bookMode = false;      // a "kvbook" processing instruction was met
    bool m_emptyPending = false;  // the current element was self-closing; its end is due
    LangString m_languages;       // result of GetLangStringAttribute
    static constexpr int kMaxOpenTags = 30;
    int m_depth = 0;                   // open elements of the NextNode walk
    String8 m_openTags[kMaxOpenTags];  // names of the first kMaxOpenTags of them
};

// Decodes the character reference at text (just after '&'): one of the five predefined
// entities or a decimal or hexadecimal numeric reference to a valid XML character. Returns the
// bytes used, ';' included, and appends the character as UTF-8 to out; 0 (out unchanged) when
// text does not start with a complete, valid reference.
int DecodeXMLReference(const char* text, String8& out);
