// FlowComment: reading the remark and its block.
#include "book/FlowComment.h"

#include <memory>

#include "book/BookBlock.h"
#include "book/FlowMessages.h"
#include "book/TextRun.h"

FlowComment::FlowComment() : Flow(bookelem::c) {}

FlowComment::FlowComment(const FlowComment& other) : Flow(other) {}

Flow* FlowComment::Clone() const {
    return new FlowComment(*this);
}

void FlowComment::ReadAttributes(const BookElement& source, FlowBook*) {
    String8 text = source.body;
    text.TrimRight();
    // Shown, bytes that are no UTF-8 become replacement characters, so that the colour covers
    // the whole text; the element keeps what it said.
    text.ReplaceInvalidUTF8();
    if (text.IsBlank()) {
        text = kBlankText;
        AddError(flowmsg::emptyComment);
    }
    paragraph = Paragraph::FromText(text);
    paragraph.StyleWhole(kStylePurple, 1.0);
}

void FlowComment::MakeBlocks(BookBlockList& blocks, bool, Flow*, LanguageSet languages) {
    auto block = std::make_unique<BookBlockText>();
    block->SetFlow(this);
    block->languages = languages;
    blocks.push_back(std::move(block));
}
