#include "reader/PrintPageNumber.h"

#include <cmath>

#include "book/Paragraph.h"
#include "foundation/KvRect.h"
#include "reader/BookText.h"
#include "reader/BookTextView.h"

void DrawPrintPageNumber(Canvas& canvas, int n, const std::string& fontName, double size,
                         const PrintSheet& sheet) {
    cairo_t* cr = CairoContextOf(canvas);
    if (!cr) return;
    const auto text = MakeStyledText(Paragraph::FromText(String8(std::to_string(n).c_str())),
                                     fontName, false, size);
    const double width = MeasureSingleLineWidth(*text);
    const double height = MeasureTextHeight(*text, 0);
    const double x = sheet.left + (sheet.width - sheet.right - sheet.left) / 2 - width / 2;
    const double y = sheet.height - 2 * height;
    DrawTextInRect(*text, cr,
                   KvRect{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)),
                          static_cast<int>(std::ceil(width)) + 2, static_cast<int>(std::ceil(height)) + 2});
}
