#include "platform/PdfDocument.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/CairoCanvas.h"

namespace {

// A page side cairo and readers take: a finite size from 1 point to 200 inches.
bool UsableSide(double points) { return std::isfinite(points) && points >= 1 && points <= 14400; }

}  // namespace

std::unique_ptr<PdfDocument> PdfDocument::Create(const std::string& path, double width,
                                                 double height, std::string& error) {
    if (!UsableSide(width) || !UsableSide(height)) {
        error = "The page size is not usable for a PDF file.";
        return nullptr;
    }
    std::unique_ptr<PdfDocument> doc(new PdfDocument());
    doc->m_path = path;
    if (!doc->m_file.Open(String8(path.c_str()))) {
        error = "The PDF file " + path + " could not be created: " + std::strerror(errno);
        return nullptr;
    }
    const auto write = [](void* closure, const unsigned char* data, unsigned int length) {
        auto* self = static_cast<PdfDocument*>(closure);
        if (std::fwrite(data, 1, length, self->m_file.File()) == length) return CAIRO_STATUS_SUCCESS;
        self->m_writeFailed = true;
        return CAIRO_STATUS_WRITE_ERROR;
    };
    doc->m_surface = cairo_pdf_surface_create_for_stream(write, doc.get(), width, height);
    doc->m_cr = cairo_create(doc->m_surface);
    if (cairo_status(doc->m_cr) != CAIRO_STATUS_SUCCESS) {
        error = "The PDF file " + path + " could not be started.";
        return nullptr;
    }
    doc->m_canvas = std::make_unique<CairoCanvas>(doc->m_cr);
    return doc;
}

PdfDocument::~PdfDocument() {
    m_canvas.reset();
    if (m_cr) cairo_destroy(m_cr);
    if (m_surface) cairo_surface_destroy(m_surface);
    m_file.Discard();
}

void PdfDocument::nextPage() {
    cairo_show_page(m_cr);
}

bool PdfDocument::Finish(std::string& error) {
    cairo_show_page(m_cr);
    m_canvas.reset();
    cairo_destroy(m_cr);
    m_cr = nullptr;
    cairo_surface_finish(m_surface);
    const cairo_status_t status = cairo_surface_status(m_surface);
    cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    if (m_writeFailed || status != CAIRO_STATUS_SUCCESS) {
        error = "The PDF file " + m_path + " could not be written: " +
                (m_writeFailed ? std::string(std::strerror(errno)) : cairo_status_to_string(status));
        m_file.Discard();
        return false;
    }
    if (!m_file.Commit()) {
        error = "The PDF file " + m_path + " could not be saved: " + std::strerror(errno);
        return false;
    }
    return true;
}
