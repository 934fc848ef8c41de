// FolianPageLayout, placing: the run, column changes, breaks, figures with their captions and
// problem texts, paragraphs cut into pieces (with hanging-indent images and boxes), buy blocks,
// page completion and running heads.
//
// Every loop that moves to a next column stops in a fresh one: a block that does not fit an
// empty column is placed there as far as it goes (or left out and counted), never carried on
// to the column after, so absurd formats still finish.
#include <algorithm>
#include <cstdint>

#include "book/BookBlock.h"
#include "book/FlowChapter.h"
#include "book/FlowPara.h"
#include "book/FolianLayout.h"
#include "book/FolianPageLayout.h"
#include "book/GoDiagram.h"
#include "book/Paragraph.h"
#include "book/TextRun.h"

FolianPageLayout::FolianPageLayout(FolianLayout* l, const FolianFormat& f)
    : layout(l), format(f) {}

int FolianPageLayout::ColumnWidth() const { return format.ColumnWidth(); }

int FolianPageLayout::ColumnHeight() const { return format.ColumnRect(0).h; }

namespace {

int ColumnsOf(const FolianFormat& format) { return std::max(1, format.columns); }

// The run measuring on this thread; the hooks take its format and tab indents.
thread_local const FolianPageLayout* tRunning = nullptr;

}  // namespace

FolianPageLayout::RunScope::RunScope(const FolianPageLayout* run) : m_outer(tRunning) {
    tRunning = run;
}

FolianPageLayout::RunScope::~RunScope() { tRunning = m_outer; }

const FolianPageLayout* FolianPageLayout::Running() { return tRunning; }

bool FolianPageLayout::EndsEarly() const {
    return static_cast<int>(pages.size()) >= m_pageLimit ||
           (m_stop != nullptr && m_stop->load(std::memory_order_relaxed)) ||
           (m_alsoStop != nullptr && m_alsoStop->load(std::memory_order_relaxed));
}

bool FolianPageLayout::IsLastColumnOfPage() const {
    const int columns = ColumnsOf(format);
    return columnIndex % columns == columns - 1;
}

int FolianPageLayout::PageCount() const {
    return m_whole ? columnIndex / ColumnsOf(format) + 1 : static_cast<int>(pages.size());
}

void FolianPageLayout::FillPages(const Blocks& blocks, const String8& heading, int pageLimit) {
    const RunScope scope(this);
    Start();
    FindHangingRuns(blocks);
    // Blocks are measured just ahead of placing: measuring block i settles the spacing and
    // marks of blocks i - 1 and i - 2, and placing block i reads blocks i + 1 and i + 2, so
    // block i is placed once block i + 4 is measured. A run that stops early has measured
    // only what its pages need.
    constexpr size_t kMeasuredAhead = 5;
    Records records;
    records.reserve(blocks.size());
    m_whole = true;
    m_pageLimit = pageLimit;
    m_cutInBlock = false;
    for (size_t i = 0; i < blocks.size(); ++i) {
        while (records.size() < std::min(blocks.size(), i + kMeasuredAhead)) {
            const size_t k = records.size();
            records.push_back(std::make_unique<BlockWithSize>(blocks[k]));
            MeasureBlock(*records.back());
            SpaceAndMark(records, blocks, k);
        }
        PlaceRecord(records, i);
        // Placing block i + 1 reads block i, and no later step reads block i - 1: its record
        // goes, so a run over a long section holds only the records around the one it places.
        if (i >= 1) records[i - 1].reset();
        if (m_cutInBlock || (EndsEarly() && i + 1 < blocks.size())) {
            // The pages completed so far are those of a whole run; the page being filled
            // may still change.
            m_whole = false;
            page.reset();
            break;
        }
    }
    if (m_whole) Finish();
    SetHeaderTexts(heading);
}

void FolianPageLayout::Start() {
    space.Clear();
    pages.clear();
    page.reset();
    chapterPending = false;
    contentsPending = false;
    layout->OnPagesStart();
    space.SetRect(format.ColumnRect(columnIndex));
    columnFresh = true;
}

void FolianPageLayout::AddFrame(std::unique_ptr<BookFrame> frame) {
    if (!page) page = std::make_unique<FolianPage>();
    if (chapterPending) {
        page->startsChapter = true;
        chapterPending = false;
    }
    if (!page->isContents) page->isContents = contentsPending;
    page->AppendFrame(std::move(frame));
    columnFresh = false;
}

bool FolianPageLayout::FlushBox() {
    if (!boxRect.HasArea()) return false;
    auto box = std::make_unique<BookFrameBox>(boxBlock, format.fontName, format.smallScreen,
                                              boxRect, static_cast<float>(format.fontSize));
    box->lineWidth = static_cast<float>(std::max(1.0, format.fontSize / 10.0));
    if (const FlowPara* para = boxBlock ? boxBlock->GetFlowPara() : nullptr) {
        box->inset = static_cast<float>(std::min(para->firstIndent, para->restIndent) *
                                        static_cast<double>(format.fontSize) / 10.0 * 0.5);
    }
    AddFrame(std::move(box));
    boxBlock = nullptr;
    boxRect = KvRect{};
    return true;
}

void FolianPageLayout::NextColumn() {
    FlushBox();
    if (columnIndex == INT32_MAX) return;  // the strip cannot grow further
    ++columnIndex;
    const int columns = ColumnsOf(format);
    if ((columns == 1 || columnIndex % columns == 0) && page && !page->frames.empty())
        pages.push_back(std::move(page));
    space.SetRect(format.ColumnRect(columnIndex));
    columnFresh = true;
}

void FolianPageLayout::PlaceBlocks(Records& records) {
    for (size_t i = 0; i < records.size(); ++i) PlaceRecord(records, i);
}

void FolianPageLayout::PlaceRecord(Records& records, size_t i) {
    const int colW = ColumnWidth();
    const int colH = ColumnHeight();
    BlockWithSize& r = *records[i];
    const BlockWithSize* prev = i >= 1 ? records[i - 1].get() : nullptr;
    const BlockWithSize* next = i + 1 < records.size() ? records[i + 1].get() : nullptr;
    const BlockWithSize* after = i + 2 < records.size() ? records[i + 2].get() : nullptr;
    const BookBlock* block = r.block;
    if (!block->columnBreak && !block->pageBreak && r.keep > 0 &&
        (!prev || prev->keep < r.keep) && next && !columnFresh) {
        double need = 0;
        int w = colW;
        if (r.keep == BlockWithSize::kKeepHeading || r.keep >= next->keep) {
            if (r.figureWidth != 0) w = r.figureWidth;
            double nextH = next->height;
            if (!IsLastColumnOfPage() && dynamic_cast<const BookBlockText*>(next->block))
                nextH = std::min(format.fontSize * 1.9, static_cast<double>(next->height));
            need = static_cast<double>(r.height) + r.spaceAfter + nextH;
        } else if (after && !(prev && prev->rowWithNext)) {
            need = static_cast<double>(r.height) + r.spaceAfter + next->height + next->spaceAfter +
                   after->height;
        }
        if (need > 0 && !space.FitsAny(w, TruncToInt(need)) && colH >= need) NextColumn();
    }
    PlaceBlock(r, next);
}

void FolianPageLayout::ApplyBreaks(const BookBlock* block) {
    const int colW = ColumnWidth();
    const int colH = ColumnHeight();
    if (block->columnBreak && !space.FitsAny(colW, colH)) NextColumn();
    const int columns = ColumnsOf(format);
    if (block->pageBreak &&
        (!space.FitsAny(colW, colH) || (columns >= 2 && columnIndex % columns != 0))) {
        do {
            NextColumn();
        } while (columnIndex % columns != 0 && columnIndex != INT32_MAX);
    }
}

void FolianPageLayout::PlaceBlock(BlockWithSize& record, const BlockWithSize* next) {
    BookBlock* block = record.block;
    ApplyBreaks(block);
    if (dynamic_cast<BookBlockWithCaption*>(block)) {
        PlaceFigure(record);
    } else if (dynamic_cast<BookBlockText*>(block)) {
        PlaceText(record, next);
    } else if (dynamic_cast<BookBlockBuy*>(block)) {
        PlaceBuy(block);
    } else if (dynamic_cast<FlowChapter*>(block->flow)) {
        chapterPending = true;
        contentsPending = block->flow->IsContentsChapter();
    }
}

int FolianPageLayout::ProblemAllowance(const BlockWithSize& record) {
    const auto* d = dynamic_cast<const BookBlockDiagram*>(record.block);
    if (!d || !d->diagram || !d->diagram->IsProblem()) return 0;
    // The texts that can show above the problem: the answers' comments and, last, the
    // problem's own text (TAB-separated). The tallest of them, measured beside the status box,
    // decides; each is measured, the problem's own text too. The text box reaches 4 points
    // into the diagram's frame, so it is 4 points taller than the text: no line runs into the
    // board. Never less than 36.
    String8 texts;
    d->diagram->AllProblemTexts(texts);
    int tallest = 44;
    const char* piece = texts.Text();
    const char* const end = texts.Text() + texts.Length();
    while (true) {
        const char* tab = std::find(piece, end, '\t');
        if (tab > piece) {
            String8 text;
            text.SetTextCount(piece, static_cast<int>(tab - piece));
            tallest = std::max(tallest, layout->ParagraphHeight(Paragraph::FromText(text), 1.0,
                                                                record.figureWidth - 48.0) + 12);
        }
        if (tab == end) break;
        piece = tab + 1;
    }
    return tallest - 8;
}

void FolianPageLayout::PlaceFigure(BlockWithSize& r) {
    auto* figure = static_cast<BookBlockWithCaption*>(r.block);
    const KvRect column = format.ColumnRect(columnIndex);
    const int colW = ColumnWidth();
    const bool floating = figure->IsFloating();
    const int align = figure->align;
    // A centred third is centred in the whole column, so beside an earlier float it would land
    // on it: like a figure that does not float, it leaves the strip beside earlier floats.
    const bool centredInColumn = align == 1 && figure->GetWidthKind() == kDiagramWidthThird;
    if (!(floating && (align == 2 || (align == 1 && !centredInColumn)))) {
        if (space.pending.HasArea() || space.current.w < colW) space.UsePending();
    }
    int allowance = ProblemAllowance(r);
    const int64_t shown = int64_t{r.figureHeight} + r.captionHeight;
    int need = ClampToInt(shown + allowance);
    if (!space.FitsOrSwitch(r.figureWidth, need)) {
        if (columnFresh) {
            space.SetRect(column);
        } else {
            NextColumn();
        }
        if (!space.FitsAny(r.figureWidth, need)) {
            // A problem whose texts need more room than an empty column has keeps its diagram
            // and caption; its text area gets the room that is left.
            if (allowance > 0 && space.Fits(r.figureWidth, ClampToInt(shown))) {
                allowance = ClampToInt(space.current.h - shown);
                need = ClampToInt(shown + allowance);
                ++losses.cutProblemTexts;
            } else {
                ++losses.droppedFigures;
                return;
            }
        }
    }
    const KvRect colRect = format.ColumnRect(columnIndex);
    auto* diagramBlock = dynamic_cast<BookBlockDiagram*>(figure);
    int kind = align;
    if (diagramBlock && diagramBlock->isInline) {
        kind = 2;
    } else if (kind == 3) {
        kind = ColumnsOf(format) == 1 && diagramBlock && !format.smallScreen ? 0 : 1;
    }
    const bool centreThird = kind == 1 && figure->GetWidthKind() == kDiagramWidthThird;
    const int below = TruncToInt(r.spaceAfter);
    KvRect rect = space.PlaceFrame(r.figureWidth, need, centreThird ? 0 : kind, format.margin, below);
    if (centreThird) {
        const int x = ClampToInt((int64_t{colW} - rect.w) / 2 + colRect.x);
        if (need > 0 && int64_t{x} - rect.x > 0) space.PlaceFrame(x - rect.x, need, 0, 0, below);
        rect.x = x;
    }
    KvRect caption;
    if (r.captionHeight > 0) {
        caption = KvRect{rect.x, ClampToInt(int64_t{rect.y} + rect.h - r.captionHeight), rect.w,
                         r.captionHeight};
        rect.h -= r.captionHeight;
        if (r.captionWidth > rect.w) {
            const int64_t d = int64_t{r.captionWidth} - rect.w;
            caption.w = ClampToInt(caption.w + d);
            caption.x = ClampToInt(caption.x - d / 2);
        }
    }
    if (allowance > 0) {
        rect.y = ClampToInt(int64_t{rect.y} + allowance);
        rect.h = ClampToInt(int64_t{rect.h} - allowance);
    }
    const auto size = static_cast<float>(format.fontSize);
    if (diagramBlock) {
        auto frame = std::make_unique<BookFrameDiagram>(figure, format.fontName,
                                                        format.smallScreen, rect, size);
        frame->problemTextHeight = allowance;
        AddFrame(std::move(frame));
    } else {
        AddFrame(std::make_unique<BookFrameImage>(figure, format.fontName, format.smallScreen,
                                                  rect, size));
    }
    if (r.captionHeight > 0) {
        AddFrame(std::make_unique<BookFrameCaption>(figure, format.fontName, format.smallScreen,
                                                    caption, size));
    }
}

void FolianPageLayout::PlaceText(BlockWithSize& r, const BlockWithSize* next) {
    auto* block = static_cast<BookBlockText*>(r.block);
    const FlowPara* para = block->GetFlowPara();
    const Paragraph* paragraph = block->GetParagraph();
    const int textLength = paragraph ? paragraph->Length() : 0;
    const int colW = ColumnWidth();
    const int colH = ColumnHeight();
    const int inset = format.textInset;
    const double fontSize = format.fontSize;
    if (para && para->lineBreak && !space.Fits(colW, 1)) space.UsePending();
    const int minW = std::max(std::min(colW, 120), colW / 4);

    double lineH = fontSize;
    int imgW = 0, imgH = 0;
    const Image* image = nullptr;
    if (para && para->HasLeadingMark() && paragraph) {
        const TextRun* run = paragraph->FirstFigureRun();
        if (run && run->Kind() == TextRunKind::Image) {
            image = &static_cast<const TextRunWithImage*>(run)->image;
            layout->MeasureInlineImage(*image, 1000, 1000, &imgW, &imgH);
            imgW = std::max(0, imgW);
            imgH = std::max(0, imgH);
            lineH = std::max(fontSize, static_cast<double>(imgH));
        }
    }
    const double boxPad = para ? para->BoxInset() * fontSize / 10.0 : 0.0;
    const int minH = ClampToInt(int64_t{TruncToInt(lineH + 2 * boxPad)} + 2 * int64_t{inset});
    const int lineGap = fontSize > 19 ? 2 : 1;
    const bool boxed = para && para->box;

    const BookFrameText* previous = nullptr;
    int placedEnd = 0;
    for (;;) {
        // A long paragraph fills many pages: the run may end between two of its pieces.
        if (previous != nullptr && EndsEarly()) {
            m_cutInBlock = true;
            return;
        }
        if (!space.current.HasArea() || !space.FitsOrSwitch(minW, minH)) {
            if (columnFresh) {
                space.SetRect(format.ColumnRect(columnIndex));
            } else {
                NextColumn();
            }
        }
        const KvRect& c = space.current;
        const int width = ClampToInt(int64_t{c.w} - 2 * int64_t{inset});
        int limit = TruncToInt(c.h - 2.0 * inset - 2 * boxPad);
        // Beside a float a line may reach below it into the area under the float (less the
        // text inset and box padding, which would otherwise take the frame past the bottom of
        // the column).
        if (c.w < colW) {
            limit = TruncToInt(c.h - 2.0 * inset - 2 * boxPad +
                               std::min(fontSize, static_cast<double>(space.pending.h)));
        }

        std::unique_ptr<BookFrameText> piece = std::move(r.measuredPiece);
        int used = 0;
        if (!previous && piece && width == ClampToInt(int64_t{colW} - 2 * int64_t{inset}) &&
            limit > 0 && r.pieceHeight <= limit) {
            used = TruncToInt(r.pieceHeight);
        } else {
            piece = layout->BreakText(block, width, limit, previous, &used);
        }
        if (!piece) {
            if (columnFresh || space.FitsOrSwitch(minW, colH)) {
                // Not a line fits an empty column: the rest of the paragraph is left out.
                losses.droppedCharacters += std::max(0, textLength - placedEnd);
                return;
            }
            NextColumn();
            continue;
        }
        if (!piece->endsParagraph && piece->end <= placedEnd) {
            // A piece that does not get past the previous one would add columns forever.
            ++losses.stalledPieces;
            losses.droppedCharacters += std::max(0, textLength - placedEnd);
            return;
        }

        int h = std::min(used, limit);
        const bool opensBox = boxed && !boxRect.HasArea();
        if (opensBox) h = TruncToInt(h + boxPad);
        if (image) h = std::max(h, imgH);
        const double gap = piece->endsParagraph ? static_cast<double>(r.spaceAfter) : static_cast<double>(lineGap);
        const int total = ClampToInt(int64_t{h} + 2 * int64_t{inset});
        if (total > space.current.h) space.Grow(total - space.current.h, TruncToInt(gap));

        KvRect rect = space.PlaceFrame(ClampToInt(int64_t{width} + 2 * int64_t{inset}), total,
                                       block->align == 3 ? 1 : block->align, format.margin,
                                       TruncToInt(gap));
        rect.x = ClampToInt(int64_t{rect.x} + inset);
        if (format.width > 0) rect.x %= format.width;
        rect.y = ClampToInt(int64_t{rect.y} + inset);
        rect.w = ClampToInt(int64_t{rect.w} - 2 * int64_t{inset});
        rect.h = ClampToInt(int64_t{rect.h} - 2 * int64_t{inset});
        const int yBeforeShift = rect.y;
        const int boxHeight = TruncToInt(rect.h + boxPad);
        if (boxed && opensBox) rect.y = TruncToInt(rect.y + boxPad);

        if (image) {
            auto bullet = std::make_unique<BookFrameImageBullet>(
                block, format.fontName, format.smallScreen,
                KvRect{ClampToInt(int64_t{rect.x} - inset), rect.y, imgW, imgH},
                static_cast<float>(fontSize));
            bullet->image = image;
            AddFrame(std::move(bullet));
        }
        piece->rect = rect;
        const bool ends = piece->endsParagraph;
        placedEnd = std::max(placedEnd, piece->end);
        previous = piece.get();
        AddFrame(std::move(piece));

        if (boxed) {
            if (boxRect.HasArea()) {
                boxRect.h = ClampToInt(int64_t{yBeforeShift} + boxHeight - boxRect.y);
            } else {
                boxBlock = block;
                boxRect = KvRect{rect.x, yBeforeShift, rect.w, boxHeight};
            }
            const auto* nextText = next ? dynamic_cast<const BookBlockText*>(next->block) : nullptr;
            const FlowPara* nextPara = nextText ? nextText->GetFlowPara() : nullptr;
            if (!(nextPara && nextPara->box && ends)) {
                const int pad = TruncToInt(boxPad);
                const int fullWidth = ClampToInt(int64_t{width} + 2 * int64_t{inset});
                if (FlushBox() && space.Fits(fullWidth, pad))
                    space.PlaceFrame(fullWidth, pad, 0, 0, 0);
            }
        }
        image = nullptr;
        // A piece that reaches the end of the text ends the paragraph, whatever it says.
        if (ends || placedEnd >= textLength) return;
    }
}

void FolianPageLayout::PlaceBuy(BookBlock* block) {
    if (!space.FitsOrSwitch(100, 40)) {
        if (columnFresh) {
            space.SetRect(format.ColumnRect(columnIndex));
        } else {
            NextColumn();
        }
    }
    const KvRect rect = space.PlaceFrame(
        100, 40, block->align, format.margin,
        TruncToInt(format.fontSize * static_cast<double>(format.figureSpacing) / 10.0));
    AddFrame(std::make_unique<BookFrameBuy>(block, format.fontName, format.smallScreen, rect,
                                            static_cast<float>(format.fontSize)));
}

void FolianPageLayout::Finish() {
    if (page && !page->frames.empty()) pages.push_back(std::move(page));
    page.reset();
    if (pages.empty()) pages.push_back(std::make_unique<FolianPage>());
    const int columns = ColumnsOf(format);
    const int64_t stripWidth = (int64_t{columnIndex} + columns) / columns * format.width;
    layout->OnPagesFilled(ClampToInt(stripWidth), format.height);
}

void FolianPageLayout::SetHeaderTexts(const String8& heading) {
    String8 running = heading;
    for (auto& p : pages) {
        for (const auto& frame : p->frames) {
            if (frame->block && frame->block->GetHeaderText(running)) break;
        }
        p->headerText = running;
        for (const auto& frame : p->frames) {
            if (frame->block) frame->block->GetHeaderText(running);
        }
    }
}
