// The two views beside a problem diagram: DAvProblemStatus, a small box with the stone to play
// and the marks of a right or wrong answer, and CgProblemTextView, the problem's text (then the
// comment of the answer being followed) under the diagram.
#pragma once

#include <memory>
#include <string>

#include "book/Paragraph.h"
#include "shell/NSUIView.h"

class DAvProblemStatus : public NSUIView {
  public:
    // Status values: 0 and 1 solving, 2 solved, 3 wrong, 4 right and wrong.
    static constexpr int kSolving = 1, kSolved = 2, kWrong = 3, kRightAndWrong = 4;

    explicit DAvProblemStatus(const ViewRect& frame);

    // Stores the three and redraws; nothing when all three are the values held.
    void setToPlay(int toPlay, int status, int mouseMode);
    bool thinBox() const { return m_thinBox; }
    void setThinBox(bool thin) { m_thinBox = thin; }
    int toPlay() const { return m_toPlay; }
    int status() const { return m_status; }

    void drawRect(Canvas& canvas, const ViewRect& dirty) override;
    // "status" with value= the status and toplay= the colour.
    void reportRects(ViewReport& report) const override;
    // A half-point brown frame just inside rect.
    static void drawThinBox(Canvas& canvas, const ViewRect& rect);
    // The stone image for a colour (1 black, 2 white), shaded unless the option StoneQuality
    // is 0; empty for another colour.
    static std::string stoneImageName(int color);

  private:
    int m_toPlay = 0;     // 0 none, 1 black, 2 white
    int m_status = 0;     // see the status values
    int m_mouseMode = 0;  // stored, not drawn
    bool m_thinBox = false;
};

class CgProblemTextView : public NSUIView {
  public:
    CgProblemTextView(const ViewRect& frame, const Paragraph& para, const std::string& fontFace,
                      double fontSize, bool useCompactLayout);

    // Holds a copy of para and redraws.
    void setParagraph(const Paragraph& para);
    void drawRect(Canvas& canvas, const ViewRect& dirty) override;
    // "problemtext" with the paragraph's plain text.
    void reportRects(ViewReport& report) const override;
    // The paragraph's plain text.
    std::string voiceOverText() const;

  private:
    Paragraph m_para;
    double m_fontSize;
    std::string m_fontFace;
    bool m_compact;
};
