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
// false from there on.
#pragma once

#include <cstdint>

#include "foundation/FileStream.h"
#include "foundation/String8.h"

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
    // Name of the current element (or of the end tag read last).
    const String8& ElementName() const { return m_elementName; }
    // Value of the attribute of the current element, references decoded; empty when absent.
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
    // Text of the element whose end was read last, references decoded.
    const String8& Text() const { return m_text; }
    // A "kvbook" processing instruction was met.
    bool IsBookMode() const { return m_bookMode; }

  private:
    int32_t Get() { return m_stream.GetChar(); }
    // Reads a tag after '<' (or "</"): name, attribute text and whether it ends in "/>".
    bool ReadTag(String8& name, String8& attributes, bool& empty);
    void ReadProcessingInstruction();
    // After "<!": a comment, a CDATA section (its bytes join the text) or a declaration.
    void ReadMarkupDeclaration();
    // After '&' in text: appends the decoded reference, or the bytes as they were.
    void ReadTextReference();

    FileStream m_stream;          // mode kRead on the path, or over a text in memory
    String8 m_elementName;        // name of the current (last started) element
    String8 m_attributeText;      // start tag text after the name, without '/' outside quotes
    String8 m_attributeValue;     // result of the last attribute lookup
    String8 m_text;               // decoded text collected inside the current element
    bool m_collecting = true;     // text is being collected
    bool m_bookMode = false;      // a "kvbook" processing instruction was met
    bool m_emptyPending = false;  // the current element was self-closing; its end is due
};

// Decodes the character reference at text (just after '&'): one of the five predefined
// entities or a decimal or hexadecimal numeric reference to a valid XML character. Returns the
// bytes used, ';' included, and appends the character as UTF-8 to out; 0 (out unchanged) when
// text does not start with a complete, valid reference.
int DecodeXMLReference(const char* text, String8& out);
