// BookImageView: draws its picture through the canvas, scaled once per size drawn.
#include "reader/BookImageView.h"

void BookImageView::drawRect(Canvas& canvas, const ViewRect&) {
    if (m_image != nullptr) (void)canvas.DrawDecodedImage(m_image, bounds(), redrawLater());
}
