// Attribute types of book elements: the numbers, their names in book source text, which element
// types allow which attribute, and which attributes a writer puts on a line of their own.
//
// A type is 0..520: 0 for a name outside the vocabulary, 1..86 the named attributes,
// 87..112 the capital letters A..Z (22 + character code), 113..138 the small letters a..z
// (16 + character code), 139..519 the points of a 19x19 board (139 + point code), and 520 for
// a name that looks like a point ("Z9", "A20", "D4x") but is none. Letters and points are the
// label attributes of diagrams.
#pragma once

class String8;

namespace bookattr {
constexpr int none = 0;
constexpr int format = 1;
constexpr int revision = 2;
constexpr int title = 3;
constexpr int subtitle = 4;
constexpr int author = 5;
constexpr int publisher = 6;
constexpr int copyright = 7;
constexpr int cover = 8;
constexpr int tags = 9;
constexpr int series = 10;
constexpr int volume = 11;
constexpr int ab = 12;  // black stones
constexpr int aw = 13;  // white stones
constexpr int ae = 14;  // points emptied
constexpr int pl = 15;  // player to move
constexpr int mv = 16;  // moves, in order
constexpr int koPoint = 17;
constexpr int href = 18;
constexpr int ref = 19;
constexpr int url = 20;  // always written quoted
constexpr int ca = 21;   // caption; always written quoted
constexpr int scale = 22;
constexpr int border = 23;
constexpr int shadow = 24;
constexpr int fill = 25;
constexpr int mn = 26;  // first move number
constexpr int sz = 27;  // board size
constexpr int base = 28;
constexpr int at = 29;           // int, or "end" (999)
constexpr int to = 30;           // int, or "end" (999)
constexpr int breakBefore = 31;  // written "break"
constexpr int file = 32;         // of a notes book: the file whose notes it holds
constexpr int box = 33;
constexpr int hint = 34;
constexpr int notes = 35;
constexpr int loc = 36;
constexpr int vw = 37;  // shown area
constexpr int style = 38;
constexpr int align = 39;
constexpr int leftIndent = 40;
constexpr int rightIndent = 41;
constexpr int firstIndent = 42;
constexpr int hangingIndent = 43;
constexpr int blockIndent = 44;
constexpr int keepWithNext = 45;
constexpr int spaceBefore = 46;
constexpr int spaceAfter = 47;
constexpr int paraSpacing = 48;
constexpr int tr = 49;
constexpr int ma = 50;
constexpr int sq = 51;
constexpr int rg = 52;
constexpr int cr = 53;
constexpr int tb = 54;
constexpr int tw = 55;
constexpr int ln = 56;  // lines, as point pairs
constexpr int ar = 57;  // arrows, as point pairs
constexpr int correct = 58;
constexpr int wrong = 59;
constexpr int choices = 60;
constexpr int showToPlay = 61;
constexpr int showFromTo = 62;
constexpr int gaps = 63;
constexpr int coord = 64;
constexpr int width = 65;
constexpr int fullWidth = 66;
constexpr int sku = 67;
constexpr int sgf = 68;
constexpr int hideInReplay = 69;
constexpr int pb = 70;  // game information 70..86, named after the SGF properties
constexpr int pw = 71;
constexpr int br = 72;
constexpr int wr = 73;
constexpr int km = 74;
constexpr int ha = 75;
constexpr int re = 76;
constexpr int tm = 77;
constexpr int dt = 78;
constexpr int pc = 79;
constexpr int ev = 80;
constexpr int ro = 81;
constexpr int us = 82;
constexpr int an = 83;
constexpr int cp = 84;
constexpr int so = 85;
constexpr int gn = 86;
constexpr int lastNamed = 86;
constexpr int firstLetter = 87;  // 'A'
constexpr int lastLetter = 138;  // 'z'
constexpr int firstPoint = 139;  // point code 0
constexpr int lastPoint = 519;   // point code 380
constexpr int notAPoint = 520;   // looks like a point, is none
constexpr int count = 521;

// The "end" value of at and to.
constexpr int endValue = 999;
}  // namespace bookattr

// The type of an attribute name (without language suffix): letters, then names whose first
// character is a letter and second a digit as whole points of a 19x19 board (520 when the whole
// name is no point), then the named attributes by exact, case-sensitive comparison; 0 else.
int AttributeTypeOfName(const String8& name);
// out becomes the name of type: the table name, the letter, or the upper-case coordinate of the
// point; empty for 0, 520 and anything outside 0..519 or off the board.
void AttributeNameOfType(int type, String8& out);
// As above, then "_" and the short code of language when language is not 0 and has one.
void AttributeNameOfType(int type, int language, String8& out);
// Whether an element of elementType (1..20) may carry an attribute of type; false for element
// types outside 1..19 and for types 0 and 520.
bool IsAttributeAllowed(int elementType, int type);
// Whether a writer puts a new attribute of type on a line of its own (title, subtitle, author,
// publisher, cover, tags, series, volume, the game information).
bool IsOwnLineType(int type);
// Letters and points: the label attributes of diagrams.
inline bool IsLabelType(int type) {
    return type >= bookattr::firstLetter && type <= bookattr::lastPoint;
}
// Types whose value is always written between double quotes (url and ca).
inline bool IsAlwaysQuotedType(int type) {
    return type == bookattr::url || type == bookattr::ca;
}
// Whether name is written the way the reader takes an attribute name: an ASCII letter, then
// letters, digits and "_".
bool IsAttributeNameSyntax(const String8& name);
