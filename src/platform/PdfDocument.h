// PdfDocument: a PDF file of equal pages drawn through a canvas (the same drawing path as the
// screen), written atomically: the pages go to a temporary file beside the target, which takes
// its place only when the whole document was written. A failed write leaves the old file as it
// was and says why.
#pragma once

#include <memory>
#include <string>

#include "foundation/ReplacementFile.h"
#include "platform/Canvas.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

class PdfDocument {
  public:
    // A document of pages width x height points to be written as path; null with error when the
    // size is not a usable page or the file cannot be created there.
    static std::unique_ptr<PdfDocument> Create(const std::string& path, double width,
                                               double height, std::string& error);
    // Without Finish the temporary file is removed and path is left alone.
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Draws on the current page (in points, origin at its top left).
    Canvas& canvas() { return *m_canvas; }
    // Ends the current page; the canvas then draws on a new one.
    void nextPage();
    // Ends the current page and puts the file in place; false with error (path unchanged).
    [[nodiscard]] bool Finish(std::string& error);

  private:
    PdfDocument() = default;

    ReplacementFile m_file;               // the temporary file until Finish
    std::string m_path;                   // the file to write
    cairo_surface_t* m_surface = nullptr;  // owned; writes into m_file
    cairo_t* m_cr = nullptr;               // owned
    std::unique_ptr<Canvas> m_canvas;      // draws through m_cr
    bool m_writeFailed = false;            // a write to the temporary file failed
};
