// Writing a point as it stands in a game file: two SGF letters, or letter-and-number
// coordinates (A1 form without the letter I, rows counted from the bottom).
#pragma once

class String8;

// Sets out to the two lowercase SGF letters of point (column, then row). The codes 381..385 give
// "tt" when fileFormat is 3 and an empty text otherwise; any other code off the 19-line grid
// gives an empty text.
void PointToSgf(int point, int fileFormat, String8& out);
// Sets out to the letter-and-number coordinates of point on a board of boardSize lines when
// fileFormat is above 3 and letterNumber is set (an empty text for a point off that board),
// else to PointToSgf.
void PointToFileText(int point, int fileFormat, bool letterNumber, String8& out, int boardSize);
