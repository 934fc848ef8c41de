// Reading a board point from text: SGF letter pairs, the words for pass, tenuki and
// resignation, and letter-and-number coordinates (A1 form, no letter I, rows counted from the
// bottom).
#pragma once

class String8;

// Reads one point at *position (0 when position is null) and returns its code: a board point
// col + 20 * (row - 1) (row 1 at the top), 382 for "tt" or the word pass, 383 for tenuki, 385 for
// resign, or 381 when nothing can be read there. size is the board size; 0 and sizes outside
// 2..19 are read as 19. On success *position (when given) moves past what was read; on failure
// it stays. With noSgfLetters, letter pairs are not read as SGF points (readers of other formats
// set it, so that "pass" is a word and not the pair p, a); with allowLowercaseA1, a small column
// letter is accepted in the A1 form.
int ParsePointText(const String8& text, int size, int* position, bool noSgfLetters,
                   bool allowLowercaseA1);
