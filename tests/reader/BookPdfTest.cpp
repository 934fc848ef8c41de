// The book printed and as a PDF file: the print format set up once per print operation, every
// page written at the sheet's size (read back with pdfinfo and pdftoppm of poppler-utils: ink on
// each page, its number centred at the foot, no frame drawn around the page), and failed
// writes that report why and keep the old file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>

#include "ReaderTestEnvironment.h"
#include "book/FlowBook.h"
#include "book/FolianFormat.h"
#include "platform/ImageSurface.h"
#include "reader/CgBookView.h"
#include "reader/TgGoPageLayout.h"
#include "support/ScratchFolder.h"
#include "support/PdfPages.h"

namespace {

class BookPdfTest : public BookViewTestBase {
  protected:
    void SetUp() override {
        BookViewTestBase::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(book);
        view.initViewForFlowBook(book.get(), false, false, false, EnglishOnly());
        view.setVisibleSize(600, 800);
        view.forceLayoutAndFormatAll();
    }
    // The page count of the book printed on sheet, as a print view of its own gives it.
    int PrintedPages(const PrintSheet& sheet) {
        CgBookView print(ViewRect{0, 0, sheet.width, sheet.height}, 1);
        print.initViewForFlowBook(book.get(), false, false, false, EnglishOnly());
        return print.knowsPageRange(sheet);
    }

    std::unique_ptr<FlowBook> book{ReadFlowBookFromString(String8(PrintedBookSource("pdf", 90).c_str()))};
    CgBookView view{ViewRect{0, 0, 600, 800}};
    ScratchFolder scratch;
};

TEST_F(BookPdfTest, ThePrintFormatIsSetUpOncePerPrintOperation) {
    PrintSheet letter;
    PrintSheet a4;
    a4.width = 595;
    a4.height = 842;
    CgBookView print(ViewRect{0, 0, 540, 720}, 1);
    print.initViewForFlowBook(book.get(), false, false, false, EnglishOnly());
    for (const PrintSheet* sheet : {&letter, &a4}) {
        print.initPrinting();
        const int pages = print.knowsPageRange(*sheet);
        const FolianFormat& format = print.goPageLayout()->GetFormat();
        EXPECT_TRUE(format.forPrint);
        EXPECT_EQ(format.width, int(sheet->width - 72));
        EXPECT_EQ(format.height, int(sheet->height - 72));
        EXPECT_EQ(format.fontSize, 11);
        EXPECT_FALSE(format.showHeader || format.showFooter);
        EXPECT_GT(pages, 1);
        EXPECT_EQ(pages, print.numberOfPages());
        // Asked again within one operation: the format stays as it was set up.
        EXPECT_FALSE(print.setUpPrintInfo(letter));
        EXPECT_EQ(print.goPageLayout()->GetFormat().width, int(sheet->width - 72));
    }
    // The view on screen was never touched.
    EXPECT_FALSE(view.goPageLayout()->GetFormat().forPrint);
}

TEST_F(BookPdfTest, EveryPageAtTheSheetSizeWithItsNumberAndNoFrame) {
    if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils is missing";
    const PrintSheet sheet;
    const int pages = PrintedPages(sheet);
    ASSERT_GE(pages, 3);
    const std::string path = scratch.Path("book.pdf");
    std::string error;
    ASSERT_TRUE(view.exportAsPDF(path, sheet, error)) << error;
    EXPECT_FALSE(view.goPageLayout()->GetFormat().forPrint) << "the screen's pages keep their format";

    EXPECT_EQ(PdfInfoValue(path, "Pages"), std::to_string(pages));
    EXPECT_EQ(PdfInfoValue(path, "Page size").substr(0, 16), "612 x 792 pts (l");

    const auto pictures = RenderPdfPages(path, scratch.Path(""), error);
    ASSERT_EQ(int(pictures.size()), pages) << error;
    for (int n = 1; n <= pages; ++n) {
        SCOPED_TRACE("page " + std::to_string(n));
        ImageSurface* picture = pictures[n - 1].get();
        ASSERT_EQ(picture->width(), 612);
        ASSERT_EQ(picture->height(), 792);
        ExpectPrintedPage(*picture);
        // No frame: no column of ink down the sheet where a rectangle 50 points in would run.
        for (int x : {49, 50, 51, 561, 562, 563}) {
            int column = 0;
            for (int y = 60; y < 732; ++y) column += IsInk(picture->Pixel(x, y));
            EXPECT_LT(column, 600) << "x " << x;
        }
    }
}

TEST_F(BookPdfTest, FailedWritesSayWhyAndKeepTheOldFile) {
    const PrintSheet sheet;
    std::string error;
    // No folder there: nothing is written.
    EXPECT_FALSE(view.exportAsPDF(scratch.Path("missing/book.pdf"), sheet, error));
    EXPECT_NE(error.find("missing/book.pdf"), std::string::npos) << error;
    // A folder at the path stays a folder.
    ASSERT_EQ(mkdir(scratch.Path("folder.pdf").c_str(), 0700), 0);
    error.clear();
    EXPECT_FALSE(view.exportAsPDF(scratch.Path("folder.pdf"), sheet, error));
    EXPECT_FALSE(error.empty());
    struct stat info {};
    ASSERT_EQ(stat(scratch.Path("folder.pdf").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // A sheet no PDF can have: the old file is kept.
    const std::string old = scratch.Path("old.pdf");
    ASSERT_TRUE(WriteWholeFile(old, "the old file"));
    PrintSheet broken;
    broken.width = 0;
    error.clear();
    EXPECT_FALSE(view.exportAsPDF(old, broken, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadWholeFile(old), "the old file");
    // Written over an existing file, the new one replaces it whole; no temporary is left.
    error.clear();
    ASSERT_TRUE(view.exportAsPDF(old, sheet, error)) << error;
    EXPECT_EQ(ReadWholeFile(old).substr(0, 5), "%PDF-");
    EXPECT_EQ(scratch.Entries(), (std::vector<std::string>{"folder.pdf", "old.pdf"}));
    // Without a book there is nothing to write.
    CgBookView empty(ViewRect{0, 0, 600, 800});
    error.clear();
    EXPECT_FALSE(empty.exportAsPDF(scratch.Path("none.pdf"), sheet, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
