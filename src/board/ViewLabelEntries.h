// Reading the letter entries of the label text form ("A=D4 Q16"), shared by its readers.
#pragma once

class String8;

// Called for each point of a letter entry; answers whether to read on.
using LetterEntryVisit = bool (*)(void* context, char letter, int point);

// When entry is a letter entry (a letter, '=', at least one more character), calls visit for
// each point read from position 2 on (A1 form, small column letters allowed) until the first
// item that is not a point of the board, and answers true; otherwise false.
bool ReadLetterEntry(const String8& entry, int size, LetterEntryVisit visit, void* context);
