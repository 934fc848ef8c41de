// Territory: the scoring result of a position, as sets of points the display marks.
#pragma once

#include "board/PointSet.h"

struct Territory {
    PointSet blackArea;         // TB
    PointSet whiteArea;         // TW
    PointSet framework;         // TY
    PointSet unsettled;         // TZ
    PointSet koBlack;           // KB
    PointSet koWhite;           // KW
    PointSet captures;          // TC
    PointSet multipleCaptures;  // TP
    PointSet th;                // TH
    PointSet blackStones;       // black stones of the position
    PointSet whiteStones;       // white stones of the position
    PointSet flagged35;         // shown with display flag bit 35
    PointSet flagged34;         // shown with display flag bit 34
    PointSet deadStones;        // stones counted as dead
    PointSet weak;              // TX
    PointSet spare1;            // not shown
    PointSet spare2;            // not shown
    PointSet bordered;          // drawn with borders
};
