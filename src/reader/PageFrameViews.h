// The small views of a laid-out page: TgCaptionView draws a figure's caption (and measures
// captions for the layout with the same text), TgBoxView the shaded box behind boxed
// paragraphs, TgTwoColumnView the rule between two columns.
#pragma once

#include <memory>
#include <string>

#include "shell/NSUIView.h"

class BookBlockWithCaption;
class BookFrameBox;
class BookFrameCaption;
class FolianFormat;
class GoDiagram;
class StyledText;

// The caption of block in font name at size (compact: the compact format): its caption
// paragraph at RoundToHalfPoint(0.89 × size), centred; null when the caption is empty.
std::unique_ptr<StyledText> MakeCaptionText(BookBlockWithCaption& block, const std::string& fontName,
                                            bool compact, double size);

class TgCaptionView : public NSUIView {
  public:
    static float spaceAboveCaption() { return 6.0f; }
    static float spaceBelowCaption() { return 0.0f; }
    // The size of block's caption set width wide in format: (width, text height + the space
    // above and below), zero without a caption.
    static ViewSize measureCaption(BookBlockWithCaption& block, const FolianFormat& format,
                                   double width);

    // The view sits spaceAboveCaption lower than frame.
    TgCaptionView(const ViewRect& frame, BookFrameCaption* caption);

    void drawRect(Canvas& canvas, const ViewRect& dirty) override;
    // The diagram of the caption's flow when that is a diagram flow; null otherwise.
    GoDiagram* getGoDiagram() const;
    BookFrameCaption* captionFrame() const { return m_caption; }
    void setCaptionFrame(BookFrameCaption* caption) { m_caption = caption; }

  private:
    BookFrameCaption* m_caption;  // not owned
};

class TgBoxView : public NSUIView {
  public:
    TgBoxView(const ViewRect& frame, BookFrameBox* box);
    // A light fill inside the side margins and four darker bars of the border width.
    void drawRect(Canvas& canvas, const ViewRect& dirty) override;
    BookFrameBox* boxFrame() const { return m_box; }

  private:
    BookFrameBox* m_box;  // not owned
};

class TgTwoColumnView : public NSUIView {
  public:
    explicit TgTwoColumnView(const ViewRect& frame) : NSUIView(frame) {}
    // A half-point brown line from top to bottom at the truncated middle less 0.5.
    void drawRect(Canvas& canvas, const ViewRect& dirty) override;
    // The x of the rule in a view width wide.
    static double ruleX(double width);
};

// The brown of thin frames and column rules.
CanvasColor RuleBrown();
