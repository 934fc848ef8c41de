// GtkPrintJob: a document of pages printed through GTK's print operation, interactively with
// the print dialog or straight into a PDF file. The job is told the sheet once the paper is
// known and answers its page count; then it draws each page on a canvas over the whole sheet
// (origin at the paper's top left, in points). The margins are 36 points on every side; a
// scale chosen in the dialog shrinks or grows the sheet the job draws on, so what it draws
// still fills the paper. Main thread only.
#pragma once

#include <functional>
#include <string>

class Canvas;
typedef struct _GtkWidget GtkWidget;

// The sheet's margins and size in points, as a print operation or the PDF export gives them.
struct PrintSheet {
    double width = 612;   // paper width
    double height = 792;  // paper height
    double top = 36, bottom = 36, left = 36, right = 36;
    double scale = 1;     // the print operation's scaling factor (> 0)
};

struct PrintJob {
    // The number of pages for the sheet; below 1 nothing is printed.
    std::function<int(const PrintSheet&)> begin;
    // Draws page 1..pages.
    std::function<void(Canvas&, int page)> draw;
    // The page (1..pages, once paginated) that holds what the reader sees: the print dialog
    // offers to print only it. Unset or 0: the dialog offers no current page.
    std::function<int()> currentPage;
};

// Shows the print dialog over parentWindow (null: none) and prints the job as the user asks,
// on the paper last chosen with RunPageSetupDialog. A first print to a file is offered in the
// user's documents folder under the job's name. True once printed; false when the user
// cancelled (error empty) or printing failed (error says why). GTK must be initialised.
bool RunPrintDialog(GtkWidget* parentWindow, const std::string& jobName, PrintJob job,
                    std::string& error);
// Prints the job into the PDF file pdfPath on GTK's default paper without a dialog. The file
// is replaced only when written whole; false with error, the old file kept, otherwise.
bool ExportPrintJobToPdf(const std::string& pdfPath, PrintJob job, std::string& error);
// Shows the page setup dialog over parentWindow (null: none); the paper and orientation chosen
// are kept for the prints after (cancelled, the paper stays as it was).
void RunPageSetupDialog(GtkWidget* parentWindow);
// Both dialogs run a loop of their own until answered. This answers each shown as Cancel does:
// RunPrintDialog and RunPageSetupDialog return, the first with false and no error. For a
// program that ends now (a signal's quit): once its loop (MainLoop::Current) has stopped, they
// show no dialog either and return as cancelled.
void CancelPrintDialogs();
