// XMLFileWriter: XML and book-markup output.
#include "foundation/XMLFileWriter.h"

#include <algorithm>
#include <cstring>

#include "foundation/TextBytes.h"
#include "foundation/XmlChars.h"

XMLFileWriter::XMLFileWriter(const String8& path, bool bookMode, bool noHeader)
    : m_stream(path, FileStream::kWrite), m_bookMode(bookMode) {
    if (!noHeader && m_stream.IsOpen()) WriteHeader();
}

XMLFileWriter::~XMLFileWriter() {
    (void)Finish();
}

void XMLFileWriter::WriteHeader() {
    Put(m_bookMode ? "<?kvbook version=\"1.0\" ?>" : "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

bool XMLFileWriter::Finish() {
    if (!m_finished) {
        m_finished = true;
        if (m_stream.IsOpen()) PutChar('\n');
        // A document with a refused element is incomplete: do not let it replace a file.
        if (m_failed && m_stream.HasFile()) m_stream.Abandon();
        if (!m_stream.Close()) m_failed = true;
    }
    return !HasError();
}

String8& XMLFileWriter::OutputText() {
    (void)Finish();
    return m_stream.OutputText();
}

// --- Structure -----------------------------------------------------------------------------

void XMLFileWriter::CloseStartTag() {
    if (m_startTagOpen) {
        PutChar('>');
        m_startTagOpen = false;
    }
}

void XMLFileWriter::NewLineIndent() {
    PutChar('\n');
    for (int i = 0; i < m_tags.count; ++i) PutChar('\t');
}

bool XMLFileWriter::StartElement(const String8& tag, const char* elementClass, const char* id) {
    const bool hasClass = elementClass != nullptr && *elementClass != '\0';
    const bool hasId = id != nullptr && *id != '\0';
    if (m_bookMode) {
        if (tag == "p" && !hasClass && !hasId) {
            m_paragraphPending = true;
            return true;
        }
        if (tag == "chapter") {
            Put("\n\n");
        } else if (tag == "h2" || tag == "h3" || tag == "h4" || tag == "include") {
            PutChar('\n');
        }
        m_paragraphPending = false;
        Put("\n\n::");
        Put(tag);
        if (hasClass || hasId) {
            PutChar('(');
            if (hasClass) Put(elementClass);
            if (hasId) {
                PutChar('#');
                Put(id);
            }
            PutChar(')');
        }
        return true;
    }
    if (IsDropping() || m_tags.count == kMaxDepth) {
        ++m_droppedDepth;
        m_failed = true;
        return false;
    }
    CloseStartTag();
    NewLineIndent();
    PutChar('<');
    Put(tag);
    m_startTagOpen = true;
    m_hasContent = false;
    m_tags.names[m_tags.count++] = tag;
    if (hasClass) AddAttribute(String8("class"), String8(elementClass));
    if (hasId) AddAttribute(String8("id"), String8(id));
    return true;
}

void XMLFileWriter::EndElement() {
    if (m_bookMode) return;
    if (IsDropping()) {
        --m_droppedDepth;
        return;
    }
    if (m_tags.count == 0) return;
    CloseStartTag();
    const String8& tag = m_tags.names[--m_tags.count];
    if (!m_hasContent) NewLineIndent();
    Put("</");
    Put(tag);
    PutChar('>');
    m_hasContent = false;
}

void XMLFileWriter::WriteText(const String8& text) {
    if (IsDropping()) return;
    if (m_bookMode) {
        if (text.IsEmpty() || text.IsBlank()) return;
        if (m_paragraphPending) {
            m_paragraphPending = false;
            Put("\n\n");
        } else {
            PutChar(' ');
        }
        WriteRaw(text);
        return;
    }
    CloseStartTag();
    WriteEscaped(text, false);
    m_hasContent = true;
}

void XMLFileWriter::WriteDoctype(const String8& text) {
    Put("\n<!DOCTYPE ");
    Put(text);
    PutChar('>');
}

void XMLFileWriter::WriteEmptyElement(const String8& name) {
    if (IsDropping()) return;
    CloseStartTag();
    NewLineIndent();
    PutChar('<');
    Put(name);
    Put("/>");
}

void XMLFileWriter::WriteRaw(const String8& text) {
    if (IsDropping()) return;
    const char* p = text.Text();
    for (; *p != '\0'; ++p) {
        if (*p == '\r') {
            PutChar('\n');
            if (p[1] == '\n') ++p;  // CR LF is one line break
        } else {
            PutChar(*p);
        }
    }
}

// Escapes markup characters; CR LF and lone CR become LF. Attribute values also keep TAB and
// LF as references, since a reading parser turns raw ones into spaces.
void XMLFileWriter::WriteEscaped(const String8& text, bool attribute) {
    for (const char* p = text.Text(); *p != '\0'; ++p) {
        const char c = *p;
        switch (c) {
            case '&':
                Put("&amp;");
                break;
            case '<':
                Put("&lt;");
                break;
            case '>':
                Put("&gt;");
                break;
            case '"':
                attribute ? Put("&quot;") : PutChar(c);
                break;
            case '\'':
                attribute ? Put("&apos;") : PutChar(c);
                break;
            case '\t':
                attribute ? Put("&#9;") : PutChar(c);
                break;
            case '\r':
            case '\n':
                if (c == '\r' && p[1] == '\n') ++p;
                attribute ? Put("&#10;") : PutChar('\n');
                break;
            default:
                if (IsXmlForbiddenControl(static_cast<unsigned char>(c))) {
                    Put(kXmlReplacementChar);
                } else {
                    PutChar(c);
                }
        }
    }
}

// --- Attributes ----------------------------------------------------------------------------

void XMLFileWriter::FlushParagraphHead() {
    if (m_paragraphPending) {
        Put("\n\n::p");
        m_paragraphPending = false;
    }
}

void XMLFileWriter::AddAttribute(const String8& name, const String8& value) {
    if (IsDropping()) return;
    if (m_bookMode) {
        FlushParagraphHead();
        PutChar(' ');
        Put(name);
        PutChar('=');
        WriteBookValue(value);
        return;
    }
    PutChar(' ');
    Put(name);
    Put("=\"");
    WriteEscaped(value, true);
    PutChar('"');
}

// Bare when the value holds only word characters; otherwise quoted with '\' before '\' and '"'.
void XMLFileWriter::WriteBookValue(const String8& value) {
    const char* p = value.Text();
    if (std::all_of(p, p + value.Length(), textbytes::IsWordChar)) {
        Put(p);
        return;
    }
    PutChar('"');
    for (; *p != '\0'; ++p) {
        if (*p == '\\' || *p == '"') PutChar('\\');
        PutChar(*p);
    }
    PutChar('"');
}

void XMLFileWriter::AddAttributeIfNotEmpty(const String8& name, const String8& value) {
    if (!value.IsEmpty()) AddAttribute(name, value);
}

void XMLFileWriter::AddAttributeInt(const String8& name, int32_t value) {
    String8 text;
    text.AppendInt(value);
    AddAttribute(name, text);
}

void XMLFileWriter::AddAttributeUnsigned(const String8& name, int32_t value) {
    AddAttributeInt(name, value);
}

void XMLFileWriter::AddAttributeIntIfChanged(const String8& name, int32_t value,
                                             int32_t defaultValue) {
    if (value != defaultValue) AddAttributeInt(name, value);
}

void XMLFileWriter::AddAttributeBoolIfChanged(const String8& name, bool value, bool defaultValue) {
    if (value != defaultValue) AddAttribute(name, String8(value ? "1" : "0"));
}

void XMLFileWriter::AddAttributeReal(const String8& name, int32_t decimals, double value) {
    String8 text;
    text.AppendReal(decimals, value);
    AddAttribute(name, text);
}

void XMLFileWriter::AddAttributeRealIfChanged(const String8& name, int32_t decimals, double value,
                                              double defaultValue) {
    if (value != defaultValue) AddAttributeReal(name, decimals, value);
}

void XMLFileWriter::AddAttributeColor(const String8& name, uint8_t red, uint8_t green,
                                      uint8_t blue) {
    String8 text("#");
    text.AppendHexByte(red);
    text.AppendHexByte(green);
    text.AppendHexByte(blue);
    AddAttribute(name, text);
}

void XMLFileWriter::AddLangStringAttributes(const String8& name, const LangString& text) {
    const LanguageSet held = text.Languages();
    for (int language : kLanguagePreferenceOrder) {
        if (!held.Contains(language)) continue;
        String8 attribute(name);
        if (language != kLanguagePreferenceOrder[0]) {
            attribute.AppendChar('_');
            attribute.Append(LanguageShortCode(language));
        }
        AddAttribute(attribute, text.Get(language));
    }
}
