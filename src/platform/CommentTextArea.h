// The plain-text area of a game window's comment pane, as the pane drives it: its text, whether
// it has the keyboard focus, its font and background.
#pragma once

#include <string>

class CommentTextArea {
  public:
    virtual ~CommentTextArea() = default;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    // Whether it has the keyboard focus in its window.
    virtual bool hasFocus() const = 0;
    virtual void setFont(const std::string& face, int size) = 0;
    virtual void setBackgroundWhite() = 0;
};
