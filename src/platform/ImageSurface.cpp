#include "platform/ImageSurface.h"

#include <cstring>

#include <cairo.h>

#include "foundation/InputLimits.h"
#include "foundation/VisibleText.h"
#include "platform/CairoCanvas.h"
#include "platform/ImageDecoder.h"
#include "platform/PosixFiles.h"

std::unique_ptr<ImageSurface> ImageSurface::Create(int width, int height, std::string& error) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
        int64_t{width} * height > kMaxPixels) {
        error = "image size " + std::to_string(width) + " x " + std::to_string(height) +
                " out of range";
        return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return Wrap(surface);
}

std::unique_ptr<ImageSurface> ImageSurface::Wrap(cairo_surface_t* surface) {
    std::unique_ptr<ImageSurface> image(new ImageSurface);
    image->m_width = cairo_image_surface_get_width(surface);
    image->m_height = cairo_image_surface_get_height(surface);
    image->m_surface = surface;
    cairo_t* cr = cairo_create(surface);
    image->m_cr = cr;
    image->m_canvas = std::make_unique<CairoCanvas>(cr);
    return image;
}

std::unique_ptr<ImageSurface> ImageSurface::LoadPng(const std::string& path, std::string& error) {
    // The header's size is checked before cairo allocates the pixels.
    std::string bytes;
    if (!ReadFileUpTo(path, static_cast<size_t>(inputlimits::kMaxImageBytes), bytes)) {
        error = "missing, unreadable or too large: " + path;
        return nullptr;
    }
    const ImageHeader header = ReadImageHeader(bytes);
    if (header.format != ImageFormat::kPng || header.width < 1 || header.height < 1 ||
        header.width > kMaxSide || header.height > kMaxSide ||
        int64_t{header.width} * header.height > kMaxPixels) {
        error = "not a PNG of a usable size: " + path;
        return nullptr;
    }
    // Decoded from the bytes read: the path is not opened a second time (what stands there
    // now may no longer be a file).
    struct Reader {
        const std::string& bytes;
        size_t at;
    } reader{bytes, 0};
    cairo_surface_t* png = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
            auto* from = static_cast<Reader*>(closure);
            if (from->bytes.size() - from->at < length) return CAIRO_STATUS_READ_ERROR;
            std::memcpy(data, from->bytes.data() + from->at, length);
            from->at += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        error = std::string(cairo_status_to_string(cairo_surface_status(png))) + ": " + path;
        cairo_surface_destroy(png);
        return nullptr;
    }
    // Always 32-bit pixels, whatever the file held.
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(png), cairo_image_surface_get_height(png));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(png);
    return Wrap(surface);
}

ImageSurface::~ImageSurface() {
    m_canvas.reset();
    if (m_cr != nullptr) cairo_destroy(static_cast<cairo_t*>(m_cr));
    if (m_surface != nullptr) cairo_surface_destroy(m_surface);
}

void ImageSurface::Flush() { cairo_surface_flush(m_surface); }

uint32_t ImageSurface::Pixel(int x, int y) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    return reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride)[x];
}

bool ImageSurface::WritePng(const std::string& path, std::string& error) {
    cairo_surface_flush(m_surface);
    const cairo_status_t status = cairo_surface_write_to_png(m_surface, path.c_str());
    if (status == CAIRO_STATUS_SUCCESS) return true;
    error = std::string(cairo_status_to_string(status)) + ": " + QuotedText(path);
    return false;
}
