#include "platform/CairoCanvas.h"

#include <cairo.h>
#include <glib.h>
#include <pango/pangocairo.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/DecodedPictures.h"
#include "platform/ImageDecoder.h"
#include "platform/ImageSurface.h"
#include "platform/PangoFonts.h"
#include "platform/ScaledImages.h"
#include "platform/ViewImages.h"

namespace {

struct LayoutRelease {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutRelease>;

// Text that pango accepts: invalid UTF-8 becomes replacement characters (pango would warn and
// draw nothing), and a NUL ends nothing early.
std::string ValidText(const std::string& text) {
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string out(valid);
    g_free(valid);
    return out;
}

// The same font options on every target, so windows and images agree pixel for pixel.
void FixFontOptions(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
}

Layout MakeLayout(cairo_t* cr, const std::string& text, const FontSpec& font) {
    // The book measurer's fonts, so views and pages set text alike; the machine's fonts only
    // when the DejaVu files are missing.
    Layout layout;
    if (PangoContext* context = pangofonts::ThreadContext()) {
        layout.reset(pango_layout_new(context));
    } else {
        layout.reset(pango_cairo_create_layout(cr));
        FixFontOptions(pango_layout_get_context(layout.get()));
        pango_layout_context_changed(layout.get());
    }
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.family.c_str());
    const double size = std::isfinite(font.size) && font.size > 0 ? std::min(font.size, 4096.0) : 1;
    pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
    pango_font_description_set_weight(description,
                                      font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout.get(), description);
    pango_font_description_free(description);
    if (font.letterSpacing != 0 && std::isfinite(font.letterSpacing)) {
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(attributes, pango_attr_letter_spacing_new(static_cast<int>(
                                               std::lround(font.letterSpacing * PANGO_SCALE))));
        pango_layout_set_attributes(layout.get(), attributes);
        pango_attr_list_unref(attributes);
    }
    const std::string valid = ValidText(text);
    pango_layout_set_text(layout.get(), valid.data(), static_cast<int>(valid.size()));
    pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
    return layout;
}

// The pixels of a picture, at a scale of pixels per view unit.
class CairoPicture : public CanvasPicture {
  public:
    CairoPicture(cairo_surface_t* surface, ViewSize size, double scale)
        : m_surface(surface), m_size(size), m_scale(scale) {}
    ~CairoPicture() override { cairo_surface_destroy(m_surface); }
    CairoPicture(const CairoPicture&) = delete;
    CairoPicture& operator=(const CairoPicture&) = delete;
    ViewSize size() const override { return m_size; }
    cairo_surface_t* surface() const { return m_surface; }
    double scale() const { return m_scale; }

  private:
    cairo_surface_t* m_surface;  // owned image surface
    ViewSize m_size;
    double m_scale;
};

// Mappings of pictures gone, kept for the next pictures of the same size: a fresh mapping
// faults in every page again as it is drawn, which costs more than the drawing of a page.
// A few are kept: the pages next to the one shown are pictured again after each turn.
class PictureMappings {
  public:
    static constexpr size_t kKept = 2;

    // Zeroed pixels of that size, as a fresh mapping gives them; nullptr when none can be had.
    static void* Take(size_t bytes) {
        void* pixels = nullptr;
        {
            std::lock_guard<std::mutex> lock(Mutex());
            auto& kept = Kept();
            const auto it = std::find_if(kept.begin(), kept.end(),
                                         [bytes](const Mapping& m) { return m.bytes == bytes; });
            if (it != kept.end()) {
                pixels = it->pixels;
                kept.erase(it);
            }
        }
        if (pixels != nullptr) {
            std::memset(pixels, 0, bytes);
            return pixels;
        }
        pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return pixels == MAP_FAILED ? nullptr : pixels;
    }

    // Keeps the pixels for a later picture, unmapping the oldest kept beyond a few.
    static void Give(void* pixels, size_t bytes) {
        Mapping dropped{nullptr, 0};
        {
            std::lock_guard<std::mutex> lock(Mutex());
            auto& kept = Kept();
            kept.push_back({pixels, bytes});
            if (kept.size() > kKept) {
                dropped = kept.front();
                kept.erase(kept.begin());
            }
        }
        if (dropped.pixels != nullptr) munmap(dropped.pixels, dropped.bytes);
    }

  private:
    struct Mapping {
        void* pixels;
        size_t bytes;
    };
    // Never destroyed: a picture may go after the program's statics have.
    static std::mutex& Mutex() {
        static auto* mutex = new std::mutex;
        return *mutex;
    }
    static std::vector<Mapping>& Kept() {
        static auto* kept = new std::vector<Mapping>;
        return *kept;
    }
};

// Pixels mapped for a picture, given back to the kept mappings with it.
struct MappedPixels {
    void* pixels;
    size_t bytes;
    ~MappedPixels() { PictureMappings::Give(pixels, bytes); }
};

bool IsWhole(double value) {
    return std::fabs(value - std::round(value)) < 1e-6;
}

}  // namespace

std::unique_ptr<CanvasPicture> MakeCairoPicture(ViewSize size, double scale,
                                                const std::function<void(Canvas&)>& draw,
                                                bool scalesLater) {
    if (!(scale > 0) || !std::isfinite(scale) || !(size.width > 0) || !(size.height > 0))
        return nullptr;
    const double w = std::ceil(size.width * scale), h = std::ceil(size.height * scale);
    if (!(w <= ImageSurface::kMaxSide && h <= ImageSurface::kMaxSide) ||
        w * h > double(ImageSurface::kMaxPixels))
        return nullptr;
    // The pixels are mapped from the system, not taken from the allocator, whose threshold for
    // mapping large blocks would otherwise rise with each picture freed and put the toolkit's
    // per-frame surfaces on its heap.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, static_cast<int>(w));
    const size_t bytes = size_t(stride) * size_t(h);
    void* pixels = stride > 0 ? PictureMappings::Take(bytes) : nullptr;
    if (pixels == nullptr) return nullptr;
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels), CAIRO_FORMAT_RGB24,
                                            static_cast<int>(w), static_cast<int>(h), stride);
    static cairo_user_data_key_t mappedKey;
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &mappedKey, new MappedPixels{pixels, bytes},
                                    [](void* data) { delete static_cast<MappedPixels*>(data); }) !=
            CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        PictureMappings::Give(pixels, bytes);
        return nullptr;
    }
    cairo_surface_set_device_scale(surface, scale, scale);
    cairo_t* cr = cairo_create(surface);
    {
        CairoCanvas canvas(cr);
        canvas.setScalesLater(scalesLater);
        draw(canvas);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return std::make_unique<CairoPicture>(surface, size, scale);
}

std::string DrawingLibraryVersions() {
    return std::string("cairo ") + cairo_version_string() + ", " + pangofonts::Versions();
}

CairoCanvas::CairoCanvas(cairo_t* cr) : m_cr(cr) {
    double y = 1;
    cairo_surface_get_device_scale(cairo_get_target(cr), &m_pixelScale, &y);
}

CairoCanvas::~CairoCanvas() = default;

void CairoCanvas::Save() {
    cairo_save(m_cr);
}

void CairoCanvas::Restore() {
    cairo_restore(m_cr);
}

void CairoCanvas::Translate(double dx, double dy) {
    cairo_translate(m_cr, dx, dy);
}

void CairoCanvas::Scale(double sx, double sy) {
    // A zero or non-finite scale would put cairo into an error state.
    if (sx != 0 && sy != 0 && std::isfinite(sx) && std::isfinite(sy)) cairo_scale(m_cr, sx, sy);
}

void CairoCanvas::MoveTo(double x, double y) {
    cairo_move_to(m_cr, x, y);
}

void CairoCanvas::LineTo(double x, double y) {
    cairo_line_to(m_cr, x, y);
}

void CairoCanvas::CurveTo(double x1, double y1, double x2, double y2, double x, double y) {
    cairo_curve_to(m_cr, x1, y1, x2, y2, x, y);
}

void CairoCanvas::Arc(double cx, double cy, double radius, double start, double end) {
    if (!(radius >= 0)) return;  // a negative or NaN radius would put cairo into an error state
    cairo_arc(m_cr, cx, cy, radius, start, end);
}

void CairoCanvas::AddRect(const ViewRect& rect) {
    cairo_rectangle(m_cr, rect.x, rect.y, rect.width, rect.height);
}

void CairoCanvas::ClosePath() {
    cairo_close_path(m_cr);
}

void CairoCanvas::SetColor(const CanvasColor& color) {
    cairo_set_source_rgba(m_cr, color.red, color.green, color.blue, color.alpha);
}

void CairoCanvas::SetLineWidth(double width) {
    if (width > 0 && std::isfinite(width)) cairo_set_line_width(m_cr, width);
}

void CairoCanvas::SetRadialGradient(ViewPoint start, double startRadius, ViewPoint end,
                                    double endRadius, const std::vector<GradientStop>& stops) {
    cairo_pattern_t* gradient = cairo_pattern_create_radial(start.x, start.y, startRadius, end.x,
                                                            end.y, endRadius);
    for (const GradientStop& stop : stops) {
        cairo_pattern_add_color_stop_rgba(gradient, stop.offset, stop.color.red, stop.color.green,
                                          stop.color.blue, stop.color.alpha);
    }
    // A gradient cairo refuses (a negative radius, a value that is not a number) paints nothing
    // rather than leaving the context in an error state.
    if (cairo_pattern_status(gradient) == CAIRO_STATUS_SUCCESS) {
        cairo_set_source(m_cr, gradient);
    } else {
        cairo_set_source_rgba(m_cr, 0, 0, 0, 0);
    }
    cairo_pattern_destroy(gradient);
}

void CairoCanvas::SetLineCap(LineCap cap) {
    cairo_set_line_cap(m_cr, cap == LineCap::kRound    ? CAIRO_LINE_CAP_ROUND
                             : cap == LineCap::kSquare ? CAIRO_LINE_CAP_SQUARE
                                                       : CAIRO_LINE_CAP_BUTT);
}

void CairoCanvas::SetLineJoin(LineJoin join) {
    cairo_set_line_join(m_cr, join == LineJoin::kRound   ? CAIRO_LINE_JOIN_ROUND
                              : join == LineJoin::kBevel ? CAIRO_LINE_JOIN_BEVEL
                                                         : CAIRO_LINE_JOIN_MITER);
}

void CairoCanvas::Fill() {
    cairo_fill(m_cr);
}

void CairoCanvas::Stroke() {
    cairo_stroke(m_cr);
}

void CairoCanvas::Clip() {
    cairo_clip(m_cr);
}

cairo_surface_t* CairoCanvas::ImageFor(const std::string& name, const ViewRect& rect) {
    // Pictures the program draws itself at the size they cover on the target stay sharp.
    if (ViewImageDrawer* drawer = CurrentViewImageDrawer()) {
        double w = rect.width, h = rect.height;
        cairo_user_to_device_distance(m_cr, &w, &h);
        const double side = std::ceil(std::max(std::fabs(w), std::fabs(h)));
        if (ImageSurface* drawn = drawer->ImageCovering(name, side)) return drawn->surface();
    }
    return ViewImageNamed(name);
}

bool CairoCanvas::DrawPicture(const CanvasPicture& picture, ViewPoint origin) {
    const auto* pixels = dynamic_cast<const CairoPicture*>(&picture);
    if (pixels == nullptr || pixels->scale() != m_pixelScale) return false;
    // Pixels only where pixels are made: a document (PDF, print) gets the views' own drawing.
    const cairo_surface_type_t target = cairo_surface_get_type(cairo_get_target(m_cr));
    if (target != CAIRO_SURFACE_TYPE_IMAGE && target != CAIRO_SURFACE_TYPE_RECORDING) return false;
    // Only a copy pixel for pixel shows what drawing would: no scaling or rotation, and the
    // picture's corner on a whole pixel of the final target.
    cairo_matrix_t matrix;
    cairo_get_matrix(m_cr, &matrix);
    if (matrix.xx != 1 || matrix.yy != 1 || matrix.xy != 0 || matrix.yx != 0) return false;
    double x = origin.x, y = origin.y;
    cairo_user_to_device(m_cr, &x, &y);
    if (!IsWhole(x * m_pixelScale) || !IsWhole(y * m_pixelScale)) return false;
    cairo_save(m_cr);
    cairo_set_source_surface(m_cr, pixels->surface(), origin.x, origin.y);
    cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_NEAREST);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
    return true;
}

bool CairoCanvas::DrawImage(const std::string& name, const ViewRect& rect) {
    return DrawImageFaded(name, rect, 1.0);
}

bool CairoCanvas::DrawImageFaded(const std::string& name, const ViewRect& rect, double opacity) {
    if (!rect.IsValid()) return ViewImageNamed(name) != nullptr;
    cairo_surface_t* image = ImageFor(name, rect);
    if (image == nullptr) return false;
    if (rect.IsEmpty()) return true;  // found, nothing to cover
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    cairo_save(m_cr);
    cairo_rectangle(m_cr, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(m_cr);
    cairo_translate(m_cr, rect.x, rect.y);
    cairo_scale(m_cr, rect.width / width, rect.height / height);
    cairo_set_source_surface(m_cr, image, 0, 0);
    if (opacity >= 1 || !std::isfinite(opacity)) {
        cairo_paint(m_cr);
    } else {
        cairo_paint_with_alpha(m_cr, std::max(0.0, opacity));
    }
    cairo_restore(m_cr);
    return true;
}

bool CairoCanvas::DrawDecodedImage(const std::shared_ptr<const DecodedImage>& image,
                                   const ViewRect& rect, std::function<void()> redraw) {
    if (image == nullptr || !IsDrawableImage(*image) || !rect.IsValid()) return false;
    if (rect.IsEmpty()) return true;
    // A copy at the pixels covered where pixels are made, upright; a document (PDF, print)
    // and a turned drawing get the whole picture.
    const cairo_surface_type_t target = cairo_surface_get_type(cairo_get_target(m_cr));
    cairo_matrix_t matrix;
    cairo_get_matrix(m_cr, &matrix);
    const bool copy = (target == CAIRO_SURFACE_TYPE_IMAGE || target == CAIRO_SURFACE_TYPE_RECORDING) &&
                      matrix.xy == 0 && matrix.yx == 0;
    cairo_surface_t* drawn = nullptr;
    cairo_surface_t* whole = nullptr;
    if (copy) {
        double w = rect.width, h = rect.height;
        cairo_user_to_device_distance(m_cr, &w, &h);
        const double most = ImageSurface::kMaxSide;
        const PixelSize size{int(std::lround(std::clamp(std::fabs(w) * m_pixelScale, 1.0, most))),
                             int(std::lround(std::clamp(std::fabs(h) * m_pixelScale, 1.0, most)))};
        ScaledImageCache& cache = ScaledImageCache::Shared();
        if (!m_scalesLater) {
            drawn = cache.ScaledNow(image, size);
            if (drawn == nullptr) return false;
        } else {
            cairo_surface_t* standIn = nullptr;
            drawn = cache.ScaledLater(image, size, std::move(redraw), standIn);
            if (drawn == nullptr) drawn = standIn;
            // Not made yet, and no other size to stand in: drawn once it is made.
            if (drawn == nullptr) return true;
        }
    } else {
        std::string why;
        const std::shared_ptr<const DecodedImage> pixels =
            DecodedPictureCache::Shared().Pixels(image, why);
        if (pixels == nullptr) return false;
        whole = drawn = SurfaceOfDecodedImage(*pixels);
        if (drawn == nullptr) return false;
    }
    cairo_save(m_cr);
    cairo_rectangle(m_cr, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(m_cr);
    cairo_translate(m_cr, rect.x, rect.y);
    cairo_scale(m_cr, rect.width / cairo_image_surface_get_width(drawn),
                rect.height / cairo_image_surface_get_height(drawn));
    cairo_set_source_surface(m_cr, drawn, 0, 0);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
    if (whole != nullptr) cairo_surface_destroy(whole);
    return true;
}

void CairoCanvas::DrawText(const std::string& text, const ViewRect& rect, const FontSpec& font,
                           const CanvasColor& color, TextAlignment alignment) {
    if (!rect.IsValid()) return;
    Layout layout = MakeLayout(m_cr, text, font);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    const double width = static_cast<double>(logical.width) / PANGO_SCALE;
    double x = rect.x;
    if (alignment == TextAlignment::kCenter) x += (rect.width - width) / 2;
    if (alignment == TextAlignment::kRight) x += rect.width - width;
    cairo_save(m_cr);
    SetColor(color);
    cairo_move_to(m_cr, x, rect.y);
    pango_cairo_show_layout(m_cr, layout.get());
    cairo_restore(m_cr);
}

ViewSize CairoCanvas::MeasureText(const std::string& text, const FontSpec& font) {
    Layout layout = MakeLayout(m_cr, text, font);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    return ViewSize{static_cast<double>(logical.width) / PANGO_SCALE,
                    static_cast<double>(logical.height) / PANGO_SCALE};
}

FontMetrics CairoCanvas::MetricsOf(const FontSpec& font) {
    // The capital H's ink gives the cap height; ascent and descent come from the line.
    Layout layout = MakeLayout(m_cr, "H", font);
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), &ink, &logical);
    const double baseline = static_cast<double>(pango_layout_get_baseline(layout.get())) / PANGO_SCALE;
    FontMetrics metrics;
    metrics.ascent = baseline;
    metrics.descent = static_cast<double>(logical.height) / PANGO_SCALE - baseline;
    metrics.capHeight = baseline - static_cast<double>(ink.y) / PANGO_SCALE;
    return metrics;
}
