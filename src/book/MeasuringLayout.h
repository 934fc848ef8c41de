// MeasuringLayout: a FolianLayout whose measuring hooks set text through a LineSetter, with
// the current format's font and size times each paragraph's scale, its indents and its tab
// indent. Both measurers of the book layout are made of it: the deterministic one of the tests
// and the real-text one on pango.
//
// BreakText in a whole column always gives at least one line (clipped when taller than the
// column), so a real book loses no text; elsewhere it gives nothing when not even a line fits.
// Figures are as large as the limits allow at their proportions (a diagram's shown columns and
// rows, an image 4 by 3); an inline image is one line of the body font square; a caption is set
// as lines of text at the body size.
#pragma once

#include "book/FolianLayout.h"
#include "book/TextSetting.h"

class MeasuringLayout : public FolianLayout {
  public:
    // setter must outlive the layout.
    explicit MeasuringLayout(const LineSetter& setter) : m_setter(setter) {}

    void MeasureCaption(BookBlockWithCaption* block, const FolianFormat& format, int* width,
                        int* height) override;
    void MeasureFigure(BookBlockWithCaption* block, int maxWidth, int maxHeight, int* width,
                       int* height) override;
    void MeasureInlineImage(const Image& image, int maxWidth, int maxHeight, int* width,
                            int* height) override;
    std::unique_ptr<BookFrameText> BreakText(BookBlockText* block, int width, int height,
                                             const BookFrameText* previous,
                                             int* usedHeight) override;
    int ParagraphLineWidth(const Paragraph& paragraph) override;
    int ParagraphHeight(const Paragraph& paragraph, double scale, double width) override;

    // How the block's paragraph is set with the current format.
    TextSetting SettingOf(const BookBlockText& block, const Paragraph& paragraph) const;
    // How the block's paragraph is set in fontName at fontSize (times the paragraph's scale),
    // with the block's hanging indent, or with tabIndent (a formatting run's own).
    static TextSetting SettingFor(const BookBlockText& block, const Paragraph& paragraph,
                                  const String8& fontName, double fontSize, bool compact);
    static TextSetting SettingFor(const BookBlockText& block, const Paragraph& paragraph,
                                  const String8& fontName, double fontSize, bool compact,
                                  double tabIndent);
    // The text height a piece may have in an empty whole column of the current format.
    int WholeColumnTextHeight(const BookBlockText& block) const;

  private:
    const LineSetter& m_setter;  // breaks and measures text
};
