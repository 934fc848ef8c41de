// PangoTextLayout: captions measured by the view that draws them.
#include "reader/PangoTextLayout.h"

#include "book/BookBlock.h"
#include "book/BookFrame.h"
#include "reader/PageFrameViews.h"

void PangoTextLayout::MeasureCaption(BookBlockWithCaption* block, const FolianFormat& format,
                                     int* width, int* height) {
    if (!block) return;
    const ViewSize size = TgCaptionView::measureCaption(*block, format, *width);
    if (size.height > 0) *height = CeilToSize(size.height);
}
