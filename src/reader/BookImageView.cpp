// BookImageView: draws its picture through cairo.
#include "platform/BookImageView.h"

#include "platform/BookTextView.h"
#include "platform/ViewImages.h"

void BookImageView::drawRect(Canvas& canvas, const ViewRect&) {
    if (!m_image) return;
    const ViewRect b = bounds();
    DrawDecodedImage(CairoContextOf(canvas), *m_image, b.x, b.y, b.width, b.height);
}
