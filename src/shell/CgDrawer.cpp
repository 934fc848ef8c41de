// The board view's drawer on a canvas.
#include "shell/CgDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

#include "board/GoBoardView.h"
#include "foundation/Options.h"
#include "foundation/String8.h"
#include "shell/BoardDrawing.h"

namespace {

CanvasColor ToCanvas(const KvColor& c) {
    return CanvasColor{c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0};
}

ViewRect RectOf(int x, int y, int width, int height) {
    return ViewRect{double(x), double(y), double(std::max(0, width)), double(std::max(0, height))};
}

// Board surface elements are drawn with the wood picture when there is one.
bool IsBoardSurface(int element) {
    switch (element) {
        case 6: case 7: case 8: case 10: case 11: case 12: case 13: case 17: case 18: return true;
        default: return false;
    }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Three digits followed by the end or a non-digit: the move numbers that may be shortened.
bool IsThreeDigitNumber(const std::string& text) {
    return text.size() >= 3 && IsDigit(text[0]) && IsDigit(text[1]) && IsDigit(text[2]) &&
           (text.size() == 3 || !IsDigit(text[3]));
}

}  // namespace

CgDrawer::CgDrawer(Canvas& canvas) : m_canvas(canvas) {
    SetFont(1, Options::GetInt(kOptBoardFontSize), true);
}

void CgDrawer::SetDrawMode(DrawMode mode) {
    SetColorModifiers(mode == DrawMode::Dimmed, mode == DrawMode::Highlighted);
}

void CgDrawer::SetColorModifiers(bool lighter, bool darker) {
    m_lighter = lighter;
    m_darker = darker;
}

KvColor CgDrawer::ColorOf(int element) const { return ElementColor::Of(element, m_lighter, m_darker); }

void CgDrawer::FillRect(int x, int y, int width, int height, int color) {
    if (IsBoardSurface(color) && m_canvas.DrawImage("board-bg", RectOf(x, y, width, height))) {
        if (m_darker) FillRectColor(x, y, width, height, KvColor{0, 0, 0, 0x30});
        return;
    }
    FillRectColor(x, y, width, height, ColorOf(color));
}

void CgDrawer::FillRectColor(int x, int y, int width, int height, const KvColor& color) {
    m_canvas.SetColor(ToCanvas(color));
    m_canvas.AddRect(RectOf(x, y, width, height));
    m_canvas.Fill();
}

void CgDrawer::FillEllipse(int x, int y, int width, int height, int color) {
    if (width <= 4 && height <= 4) {
        FillRect(x, y, width, height, color);
        return;
    }
    if (width <= 0 || height <= 0) return;
    m_canvas.Save();
    m_canvas.Translate(x + width / 2.0, y + height / 2.0);
    m_canvas.SetColor(ToCanvas(ColorOf(color)));
    // An ellipse as a circle of the smaller radius; board discs are always round.
    m_canvas.Arc(0, 0, std::min(width, height) / 2.0, 0, 2 * std::numbers::pi);
    m_canvas.Fill();
    m_canvas.Restore();
}

void CgDrawer::DrawLine(int x1, int y1, int x2, int y2, int color, int lineWidth) {
    m_canvas.SetColor(ToCanvas(ColorOf(color)));
    m_canvas.SetLineWidth(std::max(1, lineWidth));
    m_canvas.MoveTo(x1, y1);
    m_canvas.LineTo(x2, y2);
    m_canvas.Stroke();
}

void CgDrawer::DrawEllipse(int x, int y, int width, int height, int color, int lineWidth) {
    if (width <= 0 || height <= 0) return;
    const double inset = std::max(1, lineWidth) / 2.0;
    const double radius = std::min(width, height) / 2.0 - inset;
    if (radius <= 0) return;
    m_canvas.SetColor(ToCanvas(ColorOf(color)));
    m_canvas.SetLineWidth(std::max(1, lineWidth));
    m_canvas.Arc(x + width / 2.0, y + height / 2.0, radius, 0, 2 * std::numbers::pi);
    m_canvas.Stroke();
}

void CgDrawer::FillHalfEllipse(int x, int y, int width, int height, int color, bool left) {
    if (width <= 0 || height <= 0) return;
    const double cx = x + width / 2.0, cy = y + height / 2.0;
    const double pi = std::numbers::pi;
    m_canvas.SetColor(ToCanvas(ColorOf(color)));
    m_canvas.MoveTo(cx, y);
    // Angles run clockwise on screen: the left half goes from the bottom round to the top.
    if (left) {
        m_canvas.Arc(cx, cy, std::min(width, height) / 2.0, pi / 2, 3 * pi / 2);
    } else {
        m_canvas.Arc(cx, cy, std::min(width, height) / 2.0, -pi / 2, pi / 2);
    }
    m_canvas.ClosePath();
    m_canvas.Fill();
}

int CgDrawer::TextWidth(const std::string& text) {
    const double w = m_canvas.MeasureText(text, m_font).width;
    return std::isfinite(w) && w < 1e9 ? static_cast<int>(w) : 0;
}

bool CgDrawer::DrawText(const String8& text, int x, int y, int width, int height, int color,
                        bool bold) {
    std::string rest(text.Text() ? text.Text() : "", text.Length());
    if (rest.empty()) return false;
    int element = color;
    switch (rest[0]) {
        case '*': element = ColorRed; break;
        case '-': element = ColorLabelMinus; break;
        case '`': element = ColorLabelGrave; break;
        default: break;
    }
    if (element != color) rest.erase(0, 1);
    FontSpec font = m_font;
    font.bold = bold;
    std::swap(font, m_font);
    bool shortened = false;
    int measured = TextWidth(rest);
    if (measured >= width && IsThreeDigitNumber(rest)) {
        shortened = true;
        rest.erase(0, 1);
        measured = TextWidth(rest);
        if (measured >= width) rest.erase(0, 1);
    }
    std::swap(font, m_font);
    if (rest.empty()) return shortened;
    const ViewRect box = RectOf(x, y, width, height);
    // Centred vertically: the line's height around the box's middle.
    const double lineHeight = m_canvas.MeasureText(rest, font).height;
    ViewRect line = box;
    if (std::isfinite(lineHeight)) line.y = box.y + (box.height - lineHeight) / 2;
    m_canvas.DrawText(rest, line, font, ToCanvas(ColorOf(element)), TextAlignment::kCenter);
    return shortened;
}

void CgDrawer::MeasureText(const String8& text, int* width, int* height) {
    const ViewSize size = m_canvas.MeasureText(std::string(text.Text() ? text.Text() : "",
                                                           text.Length()),
                                               m_font);
    auto whole = [](double v) { return std::isfinite(v) && v < 1e9 && v > 0 ? int(v) : 0; };
    if (width) *width = whole(size.width);
    if (height) *height = whole(size.height);
}

void CgDrawer::SetFont(int /*face*/, int size, bool bold) {
    m_font.family = kBoardFace;
    // INT_MIN has no positive counterpart: it becomes the largest size instead of overflowing.
    m_font.size = size == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
                                                          : std::abs(size);
    if (m_font.size == 0) m_font.size = 1;
    m_font.bold = bold;
}

void CgDrawer::SetFontSize(int size) { SetFont(1, size, false); }

void CgDrawer::ClipToRect(int x, int y, int width, int height) {
    m_canvas.Save();
    m_canvas.AddRect(RectOf(x, y, width, height));
    m_canvas.Clip();
    ++m_clipDepth;
}

void CgDrawer::RestoreClip() {
    // An unmatched end of clip would pop a state the drawer did not save.
    if (m_clipDepth == 0) return;
    --m_clipDepth;
    m_canvas.Restore();
}

Bitmap* CgDrawer::CreateBitmap(int kind, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) {
        return nullptr;
    }
    if (width > kMaxSmallSide && height > kMaxSmallSide) return nullptr;
    return new MgBitmap(kind, width, height);
}

void CgDrawer::StrokePolygon(const double (*points)[2], int count, double lineWidth,
                             int element) {
    m_canvas.SetColor(ToCanvas(ElementColor::Of(element)));
    m_canvas.SetLineWidth(lineWidth);
    m_canvas.MoveTo(points[0][0], points[0][1]);
    for (int i = 1; i < count; ++i) m_canvas.LineTo(points[i][0], points[i][1]);
    m_canvas.ClosePath();
    m_canvas.Stroke();
}

void CgDrawer::FillDisc(double x, double y, double width, double height, int element) {
    if (width <= 0 || height <= 0) return;
    m_canvas.SetColor(ToCanvas(ElementColor::Of(element)));
    m_canvas.Arc(x + width / 2, y + height / 2, std::min(width, height) / 2, 0,
                 2 * std::numbers::pi);
    m_canvas.Fill();
}

void CgDrawer::DrawBitmap(const Bitmap& bitmap, int x, int y) {
    const auto* picture = dynamic_cast<const MgBitmap*>(&bitmap);
    if (picture == nullptr) return;
    const int kind = picture->kind;
    const int w = picture->width, h = picture->height;
    // Marks are drawn in the picture's own coordinates, clipped to its rectangle; element
    // colours are taken without the drawer's modifiers.
    m_canvas.Save();
    m_canvas.AddRect(RectOf(x, y, w, h));
    m_canvas.Clip();
    m_canvas.Translate(x, y);
    const float lw = std::max(0.5f, static_cast<float>((w + 12) / 28));
    const int black = kind % 2 == 0 ? ColorBlack : ColorWhite;
    switch (kind) {
        case 0:
            // The board surface: the wood picture, or the board colour without one.
            if (!m_canvas.DrawImage("board-bg", RectOf(0, 0, w, h))) {
                m_canvas.SetColor(ToCanvas(ElementColor::Of(ColorBoard)));
                m_canvas.AddRect(RectOf(0, 0, w, h));
                m_canvas.Fill();
            }
            break;
        case 1: {
            const int r = (w + 8) / 14;
            FillDisc(w / 2 - r, w / 2 - r, 2 * r + 1, 2 * r + 1, ColorBlack);
            break;
        }
        case 2:
        case 3: {
            const char* name = kind == 2 ? "black_stone_shaded" : "white_stone_shaded";
            if (!m_canvas.DrawImage(name, RectOf(0, 0, w, h))) {
                FillDisc(0, 0, w, h, kind == 2 ? ColorBlackStone : ColorWhiteStone);
            }
            break;
        }
        case 4:
        case 5: {
            const int i = w / 6;
            FillDisc(i, i, w - 2 * i, h - 2 * i, kind == 4 ? ColorBlackStone : ColorWhiteStone);
            break;
        }
        case 6:
        case 7: {
            const int i = static_cast<int>((w - 1) * 0.067 + 0.5);
            const int base = static_cast<int>(w * 0.75 - 1);
            const double points[3][2] = {{double(w / 2), 1}, {double(i), double(base)},
                                         {double(w - i), double(base)}};
            StrokePolygon(points, 3, lw, black);
            break;
        }
        case 8:
        case 9: {
            const double points[4][2] = {{double(w / 2), 1},
                                         {1, double(w / 2)},
                                         {double(w / 2), double(w - 1)},
                                         {double(w - 1), double(w / 2)}};
            StrokePolygon(points, 4, lw, black);
            break;
        }
        case 10:
        case 11: {
            const int i = static_cast<int>(w * 0.15 + 1);
            m_canvas.SetColor(ToCanvas(ElementColor::Of(black)));
            m_canvas.SetLineWidth(lw);
            m_canvas.MoveTo(i, i);
            m_canvas.LineTo(w - i, w - i);
            m_canvas.MoveTo(w - i, i);
            m_canvas.LineTo(i, w - i);
            m_canvas.Stroke();
            break;
        }
        case 16:
            FillDisc(0, 0, w, h, 5);
            break;
        default:
            break;  // kinds 12 to 15 and others: a transparent picture
    }
    m_canvas.Restore();
}
