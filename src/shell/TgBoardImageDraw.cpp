// Drawing a display content on a board image: every size follows from the grid g, so the same
// code draws a thumbnail diagram and a full-window board. Empty points with their marks and
// labels go under lines and arrows; stones with theirs go over them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "board/ElementColor.h"
#include "board/GoBoardView.h"
#include "board/PointCode.h"
#include "board/PointFormat.h"
#include "board/ViewContent.h"
#include "board/ViewData.h"
#include "board/ViewLabels.h"
#include "foundation/Options.h"
#include "platform/ViewWindow.h"
#include "shell/BoardDrawing.h"
#include "shell/TgBoardImage.h"
#include "tabs/MouseModes.h"

namespace {

constexpr int kCoordinateElement = 22;

const CanvasColor kBlack{0, 0, 0, 1};
const CanvasColor kWhite{1, 1, 1, 1};
const CanvasColor kDarkGrey{1.0 / 3, 1.0 / 3, 1.0 / 3, 1};
const CanvasColor kPurple{0.5, 0, 0.5, 1};

CanvasColor ColorOfElement(int element) {
    const KvColor c = ElementColor::Of(element);
    return CanvasColor{c.red / 255.0, c.green / 255.0, c.blue / 255.0, 1};
}

bool Has(uint64_t flags, int bit) { return (flags & FlagBit(bit)) != 0; }

// Bits 3 to 8, 32 and 40: the points that have a dot colour.
constexpr uint64_t kDotBits = FlagAnyDot;

// The element colour of a point's dot, first match in a fixed order.
int ColorOfDot(uint64_t f) {
    if (Has(f, 4)) return 28;
    if (Has(f, 5)) return 37;
    if (Has(f, 3)) return 24;
    if (Has(f, 6)) return 41;
    if (Has(f, 32)) return 42;
    if (Has(f, 7)) return 0;
    if (Has(f, 8)) return 1;
    if (Has(f, 40)) return 20;
    return 0;
}

// Characters of UTF-8 text (bytes that do not continue a character).
int CharacterCount(const std::string& text) {
    int count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

// The text split into its UTF-8 characters.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80 || out.empty()) out.emplace_back();
        out.back() += static_cast<char>(c);
    }
    return out;
}

bool Intersects(const LayoutRect& a, const ViewRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

void Disc(Canvas& canvas, double cx, double cy, double diameter, const CanvasColor& color) {
    if (!(diameter > 0)) return;
    canvas.SetColor(color);
    canvas.Arc(cx, cy, diameter / 2, 0, 2 * kPi);
    canvas.Fill();
}

void Segment(Canvas& canvas, double x1, double y1, double x2, double y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

}  // namespace

// What every step of one drawing shares.
struct TgBoardImage::DrawState {
    const ViewContent& content;
    ViewRect dirty;
    double g = 0;       // grid
    double m = 0;       // line width
    double k = 2;       // edge-line factor
    int left = 1, top = 1, right = 19, bottom = 19;
    int size = 19;      // board size
    int coordType = 0;  // coordinate style drawn, 0 none
    double offsetX = 0, offsetY = 0;
    uint64_t feedbackFlags = 0;  // the feedback point's flag word

    LayoutPoint Centre(int point) const {
        const int column = point % 20, row = point / 20 + 1;
        return LayoutPoint{(column - left) * g + offsetX + g / 2, (row - top) * g + offsetY + g / 2};
    }
};

void TgBoardImage::drawRect(Canvas& canvas, const ViewRect& dirty) {
    if (const ViewContent* content = viewContent()) {
        drawRectUsingViewContent(canvas, dirty, *content);
    } else if (auto made = MakeNodeContent()) {
        // The node's position, made for this drawing only.
        drawRectUsingViewContent(canvas, dirty, *made);
    }
}

void TgBoardImage::drawRectUsingViewContent(Canvas& canvas, const ViewRect& dirty,
                                            const ViewContent& content) {
    const ViewRect b = bounds();
    if (!(b.width > 0) || !(b.height > 0) || !b.IsValid()) return;
    LayoutFor(content);
    const double g = m_layout.grid;
    if (!(g > 0) || !std::isfinite(g)) return;
    const PointRect& r = m_layout.relevant;
    if (r.IsEmpty()) return;

    canvas.Save();
    // Nothing leaves the view, whatever the content says.
    canvas.AddRect(b);
    canvas.Clip();
    clipToBoardFrame(canvas);
    drawBackgroundInRect(canvas, LayoutRect{0, 0, m_layout.extent.x, m_layout.extent.y});

    DrawState state{content, dirty};
    state.g = g;
    state.m = static_cast<float>(std::max(static_cast<double>(m_layout.scale) * 0.2, g * 0.3 / 17));
    state.size = m_layout.boardSize;
    state.left = r.m_left;
    state.top = r.m_top;
    state.right = r.m_right;
    state.bottom = r.m_bottom;
    state.k = !isZoomed() && r.Width() == state.size && r.Height() == state.size ? 2 : 3;
    state.coordType = coordTypeToDraw();
    state.offsetX = m_layout.offset.x;
    state.offsetY = m_layout.offset.y;
    if (m_moveFeedback != kNoPoint) state.feedbackFlags = content.PointFlags(m_moveFeedback);

    drawGridLines(canvas, state, true);
    drawGridLines(canvas, state, false);

    const int hundred = g >= 8 ? DiagramMoveHundred(content) : 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int c = state.left; c <= state.right; ++c) {
            for (int row = state.top; row <= state.bottom; ++row) {
                const int p = MakePoint(c, row);
                uint64_t f = content.PointFlags(p);
                if ((pass == 0) != Has(f, 2)) continue;
                const LayoutRect cell = getRectOfPoint(p);
                if (!Intersects(cell, dirty)) continue;
                if (pass == 0 && content.PointLabel(p).Length() != 0) f |= FlagBit(38);
                drawPoint(canvas, state, p, f, cell);
                if (g >= 8) drawViewStringAtPoint(canvas, state, p, cell, hundred);
            }
        }
        if (pass == 0) {
            drawLines(canvas, state);
            drawArrows(canvas, state);
        }
    }
    if (m_drawWatermark) drawWatermarkText(canvas, content.Watermark());
    if (m_moveFeedback != kNoPoint) drawMoveFeedback(canvas, state);
    if (m_keyPoint != kNoPoint) drawKeyPoint(canvas);
    drawBoardFrame(canvas);
    canvas.Restore();
}

void TgBoardImage::drawBackgroundInRect(Canvas& canvas, const LayoutRect& rect) {
    const bool wooden = Options::GetInt(kOptBoardQuality) >= 1 &&
                        Options::GetInt(kOptBlackWhiteDiagrams) == 0 && !m_clipToCircle;
    if (wooden) {
        LayoutRect wood{m_layout.offset.x, m_layout.offset.y, 0, 0};
        if (m_extendBackground) {
            wood.x = std::min(0.0, m_layout.offset.x);
            wood.y = std::min(0.0, m_layout.offset.y);
        }
        if (m_layout.fixedGridW != 0) {
            wood.width = m_layout.relevant.Width() * static_cast<double>(m_layout.grid);
            wood.height = m_layout.relevant.Height() * static_cast<double>(m_layout.grid);
        } else {
            wood.width = rect.width * m_layout.scale;
            wood.height = rect.height * m_layout.scale;
        }
        (void)canvas.DrawImage("board-bg", ViewRect{wood.x, wood.y, wood.width, wood.height});
        return;
    }
    const ViewRect b = bounds();
    drawBoardColorInRect(canvas,
                         m_extendBackground
                             ? LayoutRect{b.x, b.y, b.width, b.height}
                             : LayoutRect{m_layout.offset.x, m_layout.offset.y, m_layout.extent.x,
                                          m_layout.extent.y},
                         false);
}

void TgBoardImage::drawBoardColorInRect(Canvas& canvas, const LayoutRect& rect, bool wooden) {
    if (wooden) {
        (void)canvas.DrawImage("board-bg", ViewRect{m_layout.offset.x, m_layout.offset.y,
                                                    rect.width, rect.height});
        return;
    }
    // Clear: the view's background shows through.
    canvas.SetColor(CanvasColor{1, 1, 1, 0});
    canvas.AddRect(ViewRect{rect.x, rect.y, rect.width, rect.height});
    canvas.Fill();
}

bool TgBoardImage::getNextGap(const DrawState& state, bool vertical, int line, int& at,
                              double& start, double& end) const {
    const int last = vertical ? state.bottom : state.right;
    for (; at <= last; ++at) {
        const int p = vertical ? MakePoint(line, at) : MakePoint(at, line);
        if (!Has(state.content.PointFlags(p), 2) || !LabelHasText(state.content.PointLabel(p))) {
            continue;
        }
        const double origin = vertical ? state.offsetY : state.offsetX;
        const int first = vertical ? state.top : state.left;
        start = (at - first) * state.g + origin + 0.15 * state.g;
        end = start + 0.7 * state.g;
        ++at;
        return true;
    }
    return false;
}

void TgBoardImage::drawGridLines(Canvas& canvas, const DrawState& s, bool vertical) {
    const double g = s.g, m = s.m;
    const int first = vertical ? s.left : s.top;
    const int last = vertical ? s.right : s.bottom;
    const int across0 = vertical ? s.top : s.left;
    const int across1 = vertical ? s.bottom : s.right;
    const double originAlong = vertical ? s.offsetX : s.offsetY;
    const double originAcross = vertical ? s.offsetY : s.offsetX;
    const double from = originAcross + (across0 == 1 ? g / 2 - m : 0);
    const double to = (across1 + 1 - across0) * g + originAcross - (across1 == s.size ? g / 2 - m : 0);
    const bool crosshairs = m_moveFeedback != kNoPoint && Options::GetInt(kOptShowCrosshairs) != 0;
    const int feedbackLine = vertical ? m_moveFeedback % 20 : m_moveFeedback / 20 + 1;
    String8 label;
    for (int line = first; line <= last; ++line) {
        double width = line == 1 || line == s.size ? s.k * m : m;
        CanvasColor color = kBlack;
        if (crosshairs && line == feedbackLine) {
            width = 3 * m;
            const bool stoneMode = IsStoneMouseMode(m_mouseMode);
            if (m_dragMoveFeedback) {
                color = CanvasColor{1, 1, 0, 1};
            } else if (m_goToMoveFeedback) {
                color = CanvasColor{0, 1, 0, 1};
            } else if (stoneMode && Has(s.feedbackFlags, 55)) {
                color = CanvasColor{1, 0, 0, 1};
            } else if (stoneMode && Has(s.feedbackFlags, 2)) {
                color = CanvasColor{0, 0, 1, 1};
            }
        }
        const double along = g / 2 + (line - first) * g + originAlong;
        canvas.SetColor(color);
        canvas.SetLineWidth(width);
        auto stroke = [&](double a, double b) {
            if (!(a < b)) return;
            if (vertical) {
                Segment(canvas, along, a, along, b);
            } else {
                Segment(canvas, a, along, b, along);
            }
            canvas.Stroke();
        };
        double segment = from;
        int at = across0;
        double gapStart = 0, gapEnd = 0;
        while (getNextGap(s, vertical, line, at, gapStart, gapEnd)) {
            stroke(segment, gapStart);
            segment = gapEnd;
        }
        stroke(segment, to);

        if (s.coordType == 0) continue;
        if (vertical) {
            ColumnLabel(line, s.size, s.coordType, label);
            const std::string text(label.Text(), label.Length());
            if (across0 == 1) {
                drawStringAtPoint(canvas, text, 0,
                                  LayoutRect{along - g / 2 + 1, from - g / 2 + 1, g - 2, g / 2 - 2},
                                  kCoordinateElement, false);
            }
            if (across1 == s.size) {
                drawStringAtPoint(canvas, text, 0,
                                  LayoutRect{along - g / 2 + 1, to + 1, g - 2, g / 2 - 2},
                                  kCoordinateElement, false);
            }
        } else {
            RowLabel(line, s.size, s.coordType, label);
            const std::string text(label.Text(), label.Length());
            const bool kanji = RowLabelsAreKanji(s.coordType);
            if (across0 == 1) {
                drawStringAtPoint(canvas, text, 0,
                                  LayoutRect{from - g / 2 + 0.5, along - g / 2 + 0.5, g / 2 - 1, g - 1},
                                  kCoordinateElement, kanji);
            }
            if (across1 == s.size) {
                drawStringAtPoint(canvas, text, 0,
                                  LayoutRect{to + 0.5, along - g / 2 + 0.5, g / 2 - 1, g - 1},
                                  kCoordinateElement, kanji);
            }
        }
    }
}

void TgBoardImage::drawPoint(Canvas& canvas, const DrawState& s, int point, uint64_t f,
                             LayoutRect cell) {
    const double g = s.g;
    double x = cell.x, y = cell.y;
    if (Has(f, 2) && !Has(f, 38) && IsStarPoint(s.size, m_hoshiSet, point)) {
        Disc(canvas, x + g / 2, y + g / 2, 2 * ((8 + g) / 12), kBlack);
    }
    auto grow = [&cell] {
        cell = LayoutRect{cell.x - 0.4, cell.y - 0.4, cell.width + 0.8, cell.height + 0.8};
    };
    if (cell.width <= 4) grow();
    if (Has(f, 0)) {
        (void)canvas.DrawImage(stoneImageOfColor(1, cell.width),
                               ViewRect{cell.x, cell.y, cell.width, cell.height});
    } else if (Has(f, 1)) {
        if (cell.width <= 4) grow();
        (void)canvas.DrawImage(stoneImageOfColor(2, cell.width),
                               ViewRect{cell.x, cell.y, cell.width, cell.height});
    }
    const CanvasColor contrast = Has(f, 0) ? kWhite : kBlack;
    const double markWidth = std::max(1.0, (g + 12) / 28);
    const bool dotColored = (f & (kDotBits | FlagBit(52) | FlagBit(56))) != 0;
    const auto align = [this](double v) { return m_layout.AlignToPixel(static_cast<float>(v)); };

    if (Has(f, 18)) {
        const double a = 0.04 * g, b = 0.75 * g - 1, h = align(0.087 * g + 1);
        canvas.SetColor(contrast);
        canvas.SetLineWidth(markWidth);
        canvas.MoveTo(x + g / 2, y + a);
        canvas.LineTo(x + h, y + b - a);
        canvas.LineTo(x + g - h, y + b - a);
        canvas.ClosePath();
        canvas.Stroke();
    }
    if (Has(f, 19) || Has(f, 52)) {
        const double d = Has(f, 53) ? align(0.33 * g + 1) : align(0.15 * g + 1);
        canvas.SetColor(dotColored ? ColorOfElement(ColorOfDot(f)) : contrast);
        canvas.SetLineWidth(markWidth);
        Segment(canvas, x + d, y + d, x + g - d, y + g - d);
        Segment(canvas, x + g - d, y + d, x + d, y + g - d);
        canvas.Stroke();
    }
    if (Has(f, 21) || Has(f, 56)) {
        const double d = Has(f, 53) ? align(0.25 * g + 1) : align(0.12 * g + 1);
        const bool colored = Has(f, 56) && (f & kDotBits) != 0;
        canvas.SetColor(colored ? ColorOfElement(ColorOfDot(f)) : contrast);
        canvas.SetLineWidth(markWidth);
        canvas.MoveTo(x + g / 2, y + d);
        canvas.LineTo(x + d, y + g / 2);
        canvas.LineTo(x + g / 2, y + g - d);
        canvas.LineTo(x + g - d, y + g / 2);
        canvas.ClosePath();
        canvas.Stroke();
    }
    if (Has(f, 20)) {
        const double d = align(2 * markWidth + 0.15 * g), e = g - d;
        canvas.SetColor(contrast);
        canvas.SetLineWidth(markWidth);
        canvas.MoveTo(x + d, y + d);
        canvas.LineTo(x + d, y + e);
        canvas.LineTo(x + e, y + e);
        canvas.LineTo(x + e, y + d);
        canvas.ClosePath();
        canvas.Stroke();
    }
    if (Has(f, 30) || Has(f, 40)) {
        const double grey = Has(f, 0) ? 0.7 : Has(f, 1) ? 0.4 : 0.33;
        Disc(canvas, x + g / 2, y + g / 2, 0.25 * g + 1, CanvasColor{grey, grey, grey, 1});
    }
    const double small = 0.5 * g + 1;
    const ViewRect smallStone{x + (g - small) / 2, y + (g - small) / 2, small, small};
    if (Has(f, 29)) (void)canvas.DrawImage(stoneImageOfColor(2), smallStone);
    if (Has(f, 28)) (void)canvas.DrawImage(stoneImageOfColor(1), smallStone);
    if ((f & kDotBits) != 0 && (f & (FlagBit(40) | FlagBit(52) | FlagBit(56))) == 0) {
        const double diameter = Has(f, 53) ? g / 7 + 1 : g / 4 + 1;
        Disc(canvas, x + g / 2, y + g / 2, diameter, ColorOfElement(ColorOfDot(f)));
    }
}

void TgBoardImage::drawViewStringAtPoint(Canvas& canvas, const DrawState& s, int point,
                                         LayoutRect cell, int hundred) {
    String8 shown;
    LabelDisplayText(s.content.PointLabel(point), shown, true);
    std::string text(shown.Text() ? shown.Text() : "", shown.Length());
    if (text.empty()) return;
    // Move numbers of the diagram's hundred lose their hundreds digit: 105 shows 5, 110 10.
    if (hundred >= 1 && hundred <= 9 && CharacterCount(text) > 2 && text[0] == '0' + hundred) {
        text.erase(0, 1);
        if (text.size() >= 2 && text[0] == '0' && text[1] >= '1' && text[1] <= '9') {
            text.erase(0, 1);
        }
    }
    drawStringAtPoint(canvas, text, s.content.PointFlags(point), cell,
                      LabelColorOfPoint(s.content, point), false);
}

void TgBoardImage::drawStringAtPoint(Canvas& canvas, const std::string& text, uint64_t f,
                                     LayoutRect rect, int colorElement, bool vertical) {
    if (text.empty()) return;
    const double base = std::min({rect.width, rect.height, static_cast<double>(m_layout.grid)});
    double size = Has(f, 37) ? base : base * 0.78;
    if (base > 16) {
        const double k = std::min(42.0, (base - 16) * 3.1);
        size -= (size - 16) * k / 100;
    }
    const int count = CharacterCount(text);
    if (count > 2) size *= 0.7;
    if (!(size > 0) || !std::isfinite(size)) return;
    const FontSpec font{kBoardFace, size, Has(f, 37)};
    const double lineHeight = canvas.MeasureText(text, font).height;
    if (!std::isfinite(lineHeight)) return;
    CanvasColor color = Has(f, 0) ? kWhite : kBlack;
    if (Has(f, 37)) color = CanvasColor{0, 0, 1, 1};
    if (colorElement != 0) color = ColorOfElement(colorElement);
    if (vertical && count > 1) {
        const double step = 0.7 * lineHeight;
        double y = (rect.height - count * step) / 2 - (lineHeight - step) / 2 + rect.y;
        for (const std::string& character : Characters(text)) {
            canvas.DrawText(character, ViewRect{rect.x, y, rect.width, lineHeight}, font, color,
                            TextAlignment::kCenter);
            y += step;
        }
        return;
    }
    canvas.DrawText(text,
                    ViewRect{rect.x, rect.y + (rect.height - lineHeight) / 2, rect.width, lineHeight},
                    font, color, TextAlignment::kCenter);
}

void TgBoardImage::drawLines(Canvas& canvas, const DrawState& s) {
    const List* lines = s.content.Lines();
    if (lines == nullptr) return;
    std::vector<int64_t> values;
    for (ListIterator it(*lines); it; ++it) values.push_back(*it);
    canvas.SetLineWidth(3);
    CanvasColor color = kDarkGrey;
    for (size_t i = 0; i < values.size();) {
        const int64_t from = values[i];
        if (from < 0) {
            if (from == -1) color = kPurple;
            ++i;
            continue;
        }
        if (i + 1 >= values.size()) break;
        const int64_t to = values[i + 1];
        i += 2;
        // A line to or from a point off the board is left out.
        if (!IsOnBoard(static_cast<int>(std::min<int64_t>(from, 1000)), s.size) ||
            to < 0 || !IsOnBoard(static_cast<int>(std::min<int64_t>(to, 1000)), s.size)) {
            continue;
        }
        const LayoutPoint a = s.Centre(static_cast<int>(from)), b = s.Centre(static_cast<int>(to));
        canvas.SetColor(color);
        Segment(canvas, a.x, a.y, b.x, b.y);
        canvas.Stroke();
    }
}

void TgBoardImage::drawArrows(Canvas& canvas, const DrawState& s) {
    const List* arrows = s.content.Arrows();
    if (arrows == nullptr) return;
    std::vector<int64_t> values;
    for (ListIterator it(*arrows); it; ++it) values.push_back(*it);
    for (size_t i = 0; i + 1 < values.size(); i += 2) {
        const int64_t from = values[i], to = values[i + 1];
        if (from < 0 || to < 0 || from > 1000 || to > 1000 ||
            !IsOnBoard(static_cast<int>(from), s.size) || !IsOnBoard(static_cast<int>(to), s.size)) {
            continue;
        }
        const LayoutPoint a = s.Centre(static_cast<int>(from)), b = s.Centre(static_cast<int>(to));
        canvas.SetColor(kDarkGrey);
        canvas.SetLineWidth(3);
        Segment(canvas, a.x, a.y, b.x, b.y);
        canvas.Stroke();
        const double length = 0.6 * s.g;
        const double angle = std::atan2(b.y - a.y, b.x - a.x) + kPi;
        const double c = std::cos(angle), sn = std::sin(angle);
        const double c2 = std::cos(angle + kPi / 2), s2 = std::sin(angle + kPi / 2);
        const double baseX = b.x + length * c, baseY = b.y + length * sn;
        canvas.MoveTo(baseX + length / 2 * c2, baseY + length / 2 * s2);
        canvas.LineTo(b.x, b.y);
        canvas.LineTo(baseX - length / 2 * c2, baseY - length / 2 * s2);
        canvas.ClosePath();
        canvas.Fill();
    }
}

void TgBoardImage::drawWatermarkText(Canvas& canvas, const String8& mark) {
    if (m_clipToCircle || mark.Length() == 0) return;
    const std::string text(mark.Text(), mark.Length());
    const ViewRect b = bounds();
    const double midX = b.x + b.width / 2, midY = b.y + b.height / 2;
    const ViewRect at{midX - 64, midY - 64, 128, 128};
    const bool hotspot = text.find('*') != std::string::npos;
    const bool check = text.find("\xE2\x9C\x93") != std::string::npos;  // the check mark
    const bool good = text.find('!') != std::string::npos;
    const bool bad = text.find('?') != std::string::npos;
    if (hotspot) (void)canvas.DrawImageFaded("hotspot_mask.png", at, 0.25);
    if (check) (void)canvas.DrawImageFaded("checkmark_mask.png", at, 0.25);
    if (good) (void)canvas.DrawImageFaded("good_move_mask.png", at, 0.25);
    if (bad) (void)canvas.DrawImageFaded("bad_move_mask.png", at, 0.25);
    if (hotspot || check || good || bad) return;
    const FontSpec font{kBoardFace, 160, false};
    const double height = canvas.MeasureText(text, font).height;
    if (!std::isfinite(height)) return;
    canvas.DrawText(text, ViewRect{b.x, b.y + (b.height - height) / 2, b.width, height}, font,
                    CanvasColor{0, 0, 0, 0.25}, TextAlignment::kCenter);
}

void TgBoardImage::drawMoveFeedback(Canvas& canvas, const DrawState& s) {
    const LayoutPoint at = m_layout.gridFeedback;
    const LayoutRect cell{(at.x - s.left) * s.g + s.offsetX, (at.y - s.top) * s.g + s.offsetY, s.g,
                          s.g};
    uint64_t flags = 0;
    if (m_mouseMode >= 0 && m_mouseMode <= 3) {
        // The hover colour is a stone colour: 1 is the black stone bit, 2 the white one.
        flags = static_cast<uint64_t>(MouseModeStoneColor(m_mouseMode)) |
                FlagBit(m_goToMoveFeedback ? 21 : 40);
    } else if (m_mouseMode >= 5 && m_mouseMode <= 9) {
        static constexpr int kMarkBits[5] = {18, 19, 21, 20, 40};
        flags = FlagBit(kMarkBits[m_mouseMode - 5]);
    }
    drawPoint(canvas, s, m_moveFeedback, flags, cell);
}

void TgBoardImage::drawKeyPoint(Canvas& canvas) {
    if (!IsOnBoard(m_keyPoint, m_layout.boardSize)) return;
    const LayoutRect cell = getRectOfPoint(m_keyPoint);
    if (!(cell.width > 0)) return;
    // A square just inside the point's cell, in the colour of the window's focus ring.
    const double width = std::max(2.0, cell.width / 10);
    canvas.SetColor(CanvasColor{ViewWindow::kKeyFocusColor.red, ViewWindow::kKeyFocusColor.green,
                                ViewWindow::kKeyFocusColor.blue, 1});
    canvas.SetLineWidth(width);
    canvas.AddRect(ViewRect{cell.x + width / 2, cell.y + width / 2, cell.width - width, cell.height - width});
    canvas.Stroke();
}

void TgBoardImage::clipToBoardFrame(Canvas& canvas) {
    if (!m_clipToCircle) return;
    const ViewRect b = bounds();
    canvas.Arc(b.x + b.width / 2, b.y + b.height / 2, std::min(b.width, b.height) / 2, 0, 2 * kPi);
    canvas.Clip();
}

void TgBoardImage::drawBoardFrame(Canvas& canvas) {
    if (!m_clipToCircle) return;
    const ViewRect b = bounds();
    const double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    const double d = std::min(b.width, b.height);
    struct Ring {
        CanvasColor color;
        double width;
        double inset;  // on each side
    };
    const Ring rings[3] = {{kWhite, 3, 1.5}, {kBlack, 0.5, 0.25}, {kBlack, 0.5, 3.25}};
    for (const Ring& ring : rings) {
        const double radius = (d - 2 * ring.inset) / 2;
        if (!(radius > 0)) continue;
        canvas.SetColor(ring.color);
        canvas.SetLineWidth(ring.width);
        canvas.Arc(cx, cy, radius, 0, 2 * kPi);
        canvas.Stroke();
    }
}
