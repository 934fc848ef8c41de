// GtkCommentArea: the comment pane's text area on GTK: a word-wrapping GtkTextView in a
// vertically scrolling window laid over a view host's drawing area. Return inserts a line
// break, pasting inserts plain text, and the arrow keys move its cursor while it has the focus.
// focusChanged runs when the focus enters (true) or leaves (false); textChanged after every
// change of the text (typed or set).
#pragma once

#include <functional>
#include <string>

#include "platform/CommentTextArea.h"
#include "platform/ViewGeometry.h"

class GtkViewHost;
typedef struct _GtkWidget GtkWidget;
typedef struct _GtkCssProvider GtkCssProvider;

class GtkCommentArea : public CommentTextArea {
  public:
    // Lays the area over rect of host's drawing area.
    GtkCommentArea(GtkViewHost& host, const ViewRect& rect);
    ~GtkCommentArea() override;
    GtkCommentArea(const GtkCommentArea&) = delete;
    GtkCommentArea& operator=(const GtkCommentArea&) = delete;

    std::string text() const override;
    void setText(const std::string& text) override;
    bool hasFocus() const override;
    // Gives the keyboard focus to the text (true) or to the views under it (false).
    void setFocus(bool focus);
    // Shows or hides the area (a hidden area gives the focus to the views under it first).
    void setVisible(bool visible);
    bool isVisible() const;
    void setFont(const std::string& face, int size) override;
    void setBackgroundWhite() override;

    void setFocusHandler(std::function<void(bool focus)> handler) { m_focusChanged = std::move(handler); }
    void setChangeHandler(std::function<void()> handler) { m_textChanged = std::move(handler); }
    // Moves and sizes the area over the drawing area.
    void setRect(const ViewRect& rect);
    GtkWidget* textView() const { return m_text; }

  private:
    friend struct GtkCommentAreaCallbacks;
    void ApplyCss();

    GtkViewHost& m_host;                     // outlives the area
    GtkWidget* m_scroller = nullptr;         // the overlay child; null once the window went
    GtkWidget* m_text = nullptr;             // the text view inside it
    void* m_focus = nullptr;                 // its focus controller (the view owns it)
    GtkCssProvider* m_css = nullptr;         // font and background, owned
    std::string m_font = "DejaVu Serif";     // the face shown
    int m_size = 16;                         // pixels, as the book's text
    bool m_white = false;                    // opaque white background
    std::function<void(bool)> m_focusChanged;
    std::function<void()> m_textChanged;
};
