// The board pictures, drawn with cairo paths and gradients in a square of any side.
#include "platform/BoardPictures.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <utility>

namespace {

struct PictureInfo {
    const char* fileName;
    const char* stem;  // the name without ".png"
    int fileSide;
};

constexpr PictureInfo kPictures[kBoardPictureCount] = {
    {"black_stone.png", "black_stone", 256},
    {"white_stone.png", "white_stone", 256},
    {"black_stone_shaded.png", "black_stone_shaded", 256},
    {"white_stone_shaded.png", "white_stone_shaded", 256},
    {"board-bg.png", "board-bg", 512},
    {"hotspot_mask.png", "hotspot_mask", 128},
    {"checkmark_mask.png", "checkmark_mask", 128},
    {"good_move_mask.png", "good_move_mask", 128},
    {"bad_move_mask.png", "bad_move_mask", 128},
    {"wrong.png", "wrong", 64},
    {"right.png", "right", 64},
    {"view_style_font_brown.png", "view_style_font_brown", 64},
};

const PictureInfo& Info(BoardPicture picture) { return kPictures[static_cast<int>(picture)]; }

constexpr double kPi = std::numbers::pi;

void Disc(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

// A stone fills its square; plain stones are flat with an edge, shaded ones lit from the
// upper left.
void DrawStone(cairo_t* cr, double s, bool black, bool shaded) {
    const double c = s / 2;
    const double r = s / 2 - s / 64;
    if (!shaded) {
        Disc(cr, c, c, r);
        if (black) {
            cairo_set_source_rgb(cr, 0.06, 0.06, 0.06);
            cairo_fill(cr);
        } else {
            cairo_set_source_rgb(cr, 0.97, 0.97, 0.96);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
            cairo_set_line_width(cr, std::max(1.0, s / 40));
            cairo_stroke(cr);
        }
        return;
    }
    cairo_pattern_t* light =
        cairo_pattern_create_radial(c - r * 0.35, c - r * 0.4, r * 0.05, c, c, r);
    if (black) {
        cairo_pattern_add_color_stop_rgb(light, 0, 0.42, 0.42, 0.44);
        cairo_pattern_add_color_stop_rgb(light, 0.45, 0.12, 0.12, 0.13);
        cairo_pattern_add_color_stop_rgb(light, 1, 0.02, 0.02, 0.02);
    } else {
        cairo_pattern_add_color_stop_rgb(light, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(light, 0.6, 0.93, 0.93, 0.91);
        cairo_pattern_add_color_stop_rgb(light, 1, 0.74, 0.74, 0.72);
    }
    Disc(cr, c, c, r);
    cairo_set_source(cr, light);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
    if (!black) {
        Disc(cr, c, c, r - s / 160);
        cairo_set_source_rgba(cr, 0.35, 0.35, 0.33, 0.7);
        cairo_set_line_width(cr, std::max(0.75, s / 80));
        cairo_stroke(cr);
    }
}

// Light wood with a wavy grain of fixed pseudo-random lines, the same on every run.
void DrawWood(cairo_t* cr, double s) {
    cairo_rectangle(cr, 0, 0, s, s);
    cairo_set_source_rgb(cr, 0.87, 0.71, 0.45);
    cairo_fill(cr);
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
    };
    const int lines = 90;
    for (int i = 0; i < lines; ++i) {
        const double y = s * (i + next()) / lines;
        const double amplitude = s * (0.004 + 0.01 * next());
        const double phase = 2 * kPi * next();
        const double waves = 1 + 2 * next();
        cairo_new_path(cr);
        for (int step = 0; step <= 64; ++step) {
            const double x = s * step / 64;
            const double dy = amplitude * std::sin(phase + waves * 2 * kPi * step / 64);
            if (step == 0) {
                cairo_move_to(cr, x, y + dy);
            } else {
                cairo_line_to(cr, x, y + dy);
            }
        }
        const double dark = next();
        cairo_set_source_rgba(cr, 0.55, 0.36, 0.16, 0.08 + 0.14 * dark);
        cairo_set_line_width(cr, s * (0.0015 + 0.004 * next()));
        cairo_stroke(cr);
    }
}

void ThickLine(cairo_t* cr, double x1, double y1, double x2, double y2, double width) {
    cairo_new_path(cr);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Masks are drawn in units of a 128 square and shown faintly over the board.
void DrawMask(cairo_t* cr, double s, BoardPicture picture) {
    cairo_scale(cr, s / 128, s / 128);
    switch (picture) {
        case BoardPicture::kHotspotMask:
            cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
            for (int i = 0; i < 4; ++i) {
                const double a = i * kPi / 4;
                ThickLine(cr, 64 - 46 * std::cos(a), 64 - 46 * std::sin(a),
                          64 + 46 * std::cos(a), 64 + 46 * std::sin(a), 14);
            }
            break;
        case BoardPicture::kCheckmarkMask:
            cairo_set_source_rgb(cr, 0.05, 0.55, 0.1);
            cairo_new_path(cr);
            cairo_move_to(cr, 22, 66);
            cairo_line_to(cr, 52, 96);
            cairo_line_to(cr, 108, 30);
            cairo_set_line_width(cr, 18);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
            break;
        case BoardPicture::kGoodMoveMask:
            cairo_set_source_rgb(cr, 0.05, 0.45, 0.1);
            ThickLine(cr, 64, 14, 64, 82, 22);
            Disc(cr, 64, 110, 12);
            cairo_fill(cr);
            break;
        case BoardPicture::kBadMoveMask:
            cairo_set_source_rgb(cr, 0.75, 0.1, 0.1);
            cairo_new_path(cr);
            cairo_arc(cr, 64, 42, 28, kPi, 2.35 * kPi);
            cairo_line_to(cr, 64, 84);
            cairo_set_line_width(cr, 18);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            Disc(cr, 64, 110, 11);
            cairo_fill(cr);
            break;
        default:
            break;
    }
}

void DrawWrong(cairo_t* cr, double s) {
    cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
    ThickLine(cr, s * 0.2, s * 0.2, s * 0.8, s * 0.8, s * 0.14);
    ThickLine(cr, s * 0.8, s * 0.2, s * 0.2, s * 0.8, s * 0.14);
}

// A green check mark.
void DrawRight(cairo_t* cr, double s) {
    cairo_set_source_rgb(cr, 0.1, 0.6, 0.2);
    cairo_set_line_width(cr, s * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, s * 0.18, s * 0.52);
    cairo_line_to(cr, s * 0.42, s * 0.76);
    cairo_line_to(cr, s * 0.84, s * 0.24);
    cairo_stroke(cr);
}

// A large and a small letter A side by side in the page header's brown: the text style. The
// letters are strokes, not glyphs: the pictures need no font.
void LetterA(cairo_t* cr, double left, double bottom, double height) {
    const double w = height * 0.8;
    cairo_new_path(cr);
    cairo_move_to(cr, left, bottom);
    cairo_line_to(cr, left + w / 2, bottom - height);
    cairo_line_to(cr, left + w, bottom);
    cairo_move_to(cr, left + w * 0.22, bottom - height * 0.4);
    cairo_line_to(cr, left + w * 0.78, bottom - height * 0.4);
    cairo_stroke(cr);
}

void DrawStyleFont(cairo_t* cr, double s) {
    cairo_set_source_rgb(cr, 0.55, 0.4, 0.25);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, s * 0.08);
    LetterA(cr, s * 0.08, s * 0.8, s * 0.56);
    cairo_set_line_width(cr, s * 0.06);
    LetterA(cr, s * 0.6, s * 0.8, s * 0.36);
}

void DrawPicture(cairo_t* cr, BoardPicture picture, double s) {
    switch (picture) {
        case BoardPicture::kBlackStone: DrawStone(cr, s, true, false); break;
        case BoardPicture::kWhiteStone: DrawStone(cr, s, false, false); break;
        case BoardPicture::kBlackStoneShaded: DrawStone(cr, s, true, true); break;
        case BoardPicture::kWhiteStoneShaded: DrawStone(cr, s, false, true); break;
        case BoardPicture::kBoardBackground: DrawWood(cr, s); break;
        case BoardPicture::kWrong: DrawWrong(cr, s); break;
        case BoardPicture::kRight: DrawRight(cr, s); break;
        case BoardPicture::kViewStyleFont: DrawStyleFont(cr, s); break;
        default: DrawMask(cr, s, picture); break;
    }
}

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// Pictures by kind and side. Boards of many sizes ask for many sides; the cache starts over
// when it holds too many.
constexpr size_t kMaxCached = 256;
std::map<std::pair<int, int>, Surface>& Cache() {
    static std::map<std::pair<int, int>, Surface> cache;
    return cache;
}

Surface Render(BoardPicture picture, int side) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_t* cr = cairo_create(surface.get());
    DrawPicture(cr, picture, side);
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    return surface;
}

}  // namespace

const char* BoardPictureFileName(BoardPicture picture) { return Info(picture).fileName; }

bool BoardPictureOfName(const std::string& name, BoardPicture& picture) {
    for (int i = 0; i < kBoardPictureCount; ++i) {
        if (name == kPictures[i].fileName || name == kPictures[i].stem) {
            picture = static_cast<BoardPicture>(i);
            return true;
        }
    }
    return false;
}

int BoardPictureFileSide(BoardPicture picture) { return Info(picture).fileSide; }

cairo_surface_t* BoardPictureImage(BoardPicture picture, int side) {
    if (side < 1 || side > kMaxBoardPictureSide) return nullptr;
    auto& cache = Cache();
    const auto key = std::make_pair(static_cast<int>(picture), side);
    auto found = cache.find(key);
    if (found != cache.end()) return found->second.get();
    Surface surface = Render(picture, side);
    if (!surface) return nullptr;
    if (cache.size() >= kMaxCached) cache.clear();
    return cache.emplace(key, std::move(surface)).first->second.get();
}

cairo_surface_t* StoneImage(int color, bool shaded, int side) {
    const bool black = color == 1;
    const BoardPicture picture =
        shaded ? (black ? BoardPicture::kBlackStoneShaded : BoardPicture::kWhiteStoneShaded)
               : (black ? BoardPicture::kBlackStone : BoardPicture::kWhiteStone);
    return BoardPictureImage(picture, side);
}

void ClearBoardPictures() { Cache().clear(); }

bool WriteBoardPictures(const std::string& folder, std::string& error) {
    for (int i = 0; i < kBoardPictureCount; ++i) {
        const auto picture = static_cast<BoardPicture>(i);
        Surface surface = Render(picture, BoardPictureFileSide(picture));
        const std::string path = folder + "/" + BoardPictureFileName(picture);
        if (!surface || cairo_surface_write_to_png(surface.get(), path.c_str()) !=
                            CAIRO_STATUS_SUCCESS) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}
