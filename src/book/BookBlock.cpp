// BookBlock and its subclasses: construction, the flow behind a block, header texts, captions
// and floating.
#include "book/BookBlock.h"

#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/FlowComment.h"
#include "book/FlowDiagram.h"
#include "book/FlowImage.h"
#include "book/FlowPara.h"
#include "book/GoDiagram.h"
#include "book/Paragraph.h"

BookBlock::BookBlock(int align_) : align(align_) {}

BookBlock::~BookBlock() = default;

bool BookBlock::GetHeaderText(String8& out) const {
    const auto* book = dynamic_cast<const FlowBook*>(flow);
    if (book == nullptr) return false;
    out = book->title.First();
    return true;
}

void BookBlock::SetFlow(Flow* newFlow) {
    flow = newFlow;
    counted = newFlow == nullptr || (dynamic_cast<FlowChapter*>(newFlow) == nullptr &&
                                     dynamic_cast<FlowBook*>(newFlow) == nullptr);
}

FlowPara* BookBlock::GetFlowPara() const {
    return dynamic_cast<FlowPara*>(flow);
}

FlowImage* BookBlock::GetFlowImage() const {
    return dynamic_cast<FlowImage*>(flow);
}

FlowDiagram* BookBlock::GetFlowDiagram() const {
    return dynamic_cast<FlowDiagram*>(flow);
}

Paragraph* BookBlock::GetParagraph() const {
    if (FlowPara* para = GetFlowPara()) return &para->paragraph;
    if (auto* comment = dynamic_cast<FlowComment*>(flow)) return &comment->paragraph;
    return nullptr;
}

float BookBlock::TextScale() const {
    const FlowPara* para = GetFlowPara();
    return para != nullptr ? static_cast<float>(para->LayoutScale()) : 1.0f;
}

int BookBlock::DiagramColumns() const {
    const FlowDiagram* shown = GetFlowDiagram();
    return shown != nullptr ? shown->diagram.ShownWidth() : 0;
}

int BookBlock::DiagramRows() const {
    const FlowDiagram* shown = GetFlowDiagram();
    return shown != nullptr ? shown->diagram.ShownHeight() : 0;
}

BookBlockText::BookBlockText() : BookBlock(3) {}

bool BookBlockText::GetHeaderText(String8& out) const {
    const FlowPara* para = GetFlowPara();
    if (para == nullptr || !para->runningHead) return false;
    out = para->paragraph.Text();
    out.FlattenLines();
    return true;
}

BookBlockWithCaption::BookBlockWithCaption() : BookBlock(0) {}

BookBlockWithCaption::BookBlockWithCaption(int align_) : BookBlock(align_) {}

bool BookBlockWithCaption::IsFloating() const {
    return false;
}

BookBlockDiagram::BookBlockDiagram() = default;

BookBlockDiagram::BookBlockDiagram(int align_) : BookBlockWithCaption(align_) {}

String8 BookBlockDiagram::GetCaption() const {
    return diagram != nullptr ? diagram->CaptionText(languages) : String8();
}

bool BookBlockDiagram::IsFloating() const {
    const FlowDiagram* shown = GetFlowDiagram();
    const int kind = GetWidthKind();
    return shown != nullptr && shown->align != 3 && diagram != nullptr &&
           (kind == kDiagramWidthHalf || kind == kDiagramWidthThird);
}

int BookBlockDiagram::GetWidthKind() const {
    return diagram != nullptr ? diagram->WidthKind() : 0;
}

BookBlockImage::BookBlockImage() = default;

BookBlockImage::BookBlockImage(int align_) : BookBlockWithCaption(align_) {}

String8 BookBlockImage::GetCaption() const {
    String8 text;
    caption.Join(languages, '\n', text);
    return text;
}

bool BookBlockImage::IsFloating() const {
    const FlowImage* image = GetFlowImage();
    const int kind = GetWidthKind();
    return image != nullptr && image->align != 3 &&
           (kind == kImageWidthHalf || kind == kImageWidthThird);
}

int BookBlockImage::GetWidthKind() const {
    const FlowImage* image = GetFlowImage();
    return image != nullptr ? image->image.WidthKind() : 0;
}

BookBlockBuy::BookBlockBuy() : BookBlock(1) {}
