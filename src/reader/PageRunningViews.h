// The running texts around a book page: CgHeaderView (the chapter's running head in a text box,
// the book title kept hidden, a style icon), TgFooterView (the page number in user-interface
// string 379) and TgHistoryView (a link back or forward through the reader's jumps). All draw one
// short text with MakeParagraphText in the book's font at the footer size.
//
// They ask the book's layout through BookPageTexts; positions are a block number and a text
// offset, (-1, 0) when none.
#pragma once

#include <memory>
#include <string>

#include "foundation/String8.h"
#include "shell/NSUIView.h"

class FolianFormat;
class StyledText;

// What the running texts need of the book's layout.
class BookPageTexts {
  public:
    virtual ~BookPageTexts() = default;
    virtual const FolianFormat& PageFormat() const = 0;
    // The page (from 1) holding the position; the number of pages.
    virtual int PageNumberOfPosition(int blockNumber, int textOffset) const = 0;
    virtual int NumberOfPages() const = 0;
    // The running head of page n; the book's title.
    virtual String8 HeaderTextOfPage(int page) const = 0;
    virtual String8 BookTitleText() const = 0;
    // The language the book is read in.
    virtual int MainLanguage() const = 0;
    // The history links are to be shown (the reader has used the history).
    virtual bool ShowHistory() const = 0;
    // Where a step back or forward leads (false: nowhere) and its text.
    virtual bool BackPosition(int* blockNumber, int* textOffset, String8* text) const = 0;
    virtual bool ForwardPosition(int* blockNumber, int* textOffset, String8* text) const = 0;
};

// text in font name at size: bold, blue, brown and orange (highlight) over the whole text, and
// the alignment (0 left, 1 centre, 2 right).
std::unique_ptr<StyledText> MakeParagraphText(const String8& text, const std::string& fontName, bool compact,
                                              bool bold, bool blue, bool brown, double size, bool highlight,
                                              int alignment);

// The footer of page of count pages: pattern (user-interface string 379) with the first "^"
// replaced by page and then the first "#" by count; a pattern without either keeps its text.
String8 FooterText(const String8& pattern, int page, int count);

// Whether text is empty or only blanks (spaces, tabs, vertical tabs, form feeds).
bool IsBlankText(const String8& text);

class CgTextBox : public NSUIView {
  public:
    CgTextBox(const ViewRect& frame, const BookPageTexts* texts, bool bold, bool blue, bool brown, int alignment);
    void setText(const String8& text);
    const String8& text() const { return m_text; }
    void drawRect(Canvas& canvas, const ViewRect& dirty) override;
    // The width of the text on one line; 0 without text.
    double computeWidth() const;
    int alignment() const { return m_alignment; }

  private:
    std::unique_ptr<StyledText> Styled() const;

    String8 m_text;
    std::string m_fontFace;
    double m_fontSize;
    bool m_bold, m_blue, m_brown;
    int m_alignment;
    bool m_compact;
};

class CgHeaderView : public NSUIView {
  public:
    CgHeaderView(const ViewRect& frame, const BookPageTexts* texts, int fromBlock, int fromOffset, bool active);
    // The chapter text (the title when the running head is blank; the running head when the
    // title is blank) and the title go into their boxes; answers both, joined by a line feed.
    std::string computeHeaderText();
    std::string voiceOverText() { return computeHeaderText(); }
    void recalcHeaderText();
    void layout() override;
    // No links while the page is compact; else the layout's history-links flag.
    bool showLinks() const;
    // The frame of view grown 12 points left and right and 8 above and below.
    static ViewRect hitTestAreaOf(const View& view);
    // The chapter box when point lies in its hit area.
    CgTextBox* hitTestChapterBox(ViewPoint point) const;
    CgTextBox* chapterView() const { return m_chapterBox; }
    CgTextBox* titleBox() const { return m_titleBox; }
    View* viewStyleIcon() const { return m_styleButton; }
    bool isActive() const { return false; }

  private:
    const BookPageTexts* m_texts;  // not owned
    int m_fromBlock, m_fromOffset;
    CgTextBox* m_chapterBox;  // subviews, owned by the view tree
    CgTextBox* m_titleBox;
    View* m_styleButton;
};

class TgFooterView : public NSUIView {
  public:
    TgFooterView(const ViewRect& frame, const BookPageTexts* texts, int blockNumber, int textOffset);
    String8 computeFooterText() const;
    // Takes the footer text anew; redraws only when it changed. A text wider than the footer
    // ("Page 1234 of 5678") widens it about its centre, within the page, so it stays on one line.
    void recalcFooterText();
    const String8& footer() const { return m_footer; }
    void drawRect(Canvas& canvas, const ViewRect& dirty) override;
    // "footer" and its text in the view report.
    void reportRects(ViewReport& report) const override;

  private:
    std::unique_ptr<StyledText> Styled() const;
    void fitToText();

    const BookPageTexts* m_texts;  // not owned
    int m_block, m_offset;
    String8 m_footer;
    bool m_hasFooter = false;
};

class TgHistoryView : public NSUIView {
  public:
    TgHistoryView(const ViewRect& frame, const BookPageTexts* texts, bool isNext);
    // "→ " and the text of the step, the position it leads to; hidden unless the history links
    // are shown and there is a text.
    void recalcFooterText();
    void drawRect(Canvas& canvas, const ViewRect& dirty) override;
    const String8& footer() const { return m_footer; }
    bool isNext() const { return m_isNext; }
    int positionBlock() const { return m_block; }
    int positionOffset() const { return m_offset; }
    // The text as drawn (its alignment and colour).
    std::unique_ptr<StyledText> Styled() const;
    // Where the pointer shows a hand: the whole view.
    ViewRect cursorRect() const { return bounds(); }

  private:
    const BookPageTexts* m_texts;  // not owned
    bool m_isNext;
    int m_block = -1, m_offset = 0;
    String8 m_footer;
    bool m_hasFooter = false;
};
