// Filling a BoardViewData from any core display content: what the book reader does after
// rendering a diagram, and what the exports and the tests use.
#pragma once

#include "svg/BoardViewData.h"

class ViewContent;

namespace Kirvano {

// data becomes the content's board size, shown rectangle, and for every point of the board its
// flag word and its label as shown (colour prefix and ':' tail removed, as ViewData::LabelTextAt
// shows it); everything else keeps the initial values. False, with data left as a fresh
// object, when the content's board size is outside 2..19.
[[nodiscard]] bool fillBoardViewData(const ViewContent& content, BoardViewData& data);

}  // namespace Kirvano
