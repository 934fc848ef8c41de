// GameBook: a book made from game records. Each game becomes a chapter ("ch1", "ch2", ...):
// the game's name as a heading, its game comment, a paragraph of game information, then its
// main line as figures cut at the figure marks (FigureMarks), each followed by the comments of
// its moves (GameComments), its variations as smaller diagrams framed around what they show,
// and a closing line with the number of moves and the result.
//
// The games are only read: the temporary figure marks are taken away again before the book is
// returned (also when building stops early), so every tree is left exactly as it was. Values
// the builder places inside its own markup (names, events, results) show as written; comment
// lines stay markup. Many games are made on several threads, and while they are read, by
// GameBookMaker. No walk recurses on the depth of a tree and none is quadratic, so a line
// of 100,000 moves or variations nested 100,000 deep make a book in linear time.
#pragma once

#include "board/PointRect.h"
#include "foundation/String8.h"
#include "tree/PropertyIds.h"

class FlowBook;
class FlowGoData;
class List;
class Node;

// Adds the chapter of game root as the number-th of book ("ch" and number): its name, game
// comment, game information, figures, variations and closing line. The first chapter names
// the book (NameBookAfterGame). Needs the game's figure marks (FigureMarks) in place.
void AddGameChapter(FlowBook* book, Node* root, int number, int language);

// The book's id made of the game's name (ElementIdFromText); nothing when the game has none.
void NameBookAfterGame(FlowBook* book, Node* root);

// Adds the diagrams of the line from start on (and of every variation branching below it):
// game data g in effect, moves counted from countFrom, view the shown area the diagrams of a
// variation are framed within (in and out).
void AddGameDiagrams(Node* start, FlowGoData* g, Node* countFrom, PointRect& view, FlowBook* book);

// Appends the line "**Name:** value" of property p of node to info (komi as a fraction of
// string 360, or string 361 for none; texts in language). A value that ends with a blank is
// left out; the value shows as written.
void AppendGameInfoLine(Node* node, PropID p, String8& info, int language);

// text made into an element id: characters an id may not hold become "_", and those that may
// not begin one are dropped from its start.
String8 ElementIdFromText(const String8& text);
