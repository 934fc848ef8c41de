#include "RecordingDrawer.h"

#include <stdexcept>

#include "foundation/String8.h"

namespace {

std::string Join(const char* name, std::initializer_list<int> values) {
    std::string line = name;
    for (int v : values) {
        line += ' ';  // not " " + string: g++ 12 warns falsely (-Wrestrict) on that form
        line += std::to_string(v);
    }
    return line;
}

}  // namespace

int RecordedBitmap::live = 0;

RecordedBitmap::RecordedBitmap(int k, int w, int h) : kind(k), width(w), height(h) {
    ++live;
}

RecordedBitmap::~RecordedBitmap() {
    --live;
}

void RecordingDrawer::SetDrawMode(DrawMode mode) {
    calls.push_back(Join("mode", {int(mode)}));
}

void RecordingDrawer::FillRect(int x, int y, int w, int h, int color) {
    calls.push_back(Join("fillrect", {x, y, w, h, color}));
}

void RecordingDrawer::FillEllipse(int x, int y, int w, int h, int color) {
    calls.push_back(Join("fillellipse", {x, y, w, h, color}));
}

void RecordingDrawer::DrawLine(int x1, int y1, int x2, int y2, int color, int lineWidth) {
    calls.push_back(Join("line", {x1, y1, x2, y2, color, lineWidth}));
}

void RecordingDrawer::DrawEllipse(int x, int y, int w, int h, int color, int lineWidth) {
    calls.push_back(Join("ellipse", {x, y, w, h, color, lineWidth}));
}

void RecordingDrawer::FillHalfEllipse(int x, int y, int w, int h, int color, bool left) {
    calls.push_back(Join("halfellipse", {x, y, w, h, color, int(left)}));
}

bool RecordingDrawer::DrawText(const String8& text, int x, int y, int w, int h, int color,
                               bool bold) {
    calls.push_back("text " + std::string(text.Text()) + Join("", {x, y, w, h, color, int(bold)}));
    return text.Length() > textLimit;
}

void RecordingDrawer::MeasureText(const String8& text, int* width, int* height) {
    *width = text.Length() * textWidthPerChar;
    *height = 10;
}

void RecordingDrawer::SetFontSize(int size) {
    calls.push_back(Join("fontsize", {size}));
}

void RecordingDrawer::ClipToRect(int x, int y, int w, int h) {
    calls.push_back(Join("clip", {x, y, w, h}));
}

void RecordingDrawer::RestoreClip() {
    calls.push_back("restoreclip");
}

Bitmap* RecordingDrawer::CreateBitmap(int kind, int width, int height) {
    calls.push_back(Join("createbitmap", {kind, width, height}));
    if (throwOnBitmap) throw std::runtime_error("no picture");
    if (!makeBitmaps) return nullptr;
    ++bitmapsMade;
    return new RecordedBitmap(kind, width, height);
}

void RecordingDrawer::DrawBitmap(const Bitmap& bitmap, int x, int y) {
    const auto& recorded = static_cast<const RecordedBitmap&>(bitmap);
    calls.push_back(Join("bitmap", {recorded.kind, x, y}));
}

bool RecordingDrawer::Has(const std::string& prefix) const {
    return Count(prefix) > 0;
}

int RecordingDrawer::Count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& call : calls) {
        if (call.compare(0, prefix.size(), prefix) == 0) ++n;
    }
    return n;
}

void RecordingBoardView::InvalidateRect(int left, int top, int right, int bottom, bool whole) {
    invalidated.push_back({left, top, right, bottom, whole});
}

Drawer* RecordingBoardView::CreateDrawer(int) {
    ++drawersMade;
    return new RecordingDrawer;
}
