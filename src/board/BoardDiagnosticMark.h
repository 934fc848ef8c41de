// Marking a diagnostic picture, shared by the game-board and fast-board forms.
#pragma once

class PointSet;
class ViewData;

// The highlighted point (381: none) gets bit 3; set1, set2, set3 bits 6, 5, 4; a message
// becomes the caption.
void MarkDiagnosticPoints(ViewData& view, int point, const PointSet& set1, const PointSet& set2,
                          const PointSet& set3, const char* message);

// The empty set the shorter diagnostic forms pass for the sets they leave out.
const PointSet& NoPoints();
