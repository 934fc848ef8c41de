// FlowPara: note and hint marks, the blocks of a paragraph, and error paragraphs.
#include <memory>

#include "book/BookBlock.h"
#include "book/FlowMessages.h"
#include "book/FlowPara.h"

void FlowPara::SetNote(bool on) {
    if (note == on) return;
    note = on;
    // Turning the mark off removes nothing: the next rebuild of the runs drops the icon.
    if (!on) return;
    paragraph.AddRun(std::make_unique<TextRunWithImage>(0, 0, Image::FromName(kNoteIcon)));
    if (text == flowmsg::emptyParagraphText) text = flowmsg::emptyNoteText;
}

void FlowPara::SetHint(bool on) {
    if (hint == on) return;
    hint = on;
    if (on) paragraph.AddRun(std::make_unique<TextRunWithImage>(0, 0, Image::FromName(kHintIcon)));
}

void FlowPara::MakeBlocks(BookBlockList& blocks, bool expandInline, Flow* previous,
                          LanguageSet languages) {
    auto block = std::make_unique<BookBlockText>();
    block->hint = hint;
    const auto* before = dynamic_cast<const FlowPara*>(previous);
    block->joinPrevious = before != nullptr && style == kStyleText &&
                          before->style == kStyleText && joinable && before->joinable;
    block->columnBreak = columnBreak;
    block->pageBreak = pageBreak;
    // A translation follows the paragraph it translates without a new page or column.
    if (before != nullptr && languages.Count() >= 2 &&
        !(before->GetLanguages() == GetLanguages()) && before->pageBreak == pageBreak &&
        before->columnBreak == columnBreak) {
        block->columnBreak = false;
        block->pageBreak = false;
    }
    block->align = align;
    block->SetFlow(this);
    block->languages = languages;
    blocks.push_back(std::move(block));

    if (!expandInline || !paragraph.HasTappableRuns()) return;
    for (int i = 0; i < paragraph.RunList().Size(); ++i) {
        if (paragraph.RunList()[i].Kind() != TextRunKind::Diagram) continue;
        auto diagramBlock = std::make_unique<BookBlockDiagram>(2);
        diagramBlock->SetFlow(this);
        diagramBlock->languages = languages;
        diagramBlock->diagram = &static_cast<TextRunWithDiagram&>(paragraph.EditRun(i)).diagram;
        diagramBlock->isInline = true;
        blocks.push_back(std::move(diagramBlock));
    }
}

FlowPara* FlowPara::MakeErrorParagraph(const Flow* flow) {
    if (flow == nullptr || flow->element.Errors().IsEmpty()) return nullptr;
    auto* shown = new FlowPara();
    // Messages quote what was read, bytes that are no UTF-8 included; shown, they become
    // replacement characters so that the style run covers the whole text.
    String8 text = flow->element.Errors();
    text.ReplaceInvalidUTF8();
    // A message may quote a whole element: shown, it is cut as a paragraph is.
    String8 cut;
    if (CutToShownLength(text, cut)) text.Swap(cut);
    (void)shown->paragraph.SetTextAndRuns(text, {});
    shown->paragraph.StyleWhole(kStyleRed, 1.0);
    shown->errorParagraph = true;
    shown->live = false;
    return shown;
}
