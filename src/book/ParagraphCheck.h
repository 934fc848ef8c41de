// Checks of a paragraph's soundness, run by the fuzz target and the tests after every step:
// the rules the run list keeps, and the text a parse must leave.
#pragma once

#include "foundation/String8.h"

class Paragraph;

// Whether the text is valid UTF-8 and the runs lie in [0, length] with start <= end, in order
// (start ascending, the longer first), with no empty style or font run and no two overlapping
// runs of one style or font; else false with why (if given) naming the first fault.
bool ParagraphIsSound(const Paragraph& paragraph, String8* why = nullptr);
// Whether every line of errors is one of the messages of the markup parser.
bool AllParagraphMessages(const String8& errors);
