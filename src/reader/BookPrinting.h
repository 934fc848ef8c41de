// Printing a book: a book view of its own, 540 x 720 with the window's columns and languages
// and the book options of the moment (inline diagrams, format errors, comments), paginated for
// the sheet the print operation gives and drawn page by page with its page numbers. The view on
// screen keeps its format. The print view is taken down when the operation ends, whatever its
// outcome.
#pragma once

#include <string>

#include "book/FolianPosition.h"
#include "foundation/Language.h"

class FlowBook;
class GtkViewHost;
class TgBookViewDelegate;

// Shows the print dialog over host's window and prints book as the user asks; the dialog's
// current page is the printed page holding shown (the place the window shows). True once
// printed; false when cancelled (error empty) or printing failed (error says why).
// delegate (the document: the package's images) must outlive the call.
bool PrintBookWithDialog(GtkViewHost& host, FlowBook& book, int numColumns, LanguageSet languages,
                         const FolianPosition& shown, TgBookViewDelegate& delegate, std::string& error);
// The same without a dialog: the print operation writes the PDF file pdfPath on GTK's default
// paper (replaced only when written whole).
bool PrintBookToPdf(const std::string& pdfPath, FlowBook& book, int numColumns,
                    LanguageSet languages, TgBookViewDelegate& delegate, std::string& error);
