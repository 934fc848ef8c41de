// NSUILabel: a one-line text label without background or border, not editable, not
// selectable. With a link set, its text is drawn as a link and a click opens the address
// through OpenURL's rule (web, mail and the program's own scheme only); without a link a click
// does nothing and is not passed on.
#pragma once

#include <functional>
#include <string>

#include "shell/NSUIView.h"

class NSUILabel : public NSUIView {
  public:
    using Action = std::function<void(NSUILabel& sender)>;

    NSUILabel() = default;
    explicit NSUILabel(const ViewRect& frame) : NSUIView(frame) {}

    const std::string& text() const { return m_text; }
    // Sets the shown text; a null text shows an empty label.
    void setText(const char* text);
    void setText(const std::string& text) { setText(text.c_str()); }
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment);
    // Font size and colour of the text (the system font).
    void setFontSize(double size, bool bold);
    void setTextColor(const CanvasColor& color);
    // Called when the label is clicked (after any link was opened).
    void addTarget(Action action) { m_action = std::move(action); }

    // Stores url and shows the whole text as a link to it.
    void setURL(const std::string& url);
    const std::string& urlLink() const { return m_urlLink; }
    // Stores the link without restyling the text.
    void setUrlLink(const std::string& url) { m_urlLink = url; }
    // Whether the text is shown as a link, over its whole length.
    bool showsLink() const { return m_showsLink; }

    void mouseDown(const MouseEvent& event) override;
    // The drags and the release of a press the label took stay with it, too.
    void mouseDragged(const MouseEvent&) override {}
    void mouseUp(const MouseEvent&) override {}

  protected:
    void drawRect(Canvas& canvas, const ViewRect& dirty) override;

  private:
    std::string m_text;                                 // UTF-8 as given (drawn made valid)
    std::string m_urlLink;                              // empty: no link
    bool m_showsLink = false;                           // text styled as a link
    TextAlignment m_alignment = TextAlignment::kLeft;
    FontSpec m_font{"DejaVu Sans", 13, false, 0};       // the system font of 13
    CanvasColor m_color{0, 0, 0, 1};                    // the text colour
    Action m_action;                                    // empty: none
};
