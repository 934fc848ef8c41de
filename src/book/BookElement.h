// BookElement: one element of book source text, parsed, and written back as text.
//
// An element is a header line "::tag_lang(#id) attributes..." with the lines after it, or a
// block of text lines without header (a paragraph). Parsing never fails: every problem adds a
// line to the element's error text (the messages of BookSyntaxMessages.h), and an element is
// always made with all of its text kept. The errors and the line number where the element
// began are never written; the errors are made again when the text is read.
//
// Writing gives text that reads back as the same element: type, languages (those of the
// preference order; the neutral language 0 only as "no header" of a paragraph), id, attributes
// (type, language, value, own-line flag) and body. A body that would read back as something
// else (one beginning with name=value or blanks, holding an empty or blank line, a line
// beginning with "::" or a CR) is written with line breaks as <br> and, where needed, an empty
// bold and underline span ("**==**==") in front; the paragraph markup shows such a body with
// the same text, and reading it back gives the written form again, unchanged.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>

#include "book/BookAttribute.h"
#include "book/BookElementType.h"
#include "foundation/BoxedString8.h"
#include "foundation/Language.h"
#include "foundation/String8.h"

class FileStream;

class BookElement final {
  public:
    // An empty element of type (0: cleared).
    explicit BookElement(int type = bookelem::none);
    // The element parsed from the text of one element (Parse).
    explicit BookElement(const String8& text);
    // Copies type, languages, id, errors, body, line and source; the copy has no attributes.
    BookElement(const BookElement& other);
    BookElement& operator=(const BookElement& other);
    ~BookElement();

    // Exchanges every field, attributes included.
    void Swap(BookElement& other);
    // Type and languages 0, the texts empty, every attribute deleted, line and source 0.
    void Clear();

    // Parses the text of one element into this element, which must be cleared: sets type,
    // languages, id, attributes and body and adds messages to errors.
    void Parse(const String8& text);
    // Adds message as a line of errors; an empty message, or one equal to a line already
    // there, is ignored. Once errors is long its lines are hashed, so that an element with
    // very many messages costs no more than one look-up per message.
    void AppendError(const String8& message);
    // The syntax messages, one per line; empty when none. Never written; changed only through
    // AppendError.
    const String8& Errors() const;

    // Appends the element as source text: two LFs (one more before headings and includes, two
    // more before chapters), the header unless it is a plain paragraph, the attributes and the
    // body.
    void AppendSource(String8& out) const;
    // The same onto a write stream; false when the stream failed.
    bool Write(FileStream& stream) const;

    // Whether other holds the same element as far as text can carry it: type, languages, id,
    // body and every attribute's type, language, value, own-line flag and (types 0 and 520)
    // name; errors, line and source are not compared. When not, why (if given) names the first
    // difference.
    bool SameAs(const BookElement& other, String8* why = nullptr) const;
    // The languages the writer puts into the header: those of the preference order that have a
    // short code, without the neutral language.
    LanguageSet WrittenLanguages() const;

    // The body as it is written after a header: unchanged when it reads back as it is, else
    // with its line breaks as <br> and, where needed, the empty markup span in front. Empty for
    // a blank body (spaces, tabs, VT and FF only), which the reader takes for none.
    static void WritableBody(const String8& body, String8& out);
    // Whether c may stand in an id: first a letter or digit, later also "-", "_" or ".".
    static bool IsIdChar(char c, bool first);

    int type = bookelem::none;     // element type 0..20 (BookElementType.h)
    LanguageSet languages;         // languages of the tag's suffixes; empty: inherits its parent's
    BoxedString8 id;               // the id given as (#id); empty when none
    BoxedString8 body;             // text after header and attributes, CRs removed
    BookAttributeList attributes;  // in the order read, then appended ones; owned
    int line = 0;                  // line of the source where the element began; 0 when unknown
    // The file line counts in: 0 the book's own text, else the include file the book names by
    // that number (FlowBook::IncludedFileName).
    int source = 0;

  private:
    // Whether the header may be left out: a paragraph without attributes and id with no
    // language the header would name (none, or only the neutral one), with a written body that
    // reads the same without header (its first line neither blank nor beginning with "::").
    bool IsPlainParagraph(const String8& writtenBody) const;
    // Appends the element's source to text (which AppendSource then adds to a long text).
    void AppendElementSource(String8& text) const;
    // Appends "::", the tag and language suffixes and the id.
    void AppendHeader(String8& out) const;
    // Scans one attribute at pos; on success appends it (with its messages), moves pos and
    // answers true. fields holds the fields of the attributes read before it (for repeats).
    bool ParseAttribute(const String8& text, int& pos, std::unordered_set<std::string>& fields);
    // The error text, made with the first message: most elements have none, and a book made of
    // a large game collection holds a quarter of a million of them.
    struct ErrorText {
        String8 text;  // the messages, one per line
        // The lines of text's first bytesIndexed bytes; null until text grows long.
        std::unique_ptr<std::unordered_set<std::string>> lines;
        int bytesIndexed = 0;
    };
    // Brings the hashed lines of m_errors up to date with its text.
    void IndexErrorLines();

    std::unique_ptr<ErrorText> m_errors;  // null: no messages
};
