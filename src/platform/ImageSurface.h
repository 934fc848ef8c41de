// ImageSurface: an offscreen picture views draw into (through its canvas) and that is written
// as PNG: window contents for tests, exports. Sizes are checked before anything is allocated:
// each side 1 to kMaxSide pixels and at most kMaxPixels in all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Canvas.h"

typedef struct _cairo_surface cairo_surface_t;

class ImageSurface {
  public:
    static constexpr int kMaxSide = 16384;
    static constexpr int64_t kMaxPixels = int64_t{64} << 20;  // 256 MiB of 32-bit pixels

    // A transparent surface; null with error set for a size out of range or no memory.
    static std::unique_ptr<ImageSurface> Create(int width, int height, std::string& error);
    // The picture of a PNG file (as 32-bit pixels); null with error when it cannot be read or
    // its size is out of range.
    static std::unique_ptr<ImageSurface> LoadPng(const std::string& path, std::string& error);
    ~ImageSurface();
    ImageSurface(const ImageSurface&) = delete;
    ImageSurface& operator=(const ImageSurface&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Draws on the surface; valid while the surface lives.
    Canvas& canvas() { return *m_canvas; }
    // 0xAARRGGBB of a pixel, premultiplied; 0 outside.
    uint32_t Pixel(int x, int y);
    // Finishes what was drawn, for the pixels to be read or painted elsewhere.
    void Flush();
    // Writes the PNG file; false with error (naming the path, its controls made visible) when
    // it cannot.
    [[nodiscard]] bool WritePng(const std::string& path, std::string& error);
    cairo_surface_t* surface() const { return m_surface; }

  private:
    ImageSurface() = default;
    // Takes surface (owned from here) and gives it a canvas.
    static std::unique_ptr<ImageSurface> Wrap(cairo_surface_t* surface);

    int m_width = 0;
    int m_height = 0;
    cairo_surface_t* m_surface = nullptr;  // owned
    void* m_cr = nullptr;                  // owned cairo_t, kept opaque here
    std::unique_ptr<Canvas> m_canvas;      // draws through m_cr
};
