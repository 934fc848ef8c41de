// Comment texts of game records: the words a comment is cut into, the words that name board
// points, and the translation of colour placeholders and standard phrases.
#pragma once

class String8;

// Whether byte c ends a comment word: tab to carriage return, blank, '-', the punctuation of
// IsPunctuation, and every byte from 0x80 (so UTF-8 text around a coordinate stays whole).
bool IsCommentSeparator(unsigned char c);
// The board point a comment word names on a board of size, or 0. A word of 2 or 3 characters
// (4 with a leading caret) in the A1 form, either case; column B only when caret-marked ("^B3",
// "^B12") or when bRow is set, so that the article-like "B3" of prose stays text.
int CommentWordPoint(const char* word, int length, int size, bool bRow);
// Colour placeholders and standard phrases: "^B", "^W", "^b", "^w" become the translated colour
// words, and a text that is one of the English standard phrases (string ids 3600..3799) becomes
// that phrase in the user's language when that is not English.
void TranslateComment(String8& text);
