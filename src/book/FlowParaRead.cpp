// FlowPara: reading the element's attributes and body, and writing them back.
#include <algorithm>
#include <cmath>

#include "book/BookAttributeType.h"
#include "book/BookElementType.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/FlowDiagram.h"
#include "book/FlowGoData.h"
#include "book/FlowMessages.h"
#include "book/FlowPara.h"

namespace {

// Names of the styles 1..6; index 0 is no style.
const char* const kStyleNames[] = {"", "normal", "text", "block", "indent", "hanging", "bullet"};

// The style named by value (1..6); 0 for an empty value, -1 for anything else.
int StyleOfName(const String8& value) {
    if (value.IsEmpty()) return 0;
    for (int style = 1; style <= 6; ++style) {
        if (value == kStyleNames[style]) return style;
    }
    return -1;
}

// Whether a series name may stand in the link's markup as it is: ASCII letters, digits, "-"
// and "." only, so that an item id cannot close the link's quotes or tag.
bool IsPlainSeries(const String8& series) {
    for (int i = 0; i < series.Length(); ++i) {
        const char c = series[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (!plain) return false;
    }
    return true;
}

// The store's book page for an item: "#" and the item's series when the item id begins with
// one ("kv..." before the first "_").
void StoreBookPage(const String8& item, String8& out) {
    out = "https://";
    out << storelink::host << storelink::booksPage;
    const int underscore = item.FindChar('_');
    if (underscore > 0 && item.StartsWith("kv", true)) {
        String8 series;
        (void)item.SubString(0, underscore - 1, series);
        if (IsPlainSeries(series)) out << '#' << series;
    }
}

// The attributes a paragraph reads, each once.
constexpr int kReadTypes[] = {
    bookattr::sku,          bookattr::style,         bookattr::breakBefore, bookattr::align,
    bookattr::scale,        bookattr::blockIndent,   bookattr::leftIndent,  bookattr::firstIndent,
    bookattr::hangingIndent, bookattr::rightIndent,  bookattr::keepWithNext, bookattr::spaceBefore,
    bookattr::spaceAfter,   bookattr::paraSpacing,   bookattr::box,         bookattr::hint,
    bookattr::href,         bookattr::ref,
};

// Leading TABs beyond this count still indent no further: keeps the indent arithmetic in range
// for a body of any length.
constexpr int kMaxCountedTabs = 100000;

}  // namespace

void FlowPara::ReadAttributes(const BookElement& source, FlowBook* book) {
    const BookAttributeList& attributes = source.attributes;
    FlowChapter* chapter = book != nullptr ? book->currentChapter : nullptr;

    level = LevelOfElementType(source.type);
    element.languages = source.languages;
    if (level != 0) {
        if (chapter != nullptr && chapter->paragraphStyle != kStyleText) {
            chapter->paragraphStyle = 0;
        }
        joinable = false;
    }

    if (source.type == bookelem::buy) {
        align = 1;
        storeLink = true;
        String8 item = attributes.GetString(bookattr::sku);
        if (item.IsEmpty()) {
            const FlowBook* owner = GetBook() != nullptr ? GetBook() : book;
            if (owner != nullptr) item = owner->element.id;
        }
        String8 page;
        StoreBookPage(item, page);
        text = "<a href=\"";
        text << page << "\">**Buy at " << storelink::host << "**</a>";
        return;
    }

    const int named = StyleOfName(attributes.GetString(bookattr::style));
    if (named < 0) {
        AddError(flowmsg::badStyle);
    } else {
        styleGiven = named;
    }
    if (chapter != nullptr) {
        if (styleGiven != 0) {
            style = styleGiven;
            chapter->paragraphStyle = styleGiven == kStyleNormal ? 0 : styleGiven;
        } else {
            style = chapter->paragraphStyle;
        }
    } else if (styleGiven != 0) {
        // Nothing is carried outside a chapter, but the paragraph still has the style it names.
        style = styleGiven;
    }

    String8 breakText = attributes.GetString(bookattr::breakBefore);
    if (breakText.IsEmpty()) DefaultBreakText(breakText);
    pageBreak = breakText == "page";
    columnBreak = breakText == "column";
    lineBreak = breakText == "line";

    const int levelAlign = DefaultAlign();
    align = levelAlign;
    const String8& alignText = attributes.GetString(bookattr::align);
    if (alignText == "center") {
        align = 1;
        joinable = false;
    } else if (alignText == "right") {
        align = 2;
        joinable = false;
    } else if (alignText == "left") {
        align = 0;
    } else {
        if (!alignText.IsEmpty()) AddError(flowmsg::badAlign);
        if (levelAlign != 0) joinable = false;
    }

    scale = attributes.GetReal(bookattr::scale, 0);

    String8 body = source.body;
    if (body.IsBlank()) {
        body = flowmsg::emptyParagraphText;
        AddError(flowmsg::emptyParagraph);
    }
    body.ReplaceText("\\t", "\t");
    int tabs = 0;
    while (tabs < body.Length() && body[tabs] == '\t') ++tabs;
    if (tabs != 0 && (style == kStyleBlock || style == kStyleIndent || style == kStyleHanging)) {
        body.Delete(0, tabs);
    }
    const int counted = std::min(tabs, kMaxCountedTabs);
    const int indent = kTabIndent * (counted == 0 ? 1 : counted);
    switch (style) {
        case kStyleBlock:
            firstIndent = restIndent = rightIndent = indent;
            break;
        case kStyleIndent:
            firstIndent = restIndent = indent;
            break;
        case kStyleHanging:
            firstIndent = kTabIndent * counted;
            restIndent = kTabIndent * counted + kTabIndent;
            break;
        case kStyleBullet:
            firstIndent = restIndent = 0;
            break;
        default:
            break;
    }

    const int blockIndent = attributes.GetInt(bookattr::blockIndent, 0);
    if (blockIndent != 0) firstIndent = restIndent = rightIndent = blockIndent;
    const int leftIndent = attributes.GetInt(bookattr::leftIndent, 0);
    if (leftIndent != 0) firstIndent = restIndent = leftIndent;
    firstIndent = attributes.GetInt(bookattr::firstIndent, leftIndent != 0 ? leftIndent : firstIndent);
    restIndent = attributes.GetInt(bookattr::hangingIndent, restIndent);
    rightIndent = attributes.GetInt(bookattr::rightIndent, rightIndent);

    keepWithNext = attributes.GetBool(bookattr::keepWithNext, DefaultKeepWithNext());
    spaceBefore = attributes.GetInt(bookattr::spaceBefore, -1);
    spaceAfter = attributes.GetInt(bookattr::spaceAfter, -1);
    paraSpacing = attributes.GetInt(bookattr::paraSpacing, -1);
    if (chapter != nullptr && paraSpacing != -1) chapter->paraSpacing = paraSpacing;
    chapterParaSpacing = chapter != nullptr ? chapter->paraSpacing : -1;

    box = attributes.GetBool(bookattr::box, false);
    hint = attributes.GetBool(bookattr::hint, false);
    href = attributes.GetString(bookattr::href);
    ref = attributes.GetString(bookattr::ref);

    if (!ref.IsEmpty()) {
        if (ref == "none") {
            diagram = nullptr;
        } else {
            Flow* found = book != nullptr ? book->FindFlowInChapter(chapter, ref)
                          : chapter != nullptr ? chapter->FindById(ref)
                                               : nullptr;
            if (found == nullptr && book != nullptr) found = book->FindFlowById(ref);
            if (found == nullptr) {
                diagram = nullptr;
            } else if (auto* data = dynamic_cast<FlowGoData*>(found)) {
                diagram = data;
            }
        }
    } else if (book != nullptr) {
        diagram = book->currentDiagram != nullptr ? static_cast<FlowGoData*>(book->currentDiagram)
                                                  : book->currentGoData;
    } else {
        diagram = nullptr;
    }

    body.TrimRight();
    if (body.IsBlank()) {
        body = flowmsg::emptyParagraphText;
        AddError(flowmsg::emptyParagraph);
    }
    text.Swap(body);
}

void FlowPara::WriteAttributes() {
    BookAttributeList& attributes = element.attributes;
    // The reading took the first of each; the written element keeps only that one.
    for (const int type : kReadTypes) attributes.RemoveRepeats(type);
    if (storeLink) {
        // Written back as read: the element and its item id; the link text is made again.
        element.type = bookelem::buy;
        return;
    }
    element.type = ElementTypeOfLevel(level);
    attributes.SetString(bookattr::style,
                         styleGiven >= 1 && styleGiven <= 6 ? kStyleNames[styleGiven] : "");
    attributes.SetString(bookattr::ref, ref);

    if (columnBreak != DefaultColumnBreak() || pageBreak != DefaultPageBreak() || lineBreak) {
        attributes.SetString(bookattr::breakBefore, pageBreak     ? "page"
                                                    : columnBreak ? "column"
                                                    : lineBreak   ? "line"
                                                                  : "none");
    } else {
        attributes.Remove(bookattr::breakBefore);
    }

    if (align == DefaultAlign()) {
        attributes.Remove(bookattr::align);
    } else {
        attributes.SetString(bookattr::align, align == 1 ? "center" : align == 2 ? "right" : "left");
    }

    attributes.SetBoolOrRemove(bookattr::keepWithNext, keepWithNext, DefaultKeepWithNext());
    attributes.SetIntOrRemove(bookattr::spaceBefore, spaceBefore, -1);
    attributes.SetIntOrRemove(bookattr::spaceAfter, spaceAfter, -1);
    attributes.SetIntOrRemove(bookattr::paraSpacing, paraSpacing, -1);
    // A scale no decimal text can hold stays as the element gave it.
    const bool writable = std::isfinite(scale) && std::fabs(scale) < 2147483647.0;
    if (writable || !attributes.Has(bookattr::scale)) {
        attributes.SetRealOrRemove(bookattr::scale, writable ? scale : 0, 0, 2);
    }
    attributes.SetBoolOrRemove(bookattr::box, box, false);
    attributes.SetBoolOrRemove(bookattr::hint, hint, false);
    attributes.SetString(bookattr::href, href);

    // A paragraph made by the program has no body yet: it takes the source text (with its
    // markup), or the display text when there is none.
    if (element.body.IsEmpty() && !errorParagraph) {
        element.body = text.IsEmpty() ? paragraph.Text() : text;
    }
}
