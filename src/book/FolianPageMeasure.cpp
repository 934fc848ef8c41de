// FolianPageLayout, measuring: hanging indents of bullet, hint and note runs, figure limits,
// one record per block with its size, the spacing between neighbours and the keep-with-next
// and row marks.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "book/BookBlock.h"
#include "book/FlowDiagram.h"
#include "book/FlowPara.h"
#include "book/FolianLayout.h"
#include "book/FolianPageLayout.h"
#include "book/GoData.h"
#include "book/GoDiagram.h"
#include "book/Paragraph.h"
#include "book/TextRun.h"

namespace {

BookBlockText* AsText(BookBlock* block) { return dynamic_cast<BookBlockText*>(block); }
BookBlockWithCaption* AsFigure(BookBlock* block) {
    return dynamic_cast<BookBlockWithCaption*>(block);
}

// The paragraph flow of a text block with a leading mark, else null.
FlowPara* MarkedPara(BookBlock* block) {
    FlowPara* para = AsText(block) ? block->GetFlowPara() : nullptr;
    return para && para->HasLeadingMark() ? para : nullptr;
}

// The image of the paragraph's first zero-length figure run when that is an image run.
const Image* LeadingImage(const Paragraph& paragraph) {
    const TextRun* run = paragraph.FirstFigureRun();
    if (!run || run->Kind() != TextRunKind::Image) return nullptr;
    return &static_cast<const TextRunWithImage*>(run)->image;
}

bool IsProblemDiagram(const BookBlock* block) {
    const auto* d = dynamic_cast<const BookBlockDiagram*>(block);
    return d && d->diagram && d->diagram->IsProblem();
}

}  // namespace

void FolianPageLayout::FindHangingRuns(const Blocks& blocks) {
    std::vector<BookBlockText*> run;
    const auto finish = [&] {
        int indent = 0;
        for (BookBlockText* text : run) {
            const Paragraph* p = text->GetParagraph();
            if (!p) continue;
            int w = 0;
            const int tab = p->IndexOfChar('\t');
            if (tab >= 1) {
                w = layout->ParagraphLineWidth(*p->SubParagraph(0, tab)) + format.fontSize / 2;
            } else if (const Image* image = LeadingImage(*p)) {
                int iw = 0, ih = 0;
                layout->MeasureInlineImage(*image, 1000, 1000, &iw, &ih);
                w = iw + format.fontSize / 2;
            }
            indent = std::max(indent, w);
        }
        indent = std::min(indent, ColumnWidth() / 2);
        for (BookBlockText* text : run) {
            tabIndents.emplace_back(text, static_cast<float>(indent));
            m_tabIndentOf.emplace(text, static_cast<float>(indent));  // the first one counts
        }
        run.clear();
    };
    tabIndents.clear();
    m_tabIndentOf.clear();
    for (BookBlock* block : blocks) {
        if (MarkedPara(block)) {
            run.push_back(AsText(block));
        } else {
            finish();
        }
    }
    finish();
}

FolianPageLayout::FigureLimitsResult FolianPageLayout::FigureLimits(
    BookBlockWithCaption* block) const {
    const int colW = ColumnWidth();
    const int colH = ColumnHeight();
    const int64_t m = std::min(colH, colW);
    int board = 19;
    if (FlowDiagram* shown = block->GetFlowDiagram(); shown && shown->game)
        board = std::max(1, shown->game->BoardSize());
    const int kind =
        block->GetFlowDiagram() || block->GetFlowImage() ? block->GetWidthKind() : kDiagramWidthFull;
    const bool narrow = kind == kDiagramWidthHalf || kind == kDiagramWidthThird;
    int64_t base = m;
    float factor = 1.0f;
    if (kind == kDiagramWidthThird) {
        base = m - 2 * int64_t{format.margin};
        factor = 0.333f;
    } else if (kind == kDiagramWidthHalf) {
        base = m - format.margin;
        factor = 0.5f;
    } else if (kind == kDiagramWidthDia) {
        factor = format.columns < 2 && !format.smallScreen ? 0.75f : 0.95f;
    }
    FigureLimitsResult r;
    r.preferredWidth = r.maxWidth = TruncToInt(static_cast<float>(base) * factor);
    r.captionWidth = narrow ? r.preferredWidth : colW;
    r.maxHeight = TruncToInt(colH + format.topMargin - 40.0);
    r.maxHeight = TruncToInt(r.maxHeight - 2.0 * format.fontSize);

    if (auto* d = dynamic_cast<BookBlockDiagram*>(block)) {
        const GoDiagram* diagram = d->diagram;
        const bool problem = diagram && diagram->IsProblem();
        if (problem) r.maxHeight = TruncToInt(r.maxHeight - (2.0 * format.fontSize + 36.0));
        if (d->isInline) r.preferredWidth = TruncToInt(static_cast<double>(m) * 0.8);
        const int sw = std::max(1, diagram ? diagram->ShownWidth() : board);
        const int sh = std::max(1, diagram ? diagram->ShownHeight() : board);
        if (!(sw >= 19 && sh > 18)) {
            const double f = narrow ? 4.0 : format.smallScreen ? 1.5 : problem ? 1.9 : 1.35;
            int cell = TruncToInt(f * r.preferredWidth / board);
            if (!narrow && !problem) cell = std::min(cell, TruncToInt(r.preferredWidth * 1.15 / sh));
            r.maxWidth = std::min<int64_t>(r.maxWidth, int64_t{std::max((board - 1) / 2, sw)} * cell);
            r.maxHeight = std::min<int64_t>(r.maxHeight, int64_t{sh} * cell);
        }
    } else if (auto* image = dynamic_cast<BookBlockImage*>(block)) {
        // A scale that is no number shows the image at scale 0 rather than at an absurd size.
        const double s = std::isnan(image->scale) ? 0.0 : std::min(1.0, static_cast<double>(image->scale));
        r.preferredWidth = TruncToInt(r.preferredWidth * s);
        r.maxWidth = TruncToInt(r.maxWidth * s);
        r.maxHeight = TruncToInt(r.maxHeight * s);
    }
    return r;
}

void FolianPageLayout::MeasureBlock(BlockWithSize& record) {
    BookBlock* block = record.block;
    const int colW = ColumnWidth();
    const int colH = ColumnHeight();
    const double figureSpace = format.fontSize * static_cast<double>(format.figureSpacing) / 10.0;
    if (BookBlockWithCaption* figure = AsFigure(block)) {
        const FigureLimitsResult lim = FigureLimits(figure);
        const int w = std::min({lim.preferredWidth, colW, lim.maxWidth});
        int captionWidth = std::min(lim.captionWidth, w);
        int captionHeight = 0;
        layout->MeasureCaption(figure, format, &captionWidth, &captionHeight);
        captionHeight = std::max(0, captionHeight);
        const int maxHeight = std::min<int64_t>(lim.maxHeight, int64_t{colH} - captionHeight);
        int fw = 0, fh = 0;
        layout->MeasureFigure(figure, w, maxHeight, &fw, &fh);
        record.figureWidth = std::max(0, fw);
        record.figureHeight = std::max(0, fh);
        record.captionHeight = captionHeight;
        record.captionWidth = captionWidth;
        const int allowance = IsProblemDiagram(block) ? 36 : 0;
        record.height = record.pieceHeight = static_cast<float>(
            static_cast<double>(allowance) + record.figureHeight + record.captionHeight);
        record.spaceAfter = static_cast<float>(figureSpace);
    } else if (auto* text = AsText(block)) {
        int h = 0;
        record.measuredPiece =
            layout->BreakText(text, ClampToInt(int64_t{colW} - 2 * int64_t{format.textInset}),
                              colH, nullptr, &h);
        record.height = record.pieceHeight = static_cast<float>(h);
        if (FlowPara* para = block->GetFlowPara())
            record.spaceAfter = static_cast<float>(para->SpaceAfter(format.smallScreen) *
                                                   static_cast<double>(format.fontSize) / 10.0);
    } else if (dynamic_cast<BookBlockBuy*>(block)) {
        record.height = record.pieceHeight = 40;
        record.spaceAfter = static_cast<float>(figureSpace);
    }
}

void FolianPageLayout::SpaceAndMark(Records& records, const Blocks& blocks, size_t i) {
    BlockWithSize& cur = *records[i];
    BlockWithSize* prev = i >= 1 ? records[i - 1].get() : nullptr;
    BlockWithSize* prev2 = i >= 2 ? records[i - 2].get() : nullptr;
    BookBlockText* curText = AsText(cur.block);
    FlowPara* para = cur.block->GetFlowPara();
    BookBlockWithCaption* curFigure = AsFigure(cur.block);

    if (prev && curText) {
        double s = para ? para->SpaceBefore(format.smallScreen) * static_cast<double>(format.fontSize) / 10.0
                        : 0.0;
        if (para && para->style == FlowPara::kStyleText && curText->joinPrevious &&
            para->spaceBefore == -1) {
            s = 2.5;
            if (AsText(prev->block)) prev->spaceAfter = 0;
        }
        prev->spaceAfter = std::max(prev->spaceAfter, static_cast<float>(s));
    } else if (prev) {
        const double t = format.fontSize * static_cast<double>(format.figureSpacing) / 10.0;
        prev->spaceAfter = std::max(prev->spaceAfter, static_cast<float>(t));
        if (curFigure && AsText(prev->block)) {
            const FlowPara* prevPara = prev->block->GetFlowPara();
            const double u = prevPara && prevPara->level == 0 ? t * 1.25 : 0.0;
            prev->spaceAfter = std::max(prev->spaceAfter, static_cast<float>(u));
        }
        const int kind = curFigure ? curFigure->GetWidthKind() : kDiagramWidthFull;
        if (dynamic_cast<BookBlockDiagram*>(cur.block) &&
            (kind == kDiagramWidthHalf || kind == kDiagramWidthThird) && cur.block->align == 2) {
            // Figures in one row get one caption height and one figure height.
            std::vector<BlockWithSize*> row = {prev, &cur};
            if (prev2 && prev2->rowWithNext) row.push_back(prev2);
            int caption = 0, figure = 0;
            for (BlockWithSize* r : row) {
                caption = std::max(caption, r->captionHeight);
                figure = std::max(figure, r->figureHeight);
            }
            for (BlockWithSize* r : row) {
                r->captionHeight = caption;
                r->figureHeight = figure;
            }
        }
    }

    if (curText) {
        if (para && ((para->level >= 1 && para->level <= 5) || para->level == 7)) {
            cur.keep = BlockWithSize::kKeepHeading;
        } else if (para && para->keepWithNext) {
            cur.keep = BlockWithSize::kKeepParagraph;
        }
        BookBlockWithCaption* prevFigure = prev ? AsFigure(prev->block) : nullptr;
        if (prevFigure && prev->keep == 0 &&
            !(para && (para->lineBreak || para->columnBreak || para->pageBreak)) &&
            !prevFigure->IsFloating()) {
            prev->keep = BlockWithSize::kKeepFigure;
        }
    } else if (curFigure && curFigure->IsFloating()) {
        const int align = cur.block->align;
        if (align == 0 || (curFigure->GetWidthKind() == kDiagramWidthThird && align == 1)) {
            BookBlock* nextBlock = i + 1 < blocks.size() ? blocks[i + 1] : nullptr;
            auto* nextDiagram = dynamic_cast<BookBlockDiagram*>(nextBlock);
            if (nextDiagram && nextDiagram->IsFloating() && nextDiagram->align > align)
                cur.rowWithNext = true;
        }
    }
}

float FolianPageLayout::TabIndentOf(const BookBlockText* block) const {
    const auto found = m_tabIndentOf.find(block);
    return found != m_tabIndentOf.end() ? found->second : 0;
}

void FolianPageLayout::ApplyTabIndents(const TabIndents& indents) {
    for (const auto& [text, indent] : indents) text->tabIndent = indent;
}

FolianPageLayout::Records FolianPageLayout::MeasureBlocks(const Blocks& blocks) {
    const RunScope scope(this);
    Records records;
    records.reserve(blocks.size());
    for (size_t i = 0; i < blocks.size(); ++i) {
        records.push_back(std::make_unique<BlockWithSize>(blocks[i]));
        MeasureBlock(*records.back());
        SpaceAndMark(records, blocks, i);
    }
    return records;
}
