#include "reader/BookPrinting.h"

#include <functional>
#include <memory>

#include "foundation/VisibleText.h"
#include "platform/GtkPrintJob.h"
#include "platform/GtkViewHost.h"
#include "reader/CgBookView.h"
#include "reader/FolianWindowTitle.h"
#include "reader/TgGoPageLayout.h"

namespace {

// Builds the print view of book, hands its job to print and takes the view down after.
bool PrintWithView(FlowBook& book, int numColumns, LanguageSet languages, const FolianPosition* shown,
                   TgBookViewDelegate& delegate, const std::function<bool(PrintJob)>& print) {
    // The view holds its delegate weakly; the caller keeps the delegate alive for the call.
    const std::shared_ptr<TgBookViewDelegate> held(&delegate, [](TgBookViewDelegate*) {});
    CgBookView view(ViewRect{0, 0, 540, 720});
    view.setNumColumns(numColumns);
    view.bookViewDelegate = held;
    view.showFlowBook(&book, languages);
    view.initPrinting();
    PrintJob job;
    job.begin = [&view](const PrintSheet& sheet) { return view.knowsPageRange(sheet); };
    job.draw = [&view](Canvas& canvas, int page) { view.drawPrintPage(canvas, page); };
    if (shown != nullptr) {
        job.currentPage = [&view, at = *shown] {
            const TgGoPageLayout* layout = view.goPageLayout();
            return layout != nullptr ? layout->PageNumberOfPosition(at) : 0;
        };
    }
    const bool printed = print(std::move(job));
    view.cleanupBeforeDelete();
    return printed;
}

}  // namespace

bool PrintBookWithDialog(GtkViewHost& host, FlowBook& book, int numColumns, LanguageSet languages,
                         const FolianPosition& shown, TgBookViewDelegate& delegate, std::string& error) {
    // Shown in the print dialog and the printer's queue: the title's controls made visible.
    const std::string jobName =
        QuotedText(FolianWindowTitle(&book, languages, String8("Book")).Text());
    return PrintWithView(book, numColumns, languages, &shown, delegate, [&](PrintJob job) {
        return RunPrintDialog(host.gtkWindow(), jobName, std::move(job), error);
    });
}

bool PrintBookToPdf(const std::string& pdfPath, FlowBook& book, int numColumns,
                    LanguageSet languages, TgBookViewDelegate& delegate, std::string& error) {
    return PrintWithView(book, numColumns, languages, nullptr, delegate, [&](PrintJob job) {
        return ExportPrintJobToPdf(pdfPath, std::move(job), error);
    });
}
