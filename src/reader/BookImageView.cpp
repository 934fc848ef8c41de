// BookImageView: draws its picture through cairo.
#include "reader/BookImageView.h"

#include "platform/ViewImages.h"
#include "reader/BookTextView.h"

void BookImageView::drawRect(Canvas& canvas, const ViewRect&) {
    if (!m_image) return;
    const ViewRect b = bounds();
    DrawDecodedImage(CairoContextOf(canvas), *m_image, b.x, b.y, b.width, b.height);
}
