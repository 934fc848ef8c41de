// Pasting games: SGF text (from the clipboard or any text) becomes new games of a games tab.
// The games join the file of the tab's current game, or a new file in the documents folder
// named after the first game, which is then shown. Nothing is pasted from text that does not
// begin with a game (prose before the first "(") and no existing file is ever written over.
#pragma once

enum class ClipboardFound;
class GamesTab;
class Node;
class String8;
class UserInterface;

// Reads the clipboard text through ui and pastes it into tab; the number of games added (0 when
// the clipboard holds no text). found (when given) receives what the clipboard read found, so
// that a text too large or too slow to read is told apart from one that holds no game. The
// front end's paste entry point.
int PasteGamesFromClipboard(UserInterface* ui, GamesTab* tab, ClipboardFound* found = nullptr);
// Pastes the games of text into tab and shows the first (through ui); firstGame (when given)
// receives the root of the first game pasted, or null. Answers the number of games added: 0 for
// text with something other than white space before the first game, for a tab that keeps no
// files (the matching tab), without games, when the new file cannot be stored, or on any failure
// while reading. Games of the book reader (AP beginning "Folians") lose their root's FG.
int PasteGamesFromText(const String8& text, UserInterface* ui, GamesTab* tab, Node** firstGame);
