// A drawer for tests that records every call as one line of text, and a board view that
// records its invalidations and hands out recording drawers.
#pragma once

#include <string>
#include <vector>

#include "board/Drawer.h"
#include "board/GoBoardView.h"

class RecordedBitmap : public Bitmap {
  public:
    RecordedBitmap(int kind, int width, int height);
    ~RecordedBitmap() override;
    int kind;
    int width;
    int height;

    // Pictures made and not yet released, over every drawer (they outlive their drawer).
    static int live;
};

class RecordingDrawer : public Drawer {
  public:
    bool IsPrinting() const override { return printing; }
    void SetDrawMode(DrawMode mode) override;
    void FillRect(int x, int y, int width, int height, int color) override;
    void FillEllipse(int x, int y, int width, int height, int color) override;
    void DrawLine(int x1, int y1, int x2, int y2, int color, int lineWidth) override;
    void DrawEllipse(int x, int y, int width, int height, int color, int lineWidth) override;
    void FillHalfEllipse(int x, int y, int width, int height, int color, bool left) override;
    bool DrawText(const String8& text, int x, int y, int width, int height, int color,
                  bool bold) override;
    void MeasureText(const String8& text, int* width, int* height) override;
    void SetFontSize(int size) override;
    void ClipToRect(int x, int y, int width, int height) override;
    void RestoreClip() override;
    Bitmap* CreateBitmap(int kind, int width, int height) override;
    void DrawBitmap(const Bitmap& bitmap, int x, int y) override;
    int SizeForPrintSize(int printSize) const override { return printSize / 20; }

    // Whether some recorded call starts with prefix.
    bool Has(const std::string& prefix) const;
    // Number of recorded calls starting with prefix.
    int Count(const std::string& prefix) const;

    std::vector<std::string> calls;
    bool printing = false;
    bool makeBitmaps = true;     // false: CreateBitmap answers null
    bool throwOnBitmap = false;  // CreateBitmap throws
    int textWidthPerChar = 6;    // MeasureText: 6 pixels a byte, 10 high
    int textLimit = 100;         // DrawText reports texts longer than this as shortened
    int bitmapsMade = 0;
};

// A board view whose host records invalidated rectangles and gives recording drawers.
class RecordingBoardView : public GoBoardView {
  public:
    explicit RecordingBoardView(ViewContent& content) : GoBoardView(content) {}
    void InvalidateRect(int left, int top, int right, int bottom, bool whole) override;
    Drawer* CreateDrawer(int purpose) override;

    struct Invalidation {
        int left, top, right, bottom;
        bool whole;
    };
    std::vector<Invalidation> invalidated;
    int drawersMade = 0;
};
