// Writing an element back as book source text.
#include <algorithm>

#include "book/BookAttributeScan.h"
#include "book/BookAttributeType.h"
#include "book/BookElement.h"
#include "foundation/FileStream.h"

namespace {

// An empty bold span and an empty underline span: the paragraph markup removes all of it and
// shows nothing, and no attribute name begins with "*". Put in front of a body that would
// otherwise read back as an attribute or lose its leading spaces.
constexpr const char* kEmptySpan = "**==**==";

bool IsLineBlank(const String8& text, int from, int to) {
    for (int i = from; i < to; ++i) {
        if (text[i] != ' ' && text[i] != '\t' && text[i] != '\r') return false;
    }
    return true;
}

int LineEnd(const String8& text, int from) {
    while (from < text.Length() && text[from] != '\n') ++from;
    return from;
}

// Whether the written body needs its line breaks as <br>: a CR (the reader drops it), a LF
// first (skipped before the body), or a later line that is blank or begins with "::" (it would
// end the element).
bool NeedsBreaks(const String8& body) {
    if (body.FindChar('\r') >= 0 || body[0] == '\n') return true;
    for (int start = LineEnd(body, 0) + 1; start <= body.Length();) {
        const int end = LineEnd(body, start);
        if (IsLineBlank(body, start, end) || (body[start] == ':' && body[start + 1] == ':')) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

bool EndsWithBreakTag(const String8& text, int end) {
    auto endsWith = [&](const char* tag, int n) {
        return end >= n && String8(text.Text() + end - n).StartsWith(tag, true);
    };
    return endsWith("<br>", 4) || endsWith("<br />", 6);
}

}  // namespace

void BookElement::WritableBody(const String8& body, String8& out) {
    out.Clear();
    if (body.IsBlank()) return;  // the reader takes such a body for none
    if (!NeedsBreaks(body)) {
        out = body;
    } else {
        // Every CR and LF becomes <br>, which the markup shows as the same line break; a LF
        // right after a <br> of the body is shown as nothing and is left out.
        for (int i = 0; i < body.Length(); ++i) {
            const char c = body[i];
            if (c == '\n' && EndsWithBreakTag(body, i)) continue;
            if (c == '\n' || c == '\r') {
                out.Append("<br>");
            } else {
                out.AppendChar(c);
            }
        }
    }
    AttributeScan scan;
    if (out[0] == ' ' || ScanAttribute(out, 0, scan)) out.InsertText(0, kEmptySpan);
}

bool BookElement::IsPlainParagraph(const String8& writtenBody) const {
    if (type != bookelem::p || !attributes.IsEmpty() || !id.IsEmpty()) return false;
    // The neutral language and languages outside the preference order have no suffix: a
    // header holding none would read back the same as no header.
    if (!WrittenLanguages().IsEmpty()) return false;
    if (writtenBody.IsEmpty() || writtenBody.StartsWith("::", true)) return false;
    return !IsLineBlank(writtenBody, 0, LineEnd(writtenBody, 0));
}

void BookElement::AppendHeader(String8& out) const {
    const LanguageSet written = WrittenLanguages();
    out.Append("::");
    // A paragraph in given languages is written by its languages alone ("::ja"); the neutral
    // language, which no suffix names, makes no difference, so that text read back (without
    // it) is written the same.
    const bool tag = type != bookelem::p || written.IsEmpty();
    if (tag) out.Append(ElementNameOfType(type));
    bool first = !tag;
    written.ForEachPreferred([&](int language) {
        if (!first) out.AppendChar('_');
        first = false;
        out.Append(LanguageShortCode(language));
        return true;
    });
    if (!id.IsEmpty()) out << "(#" << id << ')';
}

void BookElement::AppendSource(String8& out) const {
    String8 text;
    AppendElementSource(text);
    // Grown by doubling: a whole book is written into one text.
    const int needed = out.Length() + text.Length();
    if (needed > out.MaxLength()) out.Reserve(needed, std::min(needed, 1 << 28));
    out.Append(text);
}

void BookElement::AppendElementSource(String8& text) const {
    int estimate = 16 + body.Length() + id.Length();
    for (ListOf<BookAttribute>::Iterator it(attributes.Items()); it; ++it) {
        estimate += 24 + (*it)->value.Length();
    }
    text.Reserve(estimate, estimate / 2);
    text.Append("\n\n");
    for (int i = ExtraBlankLinesBefore(type); i > 0; --i) text.AppendChar('\n');
    String8 written;
    WritableBody(body, written);
    if (IsPlainParagraph(written)) {
        text.Append(written);
        return;
    }
    AppendHeader(text);
    for (ListOf<BookAttribute>::Iterator it(attributes.Items()); it; ++it) {
        const BookAttribute& attribute = **it;
        const int mark = text.Length();
        text.AppendChar(attribute.ownLine ? '\n' : ' ');
        if (!attribute.AppendSource(text)) text.SetLength(mark);  // made without a name
    }
    if (written.IsEmpty()) return;
    // A VT or FF would be read as part of the header: only a space or TAB may follow it.
    if (written[0] != ' ' && written[0] != '\t') text.AppendChar(' ');
    text.Append(written);
}

bool BookElement::Write(FileStream& stream) const {
    String8 text;
    AppendElementSource(text);
    return stream.PutBytes(text.Text(), text.Length());
}
