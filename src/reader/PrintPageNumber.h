// The number of a printed page, centred on the printable width near the foot of the sheet.
#pragma once

#include <string>

class Canvas;

// The sheet's margins and size in points, as a print operation or the PDF export gives them.
struct PrintSheet {
    double width = 612;   // paper width
    double height = 792;  // paper height
    double top = 36, bottom = 36, left = 36, right = 36;
    double scale = 1;     // the print operation's scaling factor (> 0)
};

// Draws n in decimal on a sheet of sheet.width x sheet.height: in fontName at size, centred
// between the left and right margins, its top two text heights above the bottom edge.
void DrawPrintPageNumber(Canvas& canvas, int n, const std::string& fontName, double size,
                         const PrintSheet& sheet);
