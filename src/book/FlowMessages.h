// Messages the flows add to their element's errors while reading attributes and building
// display runs. Kept exactly as they stand: authors search for them, and the book shows them
// in its error paragraphs.
#pragma once

namespace flowmsg {
constexpr const char* badStyle = "style must be normal, text, block, indent, hanging, or bullet";
constexpr const char* badAlign = "align must be left, right, or center";
constexpr const char* emptyParagraph = "paragraphs can't be empty";
constexpr const char* noText = "paragraph has no text";
// Followed by the limit and paragraphTooLongRest.
constexpr const char* paragraphTooLong = "paragraph longer than the limit of ";
constexpr const char* paragraphTooLongRest = " characters: the rest is not shown (it stays in the source)";
// The text a blank paragraph shows, and what it becomes when marked as a note.
constexpr const char* emptyParagraphText = "EMPTY PARAGRAPH";
constexpr const char* emptyNoteText = "EMPTY NOTE";
// Comments.
constexpr const char* emptyComment = "comments can't be empty";
// Game data and diagrams.
constexpr const char* noSuchBase = "refers to non-existent base: ";
constexpr const char* sizeNotBase = "board size must be same as base, maybe add base=none";
constexpr const char* badSize = "board size must be 2 to 19, 19 taken: ";
constexpr const char* atTooLarge = "'at' too large: ";
constexpr const char* atTooSmall = "'at' too small: ";
constexpr const char* toTooLarge = "'to' too large: ";
constexpr const char* onlyProblemSequences = "only prb can specify correct or wrong moves";
constexpr const char* badWidth = "width must be full, dia, half, or third";
constexpr const char* badCoord = "coord must be none, auto, standard, sgf, or j1..j3";
// Chapters and the book.
constexpr const char* chapterIdNotUnique = "chapter ID needs to be unique: ";
constexpr const char* chapterWithoutId = "chapter without ID";
// Followed by the line of the second book element.
constexpr const char* secondBook = "second book element ignored, only attributes the first lacks taken: line ";
// Followed by the line, then (for a file) ": " and its path.
constexpr const char* repairedText =
    "text that is not UTF-8 shown with U+FFFD for each bad byte, first at line ";
// Includes: followed by the path, the url or the chain of open includes.
constexpr const char* includeNotOpened = "could not open include file: ";
constexpr const char* includeEmpty = "include file holds no text: ";
constexpr const char* includeCycle = "include file already being read: ";
constexpr const char* includeTooDeep = "includes nested too deeply: ";
constexpr const char* includeOutside = "include file outside the book's folder: ";
// Followed by the limit met ("N bytes read again", "N elements read again" or "N bytes of the
// whole book"), includeNotReadRest and the chain.
constexpr const char* includeLimit = "includes of this book exceed the limit of ";
constexpr const char* includeRereadLimit = " read again";
constexpr const char* includeBookLimit = " of the whole book";
constexpr const char* includeNotReadRest = ", not read from here on: ";
// The heading that stands where an include could not be read.
constexpr const char* includeHeading = "::include";
// Pictures that cannot be shown: followed by the name the book gives.
constexpr const char* pictureNotFound = "picture not found: ";
constexpr const char* pictureFolder = "picture is a folder, not a file: ";
constexpr const char* pictureFifo = "picture is a FIFO, not a file: ";
constexpr const char* pictureDevice = "picture is a device, not a file: ";
constexpr const char* pictureSocket = "picture is a socket, not a file: ";
// Followed by the limit, bookElementRest and the line where reading stopped.
constexpr const char* bookElementLimit = "the book has more elements than the limit of ";
constexpr const char* bookElementRest = ", not read from line ";
}  // namespace flowmsg

// The web site of the book store that "buy" elements link to, and the page listing its books.
namespace storelink {
constexpr const char* host = "www.folians.net";
constexpr const char* booksPage = "/books.html";
}  // namespace storelink
