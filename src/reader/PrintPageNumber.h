// The number of a printed page, centred on the printable width near the foot of the sheet.
#pragma once

#include <string>

#include "platform/GtkPrintJob.h"

class Canvas;

// Draws n in decimal on a sheet of sheet.width x sheet.height: in fontName at size, centred
// between the left and right margins, its top two text heights above the bottom edge.
void DrawPrintPageNumber(Canvas& canvas, int n, const std::string& fontName, double size,
                         const PrintSheet& sheet);
