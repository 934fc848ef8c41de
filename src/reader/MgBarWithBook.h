// MgBarWithBook: the content of a book's window: the book view (CgBookView) in a horizontally
// scrolling view with its scroller along the foot. The bar keeps the book view's visible size
// equal to the scroll view's content whenever the bar is resized (the book reformats), stops
// scrolls at page starts, reports scrolling to the book view and scrolls where the book view
// asks. It forwards the window's book commands to the book view, answers the book view as its
// one pane (39), and turns pages with the keys: Right on, Left back, Home to the first page,
// End to the last; Page Down and Page Up go to the next and previous chapter (with Shift the
// next and previous note), as the Go menu shows. Main thread only.
#pragma once

#include <memory>

#include "shell/NSUIView.h"

class CgBookView;
class HorizontalScrollView;
class TgBookViewDelegate;

class MgBarWithBook : public NSUIView {
  public:
    // The pane id of the book view.
    static constexpr int kBookViewPane = 39;

    // A bar of frame for document (held weakly) with an empty book view formatting on workers
    // (0: one per processor).
    MgBarWithBook(const ViewRect& frame, std::weak_ptr<TgBookViewDelegate> document,
                  int workers = 0);
    ~MgBarWithBook() override;

    CgBookView& bookView() const { return *m_bookView; }
    HorizontalScrollView& scrollView() const { return *m_scrollView; }
    const std::weak_ptr<TgBookViewDelegate>& document() const { return m_document; }
    void setDocument(std::weak_ptr<TgBookViewDelegate> document) { m_document = std::move(document); }

    // The book view's commands and their state.
    void executeUICmd(int id);
    bool isCheckedUICmd(int id) const;
    bool isEnabledUICmd(int id) const;

    // Sizes the scroll view to the bar and the book view's visible area to the scroll view's
    // content (the book reformats for it).
    void layoutSubviews();
    // The book view for pane 39; null for any other pane.
    View* viewOfPane(int pane) const;
    bool isPaneVisible(int) const { return false; }
    void refreshState() {}
    void refreshBoard() {}
    void layoutPanes(int) {}

    bool acceptsFirstResponder() const override { return true; }
    void keyDown(const KeyEvent& event) override;

  protected:
    // A new size lays the book out again.
    void layout() override;

  private:
    std::weak_ptr<TgBookViewDelegate> m_document;
    HorizontalScrollView* m_scrollView = nullptr;  // subview, filling the bar
    CgBookView* m_bookView = nullptr;              // the scroll view's document view
    ViewSize m_laidOut{-1, -1};                    // the bar's size at the last layoutSubviews
};
