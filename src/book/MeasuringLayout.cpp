// MeasuringLayout: the measuring hooks on a LineSetter.
#include "book/MeasuringLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "book/BookBlock.h"
#include "book/BookFrame.h"
#include "book/FlowPara.h"
#include "book/GoDiagram.h"
#include "book/Paragraph.h"

TextSetting MeasuringLayout::SettingOf(const BookBlockText& block,
                                       const Paragraph& paragraph) const {
    const FolianFormat& format = MeasureFormat();
    return SettingFor(block, paragraph, format.fontName, format.fontSize, format.smallScreen,
                      TabIndentOf(block));
}

TextSetting MeasuringLayout::SettingFor(const BookBlockText& block, const Paragraph& paragraph,
                                        const String8& fontName, double fontSize, bool compact) {
    return SettingFor(block, paragraph, fontName, fontSize, compact, block.tabIndent);
}

TextSetting MeasuringLayout::SettingFor(const BookBlockText& block, const Paragraph& paragraph,
                                        const String8& fontName, double fontSize, bool compact,
                                        double tabIndent) {
    const double scale = block.TextScale();
    TextSetting s(paragraph, fontSize * scale);
    s.fontName = fontName;
    s.scale = scale;
    s.compact = compact;
    if (const FlowPara* para = block.GetFlowPara()) {
        // Indents are tenths of the body size (as the box inset takes them), set in points.
        const double tenth = s.fontSize / scale / 10.0;
        const auto points = [&](int indent) {
            return static_cast<int>(std::lround(FlowPara::LayoutIndent(indent) * tenth));
        };
        s.alignment = para->align;
        s.firstIndent = points(para->firstIndent);
        s.restIndent = points(para->restIndent);
        s.rightIndent = points(para->rightIndent);
        if (para->HasLeadingMark()) s.tabIndent = std::max(0, TruncToInt(tabIndent));
        // A text paragraph joined to the one before starts one body size in, when it has no
        // indents of its own.
        if (block.joinPrevious && s.firstIndent == 0 && s.restIndent == 0 && s.rightIndent == 0 &&
            s.tabIndent == 0)
            s.firstIndent = points(10);
    }
    return s;
}

int MeasuringLayout::WholeColumnTextHeight(const BookBlockText& block) const {
    const FolianFormat& format = MeasureFormat();
    const FlowPara* para = block.GetFlowPara();
    const double boxPad = para ? para->BoxInset() * static_cast<double>(format.fontSize) / 10.0 : 0.0;
    return TruncToInt(format.ColumnRect(0).h - 2.0 * format.textInset - 2 * boxPad);
}

std::unique_ptr<BookFrameText> MeasuringLayout::BreakText(BookBlockText* block, int width,
                                                          int height,
                                                          const BookFrameText* previous,
                                                          int* usedHeight) {
    const Paragraph* paragraph = block ? block->GetParagraph() : nullptr;
    if (!paragraph) return nullptr;
    const TextSetting s = SettingOf(*block, *paragraph);
    const int start = previous ? std::clamp(previous->end, 0, s.Length()) : 0;
    if (previous && start >= s.Length()) return nullptr;
    SetLinesResult r;
    r.end = start;
    if (start < s.Length()) {
        const bool whole = height >= WholeColumnTextHeight(*block);
        r = m_setter.SetLines(s, start, width, height, whole);
        if (r.lines == 0) return nullptr;
    }
    const FolianFormat& format = MeasureFormat();
    auto piece = std::make_unique<BookFrameText>(block, format.fontName, format.smallScreen,
                                                 KvRect{0, 0, width, r.height},
                                                 static_cast<float>(format.fontSize));
    piece->start = start;
    piece->end = r.end;
    piece->endsParagraph = r.end >= s.Length();
    if (usedHeight) *usedHeight = r.height;
    return piece;
}

void MeasuringLayout::MeasureCaption(BookBlockWithCaption* block, const FolianFormat& format,
                                     int* width, int* height) {
    const String8 caption = block->GetCaption();
    if (caption.Length() == 0) return;
    const Paragraph p = Paragraph::FromText(caption);
    const TextSetting s(p, format.fontSize);
    int widest = 0, h = 0;
    m_setter.MeasureText(s, std::max(1, *width), &widest, &h);
    *width = std::min(*width, widest);
    *height = h;
}

void MeasuringLayout::MeasureFigure(BookBlockWithCaption* block, int maxWidth, int maxHeight,
                                    int* width, int* height) {
    if (maxWidth <= 0 || maxHeight <= 0) return;
    int64_t columns = 4, rows = 3;
    if (const auto* d = dynamic_cast<const BookBlockDiagram*>(block); d && d->diagram) {
        columns = std::max(1, d->diagram->ShownWidth());
        rows = std::max(1, d->diagram->ShownHeight());
    }
    const int64_t w = std::min<int64_t>(maxWidth, int64_t{maxHeight} * columns / rows);
    *width = static_cast<int>(w);
    *height = static_cast<int>(std::min<int64_t>(maxHeight, w * rows / columns));
}

void MeasuringLayout::MeasureInlineImage(const Image& image, int maxWidth, int maxHeight,
                                         int* width, int* height) {
    const int side = CeilToSize(1.2 * MeasureFormat().fontSize);
    *width = std::clamp(side, 0, std::max(0, maxWidth));
    *height = std::clamp(side, 0, std::max(0, maxHeight));
}

int MeasuringLayout::ParagraphLineWidth(const Paragraph& paragraph) {
    const TextSetting s(paragraph, MeasureFormat().fontSize);
    int widest = 0;
    m_setter.MeasureText(s, 0, &widest, nullptr);
    return widest;
}

int MeasuringLayout::ParagraphHeight(const Paragraph& paragraph, double scale, double width) {
    TextSetting s(paragraph, MeasureFormat().fontSize * scale);
    s.fontName = MeasureFormat().fontName;
    int height = 0;
    // A width of less than one point sets one character per line rather than no limit.
    m_setter.MeasureText(s, std::max(1, TruncToInt(width)), nullptr, &height);
    return height;
}
