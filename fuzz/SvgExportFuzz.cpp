// Fuzz target of the SVG export: random board sizes, rectangles, flag words and label bytes,
// through the filling entry from a core ViewData and through the BoardViewData setters (out
// of range values included), then getSVG. Every document must parse as XML with libxml2.
//
// Input: byte 0 chooses the size (any value, so sizes outside 2..19 are tried), bytes 1..4 the
// four rectangle sides (signed), then records: 2 bytes point index (0..511), 8 bytes flag word,
// 1 byte label length, the label bytes.
#include <libxml/parser.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "board/ViewData.h"
#include "foundation/AlertQueue.h"
#include "foundation/List.h"
#include "svg/BoardViewDataFill.h"
#include "svg/SVG.h"

namespace {

bool Setup() {
    InitListModule();
    xmlInitParser();
    return true;
}

void MustParse(const std::string& svg) {
    xmlDocPtr doc = xmlReadMemory(svg.data(), int(svg.size()), "diagram.svg", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr) {
        std::fwrite(svg.data(), 1, svg.size(), stderr);
        std::abort();
    }
    xmlFreeDoc(doc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Setup();
    (void)ready;
    if (size < 5) return 0;
    const int boardSize = data[0] % 24;  // 0..23
    const auto side = [&](int i) { return int(int8_t(data[1 + i])); };
    ViewData view(boardSize >= 2 && boardSize <= 19 ? boardSize : 19);
    view.boardSize = boardSize;
    view.shownRect = ::PointRect::FromSides(side(0), side(1), side(2), side(3));
    Kirvano::BoardViewData direct;
    (void)direct.setBoardSize(boardSize);
    // Rectangle values beyond a byte as well: the high bit of byte 1 scales them.
    const int64_t scale = (data[1] & 0x80) ? 3 : 1;
    (void)direct.setVisibleView(side(0) * scale, side(1), side(2), side(3) * scale);
    size_t pos = 5;
    while (pos + 11 <= size) {
        const int point = (data[pos] | (data[pos + 1] << 8)) % 512;
        uint64_t flags = 0;
        std::memcpy(&flags, data + pos + 2, 8);
        const size_t length = std::min<size_t>(data[pos + 10], size - pos - 11);
        const std::string label(reinterpret_cast<const char*>(data + pos + 11), length);
        pos += 11 + length;
        (void)direct.setFlagsAt(point, flags);
        (void)direct.setStringAt(point, label);
        if (point < kNumPointSlots) {
            view.flags[point] = flags;
            String8 text;
            text.AssignBytes(label.data(), int(label.size()));
            view.SetLabel(point, text);
        }
    }
    Kirvano::BoardViewData filled;
    if (Kirvano::fillBoardViewData(view, filled)) MustParse(Kirvano::SVG(filled).getSVG());
    MustParse(Kirvano::SVG(direct).getSVG());
    AlertQueue::Clear();
    return 0;
}
