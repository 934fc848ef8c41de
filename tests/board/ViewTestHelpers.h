// Small helpers shared by the display model tests.
#pragma once

#include <memory>
#include <string>

#include "board/GoBoardConst.h"
#include "board/ViewData.h"
#include "board/ViewDataDump.h"

// The code of a point in A1 form ("D4") on a board of size.
inline int P(const char* a1, int size = 19) {
    String8 text(a1);
    int pos = 0;
    return text.ReadPoint(pos, size, true, true);
}

// The text dump of a content.
inline std::string Dump(const ViewContent& content) {
    String8 out;
    DumpViewData(content, out);
    return out.Text();
}

// A model of an empty board of size with every point shown.
inline std::unique_ptr<ViewData> EmptyBoard(int size) {
    auto view = std::make_unique<ViewData>(size);
    for (const int16_t* p = TablesForSize(size).allPoints; *p != 0; ++p) {
        view->flags[*p] = FlagEmpty | FlagOnBoard;
    }
    return view;
}
