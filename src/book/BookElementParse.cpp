// Parsing the text of one element: header, attributes, body.
#include <string>
#include <unordered_set>

#include "book/BookAttributeScan.h"
#include "book/BookAttributeType.h"
#include "book/BookElement.h"
#include "book/BookSyntaxMessages.h"
#include "foundation/TextBytes.h"
#include "foundation/VisibleText.h"

namespace {

// Bytes of the character at pos: a UTF-8 lead byte takes its continuation bytes along, so a
// message never holds part of a character.
int CharLength(const String8& text, int pos) {
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    int n = 1;
    if (lead >= 0xC0) {
        while (n < 4 && pos + n < text.Length() &&
               (static_cast<unsigned char>(text[pos + n]) & 0xC0) == 0x80) {
            ++n;
        }
    }
    return n;
}

// Whether c may stand at that place of a tag or class (first: a letter; then also digits, "_").
bool IsTagChar(char c, bool first) {
    return textbytes::IsLetter(c) || (!first && (textbytes::IsDigit(c) || c == '_'));
}

// An element with this many attributes hashes their fields to find repeated ones.
constexpr int kHashedFrom = 16;

// The field of an attribute (BookAttribute::SameField) as a text, for hashing.
std::string FieldKey(const BookAttribute& attribute) {
    std::string field = std::to_string(attribute.type) + '_' + std::to_string(attribute.language);
    if (attribute.KeepsName()) {
        const String8& name = attribute.sourceName;
        field.append(1, '=').append(name.Text(), size_t(name.Length()));
    }
    return field;
}

// What the header scan found.
struct Header {
    String8 tag;
    String8 cls;
    String8 id;
    int attributesFrom = 0;  // where attribute parsing starts
};

}  // namespace

// Any byte from 128 counts as a letter.
bool BookElement::IsIdChar(char c, bool first) {
    if (textbytes::IsLetter(c) || textbytes::IsDigit(c) || static_cast<unsigned char>(c) >= 0x80)
        return true;
    return !first && (c == '-' || c == '_' || c == '.');
}

void BookElement::Parse(const String8& text) {
    int pos = 0;
    String8 message;
    if (!text.StartsWith("::", true)) {
        type = bookelem::p;
    } else {
        // 1. The header: tag, then an optional "(class" and "#id" with ")".
        Header header;
        bool readingTag = true, classOpen = false, idOpen = false;
        pos = 2;
        header.attributesFrom = text.Length();
        while (pos < text.Length()) {
            const char c = text[pos];
            if (c == '(') {
                if (!readingTag) AppendError(bookmsg::openingParenthesis);
                classOpen = true;
                readingTag = false;
                ++pos;
            } else if (c == '#') {
                if (!classOpen) AppendError(bookmsg::hashMark);
                classOpen = false;
                idOpen = true;
                ++pos;
            } else if (c == ')') {
                if (classOpen) {
                    classOpen = false;
                } else if (idOpen) {
                    idOpen = false;
                } else {
                    AppendError(bookmsg::closingParenthesis);
                }
                readingTag = false;
                ++pos;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                if (classOpen) {
                    AppendError(bookmsg::blankInClass);
                } else if (idOpen) {
                    AppendError(bookmsg::blankInId);
                }
                header.attributesFrom = c == '\t' ? pos : pos + 1;
                break;
            } else {
                String8* target = readingTag  ? &header.tag
                                  : classOpen ? &header.cls
                                  : idOpen    ? &header.id
                                              : nullptr;
                const int n = CharLength(text, pos);
                if (target == nullptr) {
                    AppendError(bookmsg::missingSpace);
                    header.attributesFrom = pos + n;
                    break;
                }
                const bool first = target->IsEmpty();
                const bool ok =
                    target == &header.id ? BookElement::IsIdChar(c, first) : IsTagChar(c, first);
                if (!ok) {
                    message.Clear();
                    AppendVisibleText(text.Text() + pos, n, n, message);
                    message.Append(target == &header.id
                                       ? (first ? bookmsg::idFirstChar : bookmsg::idChar)
                                       : (first ? bookmsg::tagFirstChar : bookmsg::tagChar));
                    AppendError(message);
                    header.attributesFrom = pos + n;
                    break;
                }
                target->AppendBytes(text.Text() + pos, n);
                pos += n;
            }
        }

        // 2. What the header says.
        if (header.tag.IsEmpty()) {
            AppendError(bookmsg::noTag);
            header.tag = "p";
        }
        languages.ParseList(header.tag, '_');
        if (!header.cls.IsEmpty()) {
            message = bookmsg::obsoleteClass;
            AppendQuotedText(header.cls, message);
            AppendError(message);
        }
        int language = 0;
        if (header.tag.Length() == 2 && (language = LanguageFromShortCode(header.tag)) != 0) {
            languages.Add(language);
            type = bookelem::p;
        } else {
            type = ElementTypeOfName(header.tag);
        }
        if (!header.id.IsEmpty()) {
            bool allLanguages = false;
            LanguageSet().Parse(header.id, &allLanguages);
            if (allLanguages) {
                message = bookmsg::idOfLanguages;
                AppendQuotedText(header.id, message);
                AppendError(message);
            }
            id = header.id;
        }
        if (type == bookelem::none) {
            message.Clear();
            AppendQuotedText(header.tag, message);
            message.Append(bookmsg::unknownElement);
            AppendError(message);
            type = bookelem::p;
        }
        pos = header.attributesFrom;
    }

    // 3. Attributes, as long as there are any.
    std::unordered_set<std::string> fields;
    while (ParseAttribute(text, pos, fields)) {
    }

    // 4. The body: the rest after spaces and line breaks, without CRs.
    while (pos < text.Length() && (text[pos] == ' ' || text[pos] == '\r' || text[pos] == '\n')) {
        ++pos;
    }
    String8 rest;
    rest.SetTextCount(text.Text() + pos, text.Length() - pos);
    rest.RemoveChar('\r');
    if (rest.IsBlank()) rest.Reset();
    if (rest.IsEmpty())
        body.Reset();
    else
        body.Edit().Swap(rest);
    if (!body.IsEmpty() && !IsValueType(type)) {
        message =
            body.Get().FindChar('=') >= 0 ? bookmsg::valueWithEquals : bookmsg::valueWithoutEquals;
        message.Append("\n\n");
        message.Append(body);
        AppendError(message);
    }
}

bool BookElement::ParseAttribute(const String8& text, int& pos,
                                 std::unordered_set<std::string>& fields) {
    AttributeScan scan;
    if (!ScanAttribute(text, pos, scan)) return false;
    pos = scan.end;
    if (scan.unclosedQuote) AppendError(bookmsg::missingQuote);

    auto* attribute = new BookAttribute();
    attribute->ownLine = scan.ownLine;
    attribute->value.Swap(scan.value);
    // The part after the last "_" is a language suffix, whatever its length.
    String8 name = scan.name;
    String8 suffix;
    if (name.PopLastField(suffix, '_') && suffix.Length() == 2) {
        attribute->language = LanguageFromShortCode(suffix);
    }
    attribute->type = AttributeTypeOfName(name);
    String8 message;
    if (attribute->type == bookattr::none) {
        message = bookmsg::unknownAttribute;
        AppendQuotedText(name, message);
        AppendError(message);
    }
    if (attribute->KeepsName()) attribute->sourceName = scan.name;

    // Repeated: same type and language (and, outside the vocabulary, the same name). The few
    // attributes of most elements are compared one by one; from kHashedFrom on, the fields
    // read so far are hashed: an element may carry very many attributes.
    bool repeated = false;
    // Counted only up to kHashedFrom: counting the whole list for each made it quadratic.
    if (attributes.Items().LengthUpTo(kHashedFrom) < kHashedFrom) {
        for (ListOf<BookAttribute>::Iterator it(attributes.Items()); it && !repeated; ++it)
            repeated = (*it)->SameField(*attribute);
    } else {
        if (fields.empty()) {
            for (ListOf<BookAttribute>::Iterator it(attributes.Items()); it; ++it)
                fields.insert(FieldKey(**it));
        }
        repeated = !fields.insert(FieldKey(*attribute)).second;
    }
    if (repeated) {
        message = bookmsg::repeatedAttribute;
        AppendQuotedText(scan.collected, message);
        AppendError(message);
    }
    attributes.Append(attribute);
    if (attribute->type != bookattr::none && !IsAttributeAllowed(type, attribute->type)) {
        message = bookmsg::wrongAttribute;
        message.Append(ElementNameOfType(type));
        message.Append(bookmsg::wrongAttributeHas);
        AppendQuotedText(name, message);
        AppendError(message);
    }
    return true;
}
