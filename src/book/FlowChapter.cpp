// FlowChapter: reading, adding flows, finishing a chapter and its blocks.
#include "book/FlowChapter.h"

#include "book/BookAttributeType.h"
#include "book/BookBlock.h"
#include "book/FlowBook.h"
#include "book/FlowComment.h"
#include "book/FlowDiagram.h"
#include "book/FlowImage.h"
#include "book/FlowPara.h"

FlowChapter::FlowChapter() : Flow(bookelem::chapter) {}

FlowChapter::FlowChapter(const FlowChapter& other)
    : Flow(other),
      paragraphStyle(other.paragraphStyle),
      paraSpacing(other.paraSpacing),
      nextSeq(other.nextSeq),
      fullWidth(other.fullWidth),
      firstChapter(other.firstChapter) {}

FlowChapter::~FlowChapter() = default;

Flow* FlowChapter::Clone() const {
    return new FlowChapter(*this);
}

void FlowChapter::ReadAttributes(const BookElement& source, FlowBook* book) {
    fullWidth = source.attributes.GetBool(bookattr::fullWidth, false);
    // "ch" is the implicit chapter's: it is written as a chapter element, and read back it must
    // not give the book an id the book never had.
    if (book != nullptr && book->element.id.IsEmpty() && source.id != FlowBook::kImplicitChapterId) {
        book->element.id = source.id;
    }
}

void FlowChapter::WriteAttributes() {
    element.attributes.RemoveRepeats(bookattr::fullWidth);  // the reading took the first
    element.attributes.SetBoolOrRemove(bookattr::fullWidth, fullWidth, false);
}

void FlowChapter::AddFlow(Flow* flow) {
    InsertFlowBefore(nullptr, flow);
}

void FlowChapter::InsertFlowBefore(Flow* other, Flow* flow) {
    if (flow == nullptr) return;
    flow->seq = nextSeq++;
    InsertChildBefore(other, flow);
}

void FlowChapter::Finish(bool first) {
    firstChapter = first;
    FlowBook* book = GetBook();
    for (ListOf<Flow>::Iterator it(children); it; ++it) {
        if (auto* image = dynamic_cast<FlowImage*>(*it)) {
            const String8& href = image->image.LinkTarget();
            if (!href.IsEmpty()) image->linkValid = FlowPara::IsValidLink(this, book, href);
        } else if (auto* diagram = dynamic_cast<FlowDiagram*>(*it)) {
            // The diagram's link as its element holds it (diagram flows keep their element).
            const String8& href = diagram->element.attributes.GetString(bookattr::href);
            if (!href.IsEmpty()) diagram->linkValid = FlowPara::IsValidLink(this, book, href);
        }
    }
    MarkHeaderParagraphs();
}

void FlowChapter::MarkHeaderParagraphs() {
    bool firstParagraph = true;
    for (ListOf<Flow>::Iterator it(children); it; ++it) {
        auto* para = dynamic_cast<FlowPara*>(*it);
        if (para == nullptr) continue;
        para->runningHead =
            para->level == 1 || para->level == 2 || (para->level == 3 && firstParagraph);
        firstParagraph = false;
    }
}

FlowPara* FlowChapter::ShownErrors(const Flow& source, std::unique_ptr<FlowPara>& slot) {
    if (source.element.Errors().IsEmpty()) return nullptr;
    if (slot == nullptr) slot.reset(FlowPara::MakeErrorParagraph(&source));
    return slot.get();
}

void FlowChapter::MakeBlocks(BookBlockList& blocks, bool expandInline, bool showErrors,
                             bool showComments, LanguageSet languages) {
    auto block = std::make_unique<BookBlock>(0);
    block->SetFlow(this);
    block->languages = languages;
    blocks.push_back(std::move(block));

    if (showErrors) {
        const FlowBook* book = GetBook();
        FlowPara* shown[2] = {firstChapter && book != nullptr ? ShownErrors(*book, m_bookErrors)
                                                               : nullptr,
                              ShownErrors(*this, m_ownErrors)};
        for (FlowPara* para : shown) {
            if (para != nullptr) para->MakeBlocks(blocks, false, nullptr, languages);
        }
    }

    Flow* previous = nullptr;
    for (ListOf<Flow>::Iterator it(children); it; ++it) {
        Flow* child = *it;
        const LanguageSet own = child->GetLanguages();
        const bool skipped = !own.IntersectsOrNeutral(languages) ||
                             (!showComments && dynamic_cast<FlowComment*>(child) != nullptr);
        if (!skipped) {
            child->UpdateRuns(languages);
            child->MakeBlocks(blocks, expandInline, previous, languages);
            if (!child->element.Errors().IsEmpty()) {
                bool hasErrorParagraph = false;
                for (ListOf<Flow>::Iterator c(child->Children()); c; ++c) {
                    hasErrorParagraph = hasErrorParagraph || (*c)->IsErrorParagraph();
                }
                if (!hasErrorParagraph) child->AddChild(FlowPara::MakeErrorParagraph(child));
            }
            previous = child;
        }
        MakeChildBlocks(*child, blocks, expandInline, showErrors, showComments, languages);
    }
}

void MakeChildBlocks(Flow& flow, BookBlockList& blocks, bool expandInline, bool showErrors,
                     bool showComments, LanguageSet languages) {
    for (ListOf<Flow>::Iterator it(flow.Children()); it; ++it) {
        Flow* child = *it;
        if (child->IsErrorParagraph() && !showErrors) continue;
        if (dynamic_cast<FlowComment*>(child) != nullptr && !showComments) continue;
        child->UpdateRuns(languages);
        child->MakeBlocks(blocks, expandInline, nullptr, languages);
    }
}

void FlowChapter::GetParagraphTexts(String8& out) const {
    for (ListOf<Flow>::Iterator it(children); it; ++it) {
        const auto* para = dynamic_cast<const FlowPara*>(*it);
        if (para == nullptr) continue;
        if (!out.IsEmpty()) out << "\n";
        out << para->text;
    }
}
