// GameComments: the comments of a game record as the text of a book made from it. Each line of
// a comment is examined on its own and becomes a heading, a text paragraph that refers to the
// current diagram (its board coordinates get letter labels there), the caption of the diagram,
// the answer choices of a problem, or nothing (a picture reference, a blank line):
//
//   # Title          a heading of level 1..5 (the number of '#'), before the diagram when no
//                    text of this comment came yet
//   "Caption"        the diagram's English caption
//   |A=3|B=1|        the diagram becomes a problem with these answer choices; what comes next
//                    starts on a new page
//   (name.png "x")   a picture reference of the old books: left out
//   anything else    a text paragraph; "Black: ", "White: " and "Date: " get bold labels
//
// Before a line is classified a move range at its start ("12-30:") is cut off, "∆" and "Æ"
// become "^T", and "^" followed by digits becomes the user-interface text of that string id.
// Comment lines stay inline markup; texts the builder takes from other game fields go through
// PlainMarkupText so they show as written.
#pragma once

#include "foundation/String8.h"

class FlowBook;
class Flow;
class FlowDiagram;
class FlowGoData;
class FlowPara;
class Node;

// The next line of comment from position (moved past its line feed): the move range at its
// start cut off, blanks and CR/LF trimmed, "∆" and "Æ" as "^T". False at the end.
bool NextCommentLine(const String8& comment, int& position, String8& line);
// Every "^" followed by digits replaced by the user-interface text of that string id; a number
// too large for an int is left as text.
void ExpandStringRefs(String8& line);
// "(name.png)" or "(name.jpg "caption")": a picture reference of the old books.
bool IsImageReference(const String8& line, String8& fileName, String8& caption);
// The text between double quotes after position, or between “ and ” when the line has both and
// no plain double quote after position; empty when none.
void QuotedCaption(const String8& line, int position, String8& text);
// A line in double quotes; text is what lies between them.
bool IsCaptionLine(const String8& line, String8& text);
// "#".."#####", a blank, then a title that is not empty.
bool IsHeadingLine(const String8& line, String8& text, int& level);
// A line between two "|"; text is what lies between them.
bool IsChoicesLine(const String8& line, String8& text);

// The line rules over every line of comment, adding to the book's last chapter. diagram may be
// null. pendingBreak: set when a choices line made the diagram a problem; the next flow added
// takes it as a page break and clears it.
void AddCommentParagraphs(const String8& comment, FlowBook* book, FlowDiagram* diagram,
                          bool& pendingBreak);
// AddCommentParagraphs with the node's comment, when it has one.
void AddNodeComment(const Node* node, FlowBook* book, FlowDiagram* diagram, bool& pendingBreak);
// The text of a node's text property made valid UTF-8, null when absent: the stored text
// itself when it is valid (a comment may be hundreds of megabytes: it is not copied), else a
// mended copy in holder.
const String8* ValidStoredText(const Node* node, int id, String8& holder);

// Adds a paragraph of level to the book's last chapter, just before `before` (appended when
// null) and referring to diagram (may be null), taking the bytes of text (left empty). Its
// text loses trailing blanks and line breaks, as reading the written book would take it; a
// blank text adds nothing (null).
FlowPara* AddBookParagraph(FlowBook* book, String8&& text, int level, Flow* before,
                           FlowGoData* diagram);

// text with every character that would start inline markup made inert, so a value from a game
// file (a player's name with "__" or "<a ...>") shows as written: a word joiner (U+2060, no
// width) goes after each "^", "<", and each "*", "_", "=" that another of its kind follows.
String8 PlainMarkupText(const String8& text);
