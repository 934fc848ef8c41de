// FlowImage: reading and writing the "img" element, and its block.
#include "book/FlowImage.h"

#include <cmath>
#include <memory>

#include "book/BookAttributeType.h"
#include "book/BookBlock.h"
#include "book/FlowBook.h"
#include "book/FlowMessages.h"
#include "book/FlowPara.h"
#include "book/PictureLookup.h"
#include "foundation/VisibleText.h"

FlowImage::FlowImage() : Flow(bookelem::img) {}

FlowImage::FlowImage(const FlowImage& other)
    : Flow(other),
      image(other.image),
      linkValid(other.linkValid),
      align(other.align),
      pictureLookedUp(other.pictureLookedUp) {}

Flow* FlowImage::Clone() const {
    return new FlowImage(*this);
}

bool FlowImage::DefaultBorder() const {
    return image.Name().EndsWith("jpg", true) || image.Name().EndsWith("jpeg", true);
}

void FlowImage::DefaultName(const FlowBook* book, String8& out) {
    out.Clear();
    if (book == nullptr) return;
    if (!book->cover.IsEmpty()) {
        out = book->cover;
    } else {
        out = book->element.id;
        out << "_cover.jpg";
    }
}

void FlowImage::ReadAttributes(const BookElement& source, FlowBook* book) {
    const BookAttributeList& attributes = source.attributes;
    if (book == nullptr) book = GetBook();
    String8 name = attributes.GetString(bookattr::url);
    if (name.IsEmpty()) DefaultName(book, name);
    image.SetName(name);
    attributes.GetLangString(bookattr::ca, image.Caption());
    image.SetLinkTarget(attributes.GetString(bookattr::href));
    image.SetScale(attributes.GetReal(bookattr::scale, 1.0));
    image.SetBorder(attributes.GetBool(bookattr::border, DefaultBorder()));
    image.SetShadow(attributes.GetBool(bookattr::shadow, DefaultBorder()));
    image.SetFill(attributes.GetBool(bookattr::fill, false));

    const String8& alignText = attributes.GetString(bookattr::align);
    align = 3;
    if (alignText == "center") {
        align = 1;
    } else if (alignText == "right") {
        align = 2;
    } else if (alignText == "left") {
        align = 0;
    } else if (!alignText.IsEmpty()) {
        AddError(flowmsg::badAlign);
    }

    const String8& width = attributes.GetString(bookattr::width);
    image.SetWidthKind(width == "half"    ? kImageWidthHalf
                       : width == "third" ? kImageWidthThird
                                          : kImageWidthDefault);

    const String8& breakText = attributes.GetString(bookattr::breakBefore);
    pageBreak = breakText == "page";
    columnBreak = breakText == "column";
    if (!pageBreak && !columnBreak && !breakText.IsEmpty() && breakText != "line" &&
        breakText != "none") {
        String8 message;
        AppendQuotedText(breakText, message);
        AddError(message);
    }
}

void FlowImage::WriteAttributes() {
    BookAttributeList& attributes = element.attributes;
    // The reading took the first of each; the written element keeps only that one.
    for (const int type : {bookattr::url, bookattr::href, bookattr::scale, bookattr::border,
                           bookattr::shadow, bookattr::fill, bookattr::align, bookattr::width,
                           bookattr::breakBefore}) {
        attributes.RemoveRepeats(type);
    }
    attributes.RemoveRepeats(bookattr::ca, true);
    String8 defaultName;
    DefaultName(GetBook(), defaultName);
    if (image.Name() != defaultName) attributes.SetString(bookattr::url, image.Name());
    attributes.SetLangString(bookattr::ca, image.Caption());
    attributes.SetString(bookattr::href, image.LinkTarget());
    // A scale no decimal text can hold stays as the element gave it.
    const double scale = image.Scale();
    const bool writable = std::isfinite(scale) && std::fabs(scale) < 2147483647.0;
    if (writable || !attributes.Has(bookattr::scale)) {
        attributes.SetRealOrRemove(bookattr::scale, writable ? scale : 1.0, 1.0, 3);
    }
    attributes.SetBoolOrRemove(bookattr::border, image.Border(), DefaultBorder());
    attributes.SetBoolOrRemove(bookattr::shadow, image.Shadow(), DefaultBorder());
    attributes.SetBoolOrRemove(bookattr::fill, image.Fill(), false);
    if (image.WidthKind() == kImageWidthThird) {
        attributes.SetString(bookattr::width, "third");
    } else if (image.WidthKind() == kImageWidthHalf) {
        attributes.SetString(bookattr::width, "half");
    }
    if (align >= 0 && align <= 2) {
        attributes.SetString(bookattr::align, align == 0 ? "left" : align == 1 ? "center" : "right");
    } else {
        attributes.Remove(bookattr::align);
    }
    if (pageBreak) {
        attributes.SetString(bookattr::breakBefore, "page");
    } else if (columnBreak) {
        attributes.SetString(bookattr::breakBefore, "column");
    }
}

void FlowImage::MakeBlocks(BookBlockList& blocks, bool, Flow*, LanguageSet languages) {
    if (!pictureLookedUp) {
        // Once: the command line lists the messages its blocks leave, as the window shows them.
        pictureLookedUp = true;
        String8 message;
        AppendPictureMessage(LookUpPicture(GetBook(), image.Name()), image.Name(), message);
        if (!message.IsEmpty()) AddError(message);
    }
    auto block = std::make_unique<BookBlockImage>();
    const String8& target = image.LinkTarget();
    block->link = target.IsEmpty() ? String8() : linkValid ? target : String8("-");
    block->caption = image.Caption();
    block->scale = static_cast<float>(FlowPara::LayoutScaleOf(image.Scale(), 1.0));
    block->languages = languages;
    block->captionText = block->GetCaption();
    block->columnBreak = columnBreak;
    block->pageBreak = pageBreak;
    block->align = align;
    block->SetFlow(this);
    blocks.push_back(std::move(block));
}
