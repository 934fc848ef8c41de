// A check that book source text survives being written: its elements, written and read again,
// are the same elements (BookElement::SameAs, with the languages a header can carry), and
// writing them again gives the same bytes. The fuzz target and the tests run it.
#pragma once

#include "foundation/String8.h"

// Cuts and parses source, writes the elements and reads the text written; true when the check
// holds, else false with why (if given) naming the first difference.
bool SourceReadsBackTheSame(const String8& source, String8* why = nullptr);
