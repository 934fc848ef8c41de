// TgGoPageLayout: the page layout of one book view. It measures text with pango (through
// PangoTextLayout), figures and images by their real sizes, finds the images a book names, and
// passes the layout's notices to the book view that owns it.
//
// The owner is held by a weak reference: after the view is gone, notices and package-image
// lookups do nothing and answer nothing. Image arrivals come on the network thread; everything
// they cause is posted to the main thread and reaches the owner only if it still exists then.
// A web image is never waited for: a page is drawn without it and redrawn once it arrives.
#pragma once

#include <memory>

#include "book/Image.h"
#include "foundation/Language.h"
#include "reader/PageLayoutOwner.h"
#include "reader/PangoTextLayout.h"

class FlowBook;

class TgGoPageLayout : public PangoTextLayout {
  public:
    // The layout of book (not owned) for owner; builds the blocks and sections (with
    // firstPagesOnly those of the first pages, FolianLayout::BuildFromBook).
    TgGoPageLayout(FlowBook* book, bool expandInline, bool showErrors, bool showComments,
                   std::weak_ptr<PageLayoutOwner> owner, LanguageSet languages,
                   bool firstPagesOnly = false);
    // A layout without a book (measuring alone).
    explicit TgGoPageLayout(std::weak_ptr<PageLayoutOwner> owner);

    // A diagram: the shown lines times the whole-point grid step that fits both limits. An
    // image: its size at its scale, made smaller only to fit; 0 x 0 when not found. Other
    // blocks leave the outputs alone.
    void MeasureFigure(BookBlockWithCaption* block, int maxWidth, int maxHeight, int* width,
                       int* height) override;
    void MeasureInlineImage(const Image& image, int maxWidth, int maxHeight, int* width,
                            int* height) override;
    // The block's whole text height at the format size times its text scale, rounded.
    int BlockTextHeight(BookBlockText* block, int width, int* height) override;
    // 0 for an empty paragraph, without setting any text.
    int ParagraphLineWidth(const Paragraph& paragraph) override;

    // Passed to the owner; a layout-changed notice made while the owner handles the last one
    // is dropped.
    void LayoutChanged(bool pageNumbersOnly) override;
    void WillRemoveBlock(BookBlock* block) override;
    void InvalidatePage(intptr_t viewHandle) override;

    // The image of a name: a web address (http:// or https://, lower case) from the image
    // loader's cache, fetched in the background when missing; else the owner's package image;
    // else a book image of the store (fetched in the background when missing); else a bundled
    // image, with or without its extension; else the drawn hint or note icon. Null when none
    // is at hand now.
    BookImage ImageForName(const String8& name);
    // The image of an image block's flow; null for other blocks.
    BookImage ImageOfBlock(const BookBlock& block);
    BookImage ImageOfImage(const Image& image) { return ImageForName(image.Name()); }

    // Step of a diagram grid: whole points, half points on a high-density display.
    static float GridStep(float step);
    // The size of an image of w x h at scale, made smaller only to fit maxWidth x maxHeight
    // (its scaled size must fit, also when the scale enlarges it).
    static void FitImage(int w, int h, float scale, int maxWidth, int maxHeight, int* width,
                         int* height);

    // The book view; null when gone.
    std::shared_ptr<PageLayoutOwner> Owner() const { return m_owner.lock(); }

  private:
    std::weak_ptr<PageLayoutOwner> m_owner;
    bool m_inLayoutChanged = false;  // guards LayoutChanged against re-entry
};
