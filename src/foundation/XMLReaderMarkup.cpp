// XMLReader: the walk over mixed content (NextNode) and the reader of the book markup.
#include <cstring>

#include "foundation/TextBytes.h"
#include "foundation/XMLReader.h"

XMLReader::NodeKind XMLReader::NextNode() {
    m_text.Clear();
    m_collecting = true;
    m_emptyPending = false;
    if (m_bookMode) return kEndOfInput;
    String8 name;
    String8 attributes;
    bool empty = false;
    const NodeKind kind = ReadToTag(name, attributes, empty);
    if (kind == kEndOfInput) return kEndOfInput;
    m_elementName.Swap(name);
    if (kind == kEndTag) {
        PopOpenTag(m_elementName);
        return kEndTag;
    }
    m_attributeText.Swap(attributes);
    if (!empty && !(m_elementName == "br")) PushOpenTag(m_elementName);
    return kStartTag;
}

void XMLReader::PushOpenTag(const String8& name) {
    if (m_depth < kMaxOpenTags) m_openTags[m_depth] = name;
    ++m_depth;
}

void XMLReader::PopOpenTag(const String8& name) {
    if (m_depth > kMaxOpenTags) {
        // Names this deep are not kept: count the end tag against the innermost.
        --m_depth;
        return;
    }
    // Close up to the matching start tag; an end tag without one changes nothing.
    for (int i = m_depth - 1; i >= 0; --i) {
        if (m_openTags[i] == name) {
            m_depth = i;
            return;
        }
    }
}

void XMLReader::SkipSpace() {
    int32_t c = Get();
    while (c != -1 && IsSpace(c)) c = Get();
    if (c != -1) m_stream.UngetChar(c);
}

bool XMLReader::ReadQuotedValue(String8& raw) {
    int32_t c = Get();
    if (c != '=') {
        if (c != -1) m_stream.UngetChar(c);
        return false;
    }
    raw.AppendChar('=');
    c = Get();
    if (c != '"') {
        if (c != -1) m_stream.UngetChar(c);
        return false;
    }
    raw.AppendChar('"');
    for (c = Get(); c != -1; c = Get()) {
        raw.AppendChar(static_cast<char>(c));
        if (c == '"') return true;
        if (c == '\\') {
            c = Get();
            if (c == -1) break;
            raw.AppendChar(static_cast<char>(c));
        }
    }
    return true;  // the input ended inside the quotes: the value runs to the end
}

bool XMLReader::IsAssignment(const String8& text) {
    int end = 0;
    while (end < text.Length() && !IsSpace(text[end])) ++end;
    for (int i = 1; i < end - 1; ++i)
        if (text[i] == '=') return true;
    return false;
}

void XMLReader::SetBookAttributes(const String8& attributes, String8& fields) {
    fields.Clear();
    bool inQuotes = false;
    bool tabPending = false;
    auto append = [&](char c) {
        if (tabPending) fields.AppendChar('\t');
        tabPending = false;
        fields.AppendChar(c);
    };
    for (int i = 0; i < attributes.Length(); ++i) {
        const char c = attributes[i];
        if (c == '\\' && i + 1 < attributes.Length()) {
            append(attributes[++i]);
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (!inQuotes && IsSpace(c)) {
            tabPending = !fields.IsEmpty();
        } else {
            append(c);
        }
    }
}

void XMLReader::ReadBookText(int32_t c, String8& text) {
    while (c != -1) {
        if (c == '\r') {
            const int32_t next = Get();
            if (next != '\n' && next != -1) m_stream.UngetChar(next);
            c = '\n';
        }
        if (c != '\n') {
            text.AppendChar(static_cast<char>(c));
            c = Get();
            continue;
        }
        // A line break: a following line of blanks ends the unit.
        String8 blanks;
        c = Get();
        while (c == ' ' || c == '\t' || c == '\r') {
            blanks.AppendChar(static_cast<char>(c));
            c = Get();
        }
        if (c == '\n' || c == -1) return;
        if (!text.IsEmpty()) {
            text.AppendChar('\n');
            text.Append(blanks);
        }
    }
}

bool XMLReader::NextBookElement(String8& tag, String8& elementClass, String8& id) {
    int32_t c;
    for (;;) {
        SkipSpace();
        c = Get();
        if (c != '<') break;
        const int32_t next = Get();
        if (next == '?') {
            ReadProcessingInstruction();
            continue;
        }
        if (next != -1) m_stream.UngetChar(next);
        break;
    }
    if (c == -1) return false;
    m_bookMode = true;

    String8 unitTag("p");
    String8 unitClass;
    String8 unitId;
    String8 raw;
    String8 text;
    bool headed = false;
    if (c == ':') {
        const int32_t next = Get();
        headed = next == ':';
        if (!headed && next != -1) m_stream.UngetChar(next);
    }
    if (headed) {
        unitTag.Clear();
        for (c = Get(); c != -1 && IsNameChar(c); c = Get())
            unitTag.AppendChar(static_cast<char>(c));
        if (c == '(') {
            String8* part = &unitClass;
            for (c = Get(); c != -1 && c != ')' && c != '\n'; c = Get()) {
                if (c == '#') {
                    part = &unitId;
                } else {
                    part->AppendChar(static_cast<char>(c));
                }
            }
            if (c == ')') c = Get();
        }
        // name=value attributes on the head line; the first other word starts the text.
        for (;;) {
            while (c == ' ' || c == '\t') c = Get();
            if (c == -1 || c == '\n' || c == '\r') break;
            String8 token;
            for (; c != -1 && IsNameChar(c); c = Get()) token.AppendChar(static_cast<char>(c));
            if (token.IsEmpty() || c != '=') {
                text.Swap(token);
                break;
            }
            if (!raw.IsEmpty()) raw.AppendChar(' ');
            raw.Append(token);
            m_stream.UngetChar(c);
            if (!ReadQuotedValue(raw)) {
                // A bare value: word characters up to the next blank.
                for (c = Get(); c != -1 && !IsSpace(c); c = Get())
                    raw.AppendChar(static_cast<char>(c));
                continue;
            }
            c = Get();
        }
    }
    ReadBookText(c, text);

    m_elementName = unitTag;
    SetBookAttributes(raw, m_attributeText);
    m_text.Swap(text);
    tag = unitTag;
    elementClass.Swap(unitClass);
    id.Swap(unitId);
    return true;
}
