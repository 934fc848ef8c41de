// CgBookView: the print format, printed pages with their numbers, and the book as a PDF file.
#include "platform/PdfDocument.h"
#include "platform/ViewWindow.h"
#include "reader/CgBookView.h"
#include "reader/TgBookPageView.h"
#include "reader/TgGoPageLayout.h"

bool CgBookView::setUpPrintInfo(const PrintSheet& sheet) {
    if (m_hasSetUpPrintInfo) return false;
    m_hasSetUpPrintInfo = true;
    m_printSheet = sheet;
    const double scale = sheet.scale > 0 ? sheet.scale : 1;
    reformatForWidth((sheet.width - sheet.left - sheet.right) / scale,
                     (sheet.height - sheet.top - sheet.bottom) / scale, 0, true);
    return true;
}

int CgBookView::knowsPageRange(const PrintSheet& sheet) {
    (void)setUpPrintInfo(sheet);
    return numberOfPages();
}

void CgBookView::drawPrintPage(Canvas& canvas, int n) {
    if (!m_layout || n < 1 || n > m_layout->NumberOfPages()) return;
    const KvRect rect = m_layout->PageRect(n, true);
    const FolianFormat& format = m_layout->GetFormat();
    canvas.Save();
    canvas.Translate(m_printSheet.left, m_printSheet.top);
    TgBookPageView page(ViewRect{0, 0, double(rect.w), double(rect.h)});
    page.initForLayout(m_layout.get(), n, false);
    ViewWindow::DrawDetached(page, canvas);
    canvas.Restore();
    DrawPrintPageNumber(canvas, n, format.fontName.Text(), format.fontSize, m_printSheet);
}

bool CgBookView::exportAsPDF(const std::string& path, const PrintSheet& sheet, std::string& error) {
    if (!m_layout || !m_layout->GetBook()) {
        error = "There is no book to write as PDF.";
        return false;
    }
    // A view of its own, so the pages on screen keep their format.
    CgBookView print(ViewRect{0, 0, sheet.width, sheet.height}, 1);
    print.setNumColumns(m_numColumns);
    print.bookViewDelegate = bookViewDelegate;  // the package's pictures
    print.initViewForFlowBook(m_layout->GetBook(), false, false, false, m_layout->LanguagesShown());
    print.initPrinting();
    const int pages = print.knowsPageRange(sheet);
    if (pages < 1) {
        error = "The book has no pages to write as PDF.";
        return false;
    }
    auto pdf = PdfDocument::Create(path, sheet.width, sheet.height, error);
    if (!pdf) return false;
    for (int n = 1; n <= pages; ++n) {
        if (n > 1) pdf->nextPage();
        print.drawPrintPage(pdf->canvas(), n);
    }
    return pdf->Finish(error);
}
