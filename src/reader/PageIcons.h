// PageIcons: the small pictures drawn in front of the text of a hint paragraph and of a note
// when no image of that name is at hand: an amber disc with an exclamation mark for a hint, a
// blue bookmark for a note. Drawn once, 16 x 16 pixels; any thread.
#pragma once

#include <string>

#include "store/BookImageLoader.h"

// The picture of a hint icon or note icon name (FlowPara::kHintIcon, FlowPara::kNoteIcon);
// null for any other name.
BookImage PageIconImage(const std::string& name);
