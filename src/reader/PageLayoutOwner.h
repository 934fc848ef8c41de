// PageLayoutOwner: what the page layout of a book view asks of the view that owns it: redraws
// after pages changed, the notices before a block or a page's frames go, and the images of the
// open book package. The book view implements it; the layout holds it by a weak reference, so
// a view that is gone is never reached.
#pragma once

#include <cstdint>

#include "foundation/String8.h"
#include "store/BookImageLoader.h"

class BookBlock;

class PageLayoutOwner {
  public:
    virtual ~PageLayoutOwner() = default;

    // Main thread: pages were replaced (redraw everything) or only renumbered.
    virtual void updateView() = 0;
    virtual void updatePageNumbers() = 0;
    // Main thread: block is about to be deleted or re-measured.
    virtual void updateBeforeRemovingBlock(BookBlock* block) = 0;
    // Main thread: the frames of the page that took handle are about to be replaced (-1: any
    // page of a section).
    virtual void invalidatePage(intptr_t handle) = 0;
    // Main thread: an image arrived; the view redraws without reflowing.
    virtual void setNeedsDisplay() = 0;
    // Main thread: the book image of that name arrived; the sections showing it are re-formatted.
    virtual void forceLayoutAfterImageLoad(const String8& name) = 0;
    // Any thread (formatting workers ask it): the image of that name in the open book's
    // package, or null.
    virtual BookImage imageNamed(const String8& name) = 0;
};
