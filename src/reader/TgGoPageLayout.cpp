// TgGoPageLayout: figure and image sizes, image lookup and the notices to the book view.
#include "reader/TgGoPageLayout.h"

#include <cmath>
#include <string>

#include "book/BookBlock.h"
#include "book/FlowImage.h"
#include "book/GoDiagram.h"
#include "book/Paragraph.h"
#include "book/PictureLookup.h"
#include "foundation/MainQueue.h"
#include "platform/PlatformQueries.h"
#include "reader/BookText.h"
#include "reader/PageIcons.h"

namespace {

// A float truncated into int range (NaN gives 0).
int TruncToIntClamped(float v) {
    if (!(v > 0)) return v < 0 && v > -2e9f ? static_cast<int>(v) : 0;
    return v >= 2e9f ? 2000000000 : static_cast<int>(v);
}

}  // namespace

TgGoPageLayout::TgGoPageLayout(FlowBook* book, bool expandInline, bool showErrors,
                               bool showComments, std::weak_ptr<PageLayoutOwner> owner,
                               LanguageSet languages, bool firstPagesOnly)
    : m_owner(std::move(owner)) {
    BuildFromBook(book, expandInline, showErrors, showComments, languages, firstPagesOnly);
}

TgGoPageLayout::TgGoPageLayout(std::weak_ptr<PageLayoutOwner> owner) : m_owner(std::move(owner)) {}

float TgGoPageLayout::GridStep(float step) {
    if (!(step > 0)) return 0;
    if (step > 1e6f) step = 1e6f;
    return IsRetinaDisplay() ? std::trunc(2 * step) / 2 : std::trunc(step);
}

void TgGoPageLayout::FitImage(int w, int h, float scale, int maxWidth, int maxHeight, int* width,
                              int* height) {
    float s = std::isfinite(scale) && scale > 0 ? scale : 1.0f;
    // The scaled size is what must fit: an image enlarged by its scale is also kept in the room.
    if (w > 0 && w * s > maxWidth) s = std::min(static_cast<float>(std::max(0, maxWidth)) / w, s);
    if (h > 0 && h * s > maxHeight) s = std::min(static_cast<float>(std::max(0, maxHeight)) / h, s);
    *width = TruncToIntClamped(static_cast<float>(w) * s);
    *height = TruncToIntClamped(static_cast<float>(h) * s);
}

void TgGoPageLayout::MeasureFigure(BookBlockWithCaption* block, int maxWidth, int maxHeight,
                                   int* width, int* height) {
    if (auto* d = dynamic_cast<BookBlockDiagram*>(block)) {
        if (!d->diagram) return;
        const int columns = d->diagram->ShownWidth();
        const int rows = d->diagram->ShownHeight();
        if (columns <= 0 || rows <= 0) return;
        const float step = GridStep(std::min(static_cast<float>(maxWidth) / columns,
                                             static_cast<float>(maxHeight) / rows));
        *width = TruncToIntClamped(columns * step + 0.5f);
        *height = TruncToIntClamped(rows * step + 0.5f);
    } else if (auto* b = dynamic_cast<BookBlockImage*>(block)) {
        const BookImage image = ImageOfBlock(*b);
        FitImage(image ? image->width : 0, image ? image->height : 0, b->scale, maxWidth,
                 maxHeight, width, height);
    }
}

void TgGoPageLayout::MeasureInlineImage(const Image& image, int maxWidth, int maxHeight,
                                        int* width, int* height) {
    const BookImage found = ImageOfImage(image);
    FitImage(found ? found->width : 0, found ? found->height : 0,
             static_cast<float>(image.Scale()), maxWidth, maxHeight, width, height);
}

int TgGoPageLayout::BlockTextHeight(BookBlockText* block, int width, int* height) {
    if (!block) return 0;
    const FolianFormat& format = MeasureFormat();
    const float size = static_cast<float>(format.fontSize) * block->TextScale();
    const auto text = MakeBlockText(*block, format.fontName.Text(), format.smallScreen, size);
    const int h = TruncToIntClamped(static_cast<float>(MeasureTextHeight(*text, width) + 0.5));
    if (height) *height = h;
    return h;
}

int TgGoPageLayout::ParagraphLineWidth(const Paragraph& paragraph) {
    if (paragraph.Text().IsEmpty()) return 0;
    return PangoTextLayout::ParagraphLineWidth(paragraph);
}

void TgGoPageLayout::LayoutChanged(bool pageNumbersOnly) {
    if (m_inLayoutChanged) return;
    const auto owner = m_owner.lock();
    if (!owner) return;
    m_inLayoutChanged = true;
    if (pageNumbersOnly)
        owner->updatePageNumbers();
    else
        owner->updateView();
    m_inLayoutChanged = false;
}

void TgGoPageLayout::WillRemoveBlock(BookBlock* block) {
    if (const auto owner = m_owner.lock()) owner->updateBeforeRemovingBlock(block);
}

void TgGoPageLayout::InvalidatePage(intptr_t viewHandle) {
    if (const auto owner = m_owner.lock()) owner->invalidatePage(viewHandle);
}

BookImage TgGoPageLayout::ImageForName(const String8& name) {
    const std::string text = name.Text() ? name.Text() : "";
    if (text.empty()) return nullptr;
    std::weak_ptr<PageLayoutOwner> weak = m_owner;
    if (IsWebPictureName(text)) {
        // The loader's cache answers now; a download ends on the network thread. The sections
        // showing the picture are formatted again on the main thread, as for a book image: the
        // picture had no size while it was missing, so a redraw alone would never show it.
        return BookImageLoader::GetWebImage(text, [weak, name](BookImage image) {
            if (!image) return;
            MainQueue::Post([weak, name] {
                if (const auto owner = weak.lock()) owner->forceLayoutAfterImageLoad(name);
            });
        });
    }
    if (const auto owner = m_owner.lock())
        if (BookImage image = owner->imageNamed(name)) return image;
    if (BookImageLoader::IsBookImage(text)) {
        // The sections showing the image are re-formatted on the main thread, by the view if
        // it still exists then.
        return BookImageLoader::GetBookImage(text, [weak, name](BookImage image) {
            if (!image) return;
            MainQueue::Post([weak, name] {
                if (const auto owner = weak.lock()) owner->forceLayoutAfterImageLoad(name);
            });
        });
    }
    if (BookImage image = BookImageLoader::LoadBundleImage(text)) return image;
    const std::string bare = PictureNameWithoutExtension(text);
    if (bare != text)
        if (BookImage image = BookImageLoader::LoadBundleImage(bare)) return image;
    // The hint and note icons are drawn when no image of their names is shipped.
    return PageIconImage(text);
}

BookImage TgGoPageLayout::ImageOfBlock(const BookBlock& block) {
    const FlowImage* flow = block.GetFlowImage();
    return flow ? ImageForName(flow->image.Name()) : nullptr;
}
