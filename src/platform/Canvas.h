// Canvas: what views draw with, whatever the target (a window, a PNG image, a test recording):
// paths, fill, stroke, clip, saved states, colours and radial gradients, images by name and
// text. The cairo implementation is
// CairoCanvas; tests use the recording twin in tests/support. Coordinates are in view units with
// y downwards; a view draws in its own bounds, the window moves the origin for it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ViewGeometry.h"

struct DecodedImage;

struct CanvasColor {
    double red = 0;    // 0 to 1
    double green = 0;  // 0 to 1
    double blue = 0;   // 0 to 1
    double alpha = 1;  // 0 to 1
    bool operator==(const CanvasColor&) const = default;
};

// The end of a stroked open line: cut at the end point, round, or square past it.
enum class LineCap { kButt, kRound, kSquare };
// Where two segments of a stroke meet: pointed, round or cut off.
enum class LineJoin { kMiter, kRound, kBevel };

// A colour of a gradient at offset 0 (its start) to 1 (its end).
struct GradientStop {
    double offset = 0;
    CanvasColor color;
};

// A font by family, size in view units and weight.
struct FontSpec {
    std::string family;  // a fontconfig family name
    double size = 12;    // > 0
    bool bold = false;
    double letterSpacing = 0;  // added between letters, in view units (negative: tighter)
    bool operator==(const FontSpec&) const = default;
};

// Vertical measures of a font, in view units.
struct FontMetrics {
    double ascent = 0;     // baseline to the top of the line
    double descent = 0;    // baseline to the bottom of the line, positive
    double capHeight = 0;  // height of the capital letters above the baseline
};

enum class TextAlignment { kLeft, kCenter, kRight };

// Pixels a view's drawing was made into ahead of time (View::setKeepsPicture), to be painted by a
// canvas of the same kind instead of drawing the view again.
class CanvasPicture {
  public:
    virtual ~CanvasPicture() = default;
    // The size in view units the picture covers.
    virtual ViewSize size() const = 0;
};

class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual void Save() = 0;
    virtual void Restore() = 0;
    virtual void Translate(double dx, double dy) = 0;
    // Scales the units of what follows (until the matching Restore); line widths scale too.
    virtual void Scale(double sx, double sy) = 0;

    // Path building; the path is used up by Fill, Stroke or Clip.
    virtual void MoveTo(double x, double y) = 0;
    virtual void LineTo(double x, double y) = 0;
    virtual void CurveTo(double x1, double y1, double x2, double y2, double x, double y) = 0;
    // An arc around (cx, cy) from angle start to end (radians, clockwise on screen).
    virtual void Arc(double cx, double cy, double radius, double start, double end) = 0;
    virtual void AddRect(const ViewRect& rect) = 0;
    virtual void ClosePath() = 0;

    virtual void SetColor(const CanvasColor& color) = 0;
    // Paints what follows with colours blended from the circle (start, startRadius) to the
    // circle (end, endRadius) through stops in the order of their offsets, until the next
    // SetColor or the matching Restore.
    virtual void SetRadialGradient(ViewPoint start, double startRadius, ViewPoint end,
                                   double endRadius, const std::vector<GradientStop>& stops) = 0;
    virtual void SetLineWidth(double width) = 0;
    // How strokes end and turn (at first butt ends and mitred corners).
    virtual void SetLineCap(LineCap cap) = 0;
    virtual void SetLineJoin(LineJoin join) = 0;
    virtual void Fill() = 0;
    virtual void Stroke() = 0;
    // Narrows the clip to the path (until the matching Restore).
    virtual void Clip() = 0;

    // Draws the named image scaled into rect, upright. False, nothing drawn, when the image is
    // missing or unreadable (reported once per name).
    virtual bool DrawImage(const std::string& name, const ViewRect& rect) = 0;
    // The same at an opacity of 0 to 1; canvases without transparency draw it opaque.
    virtual bool DrawImageFaded(const std::string& name, const ViewRect& rect, double opacity) {
        return DrawImage(name, rect);
    }
    // Draws decoded pixels scaled into rect, upright. False, nothing drawn, for an empty or
    // damaged image or a canvas that cannot show pixels (the default). A canvas whose drawing
    // must not wait for the scaling (a window's) may draw the picture at another size or not at
    // all, and then calls redraw on the main thread once a draw of rect would show it.
    virtual bool DrawDecodedImage(const std::shared_ptr<const DecodedImage>& image,
                                  const ViewRect& rect, std::function<void()> redraw) {
        return false;
    }
    // Draws UTF-8 text on one line with the top of its line at rect's top, aligned within rect's
    // width. Bytes that are not UTF-8 show as replacement characters.
    virtual void DrawText(const std::string& text, const ViewRect& rect, const FontSpec& font,
                          const CanvasColor& color, TextAlignment alignment) = 0;
    // Width and line height of text drawn with font.
    virtual ViewSize MeasureText(const std::string& text, const FontSpec& font) = 0;
    virtual FontMetrics MetricsOf(const FontSpec& font) = 0;

    // Paints picture with its top-left corner at origin when it shows exactly what drawing there
    // would (same pixel scale, the origin on a whole pixel); false, nothing painted, otherwise
    // and on canvases that cannot paint pictures (the default): the caller draws instead.
    virtual bool DrawPicture(const CanvasPicture& picture, ViewPoint origin) { return false; }
};
