#include "platform/GtkPrintJob.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "foundation/ReplacementFile.h"
#include "platform/CairoCanvas.h"
#include "platform/MainLoop.h"
#include "platform/XdgFolders.h"

namespace {

// The job and what became of it while GTK runs the operation.
struct JobRun {
    PrintJob job;
    bool empty = false;  // the job had no page to print
};

// The sheet the job draws on: the paper in points with the sheet's usual margins, divided by
// the scale GTK draws at.
PrintSheet SheetOf(GtkPrintOperation* operation, GtkPrintContext* context) {
    double scale = 1;
    if (GtkPrintSettings* settings = gtk_print_operation_get_print_settings(operation)) {
        const double percent = gtk_print_settings_get_scale(settings);
        if (percent > 0) scale = percent / 100;
    }
    PrintSheet sheet;
    sheet.width = gtk_print_context_get_width(context) / scale;
    sheet.height = gtk_print_context_get_height(context) / scale;
    for (double* margin : {&sheet.top, &sheet.bottom, &sheet.left, &sheet.right}) *margin /= scale;
    sheet.scale = 1;
    return sheet;
}

void BeginPrint(GtkPrintOperation* operation, GtkPrintContext* context, gpointer data) {
    auto* run = static_cast<JobRun*>(data);
    const int pages = run->job.begin ? run->job.begin(SheetOf(operation, context)) : 0;
    if (pages < 1) {
        run->empty = true;
        gtk_print_operation_cancel(operation);
        return;
    }
    gtk_print_operation_set_n_pages(operation, pages);
    const int current = run->job.currentPage ? run->job.currentPage() : 0;
    if (current >= 1 && current <= pages) gtk_print_operation_set_current_page(operation, current - 1);
}

void DrawPage(GtkPrintOperation*, GtkPrintContext* context, int page, gpointer data) {
    auto* run = static_cast<JobRun*>(data);
    if (!run->job.draw) return;
    CairoCanvas canvas(gtk_print_context_get_cairo_context(context));
    run->job.draw(canvas, page + 1);
}

// The settings of the last printing, offered again by the next dialog.
GtkPrintSettings*& LastSettings() {
    static GtkPrintSettings* settings = nullptr;
    return settings;
}

// The paper chosen in the page setup dialog; null until one was chosen.
GtkPageSetup*& LastPageSetup() {
    static GtkPageSetup* setup = nullptr;
    return setup;
}

// Settings for a first print: printing to a file writes jobName.pdf in the documents folder
// (not the folder the program was started in).
GtkPrintSettings* FirstSettings(const std::string& jobName) {
    GtkPrintSettings* settings = gtk_print_settings_new();
    const std::string folder = XdgFolders::FromEnvironment().documents;
    if (!folder.empty()) {
        std::string name = jobName.empty() ? std::string("Book") : jobName;
        for (char& c : name)
            if (c == '/') c = '-';
        gchar* uri = g_filename_to_uri((folder + "/" + name + ".pdf").c_str(), nullptr, nullptr);
        if (uri != nullptr) gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
        g_free(uri);
    }
    return settings;
}

// Runs the operation for the job; true when it printed, false with error (empty: cancelled).
bool Run(GtkPrintOperation* operation, GtkPrintOperationAction action, GtkWindow* parent,
         PrintJob job, std::string& error) {
    JobRun run{std::move(job)};
    gtk_print_operation_set_use_full_page(operation, TRUE);
    gtk_print_operation_set_unit(operation, GTK_UNIT_POINTS);
    g_signal_connect(operation, "begin-print", G_CALLBACK(BeginPrint), &run);
    g_signal_connect(operation, "draw-page", G_CALLBACK(DrawPage), &run);
    GError* failure = nullptr;
    const GtkPrintOperationResult result = gtk_print_operation_run(operation, action, parent, &failure);
    // The operation may outlive this call (a backend holding a reference): it must not call
    // back into the job that goes now.
    g_signal_handlers_disconnect_by_data(operation, &run);
    if (result == GTK_PRINT_OPERATION_RESULT_ERROR) {
        error = std::string("The document could not be printed: ") +
                (failure != nullptr ? failure->message : "unknown error");
        if (failure != nullptr) g_error_free(failure);
        return false;
    }
    if (failure != nullptr) g_error_free(failure);
    if (run.empty) {
        error = "The document has no pages to print.";
        return false;
    }
    return result == GTK_PRINT_OPERATION_RESULT_APPLY;
}

// The program ends now: its loop has stopped, so a dialog shown would wait for an answer that
// nothing takes (a signal's quit and a command handled in the same pass).
bool Ending() {
    const MainLoop* loop = MainLoop::Current();
    return loop != nullptr && loop->Stopped();
}

}  // namespace

bool RunPrintDialog(GtkWidget* parentWindow, const std::string& jobName, PrintJob job,
                    std::string& error) {
    error.clear();
    if (Ending()) return false;
    GtkPrintOperation* operation = gtk_print_operation_new();
    gtk_print_operation_set_job_name(operation, jobName.c_str());
    if (LastSettings() != nullptr) {
        gtk_print_operation_set_print_settings(operation, LastSettings());
    } else {
        GtkPrintSettings* first = FirstSettings(jobName);
        gtk_print_operation_set_print_settings(operation, first);
        g_object_unref(first);
    }
    if (LastPageSetup() != nullptr) gtk_print_operation_set_default_page_setup(operation, LastPageSetup());
    // The page is known once paginated; any valid page now lets the dialog offer it.
    if (job.currentPage) gtk_print_operation_set_current_page(operation, 0);
    GtkWindow* parent = parentWindow != nullptr ? GTK_WINDOW(parentWindow) : nullptr;
    const bool printed =
        Run(operation, GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG, parent, std::move(job), error);
    if (printed) {
        if (LastSettings() != nullptr) g_object_unref(LastSettings());
        LastSettings() = GTK_PRINT_SETTINGS(g_object_ref(gtk_print_operation_get_print_settings(operation)));
    }
    g_object_unref(operation);
    return printed;
}

bool ExportPrintJobToPdf(const std::string& pdfPath, PrintJob job, std::string& error) {
    error.clear();
    // GTK writes the temporary file beside the target, which takes its place once complete.
    ReplacementFile file;
    errno = 0;
    if (!file.Open(String8(pdfPath.c_str()))) {
        error = "The PDF file " + pdfPath + " could not be created" +
                (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string(" there."));
        return false;
    }
    GtkPrintOperation* operation = gtk_print_operation_new();
    gtk_print_operation_set_export_filename(operation, file.TempPath().Text());
    const bool written = Run(operation, GTK_PRINT_OPERATION_ACTION_EXPORT, nullptr, std::move(job), error);
    g_object_unref(operation);
    if (!written) {
        if (error.empty()) error = "The PDF file " + pdfPath + " was not written.";
        file.Discard();
        return false;
    }
    if (!file.Commit()) {
        error = "The PDF file " + pdfPath + " could not be saved: " + std::strerror(errno);
        return false;
    }
    return true;
}

void CancelPrintDialogs() {
    // GTK's own runs of the dialogs quit their loops at any answer; the toplevels are taken
    // first, as an answered dialog is destroyed.
    GListModel* toplevels = gtk_window_get_toplevels();
    std::vector<GtkDialog*> shown;
    for (guint i = 0; i < g_list_model_get_n_items(toplevels); ++i) {
        auto* window = static_cast<GtkWindow*>(g_list_model_get_item(toplevels, i));
        if (GTK_IS_PRINT_UNIX_DIALOG(window) || GTK_IS_PAGE_SETUP_UNIX_DIALOG(window)) {
            shown.push_back(GTK_DIALOG(window));  // the reference taken is kept until answered
        } else {
            g_object_unref(window);
        }
    }
    for (GtkDialog* dialog : shown) {
        gtk_dialog_response(dialog, GTK_RESPONSE_CANCEL);
        g_object_unref(dialog);
    }
}

void RunPageSetupDialog(GtkWidget* parentWindow) {
    if (Ending()) return;
    GtkPrintSettings* settings = LastSettings() != nullptr ? GTK_PRINT_SETTINGS(g_object_ref(LastSettings()))
                                                           : gtk_print_settings_new();
    GtkWindow* parent = parentWindow != nullptr ? GTK_WINDOW(parentWindow) : nullptr;
    GtkPageSetup* chosen = gtk_print_run_page_setup_dialog(parent, LastPageSetup(), settings);
    g_object_unref(settings);
    // Cancelled, GTK answers a copy of the paper it was given.
    if (chosen == nullptr) return;
    if (LastPageSetup() != nullptr) g_object_unref(LastPageSetup());
    LastPageSetup() = chosen;
}
