// The board pictures, drawn with paths and gradients on the canvas in a square of any side, and
// their installation as the views' drawn images.
#include "shell/BoardPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "platform/Canvas.h"
#include "platform/ImageSurface.h"
#include "platform/ViewImages.h"
#include "shell/BoardDrawing.h"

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

CanvasColor Rgb(double red, double green, double blue) { return CanvasColor{red, green, blue, 1}; }

void Disc(Canvas& canvas, double cx, double cy, double r) { canvas.Arc(cx, cy, r, 0, 2 * kPi); }

// A stone fills its square; plain stones are flat with an edge, shaded ones lit from the
// upper left.
void DrawStone(Canvas& canvas, double s, bool black, bool shaded) {
    const double c = s / 2;
    const double r = s / 2 - s / 64;
    if (!shaded) {
        Disc(canvas, c, c, r);
        canvas.SetColor(black ? Rgb(0.06, 0.06, 0.06) : Rgb(0.97, 0.97, 0.96));
        canvas.Fill();
        if (!black) {
            Disc(canvas, c, c, r);
            canvas.SetColor(Rgb(0.25, 0.25, 0.25));
            canvas.SetLineWidth(std::max(1.0, s / 40));
            canvas.Stroke();
        }
        return;
    }
    const std::vector<GradientStop> light =
        black ? std::vector<GradientStop>{{0, Rgb(0.42, 0.42, 0.44)},
                                          {0.45, Rgb(0.12, 0.12, 0.13)},
                                          {1, Rgb(0.02, 0.02, 0.02)}}
              : std::vector<GradientStop>{{0, Rgb(1, 1, 1)},
                                          {0.6, Rgb(0.93, 0.93, 0.91)},
                                          {1, Rgb(0.74, 0.74, 0.72)}};
    Disc(canvas, c, c, r);
    canvas.SetRadialGradient(ViewPoint{c - r * 0.35, c - r * 0.4}, r * 0.05, ViewPoint{c, c}, r,
                             light);
    canvas.Fill();
    if (!black) {
        Disc(canvas, c, c, r - s / 160);
        canvas.SetColor(CanvasColor{0.35, 0.35, 0.33, 0.7});
        canvas.SetLineWidth(std::max(0.75, s / 80));
        canvas.Stroke();
    }
}

// Light wood with a wavy grain of fixed pseudo-random lines, the same on every run.
void DrawWood(Canvas& canvas, double s) {
    canvas.AddRect(ViewRect{0, 0, s, s});
    canvas.SetColor(Rgb(0.87, 0.71, 0.45));
    canvas.Fill();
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
        for (int step = 0; step <= 64; ++step) {
            const double x = s * step / 64;
            const double dy = amplitude * std::sin(phase + waves * 2 * kPi * step / 64);
            if (step == 0) {
                canvas.MoveTo(x, y + dy);
            } else {
                canvas.LineTo(x, y + dy);
            }
        }
        const double dark = next();
        canvas.SetColor(CanvasColor{0.55, 0.36, 0.16, 0.08 + 0.14 * dark});
        canvas.SetLineWidth(s * (0.0015 + 0.004 * next()));
        canvas.Stroke();
    }
}

void ThickLine(Canvas& canvas, double x1, double y1, double x2, double y2, double width) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
    canvas.SetLineWidth(width);
    canvas.SetLineCap(LineCap::kRound);
    canvas.Stroke();
}

// Masks are drawn in units of a 128 square and shown faintly over the board.
void DrawMask(Canvas& canvas, double s, BoardPicture picture) {
    canvas.Scale(s / 128, s / 128);
    switch (picture) {
        case BoardPicture::kHotspotMask:
            canvas.SetColor(Rgb(0.8, 0.1, 0.1));
            for (int i = 0; i < 4; ++i) {
                const double a = i * kPi / 4;
                ThickLine(canvas, 64 - 46 * std::cos(a), 64 - 46 * std::sin(a),
                          64 + 46 * std::cos(a), 64 + 46 * std::sin(a), 14);
            }
            break;
        case BoardPicture::kCheckmarkMask:
            canvas.SetColor(Rgb(0.05, 0.55, 0.1));
            canvas.MoveTo(22, 66);
            canvas.LineTo(52, 96);
            canvas.LineTo(108, 30);
            canvas.SetLineWidth(18);
            canvas.SetLineCap(LineCap::kRound);
            canvas.SetLineJoin(LineJoin::kRound);
            canvas.Stroke();
            break;
        case BoardPicture::kGoodMoveMask:
            canvas.SetColor(Rgb(0.05, 0.45, 0.1));
            ThickLine(canvas, 64, 14, 64, 82, 22);
            Disc(canvas, 64, 110, 12);
            canvas.Fill();
            break;
        case BoardPicture::kBadMoveMask:
            canvas.SetColor(Rgb(0.75, 0.1, 0.1));
            canvas.Arc(64, 42, 28, kPi, 2.35 * kPi);
            canvas.LineTo(64, 84);
            canvas.SetLineWidth(18);
            canvas.SetLineCap(LineCap::kRound);
            canvas.Stroke();
            Disc(canvas, 64, 110, 11);
            canvas.Fill();
            break;
        default:
            break;
    }
}

void DrawWrong(Canvas& canvas, double s) {
    canvas.SetColor(Rgb(0.85, 0.1, 0.1));
    ThickLine(canvas, s * 0.2, s * 0.2, s * 0.8, s * 0.8, s * 0.14);
    ThickLine(canvas, s * 0.8, s * 0.2, s * 0.2, s * 0.8, s * 0.14);
}

// A green check mark.
void DrawRight(Canvas& canvas, double s) {
    canvas.SetColor(Rgb(0.1, 0.6, 0.2));
    canvas.SetLineWidth(s * 0.14);
    canvas.SetLineCap(LineCap::kRound);
    canvas.SetLineJoin(LineJoin::kRound);
    canvas.MoveTo(s * 0.18, s * 0.52);
    canvas.LineTo(s * 0.42, s * 0.76);
    canvas.LineTo(s * 0.84, s * 0.24);
    canvas.Stroke();
}

// A large and a small letter A side by side in the page header's brown: the text style. The
// letters are strokes, not glyphs: the pictures need no font.
void LetterA(Canvas& canvas, double left, double bottom, double height) {
    const double w = height * 0.8;
    canvas.MoveTo(left, bottom);
    canvas.LineTo(left + w / 2, bottom - height);
    canvas.LineTo(left + w, bottom);
    canvas.MoveTo(left + w * 0.22, bottom - height * 0.4);
    canvas.LineTo(left + w * 0.78, bottom - height * 0.4);
    canvas.Stroke();
}

void DrawStyleFont(Canvas& canvas, double s) {
    canvas.SetColor(Rgb(0.55, 0.4, 0.25));
    canvas.SetLineCap(LineCap::kRound);
    canvas.SetLineJoin(LineJoin::kRound);
    canvas.SetLineWidth(s * 0.08);
    LetterA(canvas, s * 0.08, s * 0.8, s * 0.56);
    canvas.SetLineWidth(s * 0.06);
    LetterA(canvas, s * 0.6, s * 0.8, s * 0.36);
}

std::unique_ptr<ImageSurface> Render(BoardPicture picture, int side) {
    std::string error;
    std::unique_ptr<ImageSurface> image = ImageSurface::Create(side, side, error);
    if (!image) return nullptr;
    DrawBoardPicture(image->canvas(), picture, side);
    image->Flush();
    return image;
}

// Pictures by kind and side. Boards of many sizes ask for many sides; the cache starts over
// when it holds too many.
constexpr size_t kMaxCached = 256;
std::map<std::pair<int, int>, std::unique_ptr<ImageSurface>>& Cache() {
    static std::map<std::pair<int, int>, std::unique_ptr<ImageSurface>> cache;
    return cache;
}

// The views' drawn images: every board picture stands in for its missing file, and all but
// the wood are drawn at the size they cover, so they stay sharp.
class BoardPictureDrawer : public ViewImageDrawer {
  public:
    ImageSurface* FileImage(const std::string& name) override {
        BoardPicture picture;
        if (!BoardPictureOfName(name, picture)) return nullptr;
        return BoardPictureImage(picture, BoardPictureFileSide(picture));
    }

    ImageSurface* ImageCovering(const std::string& name, double side) override {
        BoardPicture picture;
        if (!BoardPictureOfName(name, picture) || picture == BoardPicture::kBoardBackground)
            return nullptr;
        if (!std::isfinite(side)) return BoardPictureImage(picture, 1);
        return BoardPictureImage(
            picture, static_cast<int>(std::clamp(side, 1.0, double(kMaxBoardPictureSide))));
    }
};

bool InstallBoardPictures() {
    static BoardPictureDrawer drawer;
    SetViewImageDrawer(&drawer);
    return true;
}

}  // namespace

// Initialised before main in every program that links the shell: the shell's link interface
// names this symbol (CMakeLists.txt), so the linker always keeps this file.
extern "C" const bool folians_board_pictures_installed = InstallBoardPictures();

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

void DrawBoardPicture(Canvas& canvas, BoardPicture picture, double side) {
    canvas.Save();
    switch (picture) {
        case BoardPicture::kBlackStone: DrawStone(canvas, side, true, false); break;
        case BoardPicture::kWhiteStone: DrawStone(canvas, side, false, false); break;
        case BoardPicture::kBlackStoneShaded: DrawStone(canvas, side, true, true); break;
        case BoardPicture::kWhiteStoneShaded: DrawStone(canvas, side, false, true); break;
        case BoardPicture::kBoardBackground: DrawWood(canvas, side); break;
        case BoardPicture::kWrong: DrawWrong(canvas, side); break;
        case BoardPicture::kRight: DrawRight(canvas, side); break;
        case BoardPicture::kViewStyleFont: DrawStyleFont(canvas, side); break;
        default: DrawMask(canvas, side, picture); break;
    }
    canvas.Restore();
}

ImageSurface* BoardPictureImage(BoardPicture picture, int side) {
    if (side < 1 || side > kMaxBoardPictureSide) return nullptr;
    auto& cache = Cache();
    const auto key = std::make_pair(static_cast<int>(picture), side);
    auto found = cache.find(key);
    if (found != cache.end()) return found->second.get();
    std::unique_ptr<ImageSurface> image = Render(picture, side);
    if (!image) return nullptr;
    if (cache.size() >= kMaxCached) cache.clear();
    return cache.emplace(key, std::move(image)).first->second.get();
}

ImageSurface* StoneImage(int color, bool shaded, int side) {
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
        std::unique_ptr<ImageSurface> image = Render(picture, BoardPictureFileSide(picture));
        const std::string path = folder + "/" + BoardPictureFileName(picture);
        std::string written;
        if (!image || !image->WritePng(path, written)) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}
