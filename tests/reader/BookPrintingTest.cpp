// Printing a book through GTK's print operation (written to a PDF file, as the print dialog's
// "print to file" does): every page at the paper's size with ink and its number at the foot,
// the window's columns kept, the format set up anew by each printing, and books with nothing
// to print or files that cannot be written reported without a file left behind; the dialogs
// ended as cancelled by a quit.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ReaderTestEnvironment.h"
#include "book/FlowBook.h"
#include "platform/ImageDecoder.h"
#include "platform/GtkPrintJob.h"
#include "platform/GtkViewHost.h"
#include "platform/MainLoop.h"
#include "reader/BookPrinting.h"
#include "reader/CgBookView.h"
#include "support/PdfPages.h"
#include "support/ScratchFolder.h"

namespace {

// A document whose package holds one picture, "red.jpg", all red; it notes the names asked.
class PrintDelegate : public TgBookViewDelegate {
  public:
    void setPageNumber(int, int) override {}
    BookImage imageNamed(const String8& name) override {
        asked.push_back(name.Text());
        if (std::string(name.Text()) != "red.jpg") return nullptr;
        auto image = std::make_shared<DecodedImage>();
        image->width = image->height = 40;
        for (int i = 0; i < 40 * 40; ++i) image->rgba.insert(image->rgba.end(), {255, 0, 0, 255});
        return image;
    }
    std::vector<std::string> asked;
};

bool IsRed(uint32_t pixel) {
    const int r = (pixel >> 16) & 255, g = (pixel >> 8) & 255, b = pixel & 255;
    return r > 200 && g < 60 && b < 60;
}

// The paper of a PDF in points, read from pdfinfo's "W x H pts".
PrintSheet SheetOfPdf(const std::string& path) {
    PrintSheet sheet;
    const std::string size = PdfInfoValue(path, "Page size");
    sheet.width = std::atof(size.c_str());
    const size_t by = size.find(" x ");
    sheet.height = by == std::string::npos ? 0 : std::atof(size.c_str() + by + 3);
    return sheet;
}

class BookPrintingTest : public BookViewTestBase {
  protected:
    // The pages a print view of columns gives on sheet.
    int PagesOn(const PrintSheet& sheet, int columns) {
        CgBookView print(ViewRect{0, 0, 540, 720}, 1);
        print.setNumColumns(columns);
        print.initViewForFlowBook(book.get(), false, false, false, EnglishOnly());
        print.initPrinting();
        return print.knowsPageRange(sheet);
    }

    std::unique_ptr<FlowBook> book{ReadFlowBookFromString(String8(PrintedBookSource("print", 70).c_str()))};
    PrintDelegate delegate;
    ScratchFolder scratch;
};

TEST_F(BookPrintingTest, EveryPageOfTheBookAtThePaperSize) {
    if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils is missing";
    ASSERT_TRUE(book);
    const std::string path = scratch.Path("book.pdf");
    std::string error;
    ASSERT_TRUE(PrintBookToPdf(path, *book, 1, EnglishOnly(), delegate, error)) << error;
    const PrintSheet sheet = SheetOfPdf(path);
    ASSERT_GT(sheet.width, 500);
    ASSERT_GT(sheet.height, 700);
    const int pages = PagesOn(sheet, 1);
    ASSERT_GE(pages, 3);
    EXPECT_EQ(PdfInfoValue(path, "Pages"), std::to_string(pages));
    const auto pictures = RenderPdfPages(path, scratch.Path(""), error);
    ASSERT_EQ(int(pictures.size()), pages) << error;
    for (int n = 0; n < pages; ++n) {
        SCOPED_TRACE("page " + std::to_string(n + 1));
        EXPECT_NEAR(pictures[n]->width(), sheet.width, 1);
        ExpectPrintedPage(*pictures[n]);
    }
}

TEST_F(BookPrintingTest, EachPrintingSetsTheFormatUpAgainWithTheWindowsColumns) {
    if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils is missing";
    ASSERT_TRUE(book);
    std::string error;
    // Two columns, then one: the second printing is paginated for its own columns.
    ASSERT_TRUE(PrintBookToPdf(scratch.Path("two.pdf"), *book, 2, EnglishOnly(), delegate, error)) << error;
    ASSERT_TRUE(PrintBookToPdf(scratch.Path("one.pdf"), *book, 1, EnglishOnly(), delegate, error)) << error;
    ASSERT_TRUE(PrintBookToPdf(scratch.Path("again.pdf"), *book, 1, EnglishOnly(), delegate, error)) << error;
    const PrintSheet sheet = SheetOfPdf(scratch.Path("one.pdf"));
    const int one = PagesOn(sheet, 1), two = PagesOn(sheet, 2);
    EXPECT_LT(two, one);
    EXPECT_EQ(PdfInfoValue(scratch.Path("two.pdf"), "Pages"), std::to_string(two));
    EXPECT_EQ(PdfInfoValue(scratch.Path("one.pdf"), "Pages"), std::to_string(one));
    EXPECT_EQ(PdfInfoValue(scratch.Path("again.pdf"), "Pages"), std::to_string(one));
}

TEST_F(BookPrintingTest, ThePackagesPicturesAreDrawn) {
    if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils is missing";
    const std::string source = "::book(#pics) format=1\ntitle=\"Pictures\"\n\n::chapter(#c)\n"
                               "::h1 Pictures\n\nBefore the picture.\n\n::img url=\"red.jpg\" ca=\"Red\"\n\n"
                               "After the picture.\n";
    std::unique_ptr<FlowBook> pictures(ReadFlowBookFromString(String8(source.c_str())));
    ASSERT_TRUE(pictures);
    // Printed, and exported as PDF from the book's view on screen.
    const std::shared_ptr<PrintDelegate> document(&delegate, [](PrintDelegate*) {});
    CgBookView screen(ViewRect{0, 0, 600, 800}, 1);
    screen.bookViewDelegate = document;
    screen.initViewForFlowBook(pictures.get(), false, false, false, EnglishOnly());
    for (bool printed : {true, false}) {
        SCOPED_TRACE(printed ? "printed" : "exported");
        delegate.asked.clear();
        const std::string path = scratch.Path(printed ? "printed.pdf" : "exported.pdf");
        std::string error;
        if (printed) {
            ASSERT_TRUE(PrintBookToPdf(path, *pictures, 1, EnglishOnly(), delegate, error)) << error;
        } else {
            ASSERT_TRUE(screen.exportAsPDF(path, PrintSheet(), error)) << error;
        }
        EXPECT_NE(std::find(delegate.asked.begin(), delegate.asked.end(), "red.jpg"), delegate.asked.end());
        const auto pages = RenderPdfPages(path, scratch.Path(""), error);
        ASSERT_EQ(pages.size(), 1u) << error;
        int red = 0;
        for (int y = 0; y < pages[0]->height(); y += 2)
            for (int x = 0; x < pages[0]->width(); x += 2) red += IsRed(pages[0]->Pixel(x, y));
        EXPECT_GT(red, 100) << "the picture is not on the page";
    }
    screen.cleanupBeforeDelete();
}

TEST_F(BookPrintingTest, FailuresSayWhyAndLeaveNoFile) {
    ASSERT_TRUE(book);
    std::string error;
    // A folder that is not there.
    EXPECT_FALSE(PrintBookToPdf(scratch.Path("missing/book.pdf"), *book, 1, EnglishOnly(), delegate, error));
    EXPECT_NE(error.find("missing/book.pdf"), std::string::npos) << error;
    // A folder at the path stays a folder.
    ASSERT_EQ(mkdir(scratch.Path("folder.pdf").c_str(), 0700), 0);
    error.clear();
    EXPECT_FALSE(PrintBookToPdf(scratch.Path("folder.pdf"), *book, 1, EnglishOnly(), delegate, error));
    EXPECT_FALSE(error.empty());
    // An old file is kept when the job has nothing to print.
    const std::string old = scratch.Path("old.pdf");
    ASSERT_TRUE(WriteWholeFile(old, "the old file"));
    PrintJob empty;
    empty.begin = [](const PrintSheet&) { return 0; };
    error.clear();
    EXPECT_FALSE(ExportPrintJobToPdf(old, empty, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadWholeFile(old), "the old file");
    EXPECT_EQ(scratch.Entries(), (std::vector<std::string>{"folder.pdf", "old.pdf"}));
}

// The print dialog as a user answers it: the first dialog shown gets response (from a
// low-priority idle of the dialog's own loop, once it is shown), or with byQuit is answered as a
// signal's quit answers it. Dialogs shown after are answered too, so that none waits.
struct DialogAnswer {
    int response = GTK_RESPONSE_CANCEL;
    bool byQuit = false;                // CancelPrintDialogs answers
    GtkWindow* dialog = nullptr;        // the first dialog answered
    GtkWindow* transientFor = nullptr;  // its parent
    int answered = 0;                   // dialogs answered
    guint source = 0;

    void Arm() {
        source = g_idle_add_full(G_PRIORITY_LOW, +[](gpointer data) -> gboolean {
            auto* self = static_cast<DialogAnswer*>(data);
            GListModel* toplevels = gtk_window_get_toplevels();
            for (guint i = 0; i < g_list_model_get_n_items(toplevels); ++i) {
                auto* window = static_cast<GtkWindow*>(g_list_model_get_item(toplevels, i));
                g_object_unref(window);
                if (!GTK_IS_DIALOG(window) || !gtk_widget_get_mapped(GTK_WIDGET(window))) continue;
                if (self->answered++ == 0) {
                    self->dialog = window;
                    self->transientFor = gtk_window_get_transient_for(window);
                }
                // A dialog a quit left up is answered as the user would, so that the test ends.
                if (self->byQuit && self->answered == 1) {
                    CancelPrintDialogs();
                } else {
                    gtk_dialog_response(GTK_DIALOG(window), self->response);
                }
                break;
            }
            return G_SOURCE_CONTINUE;
        }, this, nullptr);
    }
    ~DialogAnswer() {
        if (source != 0) g_source_remove(source);
    }
};

TEST_F(BookPrintingTest, TheDialogOverTheWindowCancelledPrintsNothing) {
    if (!InitGtk()) GTEST_SKIP() << "no display for GTK (tests/gtk/font-print-test.sh runs this under Xvfb)";
    ASSERT_TRUE(book);
    GtkViewHost host("Printed", 400, 300);
    host.Show();
    DialogAnswer answer;
    answer.Arm();
    std::string error = "stale";
    EXPECT_FALSE(PrintBookWithDialog(host, *book, 1, EnglishOnly(), FolianPosition{}, delegate, error));
    EXPECT_EQ(error, "") << "a cancel is no failure";
    ASSERT_NE(answer.dialog, nullptr) << "no dialog was shown";
    EXPECT_EQ(answer.transientFor, GTK_WINDOW(host.gtkWindow()));
    host.Close();
}

// A signal's quit while the print or the page setup dialog is up answers it as Cancel does, so
// that its own loop ends; once the program's loop has stopped, neither dialog shows.
TEST_F(BookPrintingTest, TheDialogsEndAsCancelledAtAQuit) {
    if (!InitGtk()) GTEST_SKIP() << "no display for GTK (tests/gtk/font-print-test.sh runs this under Xvfb)";
    ASSERT_TRUE(book);
    GtkViewHost host("Printed", 400, 300);
    host.Show();
    // Whether the book printed; a cancel is no failure.
    const auto printed = [&] {
        std::string error = "stale";
        const bool done = PrintBookWithDialog(host, *book, 1, EnglishOnly(), FolianPosition{}, delegate, error);
        EXPECT_EQ(error, "");
        return done;
    };
    {
        DialogAnswer answer;
        answer.byQuit = true;
        answer.Arm();
        EXPECT_FALSE(printed());
        EXPECT_EQ(answer.answered, 1) << "the print dialog was not ended at once";
    }
    {
        DialogAnswer answer;
        answer.byQuit = true;
        answer.Arm();
        RunPageSetupDialog(host.gtkWindow());
        EXPECT_EQ(answer.answered, 1) << "the page setup dialog was not ended at once";
    }
    {
        MainLoop loop(MakeBlockingWaiter());
        loop.Stop();
        DialogAnswer answer;  // cancels any that shows
        answer.Arm();
        EXPECT_FALSE(printed());
        RunPageSetupDialog(host.gtkWindow());
        EXPECT_EQ(answer.answered, 0) << "a dialog showed once the loop had stopped";
    }
    host.Close();
}

TEST(GtkPrintJobTest, TheJobIsToldTheSheetOnceAndDrawsEachPageInOrder) {
    ScratchFolder scratch;
    std::vector<std::string> calls;
    PrintSheet told;
    PrintJob job;
    job.begin = [&](const PrintSheet& sheet) {
        told = sheet;
        calls.push_back("begin");
        return 3;
    };
    job.draw = [&](Canvas& canvas, int page) {
        calls.push_back("draw " + std::to_string(page));
        canvas.SetColor(CanvasColor{0, 0, 0, 1});
        canvas.AddRect(ViewRect{36, 36, 100, 100});
        canvas.Fill();
    };
    std::string error;
    ASSERT_TRUE(ExportPrintJobToPdf(scratch.Path("job.pdf"), job, error)) << error;
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "draw 1", "draw 2", "draw 3"}));
    EXPECT_EQ(told.left, 36);
    EXPECT_EQ(told.right, 36);
    EXPECT_EQ(told.top, 36);
    EXPECT_EQ(told.bottom, 36);
    EXPECT_EQ(told.scale, 1);
    if (!HavePdfTools()) return;
    const PrintSheet sheet = SheetOfPdf(scratch.Path("job.pdf"));
    EXPECT_NEAR(told.width, sheet.width, 0.01);
    EXPECT_NEAR(told.height, sheet.height, 0.01);
    EXPECT_EQ(PdfInfoValue(scratch.Path("job.pdf"), "Pages"), "3");
    // The canvas covers the whole sheet: the square drawn at (36, 36) is there on the paper.
    const auto pictures = RenderPdfPages(scratch.Path("job.pdf"), scratch.Path(""), error);
    ASSERT_EQ(pictures.size(), 3u) << error;
    for (const auto& page : pictures) {
        EXPECT_TRUE(IsInk(page->Pixel(40, 40)));
        EXPECT_TRUE(IsInk(page->Pixel(130, 130)));
        EXPECT_FALSE(IsInk(page->Pixel(30, 30)));
        EXPECT_FALSE(IsInk(page->Pixel(140, 140)));
    }
}

}  // namespace
