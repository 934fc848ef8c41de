// Writing point codes as text: the A1 form, SGF letters, the form inside game files, the
// coordinate labels beside the board, and a diagnostic stream form.
#pragma once

#include <iosfwd>

class String8;

// Coordinate styles of the labels beside the board (option BoardCoordType and the book
// diagrams' words "none", "standard", "j1", "sgf", "j2", "j3").
enum CoordStyle : int {
    CoordNone = 0,      // no labels drawn; the label functions answer as for standard
    CoordStandard = 1,  // capital letters without I; numbers from the bottom
    CoordJ1 = 2,        // numbers from the left; kanji numerals from the top
    CoordSgf = 3,       // small letters with i, both from the top-left
    CoordJ2 = 4,        // iroha kana from the right; kanji numerals from the top
    CoordJ3 = 5,        // numbers from the left; kanji numerals from the bottom
};

// Appends the A1 form of point: "Pass" for 382 and 384, "Tenuki" for 383, "Resign" for 385,
// nothing for 381; otherwise the column letter (A..T without I) and the row counted from the
// bottom of a board of size lines (0 means 19).
void FormatPoint(int point, String8& text, int size);
// Clears text, then FormatPoint.
void PointToText(int point, String8& text, int size);

// Clears text and writes the SGF form: two small letters, column then row from the top; for
// the codes 381..385 "tt" when fileFormat is 3, nothing otherwise.
void PointToSgf(int point, int fileFormat, String8& text);
// As PointToSgf without clearing first.
void AppendSgfPoint(int point, int fileFormat, String8& text);
// Clears text and writes the form of a point inside a game-record file: the A1 form when
// fileFormat >= 4 and useA1 is set (for a board point), else the SGF form: the codes 381..385
// never become words.
void PointToFileText(int point, int fileFormat, bool useA1, String8& text, int size);
// As PointToFileText without clearing first.
void AppendPointToFileText(int point, int fileFormat, bool useA1, String8& text, int size);

// Clears text and sets the label of column (1 = left) in a coordinate style.
void ColumnLabel(int column, int size, int style, String8& text);
// Clears text and sets the label of row (1 = top) in a coordinate style.
void RowLabel(int row, int size, int style, String8& text);
// True for the styles whose row labels are kanji numerals (2, 4 and 5).
bool RowLabelsAreKanji(int style);

// A point with the size of its board, for diagnostic output.
struct PointAndSize {
    int point;  // point code
    int size;   // board size; 0 means 19 (written as "[19]" first)
};
// Writes "NullPoint", "Pass", or the column letter, the row and one blank.
std::ostream& operator<<(std::ostream& out, const PointAndSize& pointAndSize);
// The same as a named function.
void WritePointToStream(std::ostream& out, const PointAndSize& pointAndSize);
