// Filling a BoardViewData from a ViewContent.
#include "svg/BoardViewDataFill.h"

#include "board/ViewContent.h"
#include "board/ViewLabels.h"

namespace Kirvano {

bool fillBoardViewData(const ViewContent& content, BoardViewData& data) {
    data = BoardViewData();
    if (!data.setBoardSize(content.BoardSize())) return false;
    const ::PointRect& shown = *content.ShownRect();
    (void)data.setVisibleView(shown.m_left, shown.m_right, shown.m_top, shown.m_bottom);
    GoBoardIterator walk(data.boardSize());
    String8 text;
    while (auto p = walk.next()) {
        const int point = int(p->pt);
        (void)data.setFlagsAt(point, content.PointFlags(point));
        LabelDisplayText(content.PointLabel(point), text, true);
        (void)data.setStringAt(point, std::string(text.Text(), size_t(text.Length())));
    }
    return true;
}

}  // namespace Kirvano
