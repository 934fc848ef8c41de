// XMLReader: the pull parser over a FileStream.
#include "foundation/XMLReader.h"

#include <cstring>

#include "foundation/ConvertUTF.h"
#include "foundation/TextBytes.h"

namespace {

// Characters XML 1.0 allows.
bool IsXMLChar(uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

void AppendUTF8(uint32_t c, String8& out) {
    const UTF32 source[1] = {c};
    const UTF32* from = source;
    UTF8 bytes[4];
    UTF8* to = bytes;
    (void)ConvertUTF32toUTF8(&from, source + 1, &to, bytes + 4, kLenientConversion);
    out.AppendBytes(reinterpret_cast<const char*>(bytes), static_cast<int>(to - bytes));
}

// Longest reference text after '&' worth collecting: "#x10FFFF;" and "quot;" fit.
constexpr int kMaxReference = 12;

// Appends text with its references decoded; a '&' that starts none stays as it is.
void AppendDecoded(const char* text, int length, String8& out) {
    const char* end = text + length;
    while (text < end) {
        const char* amp = static_cast<const char*>(std::memchr(text, '&', end - text));
        if (amp == nullptr) amp = end;
        out.AppendBytes(text, static_cast<int>(amp - text));
        if (amp == end) break;
        const int used = DecodeXMLReference(amp + 1, out);
        if (used == 0) out.AppendChar('&');
        text = amp + 1 + used;
    }
}

}  // namespace

int DecodeXMLReference(const char* text, String8& out) {
    static constexpr struct {
        const char* name;
        char c;
    } kEntities[] = {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};
    for (const auto& entity : kEntities) {
        if (TextStartsWith(text, entity.name)) {
            out.AppendChar(entity.c);
            return static_cast<int>(std::strlen(entity.name));
        }
    }
    if (text[0] != '#') return 0;
    const bool hex = text[1] == 'x';
    int i = hex ? 2 : 1;
    const int first = i;
    uint32_t value = 0;
    for (;; ++i) {
        const int digit =
            hex ? textbytes::HexValue(text[i]) : (textbytes::IsDigit(text[i]) ? text[i] - '0' : -1);
        if (digit < 0) break;
        value = value * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
        if (value > 0x10FFFF) return 0;
    }
    if (i == first || text[i] != ';' || !IsXMLChar(value)) return 0;
    AppendUTF8(value, out);
    return i + 1;
}

bool XMLReader::IsNameStart(int32_t c) {
    return textbytes::IsLetter(static_cast<char>(c)) || c == '_' || c == ':';
}

bool XMLReader::IsNameChar(int32_t c) {
    return IsNameStart(c) || textbytes::IsDigit(static_cast<char>(c)) || c == '-' || c == '.';
}

XMLReader::XMLReader(const String8& path) : m_stream(path, FileStream::kRead) {}

XMLReader::XMLReader(const char* text) : m_stream(text) {}

XMLReader::~XMLReader() = default;

bool XMLReader::NextElement(const char* parent) {
    if (m_bookMode) return false;
    if (m_emptyPending) {
        // The self-closing current element ends here, as if its end tag were read.
        m_emptyPending = false;
        if (parent != nullptr && m_elementName == parent) {
            m_collecting = false;
            return false;
        }
    }
    String8 name;
    String8 attributes;
    bool empty = false;
    for (;;) {
        const NodeKind kind = ReadToTag(name, attributes, empty);
        if (kind == kEndOfInput) return false;
        m_elementName.Swap(name);
        if (kind == kEndTag) {
            if (parent != nullptr && m_elementName == parent) {
                m_collecting = false;
                return false;
            }
            continue;
        }
        m_attributeText.Swap(attributes);
        m_collecting = true;
        m_text.Clear();
        m_emptyPending = empty;
        return true;
    }
}

XMLReader::NodeKind XMLReader::ReadToTag(String8& name, String8& attributes, bool& empty) {
    for (;;) {
        int32_t c = Get();
        if (c == -1) return kEndOfInput;
        if (c != '<') {
            if (m_collecting) CollectTextByte(c);
            continue;
        }
        c = Get();
        if (c == -1) return kEndOfInput;
        if (c == '?') {
            ReadProcessingInstruction();
            if (m_bookMode) return kEndOfInput;
        } else if (c == '!') {
            ReadMarkupDeclaration();
        } else if (c == '/') {
            return ReadTag(name, attributes, empty) ? kEndTag : kEndOfInput;
        } else {
            m_stream.UngetChar(c);
            return ReadTag(name, attributes, empty) ? kStartTag : kEndOfInput;
        }
    }
}

void XMLReader::CollectTextByte(int32_t c) {
    if (c == '&') {
        ReadTextReference();
    } else if (c == '\r') {
        // Line ends read as LF, as XML prescribes: CR LF and a lone CR alike.
        m_text.AppendChar('\n');
        c = Get();
        if (c != '\n' && c != -1) m_stream.UngetChar(c);
    } else {
        m_text.AppendChar(static_cast<char>(c));
    }
}

bool XMLReader::ReadTag(String8& name, String8& attributes, bool& empty) {
    name.Clear();
    attributes.Clear();
    empty = false;
    int32_t c = Get();
    while (c != -1 && !IsNameStart(c)) c = Get();
    if (c == -1) return false;
    for (; c != -1 && IsNameChar(c); c = Get()) name.AppendChar(static_cast<char>(c));
    bool inDouble = false;
    bool inSingle = false;
    for (; c != -1 && c != '>'; c = Get()) {
        if (c == '"' && !inSingle) inDouble = !inDouble;
        if (c == '\'' && !inDouble) inSingle = !inSingle;
        if (c == '/' && !inDouble && !inSingle) {
            empty = true;
            continue;
        }
        empty = false;  // only a '/' right before '>' closes the element
        attributes.AppendChar(static_cast<char>(c));
    }
    return c == '>';
}

void XMLReader::ReadProcessingInstruction() {
    String8 target;
    bool targetDone = false;
    bool question = false;
    for (int32_t c = Get(); c != -1; c = Get()) {
        if (question && c == '>') break;
        question = c == '?';
        if (targetDone) continue;
        if (textbytes::IsBlank(c) || c == '\r' || c == '\n' || question) {
            targetDone = !target.IsEmpty();
        } else if (textbytes::IsLetter(c)) {
            target.AppendChar(static_cast<char>(c));
        }
    }
    if (target == "kvbook") m_bookMode = true;
}

void XMLReader::ReadMarkupDeclaration() {
    int32_t c = Get();
    if (c == '-') {
        c = Get();
        if (c == '-') {
            // Comment: up to "-->".
            int dashes = 0;
            for (c = Get(); c != -1; c = Get()) {
                if (c == '>' && dashes >= 2) return;
                dashes = c == '-' ? dashes + 1 : 0;
            }
            return;
        }
    } else if (c == '[') {
        static constexpr char kCData[] = "CDATA[";
        int matched = 0;
        for (c = Get(); c != -1 && kCData[matched] == c; c = Get()) {
            if (kCData[++matched] == '\0') break;
        }
        if (kCData[matched] == '\0') {
            // CDATA section: its bytes are text as they are, up to "]]>".
            int brackets = 0;
            for (c = Get(); c != -1; c = Get()) {
                if (c == ']') {
                    if (++brackets <= 2) continue;
                    brackets = 2;
                } else if (c == '>' && brackets == 2) {
                    return;
                } else {
                    for (; brackets > 0; --brackets) {
                        if (m_collecting) m_text.AppendChar(']');
                    }
                }
                if (m_collecting) m_text.AppendChar(static_cast<char>(c));
            }
            return;
        }
    }
    // A declaration such as DOCTYPE: up to the '>' outside quotes and an internal subset.
    int depth = 0;
    int32_t quote = 0;
    for (; c != -1; c = Get()) {
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']') {
            if (depth > 0) --depth;
        } else if (c == '>' && depth == 0) {
            return;
        }
    }
}

void XMLReader::ReadTextReference() {
    char reference[kMaxReference + 1];
    int n = 0;
    int32_t c = Get();
    while (n < kMaxReference && (textbytes::IsAlnum(c) || c == '#')) {
        reference[n++] = static_cast<char>(c);
        c = Get();
    }
    if (c == ';' && n < kMaxReference) {
        reference[n++] = ';';
    } else if (c != -1) {
        m_stream.UngetChar(c);
    }
    reference[n] = '\0';
    const int used = DecodeXMLReference(reference, m_text);
    if (used == n) return;
    m_text.AppendChar('&');
    m_text.AppendBytes(reference, n);
}

// --- Attributes ----------------------------------------------------------------------------

template <class F>
void XMLReader::ForEachAttribute(F&& f) const {
    const char* p = m_attributeText.Text();
    const char* end = p + m_attributeText.Length();
    if (m_bookMode) {
        // TAB-separated name=value fields.
        while (p < end) {
            const char* field = p;
            while (p < end && *p != '\t') ++p;
            const char* equals = field;
            while (equals < p && *equals != '=') ++equals;
            if (equals < p && f(field, static_cast<int>(equals - field), equals + 1,
                                static_cast<int>(p - equals - 1)))
                return;
            if (p < end) ++p;
        }
        return;
    }
    while (p < end) {
        if (!IsNameStart(*p)) {
            ++p;
            continue;
        }
        const char* nameStart = p;
        while (p < end && IsNameChar(*p)) ++p;
        const int nameLength = static_cast<int>(p - nameStart);
        while (p < end && (textbytes::IsBlank(*p) || *p == '\r' || *p == '\n')) ++p;
        const char* value = p;
        int valueLength = 0;
        if (p < end && *p == '=') {
            ++p;
            while (p < end && (textbytes::IsBlank(*p) || *p == '\r' || *p == '\n')) ++p;
            if (p < end && (*p == '"' || *p == '\'')) {
                const char quote = *p++;
                value = p;
                while (p < end && *p != quote) ++p;
                valueLength = static_cast<int>(p - value);
                if (p < end) ++p;
            }
        }
        if (f(nameStart, nameLength, value, valueLength)) return;
    }
}

const String8& XMLReader::GetAttribute(const String8& name) {
    m_attributeValue.Clear();
    ForEachAttribute([&](const char* field, int nameLength, const char* value, int valueLength) {
        if (nameLength != name.Length() ||
            std::memcmp(field, name.Text(), static_cast<size_t>(nameLength)) != 0)
            return false;
        if (m_bookMode) {
            m_attributeValue.AppendBytes(value, valueLength);
        } else {
            AppendDecoded(value, valueLength, m_attributeValue);
        }
        return true;
    });
    return m_attributeValue;
}

const LangString& XMLReader::GetLangStringAttribute(const String8& name) {
    m_languages.Clear();
    ForEachAttribute([&](const char* field, int nameLength, const char* value, int valueLength) {
        if (nameLength < name.Length() ||
            std::memcmp(field, name.Text(), static_cast<size_t>(name.Length())) != 0)
            return false;
        int language = -1;
        if (nameLength == name.Length()) {
            language = kLanguagePreferenceOrder[0];
        } else if (field[name.Length()] == '_') {
            String8 code;
            code.AppendBytes(field + name.Length() + 1, nameLength - name.Length() - 1);
            language = LanguageFromShortCode(code);
            if (language == 0) language = -1;  // no such code
        }
        if (language < 0) return false;
        String8 text;
        if (m_bookMode) {
            text.AppendBytes(value, valueLength);
        } else {
            AppendDecoded(value, valueLength, text);
        }
        m_languages.Set(language, text);
        return false;
    });
    return m_languages;
}

bool XMLReader::GetAttributeBool(const String8& name, bool defaultValue) {
    const String8& value = GetAttribute(name);
    if (value == "1") return true;
    if (value == "0") return false;
    return defaultValue;
}

int32_t XMLReader::GetAttributeInt(const String8& name, int32_t defaultValue) {
    int pos = 0;
    int32_t value = 0;
    return GetAttribute(name).ReadInt(pos, value) ? value : defaultValue;
}

double XMLReader::GetAttributeReal(const String8& name, double defaultValue) {
    int pos = 0;
    double value = 0;
    return GetAttribute(name).ReadReal(pos, value) ? value : defaultValue;
}

int32_t XMLReader::GetAttributeColor(const String8& name, int32_t defaultColor) {
    const String8& value = GetAttribute(name);
    if (value.Length() != 7 || value[0] != '#') return defaultColor;
    uint32_t color = 0xFF000000u;
    for (int i = 0; i < 3; ++i) {
        const int high = textbytes::HexValue(value[1 + 2 * i]);
        const int low = textbytes::HexValue(value[2 + 2 * i]);
        if (high < 0 || low < 0) return defaultColor;
        color |= static_cast<uint32_t>(high * 16 + low) << (8 * i);
    }
    return static_cast<int32_t>(color);
}

void XMLReader::PointFields(String8& out) const {
    out.Clear();
    ForEachAttribute([&](const char* field, int nameLength, const char* value, int valueLength) {
        const char letter = field[0];
        bool point = nameLength >= 1 && textbytes::IsLetter(letter);
        if (point && nameLength > 1) {
            // A board point: a column letter (there is no I) and a row 1..19.
            int row = 0;
            for (int i = 1; i < nameLength && point; ++i) {
                point = textbytes::IsDigit(field[i]) && nameLength <= 3;
                row = 10 * row + (field[i] - '0');
            }
            point =
                point && letter != 'I' && letter != 'i' && field[1] != '0' && row >= 1 && row <= 19;
        }
        if (!point) return false;
        if (!out.IsEmpty()) out.AppendChar('\t');
        out.AppendBytes(field, nameLength);
        out.AppendChar('=');
        out.AppendBytes(value, valueLength);
        return false;
    });
}

void XMLReader::GetLangStringFields(LangString& out) const {
    ForEachAttribute([&](const char* field, int nameLength, const char* value, int valueLength) {
        if (nameLength != 2) return false;
        String8 code;
        code.AppendBytes(field, 2);
        const int language = LanguageFromShortCode(code);
        if (language == 0) return false;
        String8 text;
        text.AppendBytes(value, valueLength);
        out.Set(language, text);
        return false;
    });
}
