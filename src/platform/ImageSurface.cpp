#include "platform/ImageSurface.h"

#include <cairo.h>

#include "platform/CairoCanvas.h"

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
    std::unique_ptr<ImageSurface> image(new ImageSurface);
    image->m_width = width;
    image->m_height = height;
    image->m_surface = surface;
    cairo_t* cr = cairo_create(surface);
    image->m_cr = cr;
    image->m_canvas = std::make_unique<CairoCanvas>(cr);
    return image;
}

ImageSurface::~ImageSurface() {
    m_canvas.reset();
    if (m_cr != nullptr) cairo_destroy(static_cast<cairo_t*>(m_cr));
    if (m_surface != nullptr) cairo_surface_destroy(m_surface);
}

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
    error = std::string(cairo_status_to_string(status)) + ": " + path;
    return false;
}
