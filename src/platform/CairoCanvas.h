// CairoCanvas: the canvas on a cairo context, with text set by pango on the book measurer's
// fonts (PangoFonts: DejaVu, unhinted, grey antialiasing) and images loaded by name from the
// image folder. The same drawing goes to a GTK window, an image surface (PNG) or any other cairo
// target, and a window and an image show the same pixels.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Canvas.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

// The versions pictures depend on: cairo, pango and the DejaVu fonts, as one line. Tests
// compare a picture with a stored one only when this line is the one stored with it.
std::string DrawingLibraryVersions();

class CairoCanvas : public Canvas {
  public:
    // Draws on cr, which the caller keeps alive for the canvas's life.
    explicit CairoCanvas(cairo_t* cr);
    ~CairoCanvas() override;
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    void Save() override;
    void Restore() override;
    void Translate(double dx, double dy) override;
    void Scale(double sx, double sy) override;
    void MoveTo(double x, double y) override;
    void LineTo(double x, double y) override;
    void CurveTo(double x1, double y1, double x2, double y2, double x, double y) override;
    void Arc(double cx, double cy, double radius, double start, double end) override;
    void AddRect(const ViewRect& rect) override;
    void ClosePath() override;
    void SetColor(const CanvasColor& color) override;
    void SetRadialGradient(ViewPoint start, double startRadius, ViewPoint end, double endRadius,
                           const std::vector<GradientStop>& stops) override;
    void SetLineWidth(double width) override;
    void SetLineCap(LineCap cap) override;
    void SetLineJoin(LineJoin join) override;
    void Fill() override;
    void Stroke() override;
    void Clip() override;
    bool DrawImage(const std::string& name, const ViewRect& rect) override;
    bool DrawImageFaded(const std::string& name, const ViewRect& rect, double opacity) override;
    // Pixels are drawn from a copy scaled to the pixels rect covers (ScaledImages), but on a
    // document (PDF, print), which gets the whole picture.
    bool DrawDecodedImage(const std::shared_ptr<const DecodedImage>& image, const ViewRect& rect,
                          std::function<void()> redraw) override;
    void DrawText(const std::string& text, const ViewRect& rect, const FontSpec& font,
                  const CanvasColor& color, TextAlignment alignment) override;
    ViewSize MeasureText(const std::string& text, const FontSpec& font) override;
    FontMetrics MetricsOf(const FontSpec& font) override;
    bool DrawPicture(const CanvasPicture& picture, ViewPoint origin) override;

    // Pixels per device unit of the context's target when the target is scaled after drawing
    // (a GTK window's content, recorded and shown at the window's scale); at first the
    // target's own device scale.
    void setPixelScale(double scale) { m_pixelScale = scale; }
    // Whether a picture not yet scaled to the size drawn is scaled on a worker, the drawing
    // going on without it (a window's drawing, which must answer); at first false: scaled at
    // once.
    void setScalesLater(bool later) { m_scalesLater = later; }

    cairo_t* context() const { return m_cr; }

  private:
    // The image a name stands for at the size rect covers on the target; null when none.
    cairo_surface_t* ImageFor(const std::string& name, const ViewRect& rect);

    cairo_t* m_cr;            // not owned
    double m_pixelScale = 1;  // see setPixelScale
    bool m_scalesLater = false;  // see setScalesLater
};

// A picture made of what draw draws on a canvas of size (view units) at scale pixels a unit,
// for a CairoCanvas of that pixel scale to paint. Opaque: painted as a copy, without blending,
// for a drawing that covers its whole size (what it leaves uncovered shows black). Null when
// the size is out of ImageSurface's range or memory runs out. scalesLater: as
// CairoCanvas::setScalesLater (a picture a window keeps is made on its thread).
std::unique_ptr<CanvasPicture> MakeCairoPicture(ViewSize size, double scale,
                                                const std::function<void(Canvas&)>& draw,
                                                bool scalesLater = false);
