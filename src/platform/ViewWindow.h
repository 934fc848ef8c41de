// ViewWindow: the root of one window's view tree, between the tree and whatever shows it (the
// GTK window, an image for a PNG, a test). It collects the rectangles views ask to redraw,
// merging them per pass, tells its host once that a redraw is wanted, lays the tree out before
// it draws, and routes input: a press goes to the view under the pointer, and the drags and the
// release that follow go to the same view, wherever the pointer is.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/View.h"

class ViewWindow {
  public:
    ViewWindow();
    ~ViewWindow();
    ViewWindow(const ViewWindow&) = delete;
    ViewWindow& operator=(const ViewWindow&) = delete;

    // Installs the root view (its frame becomes the window's content rectangle).
    View* setRootView(std::unique_ptr<View> root);
    View* rootView() const { return m_root.get(); }
    // Sizes the content: the root's frame and one full redraw. False for invalid sizes.
    [[nodiscard]] bool setContentSize(ViewSize size);

    // Called once when the first rectangle of a pass is invalidated (the host queues a draw).
    void setRedrawRequest(std::function<void()> request) { m_redrawRequest = std::move(request); }
    // Adds rect (window coordinates) to what the next Display draws.
    void Invalidate(const ViewRect& rect);
    // The rectangles waiting to be drawn, merged where they overlap.
    const std::vector<ViewRect>& dirtyRects() const { return m_dirty; }
    // Lays out, then draws the tree where it is dirty (all of it when everything), and clears
    // the dirty rectangles. Answers false when nothing was dirty (nothing drawn).
    bool Display(Canvas& canvas, bool everything = false);
    // Lays out and draws view's tree whole, outside any window (popover contents, pictures).
    static void DrawDetached(View& view, Canvas& canvas);
    // Pictures of the views that keep one (View::setKeepsPicture). maker draws a view's content
    // of a size into a picture the host's canvas paints; request runs once when a picture is
    // wanted after MakeNextPicture last answered that none was (the host then calls it while
    // idle). Without a maker no pictures are made and views are always drawn.
    using PictureMaker = std::function<std::unique_ptr<CanvasPicture>(
        ViewSize size, const std::function<void(Canvas&)>& draw)>;
    void setPictureMaker(PictureMaker maker, std::function<void()> request);
    // A view that keeps a picture has none (called by the views).
    void WantPictures();
    // Makes one wanted picture of a view in sight or one scroll of the window's size away (the
    // pictures of views farther away are dropped): first of a view out of sight (a neighbour
    // page about to be shown), then of one in sight that has not changed for
    // kPictureQuietMicros (a view redrawn again and again, as while a selection is dragged, is
    // drawn rather than pictured each time). Answers the µs until the next one is due: 0 at
    // once, -1 when none is wanted.
    int64_t MakeNextPicture();
    static constexpr int64_t kPictureQuietMicros = 250000;

    // Whether a redraw was asked for and Display has not run since.
    bool redrawPending() const { return m_requested; }
    // Passes in which Display drew.
    uint64_t displayCount() const { return m_displayCount; }

    // Input in window coordinates. The drags and the release carry the button of the press.
    void MouseDown(ViewPoint point, uint32_t modifiers, int clickCount = 1,
                   MouseButton button = MouseButton::kPrimary);
    void MouseDragged(ViewPoint point, uint32_t modifiers);
    void MouseUp(ViewPoint point, uint32_t modifiers);
    void ScrollWheel(ViewPoint point, double deltaX, double deltaY, uint32_t modifiers);
    void KeyDown(const KeyEvent& event);

    // The pointer's shape at point (window coordinates): the first cursor rectangle holding it
    // of the view under it, else of that view's superviews in turn; the arrow when none has one.
    ViewCursor CursorAt(ViewPoint point) const;

    // The view keys go to; the root when none was set or it went away.
    View* firstResponder() const;
    void setFirstResponder(View* view);
    // When the first responder is view or a view inside it, the nearest of view's superviews
    // that accepts first responder takes the keys (the root when none does); else nothing.
    void takeKeysFrom(const View& view);
    // The key focus: the view Tab stopped at among those accepting it (View::acceptsKeyFocus),
    // apart from the first responder, which takes the other keys. A ring drawn over the tree
    // marks it; Return or space does its action; a press of the mouse ends it.
    // Moves it to the next visible view accepting it in drawing order (forward) or to the one
    // before; from none, to the first (the last). False, and no view has it, past the end.
    bool MoveKeyFocus(bool forward);
    void ClearKeyFocus();
    // The view with the key focus while it shows, else null.
    View* keyFocus() const;
    // The ring's colour and width (view units); it lies inside the view's bounds.
    static constexpr CanvasColor kKeyFocusColor{0.208, 0.518, 0.894, 0.5};
    static constexpr double kKeyFocusWidth = 2;

    // Called before the window's tree goes (a popover shown from it closes).
    void addClosingObserver(std::function<void()> observer);

  private:
    MouseEvent MakeEvent(View* target, ViewPoint point, uint32_t modifiers) const;
    // The ring marking view, drawn in window coordinates where it meets area.
    static void DrawKeyFocusRing(Canvas& canvas, const View& view, const ViewRect& area);

    std::unique_ptr<View> m_root;                     // the tree; null before setRootView
    std::vector<ViewRect> m_dirty;                    // to draw, pairwise apart (merged)
    std::function<void()> m_redrawRequest;            // the host's hook
    uint64_t m_displayCount = 0;                      // see displayCount
    bool m_requested = false;                         // the host was asked since the last Display
    ViewRef m_mouseTarget;                            // the view that took the press
    MouseButton m_mouseButton = MouseButton::kPrimary;  // the button of that press
    ViewRef m_firstResponder;                         // takes the keys
    ViewRef m_keyFocus;                               // Tab's stop; empty: none
    std::vector<std::function<void()>> m_closing;     // run by the destructor
    PictureMaker m_pictureMaker;                      // unset: no pictures
    std::function<void()> m_pictureRequest;           // the host's hook for pictures
    bool m_picturesRequested = false;                 // asked since MakeNextPicture found none
};
